/*
 * Drives a text field with synthetic key, text and mouse events and checks its text, caret,
 * selection, scroll position and change notifications. Helpers of the shared fixture create a
 * field, which takes the focus, and send events that reach whichever field holds it; the fixture's
 * counter records the notifications. A table of single-key edits runs through one parameterised
 * test, and the tests after it cover vertical movement, wrapping, the clipboard and malformed
 * UTF-8. Tests usually write the caret index straight into the field before sending a key. Caret
 * and selection positions count code points, not bytes, and a malformed byte counts as one.
 */
#include <functional>
#include <ostream>

#include "TextFixture.h"

namespace {

// One row of the key table: a field's starting state, the key pressed and the state expected after
// it. Both caret values count code points, so in "a\xC3\xA4b" caret 2 lies between the two-byte
// letter and b, although that is byte 3.
struct KeyCase {
    const char* name;
    uint32_t flags;
    std::string text;
    long caret;
    SDL_Keycode key;
    std::string expectText;
    long expectCaret;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. Without it a failing row would be printed as raw bytes instead of by its name.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }


class KeyTableTest : public TextTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTableTest, EditsAtTheCaret)
{
    const KeyCase& c = GetParam();
    GuiTextCtrl* t = field(c.flags, c.text);
    // Set after field() so that the row's position replaces whatever caret the new field starts
    // with.
    t->mCursorIndex = c.caret;
    key(c.key);
    EXPECT_EQ(t->getText(), c.expectText);
    EXPECT_EQ(t->getCursor(), c.expectCaret);
    // The expected count comes from the row itself: one notification if the text differs, none if
    // the key only moves the caret or is refused, as with Backspace in a read-only field.
    EXPECT_EQ(changes, c.expectText != c.text ? 1 : 0);
}

const uint32_t ML = GUI_TEXTCTRL_MULTILINE;
const uint32_t RO = GUI_TEXTCTRL_READONLY;
const uint32_t TT = GUI_TEXTCTRL_TAKES_TAB;

// Some literals are split because a hex escape takes in every hex digit that follows: "\xA4b"
// would be read as one escape, not as a byte and the letter b. Row names become test names, so
// they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    ::testing::Values(KeyCase{"backspace_two_byte", 0,
                              "a\xC3\xA4"
                              "b",
                              2, SDLK_BACKSPACE, "ab", 1},
                      KeyCase{"backspace_three_byte_alone", 0, "\xE2\x82\xAC", 1, SDLK_BACKSPACE, "", 0},
                      KeyCase{"backspace_four_byte", 0, "x\xF0\x9F\x98\x80", 2, SDLK_BACKSPACE, "x", 1},
                      KeyCase{"backspace_at_start", 0,
                              "\xC3\xA4"
                              "b",
                              0, SDLK_BACKSPACE,
                              "\xC3\xA4"
                              "b",
                              0},
                      KeyCase{"backspace_bad_byte_only", 0,
                              "a\x80"
                              "b",
                              2, SDLK_BACKSPACE, "ab", 1},
                      KeyCase{"backspace_read_only", RO, "ab", 2, SDLK_BACKSPACE, "ab", 2},
                      KeyCase{"delete_two_byte", 0,
                              "a\xC3\xA4"
                              "b",
                              1, SDLK_DELETE, "ab", 1},
                      KeyCase{"delete_four_byte_first", 0, "\xF0\x9F\x98\x80z", 0, SDLK_DELETE, "z", 0},
                      KeyCase{"delete_three_byte_last", 0, "a\xE2\x82\xAC", 1, SDLK_DELETE, "a", 1},
                      KeyCase{"delete_at_end", 0, "a\xE2\x82\xAC", 2, SDLK_DELETE, "a\xE2\x82\xAC", 2},
                      KeyCase{"delete_read_only", RO, "ab", 0, SDLK_DELETE, "ab", 0},
                      KeyCase{"tab_single_line_moves_on", 0, "ab", 1, SDLK_TAB, "ab", 1},
                      KeyCase{"tab_single_line_taking_tabs", TT, "ab", 1, SDLK_TAB, "a\tb", 2},
                      KeyCase{"tab_multi_line", ML, "ab", 1, SDLK_TAB, "a\tb", 2},
                      KeyCase{"tab_read_only", RO, "ab", 1, SDLK_TAB, "ab", 1},
                      KeyCase{"return_single_line", 0, "ab", 1, SDLK_RETURN, "ab", 1},
                      KeyCase{"return_multi_line", ML, "ab", 1, SDLK_RETURN, "a\nb", 2},
                      KeyCase{"return_multi_read_only", ML | RO, "ab", 1, SDLK_RETURN, "ab", 1},
                      KeyCase{"left_at_start", 0, "ab", 0, SDLK_LEFT, "ab", 0},
                      KeyCase{"right_over_four_byte", 0,
                              "\xF0\x9F\x98\x80"
                              "b",
                              0, SDLK_RIGHT,
                              "\xF0\x9F\x98\x80"
                              "b",
                              1},
                      KeyCase{"right_at_end", 0, "ab", 2, SDLK_RIGHT, "ab", 2},
                      KeyCase{"end_single_line", 0, "abc", 0, SDLK_END, "abc", 3},
                      KeyCase{"home_single_line", 0, "abc", 2, SDLK_HOME, "abc", 0}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

TEST_F(TextTest, ReturnMovesTheCaretToTheStartOfTheNewLine)
{
    GuiTextCtrl* t = multi("abcd");
    // Return turns "abcd" into "ab\ncd" and leaves the caret at 3, the index of c.
    t->mCursorIndex = 2;
    key(SDLK_RETURN);
    // This refers into the field's own metrics, so the field must not be edited again before the
    // checks below.
    const CharMetrics& c = t->m_mCharMetrics[(size_t)t->getCursor()];
    // A second field at the same x whose text begins with c supplies the expected left edge, so no
    // pixel value has to be written down.
    GuiTextCtrl* fresh = field(GUI_TEXTCTRL_MULTILINE, "cd", t->mX, 300);
    EXPECT_EQ(c.codepoint, (FT_ULong)'c');
    EXPECT_EQ(c.x, fresh->m_mCharMetrics[0].x);
    EXPECT_EQ(c.y, t->m_mCharMetrics[0].y + lineH());
}

TEST_F(TextTest, ShiftLeftSelectsAndPlainRightClears)
{
    GuiTextCtrl* t = field(0, "abcdef");
    t->mCursorIndex = 6;
    keys(SDLK_LEFT, 3, KMOD_LSHIFT);
    // The pair is anchor first, then the moving end, and is not sorted: selecting leftwards from 6
    // to 3 gives (6, 3).
    EXPECT_EQ(sel(t), std::make_pair(6, 3));
    EXPECT_EQ(t->getSelectedText(), "def");
    // A plain Right steps on from the caret, 3 to 4; it does not jump to the selection's right end
    // at 6.
    key(SDLK_RIGHT);
    EXPECT_EQ(t->getCursor(), 4);
    EXPECT_EQ(sel(t), std::make_pair(-1, -1));
}

TEST_F(TextTest, ShiftLeftAtStartStillAnchors)
{
    GuiTextCtrl* t = field(0, "ab");
    t->mCursorIndex = 0;
    key(SDLK_LEFT, KMOD_RSHIFT);
    // (0, 0) is an anchored but empty selection, distinct from (-1, -1), which means there is
    // none.
    EXPECT_EQ(sel(t), std::make_pair(0, 0));
}

TEST_F(TextTest, KeysNeedTheFocus)
{
    GuiTextCtrl* t = field(0, "ab");
    root->setFocus(nullptr);
    // The event is built by hand and given directly to the field, so it is the field itself that
    // has to refuse it. The GuiEvent only points to this local, which must therefore outlive the
    // call.
    SDL_Event e = makeKey(aw->id, SDL_KEYDOWN, SDLK_BACKSPACE);
    GuiEvent ge;
    ge.raw = &e;
    t->mCursorIndex = 2;
    t->handleEvent(ge);
    EXPECT_EQ(t->getText(), "ab");
}

// --- vertical movement -----------------------------------------------------

TEST_F(TextTest, UpDownTakeTheNearestXAndStopAtTheEdges)
{
    // Lines "abcdef", "ab", "abcdefgh": indices 0-6, 7-9, 10-17.
    GuiTextCtrl* t = multi("abcdef\nab\nabcdefgh", 400, 200);
    // The target follows from the caret's current x, not from a remembered column. From 5 the
    // short line catches the caret at 9, and the next Down starts from there and lands at 12; a
    // remembered column would have given 15.
    t->mCursorIndex = 5;
    key(SDLK_DOWN);
    EXPECT_EQ(t->getCursor(), 9);  // the line break: end of the short line
    key(SDLK_DOWN);
    EXPECT_EQ(t->getCursor(), 12);  // 'c', right below the end of "ab"
    key(SDLK_DOWN);
    EXPECT_EQ(t->getCursor(), 12);  // last line: stays
    t->mCursorIndex = 3;
    key(SDLK_UP);
    EXPECT_EQ(t->getCursor(), 3);  // first line: stays
}

TEST_F(TextTest, UpOnTheFirstLineKeepsTheSelection)
{
    GuiTextCtrl* t = multi("abc\ndef");
    t->mCursorIndex = 2;
    key(SDLK_LEFT, KMOD_LSHIFT);
    // Shift+Left has selected (2, 1). There is no line above, so even without Shift this Up
    // neither moves the caret nor drops the selection.
    key(SDLK_UP);
    EXPECT_EQ(sel(t), std::make_pair(2, 1));
    // Extends from the old anchor: the caret goes from b at 1 to e at 5, and the range from 2 up
    // to but not including 5 is "c\nd".
    key(SDLK_DOWN, KMOD_LSHIFT);
    EXPECT_EQ(sel(t), std::make_pair(2, 5));
    EXPECT_EQ(t->getSelectedText(), "c\nd");
}

TEST_F(TextTest, DownFromTheEndOfTextAfterALineBreakStays)
{
    GuiTextCtrl* t = multi("ab\n");
    t->mCursorIndex = 3;  // on the end marker
    key(SDLK_DOWN);
    EXPECT_EQ(t->getCursor(), 3);
    // The caret stands at the left edge of the empty last line, so the nearest place above is
    // index 0.
    key(SDLK_UP);
    EXPECT_EQ(t->getCursor(), 0);
}

// Puts breaks between the lines but none after the last, so n lines of text give exactly n lines
// in the field, numbered from 0. For n = 2 the result is "Zeile 0\nZeile 1".
std::string numberedLines(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i ? "\n" : "") + std::string("Zeile ") + std::to_string(i);
    return s;
}

// Index of the first character of line `line`.
int lineStart(const GuiTextCtrl* t, int line)
{
    // Measured from the first character, so the field's position does not matter. The text must
    // not be empty, and the lines must be evenly spaced because the y values are compared for
    // equality.
    const int y = t->m_mCharMetrics[0].y + line * GuiTextLayout::lineHeightOf(t->mFace);
    for (size_t i = 0; i < t->m_mCharMetrics.size(); ++i)
        if (t->m_mCharMetrics[i].y == y)
            return (int)i;
    // The text has no such line, or the line has no character of its own.
    return -1;
}

TEST_F(TextTest, PageDownAndUpMoveByThePageAndScroll)
{
    GuiTextCtrl* t = multi(numberedLines(30), 300, 100);
    // The page size expected of the field: with a line height of 20, (100 - 40) / 20 = 3 lines,
    // and never less than one. The edge checks further down start one line from an edge, so they
    // need a page of at least two lines.
    const int page = std::max(1, (100 - 40) / lineH());
    t->mCursorIndex = 0;
    key(SDLK_PAGEDOWN);
    EXPECT_EQ(t->getCursor(), lineStart(t, page));
    // Scrolling has to stop on a line boundary, so that no line is cut off at the top.
    EXPECT_EQ(t->mScrollY % lineH(), 0);
    EXPECT_GT(t->mScrollY, 0);
    key(SDLK_PAGEUP);
    EXPECT_EQ(t->getCursor(), 0);
    EXPECT_EQ(t->mScrollY, 0);
    // No line a page above the second line: to the start.
    t->mCursorIndex = lineStart(t, 1) + 2;
    key(SDLK_PAGEUP);
    EXPECT_EQ(t->getCursor(), 0);
    // No line a page below the second-to-last line: to the end.
    t->mCursorIndex = lineStart(t, 28);
    key(SDLK_PAGEDOWN);
    EXPECT_EQ(t->getCursor(), t->codepointCount());
}

TEST_F(TextTest, ShiftPageDownSelects)
{
    GuiTextCtrl* t = multi(numberedLines(10), 300, 100);
    t->mCursorIndex = 0;
    key(SDLK_PAGEDOWN, KMOD_LSHIFT);
    EXPECT_EQ(sel(t).first, 0);
    EXPECT_EQ(sel(t).second, t->getCursor());
}

TEST_F(TextTest, HomeAndEndOnWrappedLines)
{
    GuiTextCtrl* t = multi("", 120, 100, GUI_TEXTCTRL_WORDWRAP);
    t->setText("aaaa bbbb cccc dddd eeee");
    // Find the first soft line break.
    int second = -1;
    // The text contains no line break, so the first change of y can only come from wrapping.
    for (size_t i = 1; i < t->m_mCharMetrics.size(); ++i)
        if (t->m_mCharMetrics[i].y != t->m_mCharMetrics[0].y) {
            second = (int)i;
            break;
        }
    // Has to stop the test here: with second still -1, the index below would wrap round to a huge
    // value.
    ASSERT_GT(second, 0);
    EXPECT_EQ(t->m_mCharMetrics[(size_t)second - 1].codepoint, (FT_ULong)' ');  // the space stays above
    t->mCursorIndex = second + 2;
    key(SDLK_HOME);
    EXPECT_EQ(t->getCursor(), second);
    t->mCursorIndex = 1;
    key(SDLK_END);
    // The position after the last character is also the first one of the next line, so going there
    // would show the caret one line too low.
    EXPECT_EQ(t->getCursor(), second - 1);  // stays before the line's last character
    EXPECT_EQ(t->m_mCharMetrics[(size_t)t->getCursor()].y, t->m_mCharMetrics[0].y);
    t->mCursorIndex = t->codepointCount() - 1;
    key(SDLK_END);
    // No line follows the last one, so here End can go past the final character.
    EXPECT_EQ(t->getCursor(), t->codepointCount());
}

TEST_F(TextTest, NavigationOnAnEmptyFieldDoesNothing)
{
    GuiTextCtrl* t = multi("");
    for (SDL_Keycode k : {SDLK_HOME, SDLK_END, SDLK_UP, SDLK_DOWN, SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_LEFT, SDLK_RIGHT})
        key(k);
    EXPECT_EQ(t->getCursor(), 0);
    EXPECT_EQ(t->mScrollY, 0);
}

// --- Ctrl keys and the clipboard --------------------------------------------

TEST_F(TextTest, CtrlAThenTypingReplacesEverythingWithOneNotification)
{
    // Typing over a selection both removes and inserts, yet listeners must hear of it once.
    GuiTextCtrl* t = field(0, "Hallo Welt");
    ctrl(SDLK_a);
    EXPECT_EQ(sel(t), std::make_pair(0, 10));
    EXPECT_EQ(t->getCursor(), 10);
    type("x");
    EXPECT_EQ(t->getText(), "x");
    EXPECT_EQ(changes, 1);
}

TEST_F(TextTest, PasswordFieldNeverRemovesOrCopiesASelection)
{
    GuiTextCtrl* t = field(GUI_TEXTCTRL_PASSWORD, "wolken");
    // A known value is put on the clipboard first, so that a copy or cut that went through would
    // show.
    SDL_SetClipboardText("vorher");
    ctrl(SDLK_a);
    ctrl(SDLK_c);
    ctrl(SDLK_x);
    // SDL hands over a copy that the caller must release with SDL_free.
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "vorher");
    SDL_free(clip);
    EXPECT_EQ(t->getSelectedText(), "");
    type("x");
    EXPECT_EQ(t->getText(), "wolkenx");
    EXPECT_EQ(changes, 1);
    std::string value;
    EXPECT_TRUE(t->getValueText(value));
    EXPECT_EQ(value, "wolkenx");
}

TEST_F(TextTest, CopyCutAndPaste)
{
    GuiTextCtrl* t = field(0, "eins zwei");
    t->mCursorIndex = 9;
    // Four steps left from 9 select 5 to 9, "zwei".
    keys(SDLK_LEFT, 4, KMOD_LSHIFT);
    ctrl(SDLK_x);
    EXPECT_EQ(t->getText(), "eins ");
    EXPECT_EQ(changes, 1);
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "zwei");
    SDL_free(clip);
    t->mCursorIndex = 0;
    ctrl(SDLK_v);
    EXPECT_EQ(t->getText(), "zweieins ");
    EXPECT_EQ(t->getCursor(), 4);
    EXPECT_EQ(changes, 2);
    ctrl(SDLK_a);
    ctrl(SDLK_c);
    clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "zweieins ");
    SDL_free(clip);
}

TEST_F(TextTest, ReadOnlyCopiesButNeverCutsOrPastes)
{
    GuiTextCtrl* t = field(GUI_TEXTCTRL_READONLY | GUI_TEXTCTRL_MULTILINE, "nur lesen");
    ctrl(SDLK_a);
    ctrl(SDLK_c);
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "nur lesen");
    SDL_free(clip);
    // Replaces the copied text, so that a cut, which would put "nur lesen" back, or a paste, which
    // would insert "neu", has something different to work with.
    SDL_SetClipboardText("neu");
    ctrl(SDLK_x);
    ctrl(SDLK_v);
    type("q");
    EXPECT_EQ(t->getText(), "nur lesen");
    EXPECT_EQ(changes, 0);
}

TEST_F(TextTest, SingleLinePasteTurnsLineBreaksIntoSpaces)
{
    GuiTextCtrl* t = field(0, "[]");
    t->mCursorIndex = 1;
    SDL_SetClipboardText("a\r\nb\nc");
    ctrl(SDLK_v);
    // \r and \n each become a space, so \r\n leaves two. Six characters go in at 1, which puts the
    // caret at 7.
    EXPECT_EQ(t->getText(), "[a  b c]");
    EXPECT_EQ(t->getCursor(), 7);
    // The new field takes the focus, so the same clipboard text now goes into a multi-line field,
    // which keeps the breaks as they are.
    GuiTextCtrl* m = multi("");
    ctrl(SDLK_v);
    EXPECT_EQ(m->getText(), "a\r\nb\nc");
}

TEST_F(TextTest, PasteOfAnEmptyClipboardDoesNothing)
{
    GuiTextCtrl* t = field(0, "ab");
    SDL_SetClipboardText("");
    ctrl(SDLK_v);
    EXPECT_EQ(t->getText(), "ab");
    EXPECT_EQ(changes, 0);
}

TEST_F(TextTest, TextInputIsIgnoredWhileCtrlIsHeld)
{
    GuiTextCtrl* t = field(0, "ab");
    t->mCursorIndex = 2;
    // The modifier state belongs to SDL, not to the field, and lasts until it is set again; it has
    // to be cleared before the second attempt.
    SDL_SetModState(KMOD_RCTRL);
    type("@");
    EXPECT_EQ(t->getText(), "ab");
    SDL_SetModState(KMOD_NONE);
    type("@");
    EXPECT_EQ(t->getText(), "ab@");
}

TEST_F(TextTest, OtherCtrlKeysChangeNothing)
{
    GuiTextCtrl* t = field(0, "abc");
    t->mCursorIndex = 1;
    ctrl(SDLK_q);  // Ctrl+Backspace deletes a word now
    ctrl(SDLK_b);
    EXPECT_EQ(t->getText(), "abc");
    EXPECT_EQ(t->getCursor(), 1);
}

// --- text model --------------------------------------------------------------

TEST_F(TextTest, MalformedUtf8StaysByteForByte)
{
    // Six units: a, the stray \x80, \xC3 without its continuation byte, z, and the two bytes of a
    // cut-off sequence, counted singly.
    const std::string bad = "a\x80\xC3z\xF0\x9F";
    GuiTextCtrl* t = field(0, bad);
    EXPECT_EQ(t->codepointCount(), 6);
    t->mCursorIndex = 6;
    type("\xC3\xA4");
    EXPECT_EQ(t->getText(), bad + "\xC3\xA4");
    EXPECT_EQ(t->getCursor(), 7);
    t->mCursorIndex = 0;
    key(SDLK_DELETE);
    EXPECT_EQ(t->getText(), bad.substr(1) + "\xC3\xA4");
}

// Removing "Q" from "x\xE4Q\x8F\x8Fy" joins the stray bytes around it into one
// character; what replaces the selection still goes where the selection was.
TEST_F(TextTest, ReplacingASelectionBetweenMalformedBytesInsertsWhereItWas)
{
    // The caret at 3 and one Shift+Left select Q, at index 2. Once Q is gone, \xE4\x8F\x8F reads
    // as one character and index 2 lies behind it, so inserting by the old index would land after
    // both \x8F bytes.
    const std::string bad = "x\xE4Q\x8F\x8Fy";
    struct Case {
        const char* how;
        // Stored as a function because it may only run once the field and its selection exist.
        std::function<void()> replace;
        std::string inserted;
    } cases[] = {
        {"typing", [this] { type("Z"); }, "Z"},
        {"Return", [this] { key(SDLK_RETURN); }, "\n"},
        {"paste", [this] { SDL_SetClipboardText("P"); ctrl(SDLK_v); }, "P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GuiTextCtrl* t = field(GUI_TEXTCTRL_MULTILINE, bad);
        t->mCursorIndex = 3;
        key(SDLK_LEFT, KMOD_LSHIFT);
        c.replace();
        EXPECT_EQ(t->getText(), "x\xE4" + c.inserted + "\x8F\x8Fy");
        // The inserted character separates the bytes again, so x, \xE4 and the new character count
        // as three.
        EXPECT_EQ(t->getCursor(), 3);
    }
}

TEST_F(TextTest, SetTextClampsTheCaretAndNotifiesOnlyOnChange)
{
    GuiTextCtrl* t = field(0, "0123456789ab");
    // Position 10 does not exist in "xyz", so the caret is pulled back to 3, its end.
    t->mCursorIndex = 10;
    t->setText("xyz");
    EXPECT_EQ(t->getCursor(), 3);
    EXPECT_EQ(changes, 1);
    t->setText("xyz");
    // Setting the same value again still reports success, but sends no notification.
    EXPECT_TRUE(t->setValueText("xyz"));
    EXPECT_EQ(changes, 1);
    t->appendText("");
    EXPECT_EQ(changes, 1);
    t->appendText("!");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(t->getCursor(), 4);
}

TEST_F(TextTest, OneNotificationPerEvent)
{
    GuiTextCtrl* t = field(0, "abc");
    ctrl(SDLK_a);
    EXPECT_EQ(changes, 0);
    SDL_SetClipboardText("xy");
    ctrl(SDLK_v);  // deletes the selection and inserts: one event, one call
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(t->getText(), "xy");
    // Moving the caret by key or mouse leaves the text alone, so the count must stay at 1.
    key(SDLK_LEFT);
    press(t->mX + 3, t->mY + 5);
    release(t->mX + 3, t->mY + 5);
    EXPECT_EQ(changes, 1);
}

TEST_F(TextTest, ListenerSeesTheFinishedEdit)
{
    GuiTextCtrl* t = field(0, "ab");
    t->mCursorIndex = 2;
    std::string seen;
    int caret = -1;
    // Runs while type() is still in progress, and reads the field back to show that text and caret
    // are both up to date by the time listeners are called.
    t->mOnTextChanged = [&]() {
        seen = t->getText();
        caret = t->getCursor();
    };
    type("cd");
    EXPECT_EQ(seen, "abcd");
    EXPECT_EQ(caret, 4);
}

TEST_F(TextTest, LosingTheFocusClearsTheSelection)
{
    GuiTextCtrl* t = field(0, "abc");
    ctrl(SDLK_a);
    // Creating a second field moves the focus to it, which is what clears the first one's
    // selection.
    GuiTextCtrl* other = field(0, "", 10, 100);
    EXPECT_EQ(sel(t), std::make_pair(-1, -1));
    EXPECT_EQ(engine->getCaretManager().getOwner(), static_cast<IEditable*>(other));
}

}  // namespace

namespace {

// The system clipboard of a real X display (Xvfb in the test run).
class XClipboard : public TextTest {
protected:
    // The flag is set before the base set-up so that it is already in place when that runs.
    // Skipping here keeps the test bodies from running without a display.
    void SetUp() override
    {
        needsDisplay = true;
        TextTest::SetUp();
        if (!engine->hasDisplay())
            GTEST_SKIP() << "needs an X display";
    }
};

TEST_F(XClipboard, CopyAndPasteRoundTrip)
{
    GuiTextCtrl* from = field(0, "Gr\xC3\xBC\xC3\x9F" "e aus dem Feld");
    ctrl(SDLK_a);
    ctrl(SDLK_c);
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "Gr\xC3\xBC\xC3\x9F" "e aus dem Feld");
    SDL_free(clip);
    // Takes the focus, so the paste goes here and not back into the source field.
    GuiTextCtrl* to = field(0, "", 10, 100);
    ctrl(SDLK_v);
    EXPECT_EQ(to->getText(), from->getText());
    // The caret counts code points: 18 for this text, although it is 20 bytes long.
    EXPECT_EQ(to->getCursor(), (int)to->codepointCount());
}

}  // namespace
