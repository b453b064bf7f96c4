/*
 * Drives a property grid inside a test window with synthetic mouse, keyboard, text and wheel
 * events and checks what it stores, draws and reports. The main fixture starts each test from the
 * same seven rows. Input goes through the window to the grid or to the inline editor laid over a
 * value cell, and results are read back from row values, drawn pixels and engine->commands. That
 * list grows during a test, so expected counts are running totals. A second fixture uses an engine
 * that empties the grid in the middle of a commit.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "items/GuiPGTextEditor.h"
#include "items/GuiPropertyGrid.h"
#include "layout/GuiPanel.h"

namespace {

const SDL_Color kWhite{255, 255, 255, 255};
constexpr int kGridId = 7;

// The demo's rows in a 640 x 300 grid at (10, 10) with the default font and face.
class PropertyGridTest : public EngineWindowTest<> {
protected:
    GuiPropertyGrid* grid = nullptr;
    // Row indexes in the order SetUp adds the rows, from kSection = 0 to kLocked = 6. Inserting or
    // moving a row there means changing this list too, as the tests address rows by these numbers.
    enum { kSection, kName, kWidth, kShow, kFlow, kRatio, kLocked };

    void SetUp() override
    {
        // A fatal assertion inside open() returns only from open() itself. This wrapper makes
        // SetUp stop as well, before root is used.
        ASSERT_NO_FATAL_FAILURE(open(700, 400));
        grid = root->add(
            new GuiPropertyGrid(nullptr, kGridId, 10, 10, 640, 300, kWhite, GuiDefaultFont, GuiDefaultFace));
        grid->addSection("Shape");
        grid->addString("Name", "PMASTER");
        grid->addInt("Width", 120);
        grid->addBool("Show Position", true);
        grid->addChoice("Flow Type", {"None", "Constant", "Pulse"}, 1);
        grid->addFloat("Ratio", 0.5);
        grid->addString("Locked", "fixed", true);
        engine->mEngineFocus = true;
    }

    int changes() const
    {
        int n = 0;
        for (const GuiEvent& ge : engine->commands)
            n += ge.cmd.cmd_id == GuiPropertyGrid::kChangedCommand;
        return n;
    }
    // Reads the newest command whatever its id, so call it only after a change has been seen:
    // back() on an empty vector is undefined.
    gui_param lastChangedRow() const { return engine->commands.back().cmd.param; }
    // Needs an existing row, because getRow gives null for an index outside the rows.
    const std::string& value(int row) const { return grid->getRow(row)->value; }
    int midY(int row) const { return grid->rowRect(row).y + grid->getRowHeight() / 2; }
    // The line between the columns is drawn 160 pixels from the grid's left edge, so an offset of
    // 300 lands in the value cell and the 20 used by namePoint lands in the name.
    SDL_Point valuePoint(int row) const { return SDL_Point{grid->mX + 300, midY(row)}; }
    SDL_Point namePoint(int row) const { return SDL_Point{grid->mX + 20, midY(row)}; }
    void clickAt(SDL_Point p, Uint8 button = SDL_BUTTON_LEFT) { click(p.x, p.y, button); }
    void type(const char* text) { send(makeText(aw->id, text)); }
    // Opens the editor on a row by clicking its value, then selects its whole text.
    GuiTextCtrl* editRow(int row)
    {
        clickAt(valuePoint(row));
        // Ctrl+A makes the next typed text replace the old value. Without it the text would go in
        // at the caret, which the click has placed somewhere in the value.
        key(SDLK_a, KMOD_CTRL);
        return grid->getInlineEditor();
    }
};

TEST_F(PropertyGridTest, RowsKeepTheirValuesAsText)
{
    EXPECT_EQ(grid->getRowCount(), 7);
    EXPECT_EQ(grid->getRow(7), nullptr);
    EXPECT_EQ(value(kWidth), "120");
    EXPECT_EQ(value(kShow), "true");
    EXPECT_EQ(value(kFlow), "Constant");
    EXPECT_EQ(grid->getRow(kFlow)->choiceIndex, 1);
    EXPECT_EQ(value(kRatio), "0.500000");
    // Doubles this large are whole numbers, so the text must end in six zeros, and reading it back
    // must give exactly the same value.
    for (double huge : {1e63, -1e300, DBL_MAX}) {  // longer than any fixed buffer
        const std::string& text = value(grid->addFloat("Huge", huge));
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), huge) << text;
        EXPECT_EQ(text.substr(text.size() - 7), ".000000");
    }
    EXPECT_TRUE(grid->getRow(kSection)->readOnly);
    // The loop above added rows 7, 8 and 9, so 10 is now the first index past the end.
    EXPECT_EQ(grid->getRow(10), nullptr);
    EXPECT_EQ(grid->getRow(-1), nullptr);
    EXPECT_EQ(grid->getRowMutable(99), nullptr);

    // A start index past the choices is pulled back to the last one, here 9 to 1. With no choices
    // there is no valid index, so it becomes -1 and the value stays empty.
    const int clamped = grid->addChoice("High", {"a", "b"}, 9);
    EXPECT_EQ(grid->getRow(clamped)->choiceIndex, 1);
    const int empty = grid->addChoice("Empty", {}, 0);
    EXPECT_EQ(grid->getRow(empty)->choiceIndex, -1);
    EXPECT_EQ(grid->getRow(empty)->value, "");
}

// getValueTextOf gives a normalised text, not the stored one: bools come out as 1 or 0, a decimal
// comma as a point, and 0.500000 as 0.5. Text that is no number comes out unchanged, as with
// "abc".
TEST_F(PropertyGridTest, ValueTextByRowName)
{
    struct Case {
        const char* key;
        bool found;
        const char* text;
    };
    // Same name as the section in row 0. The lookup has to pass over the section and reach this
    // row.
    grid->addString("Shape", "not the section");
    grid->addBool("Yes", true);
    grid->setValueByName("Yes", "yes");
    grid->addInt("Comma", 0);
    grid->setValueByName("Comma", "1,5");
    grid->addFloat("Junk", 0);
    grid->setValueByName("Junk", "abc");
    const Case cases[] = {
        {"Width", true, "120"},        {"Ratio", true, "0.5"},  {"Show Position", true, "1"},
        {"Yes", true, "1"},            {"Comma", true, "1.5"},  {"Junk", true, "abc"},
        {"Flow Type", true, "Constant"}, {"Shape", true, "not the section"}, {"Missing", false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(grid->getValueTextOf(c.key, out), c.found) << c.key;
        if (c.found) {
            EXPECT_EQ(out, c.text) << c.key;
        }
    }
    grid->setValueByName("Show Position", "no");
    std::string out;
    ASSERT_TRUE(grid->getValueTextOf("Show Position", out));
    EXPECT_EQ(out, "0");
}

// setValueTextOf is the checked way in: a text that does not fit the row's type, a read-only row,
// a section or an unknown name is refused, and a refusal leaves both the stored value and the
// command count as they were.
TEST_F(PropertyGridTest, SetValueTextChecksTheRowType)
{
    struct Case {
        const char* key;
        const char* text;
        bool accepted;
        int row;
        const char* stored;
    };
    // The cases run in order on one grid, so each stored text builds on the cases before it.
    // Accepted floats keep the text as given ("2.25"), a bool's "0" is stored as "false", and
    // choices must match in case. Note that "1,5" is refused here although getValueTextOf can read
    // it.
    const Case cases[] = {
        {"Width", "12.5", false, kWidth, "120"},   {"Width", "abc", false, kWidth, "120"},
        {"Width", "130", true, kWidth, "130"},     {"Width", "130", true, kWidth, "130"},  // unchanged still reports
        {"Ratio", "1,5", false, kRatio, "0.500000"}, {"Ratio", "2.25", true, kRatio, "2.25"},
        {"Show Position", "yes", false, kShow, "true"}, {"Show Position", "0", true, kShow, "false"},
        {"Flow Type", "pulse", false, kFlow, "Constant"}, {"Flow Type", "Pulse", true, kFlow, "Pulse"},
        {"Name", "", true, kName, ""},             {"Locked", "x", false, kLocked, "fixed"},
        {"Shape", "x", false, kSection, ""},       {"Missing", "x", false, -1, ""},
    };
    int expectedChanges = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(grid->setValueTextOf(c.key, c.text), c.accepted) << c.key << " " << c.text;
        expectedChanges += c.accepted;
        EXPECT_EQ(changes(), expectedChanges) << c.key << " " << c.text;
        if (c.accepted) {
            EXPECT_EQ(lastChangedRow(), c.row);
        }
        if (c.row >= 0) {
            EXPECT_EQ(value(c.row), c.stored) << c.key << " " << c.text;
        }
    }
    EXPECT_EQ(grid->getRow(kFlow)->choiceIndex, 2);
    EXPECT_EQ(engine->commands.back().cmd.source_id, kGridId);
    EXPECT_EQ(engine->commands.back().cmd.source, grid);
}

TEST_F(PropertyGridTest, SectionsAreNeverMatchedByName)
{
    std::string out;
    EXPECT_FALSE(grid->getValueTextOf("Shape", out));
    EXPECT_FALSE(grid->setValueTextOf("Shape", "x"));
    EXPECT_FALSE(grid->setValueByName("Shape", "x"));
    EXPECT_EQ(grid->getValueByName("Shape"), "");
    EXPECT_TRUE(grid->setValueByName("Width", "wide"));  // verbatim, no command
    EXPECT_EQ(grid->getValueByName("Width"), "wide");
    EXPECT_EQ(changes(), 0);
}

TEST_F(PropertyGridTest, RightClickTogglesABoolLeftClickOnlySelects)
{
    clickAt(valuePoint(kShow));
    EXPECT_EQ(grid->getSelectedRow(), kShow);
    EXPECT_EQ(value(kShow), "true");
    EXPECT_EQ(changes(), 0);
    clickAt(valuePoint(kShow), SDL_BUTTON_RIGHT);
    EXPECT_EQ(value(kShow), "false");
    ASSERT_EQ(changes(), 1);
    EXPECT_EQ(lastChangedRow(), kShow);
    clickAt(namePoint(kShow), SDL_BUTTON_RIGHT);  // the name column only selects
    clickAt(valuePoint(kFlow), SDL_BUTTON_RIGHT);
    EXPECT_EQ(value(kShow), "false");
    EXPECT_EQ(value(kFlow), "Pulse");
    EXPECT_EQ(changes(), 2);
    EXPECT_EQ(grid->getSelectedRow(), kFlow);
}

TEST_F(PropertyGridTest, ReturnCyclesAChoiceAndWrapsToTheFirst)
{
    grid->setValueTextOf("Flow Type", "Pulse");
    engine->commands.clear();
    clickAt(namePoint(kFlow));
    key(SDLK_RETURN);
    EXPECT_EQ(value(kFlow), "None");
    EXPECT_EQ(grid->getRow(kFlow)->choiceIndex, 0);
    EXPECT_EQ(changes(), 1);
    key(SDLK_KP_ENTER);
    EXPECT_EQ(value(kFlow), "Constant");
    key(SDLK_UP);
    key(SDLK_RETURN);  // on the bool above
    EXPECT_EQ(value(kShow), "false");
    EXPECT_EQ(changes(), 3);
}

TEST_F(PropertyGridTest, KeysMoveTheSelectionWithinTheRows)
{
    for (int i = 0; i < 100; ++i)
        grid->addString("Row " + std::to_string(i), "x");
    const int last = grid->getRowCount() - 1;
    const int page = 300 / grid->getRowHeight();
    struct Step {
        SDL_Keycode key;
        int selected;
    };
    // Each step starts from the selection the one before left. Up at row 0 and Down at the last
    // row stay put, and a page moves by the number of whole rows that fit, cut off at the ends.
    const Step steps[] = {{SDLK_UP, 0},           {SDLK_UP, 0},  {SDLK_DOWN, 1},     {SDLK_PAGEDOWN, 1 + page},
                          {SDLK_END, last},       {SDLK_DOWN, last}, {SDLK_PAGEUP, last - page},
                          {SDLK_HOME, 0},         {SDLK_PAGEUP, 0}};
    clickAt(SDL_Point{grid->mX + 20, grid->mY + 300 - 2});  // the lowest visible row gives the focus
    grid->getRowMutable(0);
    key(SDLK_HOME);
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(grid->getSelectedRow(), s.selected) << SDL_GetKeyName(s.key);
        // Top of the selected row relative to the view. The two checks together demand that the
        // row is fully visible after every key.
        const int top = s.selected * grid->getRowHeight() - grid->getScrollY();
        EXPECT_GE(top, 0) << SDL_GetKeyName(s.key);
        EXPECT_LE(top + grid->getRowHeight(), 300) << SDL_GetKeyName(s.key);
    }
    key(SDLK_END);
    EXPECT_EQ(grid->getScrollY(), grid->getMaxScrollY());
}

TEST_F(PropertyGridTest, ClickOnAValueOpensTheEditorOverTheCell)
{
    clickAt(valuePoint(kName));
    auto* editor = dynamic_cast<GuiPGTextEditor*>(grid->getInlineEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->className(), "GuiPGTextEditor");
    // The editor's id is built from the grid's id and the row: 1 + 7 * 1000 + 900 = 7901.
    EXPECT_EQ(editor->mId, kName + kGridId * 1000 + 900);
    EXPECT_EQ(grid->getEditingRow(), kName);
    const SDL_Rect cell = grid->valueCellRect(kName);
    EXPECT_EQ(editor->mX, cell.x);
    EXPECT_EQ(editor->mY, cell.y);
    EXPECT_EQ(editor->mWidth, cell.w);
    EXPECT_EQ(editor->mHeight, grid->getRowHeight() - 4);
    EXPECT_EQ(editor->getText(), "PMASTER");
    EXPECT_EQ(root->mFocused, editor);
    EXPECT_EQ(root->mChildren.back(), editor);  // above the grid
    EXPECT_EQ(root->objectAt(valuePoint(kName).x, valuePoint(kName).y), editor);
    EXPECT_GT(editor->getCursor(), 0);  // where the click was, past the short text

    // Read-only rows, sections, bools and the name column open nothing.
    for (SDL_Point p : {valuePoint(kLocked), valuePoint(kSection), valuePoint(kShow), namePoint(kWidth)}) {
        // The first click also ends the edit opened above, so every pass has to leave the grid
        // without an editor.
        clickAt(p);
        EXPECT_EQ(grid->getInlineEditor(), nullptr);
    }
}

TEST_F(PropertyGridTest, EscapeKeepsTheValueReturnStoresAChange)
{
    struct Case {
        const char* typed;  // replaces the whole text; null types nothing
        SDL_Keycode key;
        const char* stored;
        int changes;
    };
    // Values and counts carry over from case to case. The first three end without a change,
    // including the one that types the same text again, so the count reaches 1 only at the second
    // "ROHR".
    const Case cases[] = {
        {"ROHR", SDLK_ESCAPE, "PMASTER", 0},
        {nullptr, SDLK_RETURN, "PMASTER", 0},
        {"PMASTER", SDLK_RETURN, "PMASTER", 0},
        {"ROHR", SDLK_RETURN, "ROHR", 1},
        {"ZWEI", SDLK_KP_ENTER, "ZWEI", 2},
    };
    for (const Case& c : cases) {
        ASSERT_NE(editRow(kName), nullptr);
        if (c.typed)
            type(c.typed);
        key(c.key);
        EXPECT_EQ(value(kName), c.stored) << c.typed;
        EXPECT_EQ(changes(), c.changes) << c.typed;
        EXPECT_EQ(grid->getInlineEditor(), nullptr);
        EXPECT_EQ(grid->getEditingRow(), -1);
        EXPECT_EQ(root->mFocused, grid);
        EXPECT_EQ(root->mChildren.back(), grid);  // the editor went through the destroy queue
    }
}

// An inline edit stores whatever was typed, even in number rows, unlike setValueTextOf, which
// refuses "1,5" for the same row. Only reading through getValueTextOf turns it into 1.5, and
// "breit" passes through as it is.
TEST_F(PropertyGridTest, TypedTextIsStoredUncheckedAndReadAsANumber)
{
    ASSERT_NE(editRow(kRatio), nullptr);
    type("1,5");
    key(SDLK_RETURN);
    EXPECT_EQ(value(kRatio), "1,5");
    std::string out;
    ASSERT_TRUE(grid->getValueTextOf("Ratio", out));
    EXPECT_EQ(out, "1.5");

    ASSERT_NE(editRow(kWidth), nullptr);
    type("breit");
    key(SDLK_RETURN);
    EXPECT_EQ(value(kWidth), "breit");
    ASSERT_TRUE(grid->getValueTextOf("Width", out));
    EXPECT_EQ(out, "breit");
}

TEST_F(PropertyGridTest, FocusLossAndWheelCommitTheEdit)
{
    // Covers x 10 to 210 and y 320 to 380, just below the main grid, so the click at (50, 340)
    // lands in it and takes the focus.
    auto* other = root->add(new GuiPropertyGrid(nullptr, 8, 10, 320, 200, 60, kWhite, GuiDefaultFont, nullptr));
    ASSERT_NE(editRow(kName), nullptr);
    type("A");
    click(50, 340);  // elsewhere: the focus moves first
    EXPECT_EQ(value(kName), "A");
    EXPECT_EQ(root->mFocused, other);
    EXPECT_EQ(grid->getInlineEditor(), nullptr);

    for (int i = 0; i < 20; ++i)
        grid->addString("More " + std::to_string(i), "x");
    ASSERT_NE(editRow(kName), nullptr);
    type("B");
    send(makeWheel(aw->id, valuePoint(kName).x, valuePoint(kName).y, -1));  // over the editor itself
    EXPECT_EQ(value(kName), "B");
    EXPECT_EQ(grid->getScrollY(), grid->getRowHeight());
    EXPECT_EQ(grid->getInlineEditor(), nullptr);
    EXPECT_EQ(root->mFocused, grid);
    EXPECT_EQ(changes(), 2);
}

TEST_F(PropertyGridTest, ClearSetValueAndAnotherEditCancel)
{
    ASSERT_NE(editRow(kName), nullptr);
    type("X");
    // A value set from code wins over an open edit: the typed "X" is dropped and only this call
    // sends a command.
    EXPECT_TRUE(grid->setValueTextOf("Name", "Neu"));
    EXPECT_EQ(grid->getInlineEditor(), nullptr);
    EXPECT_EQ(value(kName), "Neu");
    EXPECT_EQ(root->mFocused, grid);
    moveTo(0, 0);  // the next turn destroys the editor

    ASSERT_NE(editRow(kName), nullptr);
    type("Y");
    grid->beginInlineEdit(kWidth);  // started by a key: no commit of the first
    ASSERT_NE(grid->getInlineEditor(), nullptr);
    EXPECT_EQ(grid->getEditingRow(), kWidth);
    EXPECT_EQ(grid->getInlineEditor()->getCursor(), 0);
    EXPECT_EQ(value(kName), "Neu");
    EXPECT_EQ(root->mFocused, grid->getInlineEditor());

    grid->clear();
    EXPECT_EQ(grid->getInlineEditor(), nullptr);
    EXPECT_EQ(grid->getRowCount(), 0);
    EXPECT_EQ(grid->getSelectedRow(), -1);
    // clear() only queues the editor for destruction, so it is still a child of root until the
    // queue is processed.
    root->processDestroyQueue();
    EXPECT_EQ(root->mChildren.back(), grid);
    EXPECT_EQ(changes(), 1);
}

// The editor needs both a face and a window. Where either is missing, beginInlineEdit opens
// nothing and leaves getInlineEditor null.
TEST_F(PropertyGridTest, NoEditorWithoutAFace)
{
    auto* plain = root->add(new GuiPropertyGrid(nullptr, 8, 10, 320, 400, 60, kWhite, GuiDefaultFont, nullptr));
    plain->addString("Name", "x");
    plain->beginInlineEdit(0);
    EXPECT_EQ(plain->getInlineEditor(), nullptr);
    GuiPropertyGrid loose(nullptr, 9, 0, 0, 100, 100, kWhite, GuiDefaultFont, GuiDefaultFace);  // no window
    loose.addString("Name", "x");
    loose.beginInlineEdit(0);
    EXPECT_EQ(loose.getInlineEditor(), nullptr);
}

// 105 rows of 22 pixels (no font to raise them) in a grid 300 pixels high.
TEST_F(PropertyGridTest, ScrollStopsAtTheLastRow)
{
    auto* tall = root->add(new GuiPropertyGrid(nullptr, 8, 0, 0, 300, 300, kWhite, nullptr, nullptr));
    for (int i = 0; i < 105; ++i)
        tall->addString("Row " + std::to_string(i), "x");
    EXPECT_EQ(tall->getRowHeight(), 22);
    EXPECT_TRUE(tall->isVScrollVisible());
    // 105 * 22 = 2310 pixels of rows less the 300 visible leave 2010.
    EXPECT_EQ(tall->getMaxScrollY(), 2010);
    // Amounts whose product with the row height leaves int range still go their way.
    send(makeWheel(aw->id, 100, 100, -200000000));
    EXPECT_EQ(tall->getScrollY(), 2010);
    send(makeWheel(aw->id, 100, 100, INT_MAX));
    EXPECT_EQ(tall->getScrollY(), 0);
    send(makeWheel(aw->id, 100, 100, INT_MIN));
    EXPECT_EQ(tall->getScrollY(), 2010);
    send(makeWheel(aw->id, 100, 100, 200000000));
    EXPECT_EQ(tall->getScrollY(), 0);
    for (int i = 0; i < 30; ++i)
        send(makeWheel(aw->id, 100, 100, -5));
    EXPECT_EQ(tall->getScrollY(), 2010);
    // At the bottom, (299 + 2010) / 22 gives row 104, the last. y = 300 is already outside the
    // grid.
    EXPECT_EQ(tall->rowAt(0, 299), 104);
    EXPECT_EQ(tall->rowAt(0, 300), -1);
    const SDL_Rect thumb = tall->getVScrollThumbRect();
    EXPECT_EQ(thumb.y + thumb.h, 300);
    click(295, 20);  // above the thumb: a page up
    EXPECT_EQ(tall->getScrollY(), 1710);
    tall->setRowHeight(10);
    // A height below 16 is raised to 16. The content shrinks to 1680 pixels, so the offset of 1710
    // has to fall to 1380.
    EXPECT_EQ(tall->getRowHeight(), 16);
    EXPECT_EQ(tall->getMaxScrollY(), 105 * 16 - 300);
    EXPECT_EQ(tall->getScrollY(), 105 * 16 - 300);  // clamped to the shorter content
    EXPECT_EQ(grid->getRowHeight(), std::max(22, TTF_FontHeight(GuiDefaultFont) + 6));
}

TEST_F(PropertyGridTest, DraggingTheThumbScrolls)
{
    auto* tall = root->add(new GuiPropertyGrid(nullptr, 8, 0, 0, 300, 300, kWhite, nullptr, nullptr));
    for (int i = 0; i < 105; ++i)
        tall->addString("Row " + std::to_string(i), "x");
    const SDL_Rect thumb = tall->getVScrollThumbRect();
    // The offset within the thumb is kept while dragging, so coming back to the starting point
    // gives 0 again, and y = 1000, far below the window, stops at the end.
    press(thumb.x + 2, thumb.y + 2);
    moveTo(thumb.x + 2, 1000);
    EXPECT_EQ(tall->getScrollY(), 2010);
    moveTo(thumb.x + 2, thumb.y + 2);
    EXPECT_EQ(tall->getScrollY(), 0);
    release(thumb.x + 2, thumb.y + 2);
    moveTo(thumb.x + 2, 1000);
    EXPECT_EQ(tall->getScrollY(), 0);
}

TEST_F(PropertyGridTest, LongValuesAreCutWithThreeDots)
{
    const std::string longText(200, 'W');
    const int maxW = 200;
    const std::string cut = GuiPropertyGrid::ellipsizeToWidth(GuiDefaultFont, longText, maxW);
    ASSERT_GE(cut.size(), 4u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    int w = 0, h = 0;
    TTF_SizeUTF8(GuiDefaultFont, cut.c_str(), &w, &h);
    EXPECT_LE(w, maxW);
    const std::string longer = cut.substr(0, cut.size() - 3) + "W...";
    TTF_SizeUTF8(GuiDefaultFont, longer.c_str(), &w, &h);
    EXPECT_GT(w, maxW);  // the longest prefix that fits

    EXPECT_EQ(GuiPropertyGrid::ellipsizeToWidth(GuiDefaultFont, "kurz", maxW), "kurz");
    // Too narrow even for the dots, so the result is empty instead of a part of them.
    EXPECT_EQ(GuiPropertyGrid::ellipsizeToWidth(GuiDefaultFont, longText, 3), "");
    EXPECT_EQ(GuiPropertyGrid::ellipsizeToWidth(GuiDefaultFont, longText, 0), "");
    EXPECT_EQ(GuiPropertyGrid::ellipsizeToWidth(nullptr, longText, maxW), "");

    // Never half a character: every cut of a two-byte text keeps whole characters.
    std::string umlauts;
    for (int i = 0; i < 60; ++i)
        umlauts += "\xC3\xA4";
    for (int width = 20; width < 120; ++width) {
        const std::string s = GuiPropertyGrid::ellipsizeToWidth(GuiDefaultFont, umlauts, width);
        // Sizes are unsigned, so without at least three bytes the subtraction below would wrap.
        // Each character takes two bytes, so an odd rest would mean a split one.
        ASSERT_GE(s.size(), 3u);
        EXPECT_EQ((s.size() - 3) % 2, 0u) << width;
    }
}

TEST_F(PropertyGridTest, DrawsRowsInTheirColours)
{
    grid->setValueByName("Name", std::string(200, 'W'));
    clickAt(namePoint(kWidth));
    frame();
    const int cellRight = grid->mX + 640 - 14 - 2;  // the value cell's right end
    struct Probe {
        int x, y;
        SDL_Color color;
    };
    const Probe probes[] = {
        {grid->mX, grid->mY + 150, SDL_Color{80, 80, 80, 255}},            // outline
        {grid->mX + 3, midY(kSection), SDL_Color{210, 210, 210, 255}},      // section
        {grid->mX + 3, midY(kWidth), SDL_Color{190, 220, 255, 255}},        // selected
        {grid->mX + 3, midY(kShow), SDL_Color{255, 255, 255, 255}},         // plain row
        {grid->mX + 160, midY(kShow), SDL_Color{120, 120, 120, 255}},       // name column line
        {grid->mX + 50, grid->rowRect(kShow).y + grid->getRowHeight() - 1, SDL_Color{200, 200, 200, 255}},
        {cellRight - 2, midY(kName), SDL_Color{255, 255, 255, 255}},        // cut before the cell's end
    };
    for (const Probe& p : probes) {
        const SDL_Color got = pixel(p.x, p.y);
        EXPECT_TRUE(got.r == p.color.r && got.g == p.color.g && got.b == p.color.b)
            << p.x << "," << p.y << " got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    // The dots: dark pixels in the last part of the cell on the text's baseline area.
    int dark = 0;
    // Row kWidth holds the selection, so the name row is drawn dark on white and a red value below
    // 100 belongs to the text.
    for (int x = cellRight - 40; x < cellRight; ++x)
        for (int y = grid->rowRect(kName).y; y < grid->rowRect(kName).y + grid->getRowHeight(); ++y)
            dark += pixel(x, y).r < 100;
    EXPECT_GT(dark, 0);
}

// The cut of a text is kept between frames: a changed value is cut anew.
TEST_F(PropertyGridTest, ACutValueIsCutAnewWhenItChanges)
{
    // Draws a frame and counts dark pixels in the last 30 columns of the name row's cell. Only a
    // text that fills the cell reaches that far, so zero means that the old cut is gone.
    const auto darkAtCellEnd = [&](int cellRight) {
        frame();
        int dark = 0;
        for (int x = cellRight - 30; x < cellRight; ++x)
            for (int y = grid->rowRect(kName).y; y < grid->rowRect(kName).y + grid->getRowHeight() - 1; ++y)
                dark += pixel(x, y).r < 100;
        return dark;
    };
    const int cellRight = grid->mX + 640 - 14 - 2;
    grid->setValueByName("Name", std::string(200, 'W'));
    EXPECT_GT(darkAtCellEnd(cellRight), 0);
    grid->setValueByName("Name", "kurz");
    EXPECT_EQ(darkAtCellEnd(cellRight), 0);
    grid->setValueByName("Name", std::string(200, 'W'));
    EXPECT_GT(darkAtCellEnd(cellRight), 0);
}

TEST_F(PropertyGridTest, KeysGoToTheEditorWhileItIsOpen)
{
    clickAt(namePoint(kName));
    key(SDLK_RETURN);  // a text row: the editor opens with the caret at the start
    GuiTextCtrl* editor = grid->getInlineEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getCursor(), 0);
    // Both keys would move the grid's selection if they reached it, so the unchanged row and
    // scroll offset show that the editor took them.
    key(SDLK_DOWN);
    key(SDLK_END);
    EXPECT_EQ(grid->getSelectedRow(), kName);
    EXPECT_EQ(grid->getScrollY(), 0);
    EXPECT_EQ(editor->getCursor(), 7);  // End of "PMASTER"
}

// The window goes with the editor still open: both are deleted once, in any order.
// A widget that only notes the pointer entering and leaving it.
class Neighbour : public JournalWidget {
public:
    using JournalWidget::JournalWidget;
    void handleEvent(GuiEvent&) override {}
};

// A grid inside a panel: the editor takes the window's capture for the
// opening click, so the panel must not keep routing motion to the grid.
TEST_F(PropertyGridTest, InAPanelHoverGoesOnAfterTheEditorOpens)
{
    std::vector<std::string> journal;
    auto* panel = root->add(new GuiPanel(nullptr, -1, 10, 320, 680, 70, kWhite));
    auto* inner =
        panel->add(new GuiPropertyGrid(nullptr, 8, 0, 0, 400, 60, kWhite, GuiDefaultFont, GuiDefaultFace));
    inner->addString("Name", "PMASTER");
    // Covers x 460 to 560 and y 330 to 370 in the window, since children of a panel are placed
    // relative to it. The motion to (500, 350) below ends inside.
    panel->add(new Neighbour(&journal, "beside", -1, 450, 10, 100, 40, kWhite));

    const SDL_Point value{inner->mX + 300, inner->rowRect(0).y + inner->getRowHeight() / 2};
    click(value.x, value.y);
    ASSERT_NE(inner->getInlineEditor(), nullptr);
    moveTo(500, 350);
    EXPECT_EQ(journal, std::vector<std::string>{"enter beside"});
    EXPECT_NE(inner->getInlineEditor(), nullptr);  // a motion does not end the edit
}

TEST_F(PropertyGridTest, ShutdownWithAnOpenEditor)
{
    clickAt(valuePoint(kName));
    ASSERT_NE(grid->getInlineEditor(), nullptr);
    // The grid is only queued when the engine closes, and no event turn comes between. The test
    // passes by getting through the teardown.
    grid->requestDestroy();
    closeEngine();
}

// An application that clears the grid while it hears about the change.
class ClearingEngine : public TestEngine {
public:
    using TestEngine::TestEngine;
    // Null until a test sets it, so a command that comes earlier clears nothing.
    GuiPropertyGrid* grid = nullptr;
    void onEvent(AppWindow* aw, GuiEvent& ge) override
    {
        // The base handler runs first; the rows then vanish while the grid is still inside the
        // commit that sent the command.
        TestEngine::onEvent(aw, ge);
        if (ge.type == GE_Command && grid)
            grid->clear();
    }
};

class PropertyGridReentryTest : public EngineWindowTest<ClearingEngine> {};

TEST_F(PropertyGridReentryTest, EditorOutlivesACommitFromItsOwnKey)
{
    auto* grid = root->add(new GuiPropertyGrid(nullptr, 3, 0, 0, 400, 200, kWhite, GuiDefaultFont, GuiDefaultFace));
    grid->addString("Name", "alt");
    engine->grid = grid;
    grid->beginInlineEdit(0);
    GuiTextCtrl* editor = grid->getInlineEditor();
    ASSERT_NE(editor, nullptr);
    // The caret starts at 0, so this gives "neualt". What counts is that the text differs from
    // "alt", because an unchanged text would send no command.
    send(makeText(aw->id, "neu"));
    key(SDLK_RETURN);  // commit -> command -> clear, all inside the editor's key event
    EXPECT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(grid->getRowCount(), 0);
    EXPECT_EQ(grid->getInlineEditor(), nullptr);
    EXPECT_EQ(root->mFocused, grid);
    EXPECT_EQ(root->mChildren.back(), grid);
}

TEST_F(PropertyGridReentryTest, GridDestroyedWhileEditing)
{
    auto* grid = root->add(new GuiPropertyGrid(nullptr, 3, 0, 0, 400, 200, kWhite, GuiDefaultFont, GuiDefaultFace));
    grid->addString("Name", "alt");
    grid->beginInlineEdit(0);
    ASSERT_NE(grid->getInlineEditor(), nullptr);
    grid->requestDestroy();
    key(SDLK_a);  // one turn: the grid goes, and its editor with the next
    key(SDLK_RETURN);
    EXPECT_TRUE(root->mChildren.empty());
}

}  // namespace
