/*
 * Checks a splitter window through its sash position, its two panes and the mouse. The fixture
 * puts a 400-pixel splitter at (0, 20), and the tests move its sash with setSashPosition,
 * setValueText or a drag; all three are held to the same limits, and the panes follow the sash.
 * Sash positions count from the splitter's own edge, while widget geometry and mouse points count
 * from the window's corner.
 */
#include "LayoutFixture.h"
#include "layout/GuiPanel.h"
#include "layout/GuiSplitterWindow.h"

namespace {
const SDL_Color kGrey{230, 230, 230, 255};
}

class SplitterTest : public LayoutTest {
protected:
    GuiSplitterWindow* split = nullptr;

    void SetUp() override
    {
        LayoutTest::SetUp();
        split = root->add(new GuiSplitterWindow(nullptr, -1, 0, 20, 400, 100, kGrey, GUI_SPLITTER_VERTICAL));
    }
    std::string value()
    {
        std::string v;
        EXPECT_TRUE(split->getValueText(v));
        return v;
    }
};

TEST_F(SplitterTest, StartsInTheMiddle)
{
    // The start is half the full width, 400 / 2, without taking off the sash. The sash is 6 wide,
    // so pane 2 begins at 206 and has 400 - 200 - 6 = 194 left.
    EXPECT_EQ(split->getSashPosition(), 200);
    EXPECT_EQ(split->getPane1()->mX, 0);
    EXPECT_EQ(split->getPane1()->mWidth, 200);
    EXPECT_EQ(split->getPane1()->mY, 20);
    EXPECT_EQ(split->getPane2()->mX, 206);
    EXPECT_EQ(split->getPane2()->mWidth, 194);
    EXPECT_EQ(split->getPane2()->mHeight, 100);
    EXPECT_EQ(split->getPane1()->mOwner, root);
    EXPECT_EQ(split->getPane1()->mParent, split);
    EXPECT_EQ(value(), "200");
}

TEST_F(SplitterTest, PositionsAreClampedToTheMinimumPaneSize)
{
    struct Case {
        int set, expected;
    };
    // Each pane keeps 20 pixels, so the sash may go from 20 to 400 - 6 - 20 = 374.
    const Case cases[] = {{5, 20}, {20, 20}, {-1000, 20}, {374, 374}, {375, 374}, {1000, 374}, {123, 123}};
    for (const Case& k : cases) {
        split->setSashPosition(k.set);
        EXPECT_EQ(split->getSashPosition(), k.expected) << k.set;
        EXPECT_EQ(split->getPane2()->mWidth, 400 - k.expected - 6);
    }
}

TEST_F(SplitterTest, NarrowSplitterKeepsTheSashAtTwenty)
{
    auto* narrow = root->add(new GuiSplitterWindow(nullptr, -1, 0, 150, 30, 50, kGrey, GUI_SPLITTER_VERTICAL));
    // In 30 pixels the upper limit would be 30 - 6 - 20 = 4, below the lower one, and the lower
    // limit of 20 wins. At 10 pixels pane 2 would get 10 - 26 = -16 and is held at 1.
    EXPECT_EQ(narrow->getSashPosition(), 20);
    EXPECT_EQ(narrow->getPane2()->mWidth, 4);
    auto* tiny = root->add(new GuiSplitterWindow(nullptr, -1, 0, 150, 10, 50, kGrey, GUI_SPLITTER_VERTICAL));
    EXPECT_EQ(tiny->getSashPosition(), 20);
    EXPECT_EQ(tiny->getPane2()->mWidth, 1);
}

TEST_F(SplitterTest, ValueTextRoundsHalvesAwayFromZero)
{
    struct Case {
        const char* text;
        bool ok;
        const char* after;
    };
    // The order counts, because a refused text leaves the 374 of the case before it. 1e300 is far
    // outside an int and still ends at the upper limit, while a trailing space or nan refuses the
    // whole text.
    const Case cases[] = {
        {"150.5", true, "151"}, {"150.4", true, "150"}, {"149.5", true, "150"}, {"1e2", true, "100"},
        {"-0.5", true, "20"},   {"1e300", true, "374"}, {"abc", false, "374"},  {"", false, "374"},
        {"12 ", false, "374"},  {"nan", false, "374"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(split->setValueText(k.text), k.ok) << k.text;
        EXPECT_EQ(value(), k.after) << k.text;
    }
}

TEST_F(SplitterTest, DragMovesTheSashByTheMouseDistance)
{
    // The sash covers 200 to 205. Wherever it is grabbed, it must not jump to the mouse: from 203
    // to 233 gives 230.
    for (int grab : {200, 203, 205}) {
        split->setSashPosition(200);
        press(grab, 50);
        moveTo(grab + 30, 80);
        EXPECT_EQ(split->getSashPosition(), 230) << grab;
        moveTo(grab + 50, 10);  // vertical motion does not matter
        EXPECT_EQ(split->getSashPosition(), 250) << grab;
        moveTo(grab + 1000, 50);
        EXPECT_EQ(split->getSashPosition(), 374);
        // Coming back from beyond the limit gives 200 + 50 again, so the position follows from the
        // distance to the press. Adding up single motions would give 374 - 950, clamped to 20.
        moveTo(grab + 50, 50);
        release(grab + 50, 50);
        EXPECT_EQ(split->getSashPosition(), 250) << grab;
        EXPECT_FALSE(split->mSashDragging);
    }
    moveTo(300, 50);  // no drag any more
    EXPECT_EQ(split->getSashPosition(), 250);
}

TEST_F(SplitterTest, HorizontalSplitterUsesTheVerticalAxis)
{
    auto* h = root->add(new GuiSplitterWindow(nullptr, -1, 0, 150, 200, 100, kGrey, GUI_SPLITTER_HORIZONTAL));
    EXPECT_EQ(h->getSashPosition(), 50);
    EXPECT_EQ(h->getPane1()->mHeight, 50);
    EXPECT_EQ(h->getPane2()->mY, 206);
    EXPECT_EQ(h->getPane2()->mHeight, 44);
    press(100, 202);
    moveTo(0, 212);
    release(0, 212);
    EXPECT_EQ(h->getSashPosition(), 60);
    EXPECT_EQ(h->getPane2()->mY, 216);
}

TEST_F(SplitterTest, PanesRouteAndPaneOneSeesMotionFirst)
{
    Box* left = split->getPane1()->add(box(10, 10, 50, 30, "left"));
    Box* right = split->getPane2()->add(box(10, 10, 50, 30, "right"));
    left->setName("left");
    right->setName("right");
    moveTo(20, 40);
    moveTo(220, 40);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter left", "motion left", "leave left", "enter right",
                                                 "motion right"}));
    EXPECT_EQ(split->tooltipTarget(), right);

    // The press ties the mouse to pane 2: until the release, right gets the events even over left,
    // whose motion count stays at 1.
    press(220, 40);
    EXPECT_EQ(root->mFocused, right);
    moveTo(20, 40);  // captured by pane 2
    EXPECT_EQ(left->count(SDL_MOUSEMOTION), 1);
    release(20, 40);
    EXPECT_EQ(right->count(SDL_MOUSEBUTTONUP), 1);

    moveTo(380, 290);  // off the splitter: the last hovered pane lets go
    EXPECT_EQ(journal.back(), "leave right");
    EXPECT_EQ(split->tooltipTarget(), split);

    EXPECT_EQ(root->findByName("right"), right);
    EXPECT_EQ(root->objectAt(25, 45), left);
    EXPECT_EQ(root->objectAt(202, 45), split);  // the sash
    EXPECT_EQ(root->objectAt(300, 100), split->getPane2());
    EXPECT_EQ(split->wheelTargetAt(25, 45), nullptr);
}

TEST_F(SplitterTest, MovingTheSashTakesPaneTwoContentAlong)
{
    Box* right = split->getPane2()->add(box(10, 10, 50, 30));
    EXPECT_EQ(right->mX, 216);
    split->setSashPosition(100);
    EXPECT_EQ(right->mX, 116);
}

TEST_F(SplitterTest, DrawsTheSash)
{
    frame();
    // The sash's first and last columns, 200 and 205, are its dark edges; a pane shows the
    // splitter's background colour.
    EXPECT_COLOR(pixel(202, 50), (SDL_Color{200, 200, 200, 255}));
    EXPECT_COLOR(pixel(200, 50), (SDL_Color{120, 120, 120, 255}));
    EXPECT_COLOR(pixel(205, 50), (SDL_Color{120, 120, 120, 255}));
    EXPECT_COLOR(pixel(100, 50), kGrey);
}
