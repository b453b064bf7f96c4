/*
 * Tests undo and redo first through a field's keys and then on a bare GuiUndoHistory. Edits sent
 * by the fixture's helpers are gathered into steps, which Ctrl+Z takes back newest first and
 * Ctrl+Y or Ctrl+Shift+Z puts in again. The last test calls record directly, because the limits on
 * bytes and step count are easier to reach that way.
 */
#include <climits>
#include <functional>

#include "TextFixture.h"
#include "text/GuiUndoHistory.h"

// What each Ctrl+Z gives back, step by step, after a scripted edit.
TEST_F(TextTest, UndoGroupsEditsIntoSteps)
{
    // The edit works on the focused field. afterEachUndo holds the whole text after each Ctrl+Z,
    // so its length is also the number of steps the edit must make.
    struct Case {
        const char* what;
        const char* start;
        std::function<void(GuiTextCtrl*)> edit;
        std::vector<const char*> afterEachUndo;
    };
    // In the first case four text events make two steps, "hello " and "world": one undo leaves
    // "hello ", the next leaves nothing.
    const std::vector<Case> cases = {
        {"typing: one step per word", "", [this](GuiTextCtrl*) { type("hello"); type(" "); type("w"); type("orld"); },
         {"hello ", ""}},
        {"a pause ends a step", "",
         [this](GuiTextCtrl*) {
             type("ab");
             // One millisecond past the pause limit. The clock is not set back between cases,
             // which does no harm as only differences count.
             sNow += GuiUndoHistory::kPauseMs + 1;
             type("cd");
         },
         {"ab", ""}},
        {"a caret move ends a step", "",
         [this](GuiTextCtrl*) {
             type("ab");
             // Left and Right bring the caret back to where it was, so only the movement itself
             // can split the typing.
             key(SDLK_LEFT);
             key(SDLK_RIGHT);
             type("cd");
         },
         {"ab", ""}},
        {"paste is one step", "x",
         [this](GuiTextCtrl*) {
             type("y");
             // The text grows to "xyPQz" in three steps, so the paste joins neither the "y" before
             // it nor the "z" after it.
             SDL_SetClipboardText("PQ");
             ctrl(SDLK_v);
             type("z");
         },
         {"xyPQ", "xy", "x"}},
        {"cut is one step", "one two",
         [this](GuiTextCtrl* t) {
             t->setSelection(3, 7);
             ctrl(SDLK_x);
         },
         {"one two"}},
        {"Return is one step", "ab",
         [this](GuiTextCtrl* t) {
             t->setSelection(2, 2);
             type("c");
             key(SDLK_RETURN);
             type("d");
         },
         {"abc\n", "abc", "ab"}},
        {"a replaced selection is one step with the word typed over it", "hello world",
         [this](GuiTextCtrl* t) {
             t->setSelection(6, 11);
             // "W" replaces "world" and "elt" joins that step, so a single undo leads from "hello
             // Welt" back to "hello world".
             type("W");
             type("elt");
         },
         {"hello world"}},
        {"a run of Backspace is one step", "abcdef",
         [this](GuiTextCtrl* t) {
             t->setSelection(6, 6);
             keys(SDLK_BACKSPACE, 3);
         },
         {"abcdef"}},
        {"Backspace and Delete at one place are one step", "abcdef",
         [this](GuiTextCtrl* t) {
             t->setSelection(3, 3);
             // Backspace removes "c" and leaves the caret at 2, where Delete removes "d". The text
             // is then "abef", and one undo restores both letters.
             key(SDLK_BACKSPACE);
             key(SDLK_DELETE);
         },
         {"abcdef"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuiTextCtrl* t = multi(c.start);
        t->setSelection(INT_MAX, INT_MAX);  // caret at the end
        c.edit(t);
        for (const char* expected : c.afterEachUndo) {
            ASSERT_TRUE(t->canUndo());
            ctrl(SDLK_z);
            EXPECT_EQ(t->getText(), expected);
        }
        EXPECT_FALSE(t->canUndo());
        // Removes the field before the next case puts another at the same place.
        root->enqueueDestroy(t);
        root->processDestroyQueue();
    }
}

TEST_F(TextTest, UndoPutsCaretAndSelectionBack)
{
    GuiTextCtrl* t = field(GUI_TEXTCTRL_NONE, "hello world");
    t->setSelection(6, 11);
    type("X");
    EXPECT_EQ(t->getText(), "hello X");
    ctrl(SDLK_z);
    EXPECT_EQ(t->getText(), "hello world");
    EXPECT_EQ(t->getSelectedText(), "world");
    // The caret returns to the end of the old selection, 11, not to 7 where typing had left it.
    EXPECT_EQ(t->getCursor(), 11);

    // Redo, by Ctrl+Y and by Ctrl+Shift+Z, puts the caret after the step.
    ctrl(SDLK_y);
    EXPECT_EQ(t->getText(), "hello X");
    EXPECT_EQ(t->getCursor(), 7);
    EXPECT_EQ(t->getSelectedText(), "");
    ctrl(SDLK_z);
    key(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT);
    EXPECT_EQ(t->getText(), "hello X");
    EXPECT_FALSE(t->canRedo());
}

TEST_F(TextTest, UndoAndRedoNotifyOnceAndANewEditDropsTheRedo)
{
    GuiTextCtrl* t = field(GUI_TEXTCTRL_NONE, "");
    type("abc");
    // Typing has already been counted, so start again: an undo or redo notifies once, even for a
    // step of three letters.
    changes = 0;
    ctrl(SDLK_z);
    EXPECT_EQ(changes, 1);
    t->redo();
    EXPECT_EQ(changes, 2);
    t->undo();
    type("x");
    EXPECT_FALSE(t->canRedo());
    EXPECT_EQ(t->getText(), "x");
}

TEST_F(TextTest, SetTextClearsTheHistoryAndReadOnlyFieldsHaveNone)
{
    GuiTextCtrl* t = field(GUI_TEXTCTRL_NONE, "");
    type("abc");
    ASSERT_TRUE(t->canUndo());
    t->setText("neu");
    // Old steps hold positions in the replaced text and would not fit the new one.
    EXPECT_FALSE(t->canUndo());
    ctrl(SDLK_z);
    EXPECT_EQ(t->getText(), "neu");

    GuiTextCtrl* log = field(GUI_TEXTCTRL_READONLY | GUI_TEXTCTRL_MULTILINE, "");
    log->appendText("line\n");
    EXPECT_FALSE(log->canUndo());
    EXPECT_EQ(log->undoHistory().stepCount(), 0u);
}

// However many or large the steps, the history keeps within its bound; the
// newest step is kept even when it alone is larger, so it can be undone.
TEST_F(TextTest, HistoryStaysWithinItsMemoryBound)
{
    GuiTextCtrl* t = multi(std::string(64 << 10, 'a'));
    ctrl(SDLK_a);
    key(SDLK_DELETE);
    EXPECT_EQ(t->getText(), "");
    ctrl(SDLK_z);
    EXPECT_EQ(t->getText().size(), size_t(64 << 10));
    EXPECT_EQ(t->getSelectedText().size(), size_t(64 << 10));

    GuiUndoHistory h;
    const GuiUndoHistory::Caret caret;
    const std::string chunk(64 << 10, 'x');
    // Offers 200 * 65536 = 13107200 bytes in total; the loop after it presses on the step count
    // with one-byte steps instead.
    for (size_t i = 0; i < 200; ++i)
        h.record(i * chunk.size(), std::string(), chunk, caret, GuiUndoHistory::kWhole, 0);
    EXPECT_LE(h.bytes(), GuiUndoHistory::kMaxBytes);
    for (int i = 0; i < 3000; ++i)
        h.record(0, std::string(), "y", caret, GuiUndoHistory::kWhole, 0);
    EXPECT_LE(h.stepCount(), GuiUndoHistory::kMaxSteps);

    // One byte over the bound: this step pushes out all others and stays alone. When "y" follows,
    // the large step is no longer the newest and is dropped, so the count is 1 again and undo
    // returns "y".
    const std::string huge(GuiUndoHistory::kMaxBytes + 1, 'z');
    h.record(0, huge, std::string(), caret, GuiUndoHistory::kWhole, 0);
    EXPECT_EQ(h.stepCount(), 1u);
    h.record(0, std::string(), "y", caret, GuiUndoHistory::kWhole, 0);
    EXPECT_EQ(h.stepCount(), 1u);
    EXPECT_LE(h.bytes(), GuiUndoHistory::kMaxBytes);
    GuiUndoHistory::Step step;
    EXPECT_TRUE(h.undo(step));
    EXPECT_EQ(step.inserted, "y");
}
