/*
 * Tests word-wise movement and deletion with Ctrl, and selection by repeated clicks. The table
 * test builds a new field for each row, sets caret and selection, sends one key and compares
 * caret, selection and text. The other tests send several inputs in a row, where what one leaves
 * behind decides what the next does.
 */
#include "TextFixture.h"

// Ctrl with the movement and delete keys, from a caret (and selection) to
// the caret, selection and text they leave.
TEST_F(TextTest, CtrlMovementAndWordDeletion)
{
    struct Case {
        const char* what;
        int selFrom, selTo;  // setSelection before the key; equal: only the caret
        SDL_Keycode key;
        Uint16 mod;
        int caret;
        // Anchor first, then caret, so extending to the left gives {14, 9}; {-1, -1} means no
        // selection.
        std::pair<int, int> selection;
        const char* text;
    };
    const char* start = "one, two three";  // words at 0-3, 5-8, 9-14
    const Uint16 C = KMOD_LCTRL, CS = KMOD_LCTRL | KMOD_LSHIFT;
    // From 3, Ctrl+Right passes the comma and space and stops at 8, after "two". Ctrl+Delete from
    // 3 removes that same range and leaves "one three", while Ctrl+Backspace from 8 removes only 5
    // to 8, so both spaces stay.
    const Case cases[] = {
        {"Ctrl+Right goes to the end of the word", 0, 0, SDLK_RIGHT, C, 3, {-1, -1}, start},
        {"Ctrl+Right skips separators first", 3, 3, SDLK_RIGHT, C, 8, {-1, -1}, start},
        {"Ctrl+Right at the end stays", 14, 14, SDLK_RIGHT, C, 14, {-1, -1}, start},
        {"Ctrl+Left goes to the start of the word", 7, 7, SDLK_LEFT, C, 5, {-1, -1}, start},
        {"Ctrl+Left skips separators first", 5, 5, SDLK_LEFT, C, 0, {-1, -1}, start},
        {"Ctrl+Shift+Right extends", 5, 5, SDLK_RIGHT, CS, 8, {5, 8}, start},
        {"Ctrl+Shift+Left extends", 14, 14, SDLK_LEFT, CS, 9, {14, 9}, start},
        {"Ctrl+Home to the start", 7, 7, SDLK_HOME, C, 0, {-1, -1}, start},
        {"Ctrl+End to the end", 2, 2, SDLK_END, C, 14, {-1, -1}, start},
        {"Ctrl+Shift+End extends", 5, 5, SDLK_END, CS, 14, {5, 14}, start},
        {"Ctrl+Shift+Home extends", 5, 5, SDLK_HOME, CS, 0, {5, 0}, start},
        {"Ctrl+End after a selection clears it", 0, 14, SDLK_END, C, 14, {-1, -1}, start},
        {"Ctrl+Left after a selection clears it", 0, 14, SDLK_LEFT, C, 9, {-1, -1}, start},
        {"Ctrl+Backspace deletes to the word start", 8, 8, SDLK_BACKSPACE, C, 5, {-1, -1}, "one,  three"},
        {"Ctrl+Backspace over separators takes the word before", 5, 5, SDLK_BACKSPACE, C, 0, {-1, -1},
         "two three"},
        {"Ctrl+Delete deletes to the word end", 3, 3, SDLK_DELETE, C, 3, {-1, -1}, "one three"},
        {"Ctrl+Delete deletes a selection only", 0, 3, SDLK_DELETE, C, 0, {-1, -1}, ", two three"},
        {"Ctrl+Delete at the end changes nothing", 14, 14, SDLK_DELETE, C, 14, {-1, -1}, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuiTextCtrl* t = field(GUI_TEXTCTRL_NONE, start);
        t->setSelection(c.selFrom, c.selTo);
        // Rows with equal ends start with no selection at all, while the caret stays where
        // setSelection put it.
        if (c.selFrom == c.selTo)
            t->resetSelection();
        key(c.key, c.mod);
        EXPECT_EQ(t->getCursor(), c.caret);
        EXPECT_EQ(sel(t), c.selection);
        EXPECT_EQ(t->getText(), c.text);
        root->enqueueDestroy(t);
        root->processDestroyQueue();
    }
}

TEST_F(TextTest, CtrlAThenCtrlEndThenTypingKeepsTheText)
{
    GuiTextCtrl* t = field(GUI_TEXTCTRL_NONE, "the note");
    ctrl(SDLK_a);
    // Has to drop the selection as well as move the caret, or the "!" would replace the whole
    // text.
    ctrl(SDLK_END);
    type("!");
    EXPECT_EQ(t->getText(), "the note!");
}

TEST_F(TextTest, WordDeletionInAReadOnlyFieldDoesNothingAndIsOneUndoStep)
{
    GuiTextCtrl* ro = field(GUI_TEXTCTRL_READONLY, "abc def");
    ro->setSelection(7, 7);
    ctrl(SDLK_BACKSPACE);
    EXPECT_EQ(ro->getText(), "abc def");

    GuiTextCtrl* t = field(GUI_TEXTCTRL_NONE, "abc def");
    t->setSelection(7, 7);
    ctrl(SDLK_BACKSPACE);
    // The first press leaves "abc " and the second empties the field. One undo brings back only
    // "abc ", so each word deletion is a step of its own.
    ctrl(SDLK_BACKSPACE);
    EXPECT_EQ(t->getText(), "");
    ctrl(SDLK_z);
    EXPECT_EQ(t->getText(), "abc ");
}

TEST_F(TextTest, TripleClickSelectsTheLine)
{
    GuiTextCtrl* t = multi("first line\nsecond line here\nthird");
    // The second line starts at 11, after ten letters and a newline, so 14 is its fourth letter.
    // The clock does not move, so the clicks below count as double and triple.
    const SDL_Point p = pointOf(t, 14);  // in "second"
    click(p.x, p.y);
    click(p.x, p.y);
    EXPECT_EQ(t->getSelectedText(), "second");
    click(p.x, p.y);
    EXPECT_EQ(t->getSelectedText(), "second line here");
    // 11 + 16 = 27, the end of the line without its newline.
    EXPECT_EQ(t->getCursor(), 27);
    // A fourth quick click starts over with a single click.
    click(p.x, p.y);
    EXPECT_EQ(t->getSelectedText(), "");

    // Placed at y 200, clear of the first field, which ends at 110. Without line breaks the whole
    // text is one line.
    GuiTextCtrl* one = field(GUI_TEXTCTRL_NONE, "alles in einer Zeile", 10, 200);
    const SDL_Point q = pointOf(one, 3);
    click(q.x, q.y);
    click(q.x, q.y);
    click(q.x, q.y);
    EXPECT_EQ(one->getSelectedText(), "alles in einer Zeile");
}
