/*
 * Drives a combo box and the list it opens with synthetic clicks, keys and window events, then
 * checks the selection, the root's popup stack and the queued commands. SetUp builds the box
 * without items; a test fills it, opens it and finds a row by asking the open list for its
 * position and scroll offset. Commands pile up in the engine during a test, so the counts are
 * running totals and depend on the order of the steps before them.
 */
#include <string>

#include "ItemsFixture.h"
#include "controls/GuiButton.h"
#include "core/GuiWindow.h"
#include "items/GuiComboBox.h"
#include "items/GuiComboBoxDropDown.h"

namespace {

// Both go to the box in SetUp and are looked for again as pixels by the drawing test, which tells
// them from the grey 80 border.
const SDL_Color kLight{240, 240, 240, 255};
const SDL_Color kBlack{0, 0, 0, 255};

// The demo's combo box: 280 x 24 at (10, 326), a drop-down 150 high.
class ComboBox : public ItemsTest {
protected:
    GuiComboBox* combo = nullptr;

    void SetUp() override
    {
        ItemsTest::SetUp();
        combo = root->add(new GuiComboBox(nullptr, 100, 10, 326, 280, 24, kLight, kBlack, GuiDefaultFont, 150));
    }
    // Ids are ten times the index, so a command that carries the id cannot be mistaken for one
    // that carries the index.
    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            combo->addItem(i * 10, "Eintrag " + std::to_string(i));
    }
    // Hits the label part at mid-height (326 + 12), well left of the arrow button, which begins at
    // x = 272.
    void clickBox() { click(100, 338); }
    // Window point of a drop-down row.
    SDL_Point rowPoint(int row) const
    {
        GuiListCtrl* list = combo->getDropDown();
        // Only valid while the list is open, because getDropDown() is null otherwise. The row's
        // place in the content, less the scroll offset, is moved to the list's top and 3 pixels
        // into the row: with 20 pixel lines, row 2 of an unscrolled list at 350 gives 350 + 40 + 3
        // = 393.
        return SDL_Point{50, list->mY + (row * list->getLineHeight() - list->getScrollY()) + 3};
    }
    std::string value() const
    {
        // The "?" shows up in a failure if the getter leaves its argument untouched; an empty
        // start would look like "nothing selected".
        std::string v = "?";
        EXPECT_TRUE(combo->getValueText(v));
        return v;
    }
    // Null while nothing is queued, so callers assert the command count before they dereference
    // it.
    const GuiEvent* lastCommand() const { return engine->commands.empty() ? nullptr : &engine->commands.back(); }
};

TEST_F(ComboBox, FirstItemIsSelectedWithoutACommand)
{
    EXPECT_EQ(value(), "");
    fill(3);
    // The first item added to an empty box becomes the selection by itself, and the two after it
    // leave it there.
    EXPECT_EQ(combo->getSelectedIndex(), 0);
    EXPECT_EQ(value(), "Eintrag 0");
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(ComboBox, ClickOpensTheListWithTheCurrentItemHighlighted)
{
    fill(20);
    // Passing false changes the selection without queueing a command, so tests can set a starting
    // point and still count from zero.
    combo->setSelectedIndex(12, false);
    clickBox();
    ASSERT_TRUE(combo->isDropDownOpen());
    GuiListCtrl* list = combo->getDropDown();
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->className(), "GuiComboBoxDropDown");
    EXPECT_EQ(list->mX, 10);
    // The list hangs directly below the box: 326 + 24 = 350.
    EXPECT_EQ(list->mY, 350);
    EXPECT_EQ(list->mWidth, 280);
    EXPECT_EQ(list->mHeight, 150);
    EXPECT_EQ(list->getSelectedIndex(), 12);
    EXPECT_EQ(root->mPopupStack.back(), list);
    EXPECT_GT(list->getScrollY(), 0);  // scrolled to the highlighted row
}

TEST_F(ComboBox, ChoosingAnotherItemClosesAndSendsItsId)
{
    fill(5);
    clickBox();
    const SDL_Point highlighted = rowPoint(0);
    click(highlighted.x, highlighted.y);
    EXPECT_TRUE(combo->isDropDownOpen());  // the chosen one again: stays open
    EXPECT_TRUE(engine->commands.empty());
    // Taken before the click, since the choice closes the list and its geometry is gone
    // afterwards.
    const SDL_Point third = rowPoint(2);
    click(third.x, third.y);
    EXPECT_FALSE(combo->isDropDownOpen());
    EXPECT_EQ(combo->getDropDown(), nullptr);
    EXPECT_TRUE(root->mPopupStack.empty());
    ASSERT_EQ(commandCount(GUI_CMD_COMBOBOX_CHANGED), 1);
    EXPECT_EQ(lastCommand()->cmd.source_id, 100);
    // The parameter is the item's id, not its row: row 2 was filled with 2 * 10.
    EXPECT_EQ(lastCommand()->cmd.param, 20);
    EXPECT_EQ(lastCommand()->cmd.source, combo);
    EXPECT_EQ(value(), "Eintrag 2");
}

TEST_F(ComboBox, ASelectorThatGoesSomewhereTakesTheChosenItemAgain)
{
    fill(5);
    // With this set, clicking the item that is already selected closes the list and sends its id,
    // where the previous test expects neither.
    combo->setRepeatChoice(true);
    clickBox();
    const SDL_Point highlighted = rowPoint(0);
    click(highlighted.x, highlighted.y);
    EXPECT_FALSE(combo->isDropDownOpen());
    ASSERT_EQ(commandCount(GUI_CMD_COMBOBOX_CHANGED), 1);
    EXPECT_EQ(lastCommand()->cmd.param, 0);
    // A press beside the rows (below the last one) chooses nothing.
    clickBox();
    GuiListCtrl* list = combo->getDropDown();
    // With 20 pixel lines the five rows end 100 pixels down, while this press lands at 147, still
    // inside the 150 high list.
    click(50, list->mY + list->mHeight - 3);
    EXPECT_TRUE(combo->isDropDownOpen());
    EXPECT_EQ(commandCount(GUI_CMD_COMBOBOX_CHANGED), 1);
}

TEST_F(ComboBox, EscapeAndAPressOutsideCloseWithoutAChange)
{
    fill(5);
    combo->setSelectedIndex(3, false);
    struct Case {
        const char* how;
        bool escape;
    } cases[] = {{"escape", true}, {"press outside", false}};
    // Both rounds use the same box, so the first way of closing must also leave it able to open
    // again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        clickBox();
        ASSERT_TRUE(combo->isDropDownOpen());
        if (c.escape)
            key(SDLK_ESCAPE);
        else
            click(600, 50);
        root->update(1);
        EXPECT_FALSE(combo->isDropDownOpen());
        EXPECT_TRUE(root->mPopupStack.empty());
        EXPECT_EQ(combo->getSelectedIndex(), 3);
    }
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(ComboBox, ReturnInTheListChoosesAndAClickOnTheBoxCloses)
{
    fill(5);
    clickBox();
    // Takes the highlighted row 0, which is the current item already. Return sends the command
    // even so, unlike a click on that row.
    key(SDLK_RETURN);
    EXPECT_FALSE(combo->isDropDownOpen());
    EXPECT_EQ(commandCount(GUI_CMD_COMBOBOX_CHANGED), 1);  // also when it did not change
    clickBox();
    // The box lies outside the open list. This press must close the list and not open it again
    // straight away.
    clickBox();
    EXPECT_FALSE(combo->isDropDownOpen());
}

TEST_F(ComboBox, TextInputIsBackAfterTheListCloses)
{
    fill(5);
    for (SDL_Keycode close : {SDLK_ESCAPE, SDLK_RETURN}) {
        SCOPED_TRACE(SDL_GetKeyName(close));
        clickBox();
        // Opening the list turns SDL's text input off. That state is shared by the whole program,
        // so a way of closing that forgot to turn it on again would leave text fields without
        // typed characters.
        EXPECT_FALSE(SDL_IsTextInputActive());
        key(close);
        EXPECT_TRUE(SDL_IsTextInputActive());
    }
}

TEST_F(ComboBox, KeysOnTheFocusedBox)
{
    fill(3);
    root->setFocus(combo);
    combo->setSelectedIndex(1, false);
    key(SDLK_UP);
    EXPECT_EQ(combo->getSelectedIndex(), 0);
    EXPECT_EQ(commandCount(GUI_CMD_COMBOBOX_CHANGED), 1);
    key(SDLK_UP);  // already the first
    EXPECT_EQ(commandCount(GUI_CMD_COMBOBOX_CHANGED), 1);
    // Down changes the choice while the list is closed; Alt+Down opens it.
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    key(SDLK_DOWN);  // already the last
    EXPECT_EQ(combo->getSelectedIndex(), 2);
    // The total is one from Up plus two from Down (0 to 1, 1 to 2); the third Down finds no
    // further item and sends nothing.
    EXPECT_EQ(commandCount(GUI_CMD_COMBOBOX_CHANGED), 3);
    EXPECT_FALSE(combo->isDropDownOpen());
    const struct {
        SDL_Keycode key;
        Uint16 mod;
    } opening[] = {{SDLK_DOWN, KMOD_LALT}, {SDLK_SPACE, 0}, {SDLK_RETURN, 0}};
    for (const auto& k : opening) {
        SCOPED_TRACE(SDL_GetKeyName(k.key));
        // Sets the flag directly, so each round starts with a focused box whatever the previous
        // close did to it.
        combo->mHasFocus = true;
        key(k.key, k.mod);
        EXPECT_TRUE(combo->isDropDownOpen());
        key(SDLK_ESCAPE);
        EXPECT_FALSE(combo->isDropDownOpen());
    }
}

TEST_F(ComboBox, LosingTheFocusClosesTheList)
{
    fill(3);
    clickBox();
    ASSERT_TRUE(combo->isDropDownOpen());
    combo->loseFocus();
    EXPECT_FALSE(combo->isDropDownOpen());
    EXPECT_TRUE(root->mPopupStack.empty());
}

TEST_F(ComboBox, ValueText)
{
    for (const char* label : {"Kiwi", "Mango", "Kiwi"})
        combo->addItem(5, label);
    combo->setSelectedIndex(1, false);
    // Labels and ids are both duplicated here. The first match wins, so the selection moves from 1
    // to 0 and queues a command.
    EXPECT_TRUE(combo->setValueText("Kiwi"));
    EXPECT_EQ(combo->getSelectedIndex(), 0);
    EXPECT_EQ(commandCount(GUI_CMD_COMBOBOX_CHANGED), 1);
    EXPECT_FALSE(combo->setValueText("Birne"));
    EXPECT_EQ(combo->getSelectedIndex(), 0);
    // Empty text stands for "nothing selected": it succeeds and clears the selection without a
    // command, while an unknown label fails and keeps the old one.
    EXPECT_TRUE(combo->setValueText(""));
    EXPECT_EQ(combo->getSelectedIndex(), -1);
    EXPECT_EQ(commandCount(GUI_CMD_COMBOBOX_CHANGED), 1);
    combo->setSelectedId(5, false);
    EXPECT_EQ(combo->getSelectedIndex(), 0);
}

TEST_F(ComboBox, WithoutItemsItDoesNotOpen)
{
    clickBox();
    EXPECT_FALSE(combo->isDropDownOpen());
    EXPECT_TRUE(root->mPopupStack.empty());
}

TEST_F(ComboBox, ListClosedByTheWindowIsForgotten)
{
    fill(3);
    clickBox();
    send(makeWindowEvent(aw->id, SDL_WINDOWEVENT_FOCUS_LOST));
    root->update(1);
    EXPECT_FALSE(combo->isDropDownOpen());
    // The window closed the list, not the box. The box has to drop its pointer, or the next click
    // would act on a list that is gone.
    EXPECT_EQ(combo->getDropDown(), nullptr);
    EXPECT_TRUE(root->mPopupStack.empty());
    clickBox();
    EXPECT_TRUE(combo->isDropDownOpen());
}

TEST_F(ComboBox, DestroyedWhileItsListIsOpen)
{
    fill(3);
    clickBox();
    combo->requestDestroy();
    // The request only queues the box; this call removes it while its list is still open. From
    // here on combo must not be used, neither by the test nor by the list.
    root->processDestroyQueue();
    key(SDLK_ESCAPE);  // the orphaned list closes itself
    EXPECT_TRUE(root->mPopupStack.empty());
}

TEST_F(ComboBox, DrawsTheBoxTheCutLabelAndTheArrowButton)
{
    // Eighty wide letters do not fit into 280 pixels, which forces the label to be cut.
    combo->addItem(1, std::string(80, 'W'));
    frame();
    const SDL_Color border{80, 80, 80, 255};
    EXPECT_TRUE(sameRgb(pixel(10, 326), border));
    EXPECT_TRUE(sameRgb(pixel(10 + 280 - 18, 340), border));                // the button's left edge
    EXPECT_TRUE(sameRgb(pixel(10 + 280 - 2, 328), SDL_Color{225, 225, 225, 255}));  // darkened by 15
    // The button starts at 272 and the label ends by 266, so x = 269 must show plain background.
    EXPECT_TRUE(sameRgb(pixel(10 + 280 - 18 - 3, 338), kLight));            // the label stops 6 short
    EXPECT_TRUE(sameRgb(pixel(10 + 280 - 9, 326 + 12 - 4 + 1), kBlack));  // the arrow's top row
    // The outline runs on along the arrow button: top, bottom and right edge.
    for (SDL_Point p : {SDL_Point{10 + 280 - 9, 326}, SDL_Point{10 + 280 - 9, 326 + 23}, SDL_Point{10 + 279, 338},
                        SDL_Point{10 + 279, 326}, SDL_Point{10 + 279, 326 + 23}})
        EXPECT_TRUE(sameRgb(pixel(p.x, p.y), border)) << p.x << "," << p.y;
}

TEST_F(ComboBox, AfterAChoiceOverAnotherControlItsTooltipIsNotShown)
{
    fill(5);
    combo->setTooltip("Auswahl");
    // The button spans y 360 to 459 and the open list 350 to 499, so the third row lies over it.
    auto* below = root->add(new GuiButton(nullptr, 7, 10, 360, 280, 100, kLight, "unten", GuiDefaultFont, 0));
    below->setTooltip("Unten");
    moveTo(100, 338);
    clickBox();
    const SDL_Point third = rowPoint(2);
    ASSERT_TRUE(below->containsPoint(third.x, third.y));
    click(third.x, third.y);
    ASSERT_FALSE(combo->isDropDownOpen());
    // A time ahead of the clock lets the tooltip delay pass without the test having to wait.
    root->updateTooltip(SDL_GetTicks() + 1000);
    EXPECT_NE(root->mTooltipTarget, combo);
    EXPECT_FALSE(root->mTooltipVisible && root->mTooltipTarget == combo);
    // A real move of one pixel, after which the control now uncovered under the pointer may take
    // the tooltip.
    moveTo(third.x, third.y + 1);
    root->updateTooltip(SDL_GetTicks() + 1000);
    root->updateTooltip(SDL_GetTicks() + 2000);
    EXPECT_EQ(root->mTooltipTarget, below) << "the control under the pointer has the tooltip";
}

}  // namespace
