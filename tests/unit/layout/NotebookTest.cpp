/*
 * Checks a tabbed notebook in a real window: tab geometry, selection by click, index and text,
 * lookup, focus, hover, resizing and drawing. The fixture puts one box at the same place on each
 * of two pages, so a window point such as (35, 50) lies in both and the active page alone decides
 * which box answers. Expected positions are in window coordinates, while the tab rectangles read
 * from the notebook are relative to its left edge at x = 20.
 */
#include "LayoutFixture.h"
#include "layout/GuiBoxSizer.h"
#include "layout/GuiNotebook.h"
#include "layout/GuiPanel.h"

namespace {
const SDL_Color kWhite{255, 255, 255, 255};

// Measures with the font the notebook is given, so the expected tab widths follow the font instead
// of being fixed numbers. The font must be loaded, which SetUp asserts first.
int textWidth(const char* text)
{
    int w = 0, h = 0;
    TTF_SizeUTF8(GuiDefaultFont, text, &w, &h);
    return w;
}
}  // namespace

class NotebookTest : public LayoutTest {
protected:
    GuiNotebook* book = nullptr;
    GuiPanel* first = nullptr;
    GuiPanel* second = nullptr;
    Box* onFirst = nullptr;
    Box* onSecond = nullptr;

    void SetUp() override
    {
        LayoutTest::SetUp();
        ASSERT_NE(GuiDefaultFont, nullptr);
        book = root->add(new GuiNotebook(nullptr, -1, 20, 10, 300, 200, kWhite, GuiDefaultFont));
        first = book->addPage("Allgemein", "tab_general");
        // Added without a name, so this tab can be addressed by its label only.
        second = book->addPage("Panel & Sizer");
        // With the page origin at (20, 36), the box covers x 30..79 and y 46..75 in the window.
        onFirst = first->add(box(10, 10, 50, 30, "first"));
        onFirst->setName("on_first");
        onSecond = second->add(box(10, 10, 50, 30, "second"));
        onSecond->setName("on_second");
    }
};

TEST_F(NotebookTest, TabsAreMeasuredFromTheirLabelsAndPagesSitBelow)
{
    ASSERT_EQ(book->getPageCount(), 2);
    EXPECT_EQ(book->getActiveIndex(), 0);
    EXPECT_EQ(book->mTabs[0].x, 0);
    EXPECT_EQ(book->mTabs[0].w, textWidth("Allgemein") + 20);
    EXPECT_EQ(book->mTabs[1].x, book->mTabs[0].w);
    EXPECT_EQ(book->mTabs[1].w, textWidth("Panel & Sizer") + 20);
    EXPECT_EQ(first->mX, 20);
    // The tab row is 26 pixels high: the page starts at 10 + 26 = 36 and keeps 200 - 26 = 174
    // rows.
    EXPECT_EQ(first->mY, 36);
    EXPECT_EQ(first->mHeight, 174);
    EXPECT_EQ(first->mOwner, root);
    EXPECT_EQ(onSecond->mY, 46);

    SDL_Rect r;
    ASSERT_TRUE(book->partRect("tab_general", r));
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.y, 10);
    EXPECT_EQ(r.h, 26);
    EXPECT_FALSE(book->partRect("", r));  // unnamed tabs have no part
    EXPECT_FALSE(book->partRect("Panel & Sizer", r));
    EXPECT_EQ(book->findTab(""), -1);
    EXPECT_EQ(book->getPage(2), nullptr);
    EXPECT_EQ(book->getPage(-1), nullptr);
}

TEST_F(NotebookTest, LowestTabRowStillHitsATabTheNextBelongsToThePage)
{
    // Five pixels inside the second tab, converted to window coordinates. The tab row covers y
    // 10..35, so 10 + 25 is its last row and 10 + 26 the first row of the page.
    const int secondX = 20 + book->mTabs[1].x + 5;
    EXPECT_EQ(book->hitTestTab(secondX, 10 + 25), 1);
    EXPECT_EQ(book->hitTestTab(secondX, 10 + 26), -1);
    EXPECT_EQ(book->hitTestTab(secondX, 9), -1);
    EXPECT_EQ(book->hitTestTab(20 + book->mTabs[1].x, 20), 1);  // left edge inclusive
    EXPECT_EQ(book->hitTestTab(20 + book->mTabs[1].x - 1, 20), 0);
    // 319 is the last column of the notebook, 20 + 300 - 1, so the miss comes from the tabs ending
    // earlier.
    EXPECT_EQ(book->hitTestTab(319, 20), -1);  // beyond the last tab

    click(secondX, 10 + 25);
    EXPECT_EQ(book->getActiveIndex(), 1);
    // Added to the second page, which the click above has just made active. It covers rows 36..38,
    // so it can catch a press directly under the tabs.
    Box* edge = second->add(box(0, 0, 200, 3));  // the page's top row
    click(secondX, 10 + 26);
    EXPECT_EQ(book->getActiveIndex(), 1);
    EXPECT_EQ(edge->count(SDL_MOUSEBUTTONDOWN), 1);
    EXPECT_EQ(root->mFocused, edge);
    EXPECT_EQ(onFirst->count(SDL_MOUSEBUTTONDOWN), 0);
    click(20 + 5, 20, SDL_BUTTON_RIGHT);  // other buttons are ignored
    EXPECT_EQ(book->getActiveIndex(), 1);
}

TEST_F(NotebookTest, ValueTextIsTheTabNameOrItsLabel)
{
    std::string v;
    ASSERT_TRUE(book->getValueText(v));
    EXPECT_EQ(v, "tab_general");
    EXPECT_TRUE(book->setValueText("Panel & Sizer"));
    EXPECT_EQ(book->getActiveIndex(), 1);
    ASSERT_TRUE(book->getValueText(v));
    EXPECT_EQ(v, "Panel & Sizer");
    EXPECT_TRUE(book->setValueText("Allgemein"));  // a label also selects a named tab
    EXPECT_EQ(book->getActiveIndex(), 0);
    EXPECT_TRUE(book->setValueText("tab_general"));
    // Labels must match exactly, blanks included. A failed call leaves the selection where it was.
    EXPECT_FALSE(book->setValueText("Panel &Sizer"));
    EXPECT_FALSE(book->setValueText(""));
    EXPECT_EQ(book->getActiveIndex(), 0);

    GuiNotebook empty(nullptr, -1, 0, 0, 100, 100, kWhite, nullptr);
    // Filled beforehand to show that a notebook without pages succeeds and overwrites the string
    // with an empty one.
    v = "x";
    EXPECT_TRUE(empty.getValueText(v));
    EXPECT_EQ(v, "");
    EXPECT_EQ(empty.getActivePage(), nullptr);
}

TEST_F(NotebookTest, LookupsFindHiddenPagesButHitTestsNever)
{
    EXPECT_EQ(root->findByName("on_second"), onSecond);
    GuiObject* owner = nullptr;
    SDL_Rect r;
    EXPECT_TRUE(root->findPart("tab_general", owner, r));
    EXPECT_EQ(owner, book);
    EXPECT_EQ(root->objectAt(35, 50), onFirst);
    book->setActiveIndex(1);
    EXPECT_EQ(root->objectAt(35, 50), onSecond);
    EXPECT_EQ(root->findByName("on_first"), onFirst);
    // Wherever we look, the hidden page's widget never answers.
    for (int y = 0; y < 300; y += 5)
        for (int x = 0; x < 400; x += 5)
            ASSERT_NE(root->objectAt(x, y), onFirst) << x << "," << y;
    GuiLocation where;
    // Locating needs a widget that can be reached on screen, unlike findByName, which also finds
    // widgets on the hidden page.
    EXPECT_FALSE(root->locate(onFirst, where));
    EXPECT_TRUE(root->locate(onSecond, where));
}

TEST_F(NotebookTest, SelectingTheShownTabKeepsTheFocus)
{
    click(35, 50);
    ASSERT_EQ(root->mFocused, onFirst);
    book->setActiveIndex(0);
    EXPECT_EQ(root->mFocused, onFirst);
    // There is no page 7: the call changes neither the page nor the focus.
    book->setActiveIndex(7);
    EXPECT_EQ(root->mFocused, onFirst);
    // Now the focused box really gets hidden, so the focus moves up to the notebook.
    book->setActiveIndex(1);
    EXPECT_EQ(root->mFocused, book);
}

TEST_F(NotebookTest, OnlyTheShownPageSeesMotionAndLeavesWithTheNotebook)
{
    moveTo(35, 50);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first", "motion first"}));
    moveTo(380, 280);  // off the notebook: the window tells it to leave
    EXPECT_EQ(journal.back(), "leave first");
    EXPECT_EQ(first->getLastHoverChild(), nullptr);
    EXPECT_EQ(onSecond->count(SDL_MOUSEMOTION), 0);
}

TEST_F(NotebookTest, ResizingRelaysAllPagesAndTheirSizers)
{
    auto* sizer = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 0);
    // With proportion 1 the box takes the full page width, which makes its width show whether the
    // sizer ran.
    sizer->add(onSecond, 1, GUI_SIZER_EXPAND, 0);
    second->setSizer(sizer);
    EXPECT_EQ(onSecond->mWidth, 300);
    book->resize(aw->renderer, 360, 100);
    EXPECT_EQ(second->mWidth, 360);
    EXPECT_EQ(second->mHeight, 74);
    EXPECT_EQ(first->mWidth, 360);
    EXPECT_EQ(onSecond->mWidth, 360);  // the hidden page's sizer ran
    // 10 - 26 would be negative, so the page height stops at 1.
    book->resize(aw->renderer, 360, 10);
    EXPECT_EQ(second->mHeight, 1);
}

TEST_F(NotebookTest, DrawsTabsAndOpensTheActiveOneIntoItsPage)
{
    onFirst->mX = 500;  // keep the page area plain
    frame();
    const SDL_Color line{120, 120, 120, 255};
    // Horizontal middle of the inactive tab. Row 35 there is its bottom line, and row 12 lies just
    // under the top line in its fill.
    const int mid = 20 + book->mTabs[1].x + book->mTabs[1].w / 2;
    EXPECT_COLOR(pixel(20, 20), line);             // left edge of the first tab
    EXPECT_COLOR(pixel(25, 10), line);             // top edge
    EXPECT_COLOR(pixel(25, 35), kWhite);           // the active tab has no bottom edge
    EXPECT_COLOR(pixel(mid, 35), line);            // the inactive one has
    EXPECT_COLOR(pixel(mid, 12), (SDL_Color{210, 210, 210, 255}));
    EXPECT_COLOR(pixel(300, 20), (SDL_Color{200, 200, 200, 255}));  // right of the tabs
}
