/*
 * Drives Tab and Shift+Tab through real windows and compares the names of the controls that get
 * the focus. Tests build a tree of controls under root, name them, and call walk, which sends the
 * key and notes the focus after each press. The focus stays where the last press left it, so
 * successive walks continue from each other and their order matters. The cases cover nesting,
 * custom orders, hidden pages, radio groups, text fields and scrolling.
 */
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "controls/GuiButton.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiLabel.h"
#include "controls/GuiRadioButton.h"
#include "core/GuiWindow.h"
#include "layout/GuiNotebook.h"
#include "layout/GuiPanel.h"
#include "layout/GuiScrolledPanel.h"
#include "layout/GuiSplitterWindow.h"
#include "text/GuiTextCtrl.h"

namespace {

const SDL_Color kGrey{192, 192, 192, 255};

// Tab order through a window: the names of the controls Tab reaches, in turn.
class FocusOrderTest : public LayoutTest {
protected:
    // Uses the name as the caption too, and hands the new button to its container through addTo.
    GuiButton* button(GuiObject* where, const char* name, int x, int y)
    {
        auto* b = new GuiButton(nullptr, -1, x, y, 60, 20, kGrey, name, GuiDefaultFont, 0);
        b->setName(name);
        addTo(where, b);
        return b;
    }
    static void addTo(GuiObject* where, GuiObject* w)
    {
        // Containers and windows are told apart at run time. The second cast is unchecked, so the
        // target must be a GuiWindow if it is not a GuiSizedContainer.
        if (auto* panel = dynamic_cast<GuiSizedContainer*>(where))
            panel->add(w);
        else
            static_cast<GuiWindow*>(where)->add(w);
    }
    // Gives "-" when nothing has the focus, so a lost focus shows up in the compared list.
    std::string focusedName() const { return root->mFocused ? root->mFocused->mName : "-"; }
    // Presses Tab (or Shift+Tab) `count` times and lists where the focus went.
    std::vector<std::string> walk(int count, bool backward = false)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            key(SDLK_TAB, backward ? KMOD_LSHIFT : 0);
            names.push_back(focusedName());
        }
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(FocusOrderTest, NestedPanelsAreWalkedDepthFirstInTheOrderAdded)
{
    button(root, "a", 10, 10);
    auto* outer = root->add(new GuiPanel(nullptr, -1, 10, 40, 300, 200, kGrey));
    button(outer, "b", 5, 5);
    auto* inner = outer->add(new GuiPanel(nullptr, -1, 5, 40, 200, 100, kGrey));
    button(inner, "c", 5, 5);
    auto* label = inner->add(new GuiLabel(nullptr, -1, 5, 40, 80, 20, kGrey, "Text", GuiDefaultFont, 0));
    label->setName("label");
    // Added to outer after inner was, so it follows "c": a nested panel is finished before its
    // parent goes on. The label is no stop and is passed over.
    button(outer, "d", 5, 150);
    button(root, "e", 10, 300);
    EXPECT_EQ(walk(6), (Names{"a", "b", "c", "d", "e", "a"}));
    // The walk before ended on "a" after wrapping round, so going backward starts with "e".
    EXPECT_EQ(walk(3, true), (Names{"e", "d", "c"}));
}

TEST_F(FocusOrderTest, ProgramsTakeControlsOutOrSetTheirOwnOrder)
{
    GuiButton* a = button(root, "a", 10, 10);
    GuiButton* b = button(root, "b", 10, 40);
    GuiButton* c = button(root, "c", 10, 70);
    auto* label = root->add(new GuiLabel(nullptr, -1, 10, 100, 80, 20, kGrey, "L", GuiDefaultFont, 0));
    label->setName("label");
    b->setTabStop(false);
    EXPECT_EQ(walk(3), (Names{"a", "c", "a"}));
    // A label is not a stop by default but can be made one. The focus is on "a" here, hence "c"
    // and then "label".
    label->setTabStop(true);
    EXPECT_EQ(walk(2), (Names{"c", "label"}));
    b->setTabStop(true);
    // From a control outside the set order, Tab goes to its first one.
    root->setTabOrder({c, a, b});
    EXPECT_EQ(walk(4), (Names{"c", "a", "b", "c"}));
    EXPECT_EQ(walk(2, true), (Names{"b", "a"}));
    root->setTabOrder({});
    EXPECT_EQ(walk(1), (Names{"b"}));
}

TEST_F(FocusOrderTest, OnlyTheShownNotebookPageAndBothSplitterPanesCount)
{
    auto* book = root->add(new GuiNotebook(nullptr, -1, 10, 10, 300, 200, kGrey, GuiDefaultFont));
    book->setName("book");
    GuiPanel* first = book->addPage("Eins");
    GuiPanel* second = book->addPage("Zwei");
    button(first, "p1", 10, 10);
    button(second, "p2", 10, 10);
    auto* split = root->add(new GuiSplitterWindow(nullptr, -1, 10, 250, 300, 100, kGrey, GUI_SPLITTER_VERTICAL));
    button(split->getPane1(), "left", 5, 5);
    button(split->getPane2(), "right", 5, 5);
    // "p2" is missing because its page is hidden, while the notebook itself is a stop ahead of the
    // controls on its page.
    EXPECT_EQ(walk(4), (Names{"book", "p1", "left", "right"}));
    book->setActiveIndex(1);
    // The focus was on "right" before the switch, so changing the page moves it to the notebook.
    EXPECT_EQ(focusedName(), "book");
    EXPECT_EQ(walk(2), (Names{"p2", "left"}));
    // Ctrl+Page Down from a control on the page switches pages.
    root->setFocus(book);
    key(SDLK_TAB);
    // The key below must come from a control on the page and not from the notebook, so the test
    // stops here if that is not the case.
    ASSERT_EQ(focusedName(), "p2");
    key(SDLK_PAGEDOWN, KMOD_LCTRL);
    // From the second of two pages the next one is the first again.
    EXPECT_EQ(book->getActiveIndex(), 0);
}

TEST_F(FocusOrderTest, ARadioGroupIsOneStopAndTheArrowsSelectWithinIt)
{
    GuiButtonGroup group;
    std::vector<GuiRadioButton*> radios;
    for (int i = 0; i < 3; ++i) {
        auto* r = root->add(new GuiRadioButton(nullptr, -1, 10, 10 + 25 * i, 100, 20, kGrey,
                                               "r" + std::to_string(i), GuiDefaultFont, 0));
        r->setName("r" + std::to_string(i));
        group.add(r);
        radios.push_back(r);
    }
    button(root, "after", 10, 100);
    // Selects the middle button, so that Tab entering the group at the selection can be told from
    // entering at its first button.
    radios[1]->setValueText("1");
    EXPECT_EQ(walk(3), (Names{"r1", "after", "r1"}));
    key(SDLK_DOWN);
    EXPECT_EQ(focusedName(), "r2");
    EXPECT_EQ(group.getSelected(), radios[2]);
    key(SDLK_DOWN);  // wraps
    EXPECT_EQ(group.getSelected(), radios[0]);
    // Goes back over the wrap, from r0 to r2. The next Tab leaves the group from there.
    key(SDLK_UP);
    EXPECT_EQ(group.getSelected(), radios[2]);
    EXPECT_EQ(walk(1), (Names{"after"}));
}

TEST_F(FocusOrderTest, TabLeavesASingleLineFieldAndCtrlTabAMultiLineOne)
{
    FT_Face face = GuiDefaultFace;
    auto* single = root->add(new GuiTextCtrl(nullptr, -1, 10, 10, 150, 24, kGrey, face, GUI_TEXTCTRL_NONE));
    single->setName("single");
    auto* multi = root->add(new GuiTextCtrl(nullptr, -1, 10, 50, 150, 80, kGrey, face, GUI_TEXTCTRL_MULTILINE));
    multi->setName("multi");
    button(root, "ok", 10, 150);
    EXPECT_EQ(walk(1), (Names{"single"}));
    send(makeText(aw->id, "an"));  // text with no key of its own (an input method's) after Tab
    EXPECT_EQ(single->getText(), "an");
    // Emptied so that the last check can show that no Tab press put a character into this field.
    single->setText("");
    EXPECT_EQ(walk(1), (Names{"multi"}));
    key(SDLK_TAB);  // typed into the multi-line field
    EXPECT_EQ(focusedName(), "multi");
    EXPECT_EQ(multi->getText(), "\t");
    // Plain Tab is input for this field, so Ctrl is what makes it move the focus, with Shift for
    // the way back.
    key(SDLK_TAB, KMOD_LCTRL);
    EXPECT_EQ(focusedName(), "ok");
    key(SDLK_TAB, KMOD_LCTRL | KMOD_LSHIFT);
    EXPECT_EQ(focusedName(), "multi");
    EXPECT_EQ(single->getText(), "");
}

TEST_F(FocusOrderTest, AScrolledPanelScrollsTheFocusedControlIntoView)
{
    auto* panel = root->add(new GuiScrolledPanel(nullptr, -1, 10, 10, 200, 100, kGrey));
    // The contents are 600 high in a panel of 100. "low" spans 500 to 520, so it cannot be seen
    // without scrolling.
    panel->setVirtualSize(200, 600);
    GuiButton* top = button(panel, "top", 10, 10);
    GuiButton* low = button(panel, "low", 10, 500);
    EXPECT_EQ(walk(2), (Names{"top", "low"}));
    EXPECT_GT(panel->getScrollY(), 0);
    // A child's position moves with the scrolling, so it can be compared with the panel's visible
    // area directly.
    EXPECT_GE(low->mY, panel->mY);
    EXPECT_LE(low->mY + low->mHeight, panel->mY + panel->viewportHeight());
    EXPECT_EQ(walk(1), (Names{"top"}));
    // "top" lies 10 below the start of the contents, so scrolling back ends at 10 and not at 0,
    // with the button's edge on the panel's edge.
    EXPECT_EQ(top->mY, panel->mY);  // scrolled no further than it takes
}

TEST_F(FocusOrderTest, AWindowWithoutStopsKeepsItsFocus)
{
    root->add(new GuiLabel(nullptr, -1, 10, 10, 80, 20, kGrey, "L", GuiDefaultFont, 0));
    // The return value reports whether a stop was found; with just a label there is none.
    EXPECT_FALSE(root->moveFocus(false));
    EXPECT_EQ(root->mFocused, nullptr);
}

}  // namespace
