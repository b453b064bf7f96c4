// Index (the '// ---' sections, in file order):
//   value and text, selection, editing, undo, edit operations, layout, hit testing, scrolling, keyboard,
//   mouse, caret ownership and blinking, drawing, debugging.
#include "text/GuiTextCtrl.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/GuiDeviceFont.h"
#include "core/GuiEngine.h"
#include "core/GuiPrimarySelection.h"
#include "core/GuiScale.h"
#include "core/GuiSoftwareCanvas.h"
#include "core/GuiTextRuns.h"
#include "core/GuiWindow.h"
#include "kestrim/debug.h"
#include "text/GuiGlyphCache.h"
#include "text/GuiShapedRuns.h"
#include "text/GuiUtf8.h"

namespace {

Uint32 sdlClock() { return SDL_GetTicks(); }
// The clock behind now(); setClock(nullptr) puts SDL's back. Times are compared by unsigned
// subtraction, which stays right when the 32-bit millisecond count wraps round.
Uint32 (*sClock)() = sdlClock;
// When off, replaceBytes() lays out the whole text after each edit, which should give the same
// result as the paragraph-wise way.
bool sIncremental = true;

constexpr int kCaretMargin = 20;
// Compared with <=, so a second press after 399 ms still counts and one after 400 ms does not.
constexpr Uint32 kDoubleClickMs = 399;
constexpr int kDoubleClickSlop = 3;
constexpr Uint32 kSolidMs = 1000;
constexpr Uint32 kBlinkMs = 500;
constexpr int kHScrollPagePad = 40;
constexpr int kWheelX = 40;
constexpr int kAutoScrollMargin = 24;
constexpr FT_ULong kBullet = 0x2022;

// Rounds towards minus infinity where C++ division rounds towards zero: -7 / 2 gives -((7 + 1) /
// 2) = -4. The divisor must be positive.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int ceilDiv(int a, int b) { return -floorDiv(-a, b); }

// Edges are half open: rectangles that merely touch do not intersect.
bool intersects(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What ends a word: control characters, space, and the marks ! " ' ( ) , - . : ; ? from ASCII. All
// else counts as part of one, so "a_b/c" is a single word while "don't" is two.
bool isWordChar(FT_ULong cp)
{
    if (cp <= 34 || (cp >= 39 && cp <= 41) || (cp >= 44 && cp <= 46))
        return false;
    return cp != ':' && cp != ';' && cp != '?';
}

}  // namespace

// Calls the change listener once when the text differs after the event.
// A single edit is judged by its own bytes; only a second edit in the same
// event makes a copy of the text as it was.
class TextChangeGuard {
public:
// The control forgets the guard again in the guard's destructor.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    // Guards nest: the control points to the innermost one, and each keeps the one it replaced,
    // which the destructor puts back. Guards therefore have to be destroyed in reverse order of
    // creation, as locals are.
    explicit TextChangeGuard(GuiTextCtrl& ctrl) : mCtrl(ctrl), mOuter(ctrl.mActiveGuard)
    {
        ctrl.mActiveGuard = this;
    }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
    ~TextChangeGuard()
    {
        mCtrl.mActiveGuard = mOuter;
        if (mOuter)
            return;  // the outer guard saw the same edits and tells once
        // One edit is a change when its removed and inserted bytes differ, so typing "a" over a
        // selected "a" tells nobody. After several edits whole texts are compared, so edits that
        // cancel each other out stay silent too.
        const bool changed = mEdits == 1 ? mRemoved != mInserted : mEdits > 1 && mCtrl.mText != mBefore;
        if (changed)
            mCtrl.mOnTextChanged.call();
    }
    // Called before bytes [from, to) of the text are replaced by `insert`.
    void beforeEdit(size_t from, size_t to, const std::string& insert)
    {
        // The outer guard has to count this edit as well, since it is the one that calls the
        // listener.
        if (mOuter)
            mOuter->beforeEdit(from, to, insert);
        const std::string& text = mCtrl.mText;
        if (mEdits == 0) {
            mFrom = from;
            mRemoved = text.substr(from, to - from);
            mInserted = insert;
        } else if (mEdits == 1) {
            // The text now holds the result of the first edit, so the original is rebuilt by
            // putting the removed bytes back. With "cat" changed to "coot", mFrom is 1 and the two
            // bytes "oo" become "a" again. This works because the call comes before the second
            // edit touches the text.
            mBefore = text;
            mBefore.replace(mFrom, mInserted.size(), mRemoved);
        }
        ++mEdits;
    }
    TextChangeGuard(const TextChangeGuard&) = delete;
    TextChangeGuard& operator=(const TextChangeGuard&) = delete;

private:
    GuiTextCtrl& mCtrl;
    TextChangeGuard* mOuter;
    int mEdits = 0;
    size_t mFrom = 0;
    std::string mRemoved, mInserted;
    std::string mBefore;
};

void GuiTextCtrl::setClock(Uint32 (*clock)()) { sClock = clock ? clock : sdlClock; }
Uint32 GuiTextCtrl::now() { return sClock(); }
void GuiTextCtrl::setIncrementalLayout(bool on) { sIncremental = on; }

GuiTextCtrl::GuiTextCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, FT_Face face,
                         uint32_t flags)
    : GuiObject(parent, id, x, y, w, h, color), mCursorIndex(0), mSelStartIndex(-1), mSelEndIndex(-1),
      cursorLastActionTime(now()), cursorBlinkStartTime(cursorLastActionTime), cursorVisible(true),
      mCaretShown(false), mCaretPendingSince(0), mSelStartByte(-1), mSelEndByte(-1), lastClickTime(0),
      lastClickX(-1), lastClickY(-1), doubleClickActive(false), mScrollX(0), mScrollY(0),
      mVScroll(GuiScrollBar::Vertical, SCROLLBAR_MIN_THUMB), mHScroll(GuiScrollBar::Horizontal, SCROLLBAR_MIN_THUMB),
      mScrollbarInteraction(false), mMultiLine(false), mReadOnly(false), mPassword(false), mWordWrap(false),
      mFace(face), mContentRight(INT_MIN), mLaidOutAt{0, 0, 0, 0},
      mPressSeen(false),
      mActiveGuard(nullptr)
{
    if (flags & GUI_TEXTCTRL_MULTILINE)
        mMultiLine = true;
    if (flags & GUI_TEXTCTRL_READONLY)
        mReadOnly = true;
    // A password field is single-line whatever else the flags ask for; the multi-line flag is
    // therefore read before this one and the word-wrap flag after it.
    if (flags & GUI_TEXTCTRL_PASSWORD) {
        mPassword = true;
        mMultiLine = false;
    }
    if ((flags & GUI_TEXTCTRL_WORDWRAP) && mMultiLine)
        mWordWrap = true;
    mTakesTab = (flags & GUI_TEXTCTRL_TAKES_TAB) != 0;
    if (face)
        for (int i = 0; i < face->num_charmaps; ++i)
            KS_INFO("Charmap %d: platform_id = %d, encoding_id = %d", i, face->charmaps[i]->platform_id,
                        face->charmaps[i]->encoding_id);
    // Comes last because the layout depends on the face and on the flags set above.
    refreshLayout();
}

GuiTextCtrl::~GuiTextCtrl()
{
    // Never leave the engine pointing at a dead caret owner.
    if (GuiEngine* e = engine()) {
        e->getCaretManager().deactivate(this);
        if (e->m_prevEditable == this)
            e->m_prevEditable = nullptr;
    }
}

GuiEngine* GuiTextCtrl::engine() const { return mOwner ? mOwner->getEngine() : nullptr; }

// --- value and text --------------------------------------------------------

bool GuiTextCtrl::getValueText(std::string& out) const
{
    out = mText;
    return true;
}

bool GuiTextCtrl::setValueText(const std::string& text)
{
    setText(text);
    return true;
}

void GuiTextCtrl::setText(const std::string& t)
{
    const bool changed = t != mText;
    if (changed) {
        // The guard copies the bytes about to go, so it has to be told before the assignment.
        if (mActiveGuard)
            mActiveGuard->beforeEdit(0, mText.size(), t);
        mText = t;
    }
    // Steps of the history hold byte positions in the old text and mean nothing in a new one. The
    // history and the selection go even when the same text is set again; the listener is called
    // only for a difference.
    mHistory.clear();
    resetSelection();
    refreshLayout();
    // The caret keeps its index where it can. It is limited after the layout because the count
    // must be that of the new text.
    mCursorIndex = std::min(mCursorIndex, codepointCount());
    invalidate();
    if (changed)
        mOnTextChanged.call();
}

// Adds to the end without asking for focus or for a writable field, so a program can fill a
// read-only log this way. The caret moves to the end and the view follows it. In a writable field
// the addition enters the undo history through replaceBytes().
void GuiTextCtrl::appendText(const std::string& t)
{
    if (t.empty())
        return;
    replaceBytes(mText.size(), mText.size(), t);
    mCursorIndex = codepointCount();
    resetSelection();
    ensureCursorVisible();
    invalidate();
    mOnTextChanged.call();
}

// Drops an unfinished composition and the selection, and ends the current undo step, so that what
// is typed after the focus returns is undone separately.
void GuiTextCtrl::loseFocus()
{
    if (mComposition.cancel())
        invalidate();
    resetSelection();
    mHistory.closeStep();
}

// --- selection -------------------------------------------------------------

size_t GuiTextCtrl::byteOfCp(long index) const
{
    // Any index is accepted: one below the text gives byte 0, one at or past its end gives the
    // size of the text. eraseCodepoint() relies on this when it asks for the byte after the last
    // character.
    if (index <= 0)
        return 0;
    if (index >= codepointCount())
        return mText.size();
    return m_mCharMetrics.byteOf(index, mText);
}

long GuiTextCtrl::cpOfByte(size_t byte) const
{
    return m_mCharMetrics.charAtByte(byte, mText);
}

// An index of -1 means no selection. The selection is kept twice, as character indices and as byte
// offsets, and both pairs have to change together.
void GuiTextCtrl::resetSelection()
{
    mSelStartIndex = mSelEndIndex = -1;
    mSelStartByte = mSelEndByte = -1;
    invalidate();
}

// The start is the anchor and may lie after the end, as in a drag to the left; the byte offsets
// then run backwards too. normalizeSelection() puts them in order where a range is needed.
void GuiTextCtrl::selectRange(int start, int end)
{
    mSelStartIndex = start;
    mSelEndIndex = end;
    mSelStartByte = (int)byteOfCp(start);
    mSelEndByte = (int)byteOfCp(end);
}

// The caret goes to the second argument: setSelection(5, 2) leaves the caret at 2 and the anchor
// at 5. Both ends are limited to the text.
void GuiTextCtrl::setSelection(int from, int to)
{
    const int count = (int)codepointCount();
    from = std::clamp(from, 0, count);
    to = std::clamp(to, 0, count);
    selectRange(from, to);
    mCursorIndex = to;
    mHistory.closeStep();
    ensureCursorVisible();
    invalidate();
}

// Moves the free end and leaves the anchor, for dragging and for Shift with a movement key.
void GuiTextCtrl::setSelectionEnd(int index)
{
    mSelEndIndex = index;
    mSelEndByte = (int)byteOfCp(index);
}

void GuiTextCtrl::normalizeSelection()
{
    if (mSelStartIndex < 0 && mSelEndIndex < 0)
        return;
    mSelStartIndex = std::max(0, mSelStartIndex);
    mSelEndIndex = std::max(0, mSelEndIndex);
    if (mSelEndIndex < mSelStartIndex)
        std::swap(mSelStartIndex, mSelEndIndex);
    // The bytes are computed again from the ordered indices instead of being swapped, so they
    // agree with the indices whatever they held before.
    mSelStartByte = (int)byteOfCp(mSelStartIndex);
    mSelEndByte = (int)byteOfCp(mSelEndIndex);
    invalidate();
}

// Orders the selection as a side effect: when the result is not empty, mSelStartByte <=
// mSelEndByte holds, and the editing methods use the two offsets right after this call. A password
// field gives an empty string, which keeps its text off the clipboard.
std::string GuiTextCtrl::getSelectedText()
{
    if (mPassword)
        return std::string();
    normalizeSelection();
    if (!hasNonEmptySelection())
        return std::string();
    return mText.substr((size_t)mSelStartByte, (size_t)(mSelEndByte - mSelStartByte));
}

// A half-open range. On a separator it first goes back to the word before: in "foo bar", index 3
// is the space and gives {0, 3}. With no word character at or before the index the range is empty,
// {index, index}.
std::pair<int, int> GuiTextCtrl::getWordBounds(int index) const
{
    const int count = (int)m_mCharMetrics.size();
    if (count == 0 || index < 0)
        return {0, 0};
    int i = std::min(index, count - 1);
    while (i > 0 && !isWordChar(m_mCharMetrics[(size_t)i].codepoint))
        --i;
    if (!isWordChar(m_mCharMetrics[(size_t)i].codepoint))
        return {index, index};
    int start = i;
    while (start > 0 && isWordChar(m_mCharMetrics[(size_t)start - 1].codepoint))
        --start;
    int end = i;
    while (end < count && isWordChar(m_mCharMetrics[(size_t)end].codepoint))
        ++end;
    return {start, end};
}

// Skips separators first and then the word: from the end of "foo bar  " (index 9) it passes two
// spaces to 7 and the word to 4.
long GuiTextCtrl::wordStartBefore(long index) const
{
    long i = std::clamp(index, 0L, codepointCount());
    while (i > 0 && !isWordChar(m_mCharMetrics[(size_t)i - 1].codepoint))
        --i;
    while (i > 0 && isWordChar(m_mCharMetrics[(size_t)i - 1].codepoint))
        --i;
    return i;
}

// The mirror image: in "foo bar", index 3 skips the space to 4 and then the word to 7.
long GuiTextCtrl::wordEndAfter(long index) const
{
    const long count = codepointCount();
    long i = std::clamp(index, 0L, count);
    while (i < count && !isWordChar(m_mCharMetrics[(size_t)i].codepoint))
        ++i;
    while (i < count && isWordChar(m_mCharMetrics[(size_t)i].codepoint))
        ++i;
    return i;
}

// The stretch between two line breaks, without the breaks, whatever word wrap makes of it on
// screen. In "ab\ncd", index 2, the break itself, gives {0, 2} and index 3 gives {3, 5}.
std::pair<int, int> GuiTextCtrl::getLineBounds(int index) const
{
    const int count = (int)codepointCount();
    const auto isBreak = [this](int i) { return !mPassword && m_mCharMetrics[(size_t)i].codepoint == '\n'; };
    int start = std::clamp(index, 0, count);
    int end = start;
    while (start > 0 && !isBreak(start - 1))
        --start;
    while (end < count && !isBreak(end))
        ++end;
    return {start, end};
}

// --- editing ---------------------------------------------------------------

bool GuiTextCtrl::deleteSelectionIfAny()
{
    if (getSelectedText().empty())
        return false;
    const size_t from = (size_t)mSelStartByte;
    const size_t to = (size_t)mSelEndByte;
    // Taken from the old text: what lies before the first deleted byte stays as it is. The count
    // may fall by more than was selected when malformed bytes join, hence the limit after the
    // edit.
    const long caret = cpOfByte(from);
    replaceBytes(from, to, std::string());
    mCursorIndex = std::min(caret, codepointCount());
    resetSelection();
    invalidate();
    return true;
}

// The caret goes after the inserted bytes: counted in the new text, since
// malformed bytes on either side may have joined into one character.
void GuiTextCtrl::insertAtCaret(const std::string& text)
{
    const size_t at = byteOfCp(mCursorIndex);
    replaceBytes(at, at, text);
    mCursorIndex = std::min(cpOfByte(at + text.size()), codepointCount());
}

// One edit at the selection's first byte. Deleting first and then inserting
// at the caret could insert elsewhere: malformed bytes on both sides of the
// deleted range may join into one character and move the caret past them.
void GuiTextCtrl::replaceSelectionOrInsert(const std::string& text)
{
    if (getSelectedText().empty()) {
        insertAtCaret(text);
        return;
    }
    // Kept in a local because the caret's new place is counted from it after the edit.
    const size_t from = (size_t)mSelStartByte;
    replaceBytes(from, (size_t)mSelEndByte, text);
    mCursorIndex = std::min(cpOfByte(from + text.size()), codepointCount());
    resetSelection();
}

// Backspace and Delete: a run of them is one step of the history.
void GuiTextCtrl::eraseCodepoint(long index)
{
    // The caret is left to the caller, which has to move it after the edit, not before: the
    // history notes the caret as it stands when the edit starts.
    editAs(GuiUndoHistory::kDeleting, [&] { replaceBytes(byteOfCp(index), byteOfCp(index + 1), std::string()); });
}

// The way for every edit but setText(). The guard and the history are told first, as both copy
// bytes of the old text. The caret and the selection are not touched here; callers set them
// afterwards, so that undo finds them as they were.
void GuiTextCtrl::replaceBytes(size_t from, size_t to, const std::string& insert)
{
    if (mActiveGuard)
        mActiveGuard->beforeEdit(from, to, insert);
    recordEdit(from, to, insert);
    // Moved or resized since the last layout: only a whole layout is right.
    const SDL_Rect bounds = rect();
    // Laying out paragraphs alone is right only if the kept ones would come out the same: same
    // rectangle, same face and wrapping, no hidden text. relayoutParagraphs() changes mText
    // itself, so the whole layout below must not follow it.
    if (sIncremental && !mPassword && SDL_RectEquals(&bounds, &mLaidOutAt) &&
        m_mCharMetrics.source().sameLayout(layoutSource()) && relayoutParagraphs(from, to, insert))
        return;
    mText.replace(from, to - from, insert);
    refreshLayout();
}

// --- undo ------------------------------------------------------------------

void GuiTextCtrl::recordEdit(size_t from, size_t to, const std::string& insert)
{
    // Undo and redo also go through replaceBytes(); recorded again, they would add themselves as
    // new steps. A read-only field has no undo, so text a program appends there is not kept a
    // second time.
    if (mReplaying || mReadOnly)
        return;
    GuiUndoHistory::Caret caret;
    caret.cursor = mCursorIndex;
    caret.selStart = mSelStartIndex;
    caret.selEnd = mSelEndIndex;
    // The time and the kind of edit go along so that the history can join a run of typing or of
    // deletions into one step.
    mHistory.record(from, mText.substr(from, to - from), insert, caret, mEditKind, now());
}

void GuiTextCtrl::replay(size_t from, size_t length, const std::string& insert)
{
    mReplaying = true;
    // The end is limited to the text, so a step longer than what is left replaces up to the end.
    replaceBytes(from, std::min(from + length, mText.size()), insert);
    mReplaying = false;
}

void GuiTextCtrl::restoreCaret(const GuiUndoHistory::Caret& caret)
{
    const long count = codepointCount();
    // Limited to the present text, since a saved caret can lie past its end.
    mCursorIndex = std::clamp(caret.cursor, 0L, count);
    if (caret.selStart >= 0 && caret.selEnd >= 0)
        selectRange(std::min(caret.selStart, (int)count), std::min(caret.selEnd, (int)count));
    else
        resetSelection();
    ensureCursorVisible();
    invalidate();
}

// Puts the removed bytes back where the inserted ones stand: after "abc" was typed at byte 5, the
// call is replay(5, 3, ""). The caret and the selection return to what they were before the step.
// A step that begins past the end of the text is not replayed.
void GuiTextCtrl::undo()
{
    TextChangeGuard guard(*this);
    GuiUndoHistory::Step step;
    if (mReadOnly || !mHistory.undo(step) || step.from > mText.size())
        return;
    replay(step.from, step.inserted.size(), step.removed);
    restoreCaret(step.before);
}

void GuiTextCtrl::redo()
{
    TextChangeGuard guard(*this);
    GuiUndoHistory::Step step;
    if (mReadOnly || !mHistory.redo(step) || step.from > mText.size())
        return;
    replay(step.from, step.removed.size(), step.inserted);
    GuiUndoHistory::Caret after;
    // A step holds the caret as it was before the edit, so the place after it is derived: "abc"
    // put in again at byte 5 leaves the caret at the character that starts at byte 8.
    after.cursor = cpOfByte(step.from + step.inserted.size());
    restoreCaret(after);
}

// --- edit operations -------------------------------------------------------

void GuiTextCtrl::copy()
{
    const std::string text = getSelectedText();
    // Without a selection the clipboard keeps what it has.
    if (!text.empty())
        SDL_SetClipboardText(text.c_str());
}

void GuiTextCtrl::cut()
{
    TextChangeGuard guard(*this);
    // Nothing is cut that could not be copied: the selected text of a password field reads as
    // empty, so cutting there does nothing.
    if (mReadOnly || getSelectedText().empty())
        return;
    copy();
    deleteSelectionIfAny();
}

void GuiTextCtrl::paste()
{
    TextChangeGuard guard(*this);
    if (mReadOnly)
        return;
    KS_INFO("V");
    char* clip = SDL_GetClipboardText();
    if (clip && *clip)
        insertPasted(clip);
    // SDL returns allocated memory that the caller frees, also when the string is empty.
    if (clip)
        SDL_free(clip);
}

void GuiTextCtrl::insertPasted(std::string text)
{
    // A single-line field keeps one line: each break byte becomes a space, so "a\r\nb" turns into
    // "a  b" with two spaces.
    if (!mMultiLine)
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    replaceSelectionOrInsert(text);
    resetSelection();
}

// Selected text becomes the primary selection, as in every X11 program; a
// password field never gives its text. The selection keeps its direction.
void GuiTextCtrl::offerPrimarySelection()
{
    if (mPassword || !hasNonEmptySelection())
        return;
    const size_t from = byteOfCp(std::min(mSelStartIndex, mSelEndIndex));
    const size_t to = byteOfCp(std::max(mSelStartIndex, mSelEndIndex));
    GuiSetPrimarySelection(mText.substr(from, to - from));
}

// A middle click puts the primary selection at the pointer.
void GuiTextCtrl::pastePrimaryAt(int x, int y)
{
    TextChangeGuard guard(*this);
    if (mReadOnly || !mHasFocus)
        return;
    // Fetched before the caret moves, so that an empty primary selection leaves caret and
    // selection alone.
    const std::string text = GuiPrimarySelection();
    if (text.empty())
        return;
    if (GuiEngine* e = engine())
        e->getCaretManager().activate(this);
    // Also drops this field's own selection, so the pasted text is inserted at the pointer and
    // replaces nothing.
    moveCaret(getCharIndexAtMouse(x, y), false);
    insertPasted(text);
    ensureCursorVisible();
    cursorLastActionTime = now();
    cursorVisible = true;
}

void GuiTextCtrl::selectAll()
{
    if (mText.empty())
        return;
    selectRange(0, (int)codepointCount());
    mCursorIndex = codepointCount();
    mHistory.closeStep();
    offerPrimarySelection();
    invalidate();
}

// Tells which keys the field wants for itself. Combinations with Alt or the GUI key are left
// alone; with Ctrl it claims movement, copying and, when writable, the editing keys; without them
// it claims all but the function keys and Escape.
bool GuiTextCtrl::ownsKey(const SDL_Keysym& key) const
{
    if (key.mod & (KMOD_ALT | KMOD_GUI))
        return false;
    const SDL_Keycode k = key.sym;
    if (key.mod & KMOD_CTRL) {
        switch (k) {
        case SDLK_a: case SDLK_c: case SDLK_HOME: case SDLK_END: case SDLK_LEFT: case SDLK_RIGHT: case SDLK_UP:
        case SDLK_DOWN:
            return true;
        case SDLK_x: case SDLK_v: case SDLK_z: case SDLK_y: case SDLK_BACKSPACE: case SDLK_DELETE:
            return !mReadOnly;
        default:
            return false;
        }
    }
    // Two ranges, because SDL's key codes for F12 and F13 are not next to each other.
    const bool functionKey = (k >= SDLK_F1 && k <= SDLK_F12) || (k >= SDLK_F13 && k <= SDLK_F24);
    return !functionKey && k != SDLK_ESCAPE;
}

// True means that the command is known, not that it changed anything: cutting in a read-only field
// returns true as well.
bool GuiTextCtrl::doEditCommand(int id)
{
    switch (id) {
    case GUI_ID_CUT: cut(); break;
    case GUI_ID_COPY: copy(); break;
    case GUI_ID_PASTE: paste(); break;
    case GUI_ID_SELECT_ALL: selectAll(); break;
    case GUI_ID_UNDO: undo(); break;
    case GUI_ID_REDO: redo(); break;
    default: return false;
    }
    return true;
}

// --- layout ----------------------------------------------------------------

int GuiTextCtrl::FT_Ascent() const { return GuiTextLayout::ascentOf(mFace); }
int GuiTextCtrl::FT_Descent() const { return GuiTextLayout::descentOf(mFace); }
int GuiTextCtrl::FT_LineH() const { return GuiTextLayout::lineHeightOf(mFace); }

FT_ULong GuiTextCtrl::passwordChar() const
{
    if (!mFace)
        return '*';
    GuiGlyphCache* cache = GuiGlyphCache::of(mFace);
    // Index 0 is FreeType's answer for a missing glyph; such a face shows asterisks instead of
    // bullets.
    const FT_UInt index = cache ? cache->glyphIndex(kBullet) : FT_Get_Char_Index(mFace, kBullet);
    return index != 0 ? kBullet : '*';
}

void GuiTextCtrl::refreshLayout()
{
    updateCharPositions_FT(mFace, mText);
    updateScrollbarsLayout();
}

// Everything the layout depends on, gathered in one value. replaceBytes() compares it with the one
// of the last layout, so a new setting that affects the layout has to be added here, or a partial
// layout would mix old and new.
GuiTextMetrics::Source GuiTextCtrl::layoutSource() const
{
    GuiTextMetrics::Source source;
    source.text = &mText;
    source.face = mFace;
    source.x = mX;
    source.y = mY;
    source.width = mWidth;
    source.wordWrap = mWordWrap;
    source.hidden = mPassword ? passwordChar() : 0;
    return source;
}

bool GuiTextCtrl::needsEndMarker() const { return !mPassword && !mText.empty() && mText.back() == '\n'; }

// The caret's place on the empty line after a final line break.
void GuiTextCtrl::updateEndMarker() { m_mCharMetrics.setEndMarker(needsEndMarker(), mX + kTextPadX); }

void GuiTextCtrl::updateCharPositions_FT(FT_Face face, const std::string& text)
{
    mFace = face;
    // refreshLayout() passes mText itself, which needs no copy.
    if (&text != &mText)
        mText = text;
    GuiTextMetrics& m = m_mCharMetrics;
    m.layOutAll(layoutSource());
    updateEndMarker();
    mContentRight = m.maxRight(0, m.paragraphCount(), true);
    // replaceBytes() compares this with the present rectangle to notice a move or a resize.
    mLaidOutAt = rect();
    finishLayout();
}

// Lays out again only the paragraphs an edit touches; the paragraphs after
// them keep their glyphs and move by whole lines.
bool GuiTextCtrl::relayoutParagraphs(size_t from, size_t to, const std::string& insert)
{
    GuiTextMetrics& m = m_mCharMetrics;
    const size_t first = m.paragraphAtByte(from);
    const size_t end = std::min(m.paragraphAtByte(to) + 1, m.paragraphCount());
    // This and the old end of the paragraphs have to be read before the text changes, while layout
    // and text still agree.
    const int removedRight = m.maxRight(first, end, true);
    const size_t oldParaEnd = m.firstByte(end);
    mText.replace(from, to - from, insert);
    // Signed, because an edit may shorten the text: two bytes in place of five give -3.
    const long delta = (long)insert.size() - (long)(to - from);

    const size_t before = m.paragraphCount();
    // An edit inside one paragraph first tries the cheaper update in place. If that declines, or
    // the edit spans several paragraphs, they are all laid out anew, up to their old end moved by
    // delta into the new text.
    if (end != first + 1 || !m.relayOutInLine(first, from, to - from, insert.size()))
        m.relayOut(first, end, (size_t)((long)oldParaEnd + delta));
    updateEndMarker();

    // The edit may have split or joined paragraphs: with end 3 and a count that went from 10 to
    // 12, the fresh ones end at 5.
    const size_t freshEnd = end + m.paragraphCount() - before;
    const int addedRight = m.maxRight(first, freshEnd, true);
    // The widest right edge is kept without a look at every paragraph. If the edited ones did not
    // shrink, or were not the widest (300 beside 500), the larger of the two values is right. Only
    // when the widest itself shrank, say from 500 to 480, may another paragraph take its place,
    // and all are searched.
    if (addedRight >= removedRight || removedRight < mContentRight)
        mContentRight = std::max(mContentRight, addedRight);
    else
        mContentRight = m.maxRight(0, m.paragraphCount(), true);
    finishLayout();
    return true;
}

void GuiTextCtrl::finishLayout()
{
    updateScrollbarsLayout();
    invalidate();
}

int GuiTextCtrl::contentWidth() const
{
    if (m_mCharMetrics.empty())
        return 0;
    // mContentRight is an x position in the window, not a width, so the control's own left edge
    // comes off.
    return std::max(0, mContentRight - mX);
}

int GuiTextCtrl::contentHeight() const
{
    const int lastBaseline = m_mCharMetrics.empty() ? 0 : m_mCharMetrics.back().y;
    return std::max(0, lastBaseline + FT_Descent() + 10 - mY);
}

// Depends on whether the vertical bar is visible, so it gives the right width only once
// updateScrollbarsLayout() has decided that; the height below depends on the horizontal bar in the
// same way.
int GuiTextCtrl::effectiveViewportWidth() const
{
    return mVScroll.visible ? mWidth - GuiCurrentMetrics().textScrollBar : mWidth;
}

int GuiTextCtrl::effectiveViewportHeight() const
{
    return mHScroll.visible ? mHeight - GuiCurrentMetrics().textScrollBar : mHeight;
}

// The caret keeps its margin at the end of the longest line, so it never
// sits on the clip edge where it would not show. Lines that fit a
// multi-line field never scroll: there is no bar to scroll them back.
int GuiTextCtrl::maxScrollX() const
{
    if (mMultiLine && !needsHorizontalBar())
        return 0;
    return std::max(0, contentWidth() + kCaretMargin - effectiveViewportWidth());
}

// Wider than the room beside a vertical bar, if the lines need one.
bool GuiTextCtrl::needsHorizontalBar() const
{
    const int widthLeft = mHeight < contentHeight() ? mWidth - GuiCurrentMetrics().textScrollBar : mWidth;
    return !mWordWrap && widthLeft < contentWidth();
}

int GuiTextCtrl::snappedMaxScrollY(int contentH, int viewportH) const
{
    const int m = std::max(0, contentH - viewportH);
    const int lh = FT_LineH();
    // Whole lines only: with 305 of content, a view of 200 and lines of 20, the limit is 105 / 20
    // * 20 = 100.
    return lh < 1 ? m : m / lh * lh;
}

int GuiTextCtrl::roundDownToLine(int y) const
{
    const int lh = FT_LineH();
    // Rounds down below zero as well: with lines of 20, 47 gives 40 and -5 gives -20.
    return lh < 1 ? y : floorDiv(y, lh) * lh;
}

// Brings the bars and the scroll position into line with the content, and is to be called after
// each change of text, size or scroll position. The order matters: visibility first, as the
// viewport sizes depend on it, then the limits of the scroll position, then the bars, which are
// given both.
void GuiTextCtrl::updateScrollbarsLayout()
{
    invalidate();
    // A single-line field has no bars; its horizontal scroll position is limited in
    // ensureCursorVisible().
    if (!mMultiLine)
        return;
    const int cw = contentWidth();
    const int ch = contentHeight();
    // Each bar takes room from the other direction: lines too wide for the field cost the height
    // of a horizontal bar, which can make a vertical one necessary.
    const int heightLeft = mWidth < cw ? mHeight - GuiCurrentMetrics().textScrollBar : mHeight;
    mVScroll.visible = heightLeft < ch;
    mHScroll.visible = needsHorizontalBar();
    const int effW = effectiveViewportWidth();
    const int effH = effectiveViewportHeight();
    const int maxY = snappedMaxScrollY(ch, effH);
    mScrollX = mWordWrap ? 0 : std::max(0, std::min(mScrollX, maxScrollX()));
    mScrollY = std::max(0, std::min(mScrollY, maxY));
    // A bar that vanishes in mid-drag would otherwise go on taking the mouse, since
    // handleScrollbarDrag() asks only whether a drag is on.
    if (!mVScroll.visible)
        mVScroll.endDrag();
    if (!mHScroll.visible)
        mHScroll.endDrag();
    if (mVScroll.visible)
        mVScroll.layout(mX + effW, mY, GuiCurrentMetrics().textScrollBar, effH, ch, effH, mScrollY, maxY);
    if (mHScroll.visible)
        mHScroll.layout(mX, mY + effH, effW, GuiCurrentMetrics().textScrollBar, cw, effW, mScrollX, maxScrollX());
}

// --- hit testing -----------------------------------------------------------

size_t GuiTextCtrl::firstMetricAtOrBelow(int y) const { return m_mCharMetrics.firstAtOrBelow(y); }

int GuiTextCtrl::getCharIndexAtMouse(int x, int y) const
{
    // Laid-out positions do not include scrolling, so the pointer is moved into their coordinates.
    x += mScrollX;
    y += mScrollY;
    const int count = (int)codepointCount();
    const int lh = FT_LineH();
    // The first line whose box (bottom included) reaches down to y.
    const size_t first = firstMetricAtOrBelow(y - lh + FT_Ascent() - kTextYOffset);
    if (first >= m_mCharMetrics.size() || lineTop(m_mCharMetrics[first].y) > y)
        return count;
    const int lineY = m_mCharMetrics[first].y;
    // With a right-to-left character on the line, x no longer grows with the index and the search
    // for midpoints below would stop at the wrong one.
    size_t i = first;
    for (; i < m_mCharMetrics.size() && m_mCharMetrics[i].y == lineY; ++i)
        if (rightToLeftAt(i))
            return std::min(nearestCaretOnLine(first, x), count);
    for (i = first; i < m_mCharMetrics.size() && m_mCharMetrics[i].y == lineY; ++i) {
        const CharMetrics& c = m_mCharMetrics[i];
        const bool nextOnLine = i + 1 < m_mCharMetrics.size() && m_mCharMetrics[i + 1].y == lineY;
        // Compare doubled values so the midpoint stays exact.
        const int split2 = nextOnLine ? c.x + m_mCharMetrics[i + 1].x : 2 * c.x + c.width;
        // The caret goes before the first character whose midpoint lies right of the pointer. With
        // characters at 10 and 17 the doubled midpoint is 27: x = 13 (26) falls before the first,
        // x = 14 (28) goes on to the next.
        if (split2 > 2 * x) {
            while (insideCluster(i))
                ++i;
            return (int)i;
        }
    }
    // Right of the last midpoint: the end of this line, which for a wrapped line is not the index
    // after it.
    return std::min(caretAtLineEnd((int)i - 1), count);
}

// A line with right-to-left stretches: the caret place nearest to x.
int GuiTextCtrl::nearestCaretOnLine(size_t first, int x) const
{
    const int lineY = m_mCharMetrics[first].y;
    size_t last = first;
    while (last + 1 < m_mCharMetrics.size() && m_mCharMetrics[last + 1].y == lineY)
        ++last;
    // The line's end is the first candidate, and another place must be strictly nearer to replace
    // it; among equals the earlier one found stays.
    int best = caretAtLineEnd((int)last);
    int bestDist = std::abs(caretX((size_t)best) - x);
    for (size_t i = first; i <= last; ++i) {
        if (insideCluster(i))
            continue;
        const int dist = std::abs(caretX(i) - x);
        if (dist < bestDist) {
            bestDist = dist;
            best = (int)i;
        }
    }
    return best;
}

// A place between a letter and its marks, or inside a shaped cluster: no
// click puts the caret there.
bool GuiTextCtrl::insideCluster(size_t i) const
{
    if (i == 0 || (long)i >= codepointCount())
        return false;
    // Such a place shows as a character without width on the same line as the one before it. Plain
    // characters and spaces are excepted, as they can have no width and still be a place of their
    // own.
    const CharMetrics c = m_mCharMetrics[i];
    return c.width == 0 && c.y == m_mCharMetrics[i - 1].y &&
           GuiShapedRuns::kindOf(c.codepoint) != GuiShapedRuns::kPlain && c.codepoint != ' ';
}

bool GuiTextCtrl::rightToLeftAt(size_t i) const
{
    // The flag is asked first, so a text without right-to-left letters does not pay for the walk
    // to its neighbours.
    return m_mCharMetrics.anyRightToLeft() && i < m_mCharMetrics.size() &&
           GuiShapedRuns::rightToLeftAt(m_mCharMetrics, m_mCharMetrics.size(), i);
}

// Left and right edge of the right-to-left stretch holding i on its line.
std::pair<int, int> GuiTextCtrl::rightToLeftSpan(size_t i) const
{
    const int lineY = m_mCharMetrics[i].y;
    size_t from = i, to = i + 1;
    while (from > 0 && m_mCharMetrics[from - 1].y == lineY && rightToLeftAt(from - 1))
        --from;
    while (to < m_mCharMetrics.size() && m_mCharMetrics[to].y == lineY && rightToLeftAt(to))
        ++to;
    // The stretch holds at least character i, so both starting values are replaced.
    int left = INT_MAX, right = INT_MIN;
    for (size_t k = from; k < to; ++k) {
        const CharMetrics c = m_mCharMetrics[k];
        left = std::min(left, c.x);
        right = std::max(right, c.x + (int)c.width);
    }
    return {left, right};
}

// The x of the caret before character index. In right-to-left text that is the character's right
// edge, except at the start of a stretch, where the caret stays at the stretch's left edge, and at
// the end of the text, where it takes its right edge. For three letters at 60, 50 and 40, each 10
// wide, the carets stand at 40, 60, 50 and finally 70.
int GuiTextCtrl::caretX(size_t index) const
{
    const size_t count = m_mCharMetrics.size();
    if (count == 0)
        return mX + kTextPadX;
    if (index >= count) {
        const CharMetrics last = m_mCharMetrics.back();
        return rightToLeftAt(count - 1) ? rightToLeftSpan(count - 1).second : last.x + last.width;
    }
    const CharMetrics c = m_mCharMetrics[index];
    if (!rightToLeftAt(index))
        return c.x;
    if (index > 0 && m_mCharMetrics[index - 1].y == c.y && rightToLeftAt(index - 1))
        return c.x + c.width;
    return rightToLeftSpan(index).first;
}

// The caret index that shows at the end of the line whose last character is given. Before a line
// break it is the break itself; on a wrapped line it is also the last character, because the next
// index already belongs to the following line. Elsewhere it is the index after it.
int GuiTextCtrl::caretAtLineEnd(int last) const
{
    if (last < 0 || last >= (int)m_mCharMetrics.size())
        return std::max(0, last + 1);
    if (!mPassword && m_mCharMetrics[(size_t)last].codepoint == '\n')
        return last;
    if (mWordWrap && last + 1 < (int)m_mCharMetrics.size())
        return last;
    return last + 1;
}

// --- scrolling -------------------------------------------------------------

bool GuiTextCtrl::caretPoint(int& x, int& baselineY) const
{
    if (m_mCharMetrics.empty())
        return false;
    const bool inText = mCursorIndex >= 0 && mCursorIndex < (long)m_mCharMetrics.size();
    x = caretX(inText ? (size_t)mCursorIndex : m_mCharMetrics.size());
    baselineY = inText ? m_mCharMetrics[(size_t)mCursorIndex].y : m_mCharMetrics.back().y;
    return true;
}

void GuiTextCtrl::ensureCursorVisible()
{
    const int lh = FT_LineH();
    int cx = 0, baseline = 0;
    if (lh < 1 || !caretPoint(cx, baseline))
        return;
    // The caret has to stay 20 pixels inside the view on each side; the bars, where shown, are
    // taken off first.
    const int left = mX + kCaretMargin;
    const int right = mX + mWidth - (mVScroll.visible ? GuiCurrentMetrics().textScrollBar : 0) - kCaretMargin;
    const int top = mY + kCaretMargin;
    const int bottom = mY + mHeight - (mHScroll.visible ? GuiCurrentMetrics().textScrollBar : 0) - kCaretMargin;
    const int caretTop = baseline - FT_Ascent() + kTextYOffset;
    const int caretBottom = caretTop + lh;
    // Scrolls just far enough to bring the caret to the margin: at 500 with the right limit at
    // 380, mScrollX becomes 120.
    if (cx - mScrollX < left)
        mScrollX = std::max(0, cx - left);
    else if (cx - mScrollX > right)
        mScrollX = std::max(0, cx - right);
    if (caretTop - mScrollY < top)
        mScrollY = std::max(0, caretTop - top);
    else if (caretBottom - mScrollY > bottom)
        mScrollY = std::max(0, caretBottom - bottom);
    // The view starts on a whole line, as render() draws lines from a fixed grid.
    mScrollY = roundDownToLine(mScrollY);
    if (mWordWrap)
        mScrollX = 0;
    mScrollX = std::max(0, std::min(mScrollX, maxScrollX()));
    mScrollY = std::max(0, std::min(mScrollY, snappedMaxScrollY(contentHeight(), effectiveViewportHeight())));
    // Limits the position once more, and moves the thumbs to it.
    updateScrollbarsLayout();
    invalidate();
}

void GuiTextCtrl::autoScrollWhileSelecting(int mouseX, int mouseY)
{
    const int lh = FT_LineH();
    if (lh <= 0)
        return;
    const int left = mX, top = mY;
    const int right = mX + effectiveViewportWidth();
    const int bottom = mY + effectiveViewportHeight();
    const int maxX = maxScrollX();
    const int maxYSnap = std::max(0, contentHeight() - effectiveViewportHeight()) / lh * lh;
    const int m = kAutoScrollMargin;
    int newY = mScrollY;
    if (mouseY <= top + m - 1) {
        // The speed grows with the distance beyond the inner edge of the margin, from one to four
        // lines a call: 20 pixels below the top edge gives 4 / 8, raised to 1, and 8 pixels above
        // it gives 32 / 8 = 4.
        const int steps = std::max(1, std::min(4, (top - mouseY + m) / 8));
        newY = std::max(0, mScrollY - steps * lh);
    } else if (mouseY >= bottom - m + 1) {
        const int steps = std::max(1, std::min(4, (mouseY - bottom + m) / 8));
        newY = std::min(maxYSnap, mScrollY + steps * lh);
    }
    int newX = mScrollX;
    if (mouseX <= left + m - 1) {
        // The same sideways, in pixels from 4 to 40: a pointer 16 outside the edge scrolls by (16
        // + 24) / 4 = 10.
        const int px = std::max(4, std::min(40, (left - mouseX + m) / 4));
        newX = std::max(0, mScrollX - px);
    } else if (mouseX >= right - m + 1) {
        const int px = std::max(4, std::min(40, (mouseX - right + m) / 4));
        newX = std::min(maxX, mScrollX + px);
    }
    newY = roundDownToLine(newY);
    if (newX == mScrollX && newY == mScrollY)
        return;
    mScrollX = newX;
    mScrollY = newY;
    updateScrollbarsLayout();
    invalidate();
}

// Reckons with the full height and leaves out a horizontal bar; the callers end in
// ensureCursorVisible() or updateScrollbarsLayout(), which apply the exact limit.
int GuiTextCtrl::keyboardMaxScrollY() const
{
    const int lastY = m_mCharMetrics.empty() ? 0 : m_mCharMetrics.back().y;
    return std::max(0, lastY + FT_Descent() + 10 - mY - mHeight);
}

// Moves the view by at most one line, in the direction the caret went, when the caret comes within
// 19 pixels of that edge.
void GuiTextCtrl::keepCaretVisibleVertically(bool down)
{
    const int lh = FT_LineH();
    if (m_mCharMetrics.empty())
        return;
    // A caret at the end of the text has no character of its own, so the last one stands for it.
    const size_t at = (size_t)std::min<long>(mCursorIndex, (long)m_mCharMetrics.size() - 1);
    const int caretTop = m_mCharMetrics[at].y - FT_Ascent();
    const int caretBottom = caretTop + lh;
    if (down) {
        if (caretBottom - mScrollY >= mY + mHeight - 19)
            mScrollY = std::min(mScrollY + lh, keyboardMaxScrollY());
    } else if (caretTop - mScrollY <= mY + 19) {
        mScrollY = std::max(0, mScrollY - lh);
    }
    mScrollY = roundDownToLine(mScrollY);
}

// Scrolls the view and leaves the caret where it is, even out of sight.
void GuiTextCtrl::scrollLines(int lines)
{
    const int lh = FT_LineH();
    if (lh < 1)
        return;
    if (lines > 0)
        mScrollY = roundDownToLine(std::min(keyboardMaxScrollY(), mScrollY + lines * lh));
    else
        mScrollY = roundDownToLine(std::max(0, mScrollY + lines * lh));
    updateScrollbarsLayout();
}

// --- keyboard --------------------------------------------------------------

void GuiTextCtrl::moveCaret(long index, bool shift)
{
    // Text typed after a movement becomes an undo step of its own.
    mHistory.closeStep();
    if (shift && !hasSelection())
        selectRange((int)mCursorIndex, (int)mCursorIndex);
    mCursorIndex = index;
    if (shift) {
        setSelectionEnd((int)index);
        offerPrimarySelection();
    } else {
        resetSelection();
    }
}

bool GuiTextCtrl::caretLine(int& lineY, int& targetX) const
{
    if (m_mCharMetrics.empty())
        return false;
    if (mCursorIndex >= 0 && mCursorIndex < (long)m_mCharMetrics.size()) {
        lineY = m_mCharMetrics[(size_t)mCursorIndex].y;
        targetX = caretX((size_t)mCursorIndex);
        return true;
    }
    // Past the last character: after a final line break the caret belongs to the empty line below,
    // at its left edge, otherwise to the end of the last line.
    const CharMetrics& last = m_mCharMetrics.back();
    if (!mPassword && last.codepoint == '\n') {
        lineY = last.y + FT_LineH();
        targetX = mX + kTextPadX;
    } else {
        lineY = last.y;
        targetX = caretX(m_mCharMetrics.size());
    }
    return true;
}

// Returns -1 when no line lies at that height, which is how the callers notice the first and the
// last line. Baselines may differ by one pixel, and among equally near characters the first wins.
long GuiTextCtrl::nearestOnLine(int lineY, int targetX) const
{
    long best = -1;
    int bestDist = INT_MAX;
    const bool rightToLeft = m_mCharMetrics.anyRightToLeft();
    for (size_t i = firstMetricAtOrBelow(lineY - 1); i < m_mCharMetrics.size() && m_mCharMetrics[i].y <= lineY + 1;
         ++i) {
        const int dist = std::abs((rightToLeft ? caretX(i) : m_mCharMetrics[i].x) - targetX);
        if (dist < bestDist) {
            bestDist = dist;
            best = (long)i;
        }
    }
    return best;
}

void GuiTextCtrl::moveVertical(int lines, bool shift)
{
    int lineY = 0, targetX = 0;
    if (FT_LineH() < 1 || !caretLine(lineY, targetX))
        return;
    // The column is taken from the caret at each step and not remembered, so after a short line
    // the caret goes on from that line's end.
    const long index = nearestOnLine(lineY + lines * FT_LineH(), targetX);
    if (index >= 0) {
        moveCaret(index, shift);
        cursorLastActionTime = now();
    }
    // Runs even if there was no line to go to, so the view can still scroll at the ends of the
    // text.
    keepCaretVisibleVertically(lines > 0);
    ensureCursorVisible();
}

void GuiTextCtrl::movePage(int direction, bool shift)
{
    const int lh = FT_LineH();
    int lineY = 0, targetX = 0;
    if (lh < 1 || !caretLine(lineY, targetX))
        return;
    // A field 240 high with lines of 20 moves by (240 - 40) / 20 = 10 lines, a very low one by at
    // least one.
    const int lines = std::max(1, std::max(0, mHeight - 40) / lh) * direction;
    long index = nearestOnLine(lineY + lines * lh, targetX);
    // Less than a page is left: go to the start or the end of the text.
    if (index < 0)
        index = direction < 0 ? 0 : codepointCount();
    moveCaret(index, shift);
    // The view moves by as many lines as the caret was sent, so the caret keeps its height in the
    // field where the limits allow.
    mScrollY = roundDownToLine(std::max(0, std::min(mScrollY + lines * lh, keyboardMaxScrollY())));
    ensureCursorVisible();
    cursorLastActionTime = now();
}

void GuiTextCtrl::moveHome(bool shift)
{
    int lineY = 0, targetX = 0;
    if (!caretLine(lineY, targetX))
        return;
    const size_t first = firstMetricAtOrBelow(lineY - 1);
    long index = 0;
    // The first character of the line on screen, which with word wrap need not be the start of the
    // paragraph.
    if (first < m_mCharMetrics.size() && m_mCharMetrics[first].y <= lineY + 1)
        index = (long)first;
    moveCaret(index, shift);
    ensureCursorVisible();
}

void GuiTextCtrl::moveEnd(bool shift)
{
    int lineY = 0, targetX = 0;
    if (!caretLine(lineY, targetX))
        return;
    size_t i = firstMetricAtOrBelow(lineY - 1);
    long index = codepointCount();
    if (i < m_mCharMetrics.size() && m_mCharMetrics[i].y <= lineY + 1) {
        // Walks to the last character of the line on screen; caretAtLineEnd() then decides whether
        // the caret stands before or after it.
        while (i + 1 < m_mCharMetrics.size() && m_mCharMetrics[i + 1].y <= lineY + 1)
            ++i;
        index = std::min<long>(caretAtLineEnd((int)i), codepointCount());
    }
    moveCaret(index, shift);
    ensureCursorVisible();
}

bool GuiTextCtrl::handleKeyDown(const SDL_KeyboardEvent& key)
{
    if (!mHasFocus)
        return false;
    // While composing, the keys that reach the field are the input method's.
    if (mComposition.active())
        return true;
    // Left to others, in agreement with ownsKey().
    if (key.keysym.mod & (KMOD_ALT | KMOD_GUI))
        return false;
    bool used = false;
    if (key.keysym.mod & KMOD_CTRL) {
        used = handleCtrlKey(key.keysym.sym, (key.keysym.mod & KMOD_SHIFT) != 0);
    } else {
        used = handlePlainKey(key.keysym.sym, (key.keysym.mod & KMOD_SHIFT) != 0);
        if (used) {
            cursorLastActionTime = now();
            cursorVisible = true;
        }
    }
    if (used)
        invalidate();
    return used;
}

bool GuiTextCtrl::handlePlainKey(SDL_Keycode sym, bool shift)
{
    // A single-line field has no use for Enter, nor for Tab unless it was made to take it; false
    // leaves the key to the caller.
    if ((sym == SDLK_TAB && !mMultiLine && !mTakesTab) || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && !mMultiLine))
        return false;
    switch (sym) {
    case SDLK_BACKSPACE:
        // The order of the conditions matters: a read-only field must stop before the selection is
        // deleted, and a deleted selection is all that one press removes. The key counts as used
        // in each case.
        if (mReadOnly || deleteSelectionIfAny() || mCursorIndex <= 0)
            break;
        eraseCodepoint(mCursorIndex - 1);
        // Moved after the edit, so that the history holds the caret from before it. The count is
        // asked again because malformed bytes around the gap may have joined into one character.
        mCursorIndex = std::min(mCursorIndex - 1, codepointCount());
        ensureCursorVisible();
        resetSelection();
        break;
    case SDLK_DELETE:
        if (mReadOnly)
            break;
        if (!deleteSelectionIfAny() && mCursorIndex < codepointCount()) {
            eraseCodepoint(mCursorIndex);
            mCursorIndex = std::min(mCursorIndex, codepointCount());
            resetSelection();
        }
        ensureCursorVisible();
        break;
    case SDLK_TAB:
    case SDLK_RETURN:
        if (mReadOnly || (sym == SDLK_RETURN && !mMultiLine))
            break;
        // A tab joins the undo step of the typing around it; a line break is not marked as typing.
        if (sym == SDLK_TAB)
            editAs(GuiUndoHistory::kTyping, [&] { replaceSelectionOrInsert("\t"); });
        else
            replaceSelectionOrInsert("\n");
        resetSelection();
        ensureCursorVisible();
        break;
    case SDLK_LEFT:
        // At the start of the text the caret stays, but moveCaret() still runs, so Left without
        // Shift drops a selection there.
        moveCaret(mCursorIndex > 0 ? mCursorIndex - 1 : mCursorIndex, shift);
        ensureCursorVisible();
        break;
    case SDLK_RIGHT:
        if (mCursorIndex < codepointCount()) {
            moveCaret(mCursorIndex + 1, shift);
            ensureCursorVisible();
        }
        break;
    case SDLK_UP:
        moveVertical(-1, shift);
        break;
    case SDLK_DOWN:
        moveVertical(1, shift);
        break;
    case SDLK_HOME:
        moveHome(shift);
        break;
    case SDLK_END:
        moveEnd(shift);
        break;
    case SDLK_PAGEUP:
        movePage(-1, shift);
        break;
    case SDLK_PAGEDOWN:
        movePage(1, shift);
        break;
    case SDLK_SCROLLLOCK:
        debugInfo();
        break;
    default:
        return false;
    }
    return true;
}

// Ctrl+Left/Right by word, Ctrl+Home/End to the ends of the text.
bool GuiTextCtrl::handleCtrlMovement(SDL_Keycode sym, bool shift)
{
    long to = 0;
    switch (sym) {
    case SDLK_LEFT: to = wordStartBefore(mCursorIndex); break;
    case SDLK_RIGHT: to = wordEndAfter(mCursorIndex); break;
    case SDLK_HOME: to = 0; break;
    case SDLK_END: to = codepointCount(); break;
    default: return false;
    }
    moveCaret(to, shift);
    ensureCursorVisible();
    cursorLastActionTime = now();
    cursorVisible = true;
    return true;
}

// Ctrl+Backspace and Ctrl+Delete: the selection if there is one, else
// from the caret to the start (end) of the word.
void GuiTextCtrl::deleteWord(bool forward)
{
    if (mReadOnly)
        return;
    if (!deleteSelectionIfAny()) {
        // In "foo bar" with the caret at the end, Ctrl+Backspace removes 4 to 7 and leaves the
        // space. At the start of the text both ends are equal and no edit is made, so no empty
        // step enters the history.
        const long from = forward ? mCursorIndex : wordStartBefore(mCursorIndex);
        const long to = forward ? wordEndAfter(mCursorIndex) : mCursorIndex;
        if (from < to) {
            replaceBytes(byteOfCp(from), byteOfCp(to), std::string());
            mCursorIndex = std::min(from, codepointCount());
        }
        resetSelection();
    }
    ensureCursorVisible();
    cursorLastActionTime = now();
    cursorVisible = true;
}

bool GuiTextCtrl::handleCtrlKey(SDL_Keycode sym, bool shift)
{
    if (handleCtrlMovement(sym, shift))
        return true;
    switch (sym) {
    case SDLK_a:
        selectAll();
        break;
    case SDLK_c:
        copy();
        break;
    case SDLK_x:
        cut();
        break;
    case SDLK_v:
        paste();
        break;
    case SDLK_z:
        if (shift)
            redo();
        else
            undo();
        break;
    case SDLK_y:
        redo();
        break;
    case SDLK_BACKSPACE:
    case SDLK_DELETE:
        deleteWord(sym == SDLK_DELETE);
        break;
    case SDLK_DOWN:
        scrollLines(1);
        break;
    case SDLK_UP:
        scrollLines(-1);
        break;
    default:
        return false;
    }
    return true;
}

void GuiTextCtrl::handleTextInput(const char* text)
{
    // Finished text takes the place of the composition, which therefore goes first, even when the
    // text itself is refused below.
    if (mComposition.clear())
        invalidate();
    if (mReadOnly || !mHasFocus)
        return;
    // AltGr may report Ctrl on some keyboards; such characters are not taken.
    if (SDL_GetModState() & KMOD_CTRL)
        return;
    // The event holds the text in an array of fixed size, so the search for its end stops there.
    const std::string input(text, strnlen(text, SDL_TEXTINPUTEVENT_TEXT_SIZE));
    // Marked as typing, so a run of characters can be undone in one step.
    editAs(GuiUndoHistory::kTyping, [&] { replaceSelectionOrInsert(input); });
    ensureCursorVisible();
    resetSelection();
}

// Read-only and password fields take no composition: the input method's
// text would show what the field hides or cannot take.
template <class EditingEvent>
void GuiTextCtrl::handleTextEditing(const EditingEvent& e)
{
    if (mReadOnly || mPassword || !mHasFocus)
        return;
    if (mComposition.update(e))
        invalidate();
}

// --- mouse -----------------------------------------------------------------

bool GuiTextCtrl::handleScrollbarPress(int mx, int my)
{
    if (mVScroll.visible) {
        if (mVScroll.hitTestThumb(mx, my)) {
            mVScroll.beginDrag(my);
            return true;
        }
        if (mVScroll.hitTestTrack(mx, my)) {
            // A page is one line less than the view, so one line stays in sight for orientation:
            // 200 high with lines of 20 and no horizontal bar moves by 180.
            const int page =
                std::max(1, mHeight - (mHScroll.visible ? GuiCurrentMetrics().textScrollBar : 0) - FT_LineH());
            mScrollY = roundDownToLine(mVScroll.pageClick(my, mScrollY, page));
            updateScrollbarsLayout();
            return true;
        }
    }
    if (mHScroll.visible) {
        if (mHScroll.hitTestThumb(mx, my)) {
            mHScroll.beginDrag(mx);
            return true;
        }
        if (mHScroll.hitTestTrack(mx, my)) {
            // The horizontal page keeps 40 pixels of the old view: 300 wide without a vertical bar
            // moves by 260.
            const int page =
                std::max(1, mWidth - (mVScroll.visible ? GuiCurrentMetrics().textScrollBar : 0) - kHScrollPagePad);
            mScrollX = mHScroll.pageClick(mx, mScrollX, page);
            updateScrollbarsLayout();
            return true;
        }
    }
    return false;
}

bool GuiTextCtrl::handleScrollbarDrag(int mx, int my)
{
    if (mVScroll.isDragging()) {
        const int trackH = mVScroll.trackRect().h;
        const int ch = contentHeight();
        // The vertical position snaps to whole lines while the thumb is dragged; the horizontal
        // one follows by the pixel.
        mScrollY = roundDownToLine(mVScroll.dragTo(my, ch, trackH, snappedMaxScrollY(ch, trackH)));
        updateScrollbarsLayout();
        return true;
    }
    if (mHScroll.isDragging()) {
        mScrollX = mHScroll.dragTo(mx, contentWidth(), mHScroll.trackRect().w, maxScrollX());
        updateScrollbarsLayout();
        return true;
    }
    return false;
}

void GuiTextCtrl::handleMousePress(const SDL_MouseButtonEvent& b)
{
    if (GuiEngine* e = engine())
        e->getCaretManager().activate(this);
    mHasFocus = true;
    mScrollbarInteraction = false;
    if (handleScrollbarPress(b.x, b.y)) {
        // Motion and release check this mark, so a press on a bar neither selects text nor moves
        // the caret.
        mScrollbarInteraction = true;
        invalidate();
        return;
    }
    const Uint32 t = now();
    // lastClickX is -1 until the first press, which can therefore not count as a repeated one.
    // Time and place are both compared with the press just before.
    const bool isDouble = lastClickX >= 0 && t - lastClickTime <= kDoubleClickMs &&
                          std::abs(b.x - lastClickX) <= kDoubleClickSlop &&
                          std::abs(b.y - lastClickY) <= kDoubleClickSlop;
    lastClickTime = t;
    lastClickX = b.x;
    lastClickY = b.y;
    // Counts 1, 2, 3 and then 1 again: a fourth quick press acts as a single one.
    mClickCount = isDouble ? mClickCount % 3 + 1 : 1;
    mHistory.closeStep();
    const int index = getCharIndexAtMouse(b.x, b.y);
    if (mClickCount > 1) {
        // Two presses select the word, three the text between two line breaks.
        const std::pair<int, int> word = mClickCount == 3 ? getLineBounds(index) : getWordBounds(index);
        selectRange(word.first, word.second);
        mCursorIndex = mSelEndIndex;
        // Tells the release to leave this selection alone; otherwise it would pull the end back to
        // the character under the pointer.
        doubleClickActive = true;
        normalizeSelection();
        offerPrimarySelection();
        if (!mPassword)
            KS_INFO("[%s]", mText.substr((size_t)mSelStartByte, (size_t)(mSelEndByte - mSelStartByte)).c_str());
        KS_INFO("Motion: %d", index);
    } else {
        // An empty range at the press is the anchor of a possible drag; without a drag it stays
        // empty and shows no selection.
        selectRange(index, index);
        mCursorIndex = index;
        doubleClickActive = false;
    }
    cursorLastActionTime = t;
    cursorVisible = true;
    invalidate();
}

void GuiTextCtrl::handleMouseMotion(const SDL_MouseMotionEvent& m)
{
    if (handleScrollbarDrag(m.x, m.y))
        return;
    // A press on a scroll-bar track is no text selection.
    if (mScrollbarInteraction || !(m.state & SDL_BUTTON_LMASK) || !mHasFocus)
        return;
    // Scrolls before the hit test, so the end of the selection is the character under the pointer
    // after scrolling.
    autoScrollWhileSelecting(m.x, m.y);
    setSelectionEnd(getCharIndexAtMouse(m.x, m.y));
    cursorLastActionTime = now();
    cursorVisible = true;
    invalidate();
}

void GuiTextCtrl::handleMouseRelease(const SDL_MouseButtonEvent& b)
{
    mVScroll.endDrag();
    mHScroll.endDrag();
    if (mScrollbarInteraction) {
        mScrollbarInteraction = false;
        mPressSeen = false;
        return;
    }
    // A release without a press here (a press on empty window area) is not ours.
    if (!mPressSeen)
        return;
    mPressSeen = false;
    if (doubleClickActive) {
        doubleClickActive = false;
        return;
    }
    const int index = getCharIndexAtMouse(b.x, b.y);
    setSelectionEnd(index);
    normalizeSelection();
    // After ordering, the end is the higher index, so the caret stands behind the selection even
    // when it was dragged from right to left.
    mCursorIndex = mSelEndIndex;
    // Offered at the release and not at each motion, so one drag replaces the primary selection
    // once.
    offerPrimarySelection();
    if (mSelStartByte >= 0) {
        KS_INFO("[%d - %d]", mSelStartByte, mSelEndByte - mSelStartByte);
        if (!mPassword)
            KS_INFO("[%s]", mText.substr((size_t)mSelStartByte, (size_t)(mSelEndByte - mSelStartByte)).c_str());
    }
    KS_INFO("Motion: %d", index);
    invalidate();
}

void GuiTextCtrl::handleWheel(const SDL_MouseWheelEvent& w)
{
    if (!mMultiLine)
        return;
    const int lh = FT_LineH();
    // Without a usable line height a wheel step is 16 pixels.
    const int step = lh < 1 ? 16 : lh;
    if (w.y != 0)
        mScrollY -= w.y * step;
    if (w.x != 0 || (SDL_GetModState() & KMOD_SHIFT))
        mScrollX -= (w.x != 0 ? w.x : w.y) * kWheelX;
    // Keeps the new position inside its limits; the steps above may overshoot them.
    updateScrollbarsLayout();
}

void GuiTextCtrl::handleEvent(GuiEvent& ge)
{
    if (ge.type != GE_RawSDL || !ge.raw)
        return;
    // Spans the whole event, so the change listener runs once, in the guard's destructor, when
    // text, layout and caret have their final state.
    TextChangeGuard guard(*this);
    if (ge.raw->type == SDL_TEXTEDITING)
        handleTextEditing(ge.raw->edit);
    else if (ge.raw->type == SDL_TEXTEDITING_EXT)
        handleTextEditing(ge.raw->editExt);
    else
        GuiObject::handleEvent(ge);
}

bool GuiTextCtrl::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent&)
{
    return handleKeyDown(e);
}

void GuiTextCtrl::onTextInput(const SDL_TextInputEvent& e, GuiEvent&)
{
    handleTextInput(e.text);
}

// The left button selects and the middle one pastes the primary selection;
// a right click keeps caret and selection, so the next keystroke does not
// replace a stray range.
void GuiTextCtrl::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent&)
{
    if (e.button == SDL_BUTTON_MIDDLE)
        pastePrimaryAt(e.x, e.y);
    if (e.button != SDL_BUTTON_LEFT)
        return;
    // Remembered for the release, which may arrive here although the press went elsewhere.
    mPressSeen = true;
    handleMousePress(e);
}

void GuiTextCtrl::onMotion(const SDL_MouseMotionEvent& e, GuiEvent&)
{
    handleMouseMotion(e);
}

void GuiTextCtrl::onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent&)
{
    if (e.button == SDL_BUTTON_LEFT)
        handleMouseRelease(e);
}

void GuiTextCtrl::onWheel(const SDL_MouseWheelEvent& e, GuiEvent&)
{
    handleWheel(e);
}

// --- caret ownership and blinking ------------------------------------------

void GuiTextCtrl::update(Uint32 t)
{
    GuiEngine* e = engine();
    if (!e)
        return;
    if (!e->mEngineFocus && mComposition.cancel())
        invalidate();
    const bool shown = e->getCaretManager().allow(this) && e->mEngineFocus;
    if (shown == mCaretShown) {
        // The wish went back to what is shown before the time was up: the pending change is
        // forgotten.
        mCaretPendingSince = 0;
    } else if (mCaretPendingSince == 0) {
        // 0 stands for "nothing pending", so a change at time 0 is noted as 1.
        mCaretPendingSince = t ? t : 1;
        GuiEngine::requestFrameAt(mCaretPendingSince + CARET_SETTLE_MS);
    } else if (t - mCaretPendingSince < CARET_SETTLE_MS) {
        GuiEngine::requestFrameAt(mCaretPendingSince + CARET_SETTLE_MS);
    } else {
        mCaretShown = shown;
        mCaretPendingSince = 0;
        if (shown) {
            // Start blinking at once instead of staying solid.
            cursorVisible = true;
            cursorBlinkStartTime = t;
            // Set back by the whole solid period, so the caret counts as idle at once and its
            // first blink is due after kBlinkMs.
            cursorLastActionTime = t - kSolidMs;
        }
        invalidate();
    }
    // No caret is drawn in these cases, so no frames are asked for either.
    if (!mCaretShown || hasNonEmptySelection())
        return;
    // After typing or moving at 5000 the caret stays solid up to 6000; from then on it turns over
    // every 500 ms.
    const bool solid = t - cursorLastActionTime < kSolidMs;
    const bool blinkDue = !solid && t - cursorBlinkStartTime >= kBlinkMs;
    // Only the caret changes: a blink costs a small frame.
    if (blinkDue || (solid && !cursorVisible))
        invalidateArea(caretRect());
    // The caret turns over in render(): the next change is one period on.
    if (solid)
        GuiEngine::requestFrameAt(cursorLastActionTime + kSolidMs);
    else
        GuiEngine::requestFrameAt(blinkDue ? t + kBlinkMs : cursorBlinkStartTime + kBlinkMs);
}

// --- drawing ---------------------------------------------------------------

int GuiTextCtrl::cellWidth(size_t i) const
{
    const CharMetrics& c = m_mCharMetrics[i];
    // Right to left: its own box (none inside a cluster).
    if (rightToLeftAt(i))
        return c.width;
    int w;
    if (i + 1 < m_mCharMetrics.size() && m_mCharMetrics[i + 1].y == c.y)
        w = m_mCharMetrics[i + 1].x - c.x;
    else
        w = std::max(c.width, 1);
    return std::max(w, 1);
}

bool GuiTextCtrl::selected(size_t i) const
{
    if (!hasNonEmptySelection())
        return false;
    const int lo = std::min(mSelStartIndex, mSelEndIndex);
    const int hi = std::max(mSelStartIndex, mSelEndIndex);
    // Half open: a selection from 2 to 5 covers 2, 3 and 4, whichever end is the anchor.
    return (int)i >= lo && (int)i < hi;
}

void GuiTextCtrl::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    GuiFillRect(renderer, rect(), GuiPalette::kFieldBackground);
    // Nested in a clipping container: draw inside both and give its clip back.
    SDL_Rect outer{0, 0, 0, 0};
    const bool hadClip = SDL_RenderIsClipEnabled(renderer);
    if (hadClip)
        SDL_RenderGetClipRect(renderer, &outer);
    SDL_Rect view{mX, mY, effectiveViewportWidth(), effectiveViewportHeight()};
    SDL_Rect clip = view;
    // Fully outside the container: an empty clip instead of the view, or the text would show
    // beyond the container.
    if (hadClip && !SDL_IntersectRect(&view, &outer, &clip))
        clip = SDL_Rect{view.x, view.y, 0, 0};
    SDL_RenderSetClipRect(renderer, &clip);
    const int lh = FT_LineH();
    if (lh >= 1) {
        // Only lines that fit whole are drawn. With the field at 0, 100 high, lines of 20 and no
        // scrolling, the band runs from 2 to 2 + 3 * 20 + 20 = 82; a fifth line would end at 102
        // and is left out.
        const int firstTop = mY + 2;
        const int visibleTop = mY + mScrollY;
        const int visibleBottom = mY + view.h + mScrollY;
        const int snappedTop = firstTop + std::max(0, ceilDiv(visibleTop - firstTop, lh)) * lh;
        const int snappedBot = firstTop + std::max(0, floorDiv(visibleBottom - lh - firstTop, lh)) * lh + lh;
        if (snappedTop < snappedBot) {
            // The selection goes under the glyphs and shows only with the focus.
            if (mHasFocus)
                renderSelection(renderer);
            renderGlyphs(renderer, snappedTop, snappedBot);
            if (mComposition.active())
                renderComposition(renderer);
            else
                renderCaret(renderer, snappedTop, snappedBot);
        }
    }
    // Given back before the bars are drawn, as they lie beside the text view and would be cut off.
    SDL_RenderSetClipRect(renderer, hadClip ? &outer : nullptr);
    if (mMultiLine)
        renderScrollbars(renderer);
    // Keeps the input method's window beside the caret wherever the caret has moved or scrolled
    // to.
    if (mHasFocus && !mReadOnly)
        GuiComposition::placeInputMethodWindow(caretRect());
}

void GuiTextCtrl::renderSelection(SDL_Renderer* renderer)
{
    if (!hasSelection() || m_mCharMetrics.empty())
        return;
    const int lh = FT_LineH();
    const int lo = std::max(0, std::min(mSelStartIndex, mSelEndIndex));
    const int hi = std::min((int)m_mCharMetrics.size(), std::max(mSelStartIndex, mSelEndIndex));
    // Only lines that reach into the viewport can show; start at the first of them.
    const int viewTop = mY + mScrollY;
    const int viewBottom = mY + effectiveViewportHeight() + mScrollY;
    size_t i = std::max((size_t)lo, firstMetricAtOrBelow(viewTop - lh + FT_Ascent() - kTextYOffset));
    GuiSetDrawColor(renderer, GuiPalette::kTextSelection);
    for (; (int)i < hi; ++i) {
        const CharMetrics& c = m_mCharMetrics[i];
        // Lines follow each other downwards, so the first one below the view ends the loop.
        const int top = lineTop(c.y);
        if (top >= viewBottom)
            break;
        SDL_Rect r{c.x - mScrollX, top - mScrollY, cellWidth(i), lh};
        if (r.w > 0)
            GuiRenderFillRect(renderer, r);
    }
}

void GuiTextCtrl::renderGlyphs(SDL_Renderer* renderer, int snappedTop, int snappedBot)
{
    const int lh = FT_LineH();
    const SDL_Rect view{mX, mY, effectiveViewportWidth(), effectiveViewportHeight()};
    // Starts at the first line of the band instead of the start of the text, so the cost depends
    // on the view and not on the length of the text.
    size_t i = firstMetricAtOrBelow(snappedTop + FT_Ascent() - kTextYOffset);
    const bool shaped = m_mCharMetrics.anyShaped();
    for (; i < m_mCharMetrics.size(); ++i) {
        const CharMetrics& c = m_mCharMetrics[i];
        const int top = lineTop(c.y);
        if (top >= snappedBot)
            break;
        if (c.codepoint == '\n' || c.codepoint == '\t')
            continue;
        // A shaped run is drawn in one go from this character on, and the loop continues after it;
        // 0 means there is no run here, and the character is drawn singly.
        if (const size_t end = shaped ? drawShapedRun(renderer, i, true, nullptr) : 0) {
            i = end - 1;
            continue;
        }
        const SDL_Rect cell{c.x - mScrollX, top - mScrollY, cellWidth(i), lh};
        if (!intersects(cell, view))
            continue;
        drawGlyph(renderer, i, GuiResolveColor(selected(i) ? GuiPalette::kTextOnHighlight : GuiPalette::kText));
    }
}

// On a scaled window the glyph comes from the face's twin at the scaled
// size, on the device pixel of its pen position: sharp, not stretched.
bool GuiTextCtrl::drawDeviceGlyph(SDL_Renderer* renderer, size_t i, SDL_Color color, float scale)
{
    FT_Face face = scale == 1.0f ? mFace : GuiDeviceFace(mFace, scale);
    if (face == mFace)
        return false;
    const CharMetrics& c = m_mCharMetrics[i];
    // Marks no face shapes keep their logical drawing (centred on their base).
    if (GuiIsCombiningMark(c.codepoint))
        return false;
    // Fallback faces follow the twin's size.
    FT_UInt index = 0;
    GuiGlyphCache* cache = GuiGlyphCache::of(GuiGlyphCache::faceFor(face, c.codepoint, index));
    if (!cache)
        return false;
    const GuiGlyph& g = cache->glyph(index);
    // A glyph without a bitmap, such as a space, needs no other attempt.
    if (!g.gray || g.width <= 0 || g.rows <= 0)
        return true;
    const int x = GuiToDevice(c.x - mScrollX, scale);
    // The baseline is converted to device pixels first; bitmapTop comes from the twin face and is
    // in device pixels already.
    const int y = GuiToDevice(c.y - mScrollY + kTextYOffset, scale) - g.bitmapTop;
    if (SDL_Texture* t = cache->texture(renderer, index)) {
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        GuiCopyAtDevicePixel(renderer, t, g.width, g.rows, x, y, scale);
    }
    return true;
}

// SDL blits a glyph texture pixel by pixel through its general modulating
// blitter; the window surface takes the same pixels from the coverage itself.
// (A white glyph takes SDL's other blitter: it stays SDL's.)
bool GuiTextCtrl::drawGlyphOnCanvas(SDL_Renderer* renderer, const GuiGlyph& g, const SDL_Rect& dst, SDL_Color color)
{
    if (color.r == 255 && color.g == 255 && color.b == 255)
        return false;
    GuiSoftwareCanvas canvas;
    return GuiSoftwareCanvas::of(renderer, canvas) &&
           canvas.blendTintedCoverage(g.coverage.data(), g.width, g.rows, g.width, dst.x, dst.y, color);
}

// Tries the ways to draw in a fixed order: as part of a shaped run, as a letter with its marks,
// from the device-size face, and last in logical pixels. A step that takes the character ends the
// search, so it is not painted twice.
void GuiTextCtrl::drawGlyph(SDL_Renderer* renderer, size_t i, SDL_Color color)
{
    if (m_mCharMetrics.anyShaped() && drawShapedRun(renderer, i, false, &color))
        return;
    const float scale = GuiRendererScale(renderer);
    Cluster cluster;
    if (shapedCluster(i, cluster, scale)) {
        // The letter draws its marks; a mark draws nothing of its own.
        if (cluster.base == i)
            drawCluster(renderer, cluster, color);
        return;
    }
    if (drawDeviceGlyph(renderer, i, color, scale))
        return;
    const CharMetrics& c = m_mCharMetrics[i];
    const SDL_Rect view{mX, mY, effectiveViewportWidth(), effectiveViewportHeight()};
    FT_UInt index = 0;
    FT_Face face = GuiGlyphCache::faceFor(mFace, c.codepoint, index);
    GuiGlyphCache* cache = GuiGlyphCache::of(face);
    // Without the cache the glyph comes straight from FreeType.
    GuiGlyph uncached;
    if (!cache)
        uncached = GuiGlyphCache::loadGlyph(face, index);
    const GuiGlyph& g = cache ? cache->glyph(index) : uncached;
    if (!g.gray || g.width <= 0 || g.rows <= 0)
        return;
    // The laid-out x is the left edge of the bitmap, with the bearing already in it; the y is the
    // baseline, so the bitmap starts bitmapTop above it.
    const SDL_Rect dst{markX(i, g.width) - mScrollX, c.y - mScrollY - g.bitmapTop + kTextYOffset, g.width, g.rows};
    if (!intersects(dst, view))
        return;
    if (cache) {
        if (drawGlyphOnCanvas(renderer, g, dst, color))
            return;
        if (SDL_Texture* t = cache->texture(renderer, index)) {
            // A cached texture serves every colour and is tinted anew before each copy, since the
            // last user may have left another tint.
            SDL_SetTextureColorMod(t, color.r, color.g, color.b);
            SDL_RenderCopy(renderer, t, nullptr, &dst);
        }
    } else if (SDL_Texture* t = GuiGlyphCache::makeTexture(renderer, g, color)) {
        SDL_RenderCopy(renderer, t, nullptr, &dst);
        // A texture made without the cache carries its colour and serves this one copy, so it is
        // given up at once.
        EnqueueTextureForDestruction(renderer, t);
    }
}

// A letter with the marks after it on its line (and the letters a virama
// joins to it), in a face that has them all (the letter's, else one of the
// others'), shaped by HarfBuzz. False for a glyph
// with no marks, or marks no face shapes (they are then drawn centred).
// Code point k belongs to the cluster before it: a mark, or the letter
// after a virama (a conjunct), on the same line.
bool GuiTextCtrl::joinsCluster(size_t k) const
{
    // An index past the end is allowed and joins nothing, which lets callers ask about the
    // character after the last.
    if (k == 0 || k >= m_mCharMetrics.size())
        return false;
    const CharMetrics c = m_mCharMetrics[k], before = m_mCharMetrics[k - 1];
    if (c.y != before.y || GuiTextLayout::isWhitespace(c.codepoint))
        return false;
    return GuiIsCombiningMark(c.codepoint) || GuiIsVirama(before.codepoint);
}

bool GuiTextCtrl::shapedCluster(size_t i, Cluster& out, float scale) const
{
    // Quick way out for the usual case: neither part of a cluster nor followed by something that
    // joins.
    if (!joinsCluster(i) && !joinsCluster(i + 1))
        return false;
    size_t base = i;
    // Stops at the first character at the latest, as that one joins nothing before it.
    while (joinsCluster(base))
        --base;
    const CharMetrics b = m_mCharMetrics[base];
    if (b.codepoint == '\n' || b.codepoint == '\t')
        return false;
    out.base = base;
    out.codepoints.assign(1, (char32_t)b.codepoint);
    for (size_t k = base + 1; joinsCluster(k); ++k)
        out.codepoints.push_back((char32_t)m_mCharMetrics[k].codepoint);
    // On a scaled window from the device-size twin, sharp like single glyphs.
    FT_Face twin = scale == 1.0f ? mFace : GuiDeviceFace(mFace, scale);
    // Without a twin face the cluster is drawn in logical pixels; the scale is kept beside it so
    // that drawCluster() uses the units of the chosen face.
    out.scale = twin == mFace ? 1.0f : scale;
    // Each code point proposes the face that would draw it, and the first face that has glyphs for
    // all of them wins. Taken from different faces, the letter and its marks could not be shaped
    // together.
    for (const char32_t cp : out.codepoints) {
        FT_UInt index = 0;
        FT_Face face = GuiGlyphCache::faceFor(twin, cp, index);
        GuiGlyphCache* cache = GuiGlyphCache::of(face);
        bool all = cache != nullptr;
        for (size_t k = 0; k < out.codepoints.size() && all; ++k)
            all = cache->glyphIndex(out.codepoints[k]) != 0;
        if (all) {
            out.face = face;
            // If shaping gives nothing, the caller draws the characters one by one.
            return !cache->cluster(out.codepoints).empty();
        }
    }
    return false;
}

// The shaped glyphs from the letter's pen, where the layout put the letter.
void GuiTextCtrl::drawCluster(SDL_Renderer* renderer, const Cluster& cluster, SDL_Color color)
{
    const CharMetrics b = m_mCharMetrics[cluster.base];
    FT_UInt index = 0;
    FT_Face laidOut = GuiGlyphCache::faceFor(mFace, b.codepoint, index);
    // Layout stores the left edge of the bitmap, shaping counts from the pen, so the bearing comes
    // off: a letter at 50 with a bearing of 2 has its pen at 48. The glyph is the one of the
    // logical face, because that face made the layout.
    const int penX = b.x - GuiGlyphCache::of(laidOut)->glyph(index).bitmapLeft - mScrollX;
    GuiGlyphCache* cache = GuiGlyphCache::of(cluster.face);
    for (const GuiShapedGlyph& shaped : cache->cluster(cluster.codepoints)) {
        const GuiGlyph& g = cache->glyph(shaped.index);
        SDL_Texture* t = g.gray && g.width > 0 && g.rows > 0 ? cache->texture(renderer, shaped.index) : nullptr;
        if (!t)
            continue;
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        if (cluster.scale != 1.0f) {
            // Only the pen is scaled; the offsets and bearings come from the twin face and are
            // device pixels already.
            const int x = GuiToDevice(penX, cluster.scale) + shaped.x + g.bitmapLeft;
            const int y = GuiToDevice(b.y - mScrollY + kTextYOffset, cluster.scale) - shaped.y - g.bitmapTop;
            GuiCopyAtDevicePixel(renderer, t, g.width, g.rows, x, y, cluster.scale);
            continue;
        }
        const SDL_Rect dst{penX + shaped.x + g.bitmapLeft, b.y - mScrollY - shaped.y - g.bitmapTop + kTextYOffset,
                           g.width, g.rows};
        SDL_RenderCopy(renderer, t, nullptr, &dst);
    }
}

// Finds the run that holds character i and returns its bounds and code points; the outputs count
// only when the result is true. The runs are not stored by the layout but found again by the same
// rules.
bool GuiTextCtrl::shapedRunAt(size_t i, size_t& start, size_t& end, std::u32string& codepoints) const
{
    using Runs = GuiShapedRuns;
    const size_t count = (size_t)codepointCount();
    const auto cp = [this](size_t k) { return (FT_ULong)m_mCharMetrics[k].codepoint; };
    if (!m_mCharMetrics.anyShaped() || i >= count || Runs::kindOf(cp(i)) == Runs::kPlain)
        return false;
    // From the last plain character before it, runs begin as the layout began them.
    size_t k = i;
    while (k > 0 && Runs::kindOf(cp(k - 1)) != Runs::kPlain)
        --k;
    while (k <= i) {
        while (k <= i && Runs::kindOf(cp(k)) != Runs::kShaped)
            ++k;
        // Character i is a neutral or a mark that no run took in.
        if (k > i)
            return false;
        Runs::Extender extender(cp(k));
        codepoints.assign(1, (char32_t)cp(k));
        for (size_t n = k + 1; n < count && extender.take(cp(n)); ++n)
            codepoints.push_back((char32_t)cp(n));
        // The extender also took neutrals that no letter followed; they are cut off again.
        codepoints.resize(extender.length());
        if (k + extender.length() > i) {
            start = k;
            end = k + extender.length();
            return true;
        }
        // This run ended before i, so the search goes on behind it.
        k += extender.length();
    }
    return false;
}

// Each cluster's glyphs from the left edge the layout gave the cluster; on
// a scaled window shaped and drawn with the device-size twin face.
size_t GuiTextCtrl::drawShapedRun(SDL_Renderer* renderer, size_t i, bool fromHereOn, const SDL_Color* color)
{
    size_t start = 0, end = 0;
    if (!shapedRunAt(i, start, end, mRunCodepoints))
        return 0;
    const float scale = GuiRendererScale(renderer);
    FT_Face twin = scale == 1.0f ? mFace : GuiDeviceFace(mFace, scale);
    const float factor = twin == mFace ? 1.0f : scale;
    FT_UInt index = 0;
    GuiGlyphCache* cache = GuiGlyphCache::of(GuiGlyphCache::faceFor(twin, mRunCodepoints[0], index));
    if (!cache)
        return 0;
    const bool rtl = GuiShapedRuns::isRightToLeft(GuiShapedRuns::scriptOf(mRunCodepoints[0]));
    // The whole run is shaped even if one character is drawn, since the form of a letter depends
    // on its neighbours.
    const GuiShapedRun& run = cache->run(mRunCodepoints, rtl);
    const int viewTop = mY + mScrollY, viewBottom = viewTop + effectiveViewportHeight();
    for (const GuiShapedGlyph& shaped : run.glyphs) {
        // A glyph's cluster is the index of its first character within the run.
        const size_t k = start + shaped.cluster;
        if (k >= end || (fromHereOn ? k < i : k != i))
            continue;
        const CharMetrics c = m_mCharMetrics[k];
        // A run can wrap over several lines, so each glyph is checked against the view by its own
        // line.
        if (lineTop(c.y) >= viewBottom || lineTop(c.y) + FT_LineH() <= viewTop)
            continue;
        const GuiGlyph& g = cache->glyph(shaped.index);
        SDL_Texture* t = g.gray && g.width > 0 && g.rows > 0 ? cache->texture(renderer, shaped.index) : nullptr;
        if (!t)
            continue;
        // Without a given colour each glyph follows the selection by its character, so a run can
        // be partly highlighted.
        const SDL_Color tint =
            color ? *color : GuiResolveColor(selected(k) ? GuiPalette::kTextOnHighlight : GuiPalette::kText);
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        if (factor != 1.0f) {
            const int x = GuiToDevice(c.x - mScrollX, factor) + shaped.x + g.bitmapLeft;
            const int y = GuiToDevice(c.y - mScrollY + kTextYOffset, factor) - shaped.y - g.bitmapTop;
            GuiCopyAtDevicePixel(renderer, t, g.width, g.rows, x, y, factor);
            continue;
        }
        const SDL_Rect dst{c.x - mScrollX + shaped.x + g.bitmapLeft,
                           c.y - mScrollY - shaped.y - g.bitmapTop + kTextYOffset, g.width, g.rows};
        SDL_RenderCopy(renderer, t, nullptr, &dst);
    }
    return end;
}

// A mark stands centred over the letter before it on its line; every other
// glyph where it was laid out.
int GuiTextCtrl::markX(size_t i, int markWidth) const
{
    const CharMetrics c = m_mCharMetrics[i];
    if (i == 0 || !GuiIsCombiningMark(c.codepoint))
        return c.x;
    // Several marks in a row stand over the same letter, so the walk passes all of them.
    size_t base = i - 1;
    while (base > 0 && GuiIsCombiningMark(m_mCharMetrics[base].codepoint))
        --base;
    const CharMetrics b = m_mCharMetrics[base];
    if (b.y != c.y || b.codepoint == '\n' || b.codepoint == '\t')
        return c.x;
    // A mark 4 wide over a letter at 40 that is 10 wide starts at 40 + (10 - 4) / 2 = 43.
    return b.x + (b.width - markWidth) / 2;
}

// The glyphs beside the caret are drawn again inside it in the light text
// colour, so a narrow one ("i", "l") the caret stands on stays readable.
void GuiTextCtrl::drawGlyphsOverCaret(SDL_Renderer* renderer, const SDL_Rect& caret)
{
    SDL_Rect outer{0, 0, 0, 0};
    const bool hadClip = SDL_RenderIsClipEnabled(renderer);
    if (hadClip)
        SDL_RenderGetClipRect(renderer, &outer);
    SDL_Rect clip = caret;
    // The caret lies outside the container's clip, so there is nothing to draw over.
    if (hadClip && !SDL_IntersectRect(&caret, &outer, &clip))
        return;
    SDL_RenderSetClipRect(renderer, &clip);
    // The character before the caret is included because its bitmap may reach into the caret's two
    // pixels.
    for (long i = std::max(0L, mCursorIndex - 1); i <= mCursorIndex && i < codepointCount(); ++i) {
        const FT_ULong cp = m_mCharMetrics[(size_t)i].codepoint;
        if (cp != '\n' && cp != '\t')
            drawGlyph(renderer, (size_t)i, GuiResolveColor(GuiPalette::kTextOnHighlight));
    }
    SDL_RenderSetClipRect(renderer, hadClip ? &outer : nullptr);
}

// The caret's visible part, used to redraw a blink and to place the input method's window.
// Scrolled out of the control, it is an empty rectangle at the control's corner.
SDL_Rect GuiTextCtrl::caretRect() const
{
    int px = mX + kTextPadX, py = mY + kTextPadY;
    int baseline = 0;
    if (caretPoint(px, baseline))
        py = baseline - FT_Ascent();
    SDL_Rect caret{px - mScrollX, py - mScrollY + kTextYOffset, 2, FT_LineH()};
    SDL_Rect visible;
    const SDL_Rect area = rect();
    return SDL_IntersectRect(&caret, &area, &visible) ? visible : SDL_Rect{mX, mY, 0, 0};
}

// One switch for all text controls. It stops the drawing; the frames for blinking are still asked
// for in update().
static bool sCaretsHidden = false;

void GuiTextCtrl::setCaretsHidden(bool hidden) { sCaretsHidden = hidden; }

void GuiTextCtrl::renderCaret(SDL_Renderer* renderer, int snappedTop, int snappedBot)
{
    // A non-empty selection takes the place of the caret; with no selection both indices are -1
    // and therefore equal.
    if (sCaretsHidden || !mCaretShown || mSelStartIndex != mSelEndIndex)
        return;
    int px = mX + kTextPadX, py = mY + kTextPadY;
    int baseline = 0;
    if (caretPoint(px, baseline))
        py = baseline - FT_Ascent();
    const Uint32 t = now();
    // The blink state changes here and not in update(), which merely asks for a frame when a
    // change is due. After an action the caret stays on; later each period that has passed turns
    // it over.
    if (t - cursorLastActionTime < kSolidMs) {
        cursorVisible = true;
    } else if (t - cursorBlinkStartTime >= kBlinkMs) {
        cursorVisible = !cursorVisible;
        cursorBlinkStartTime = t;
    }
    const int lh = FT_LineH();
    const int top = py + kTextYOffset;
    // The caret follows the same band of whole lines as the glyphs, so it does not stand on a line
    // that is not drawn.
    if (!cursorVisible || top < snappedTop || top + lh > snappedBot)
        return;
    const SDL_Rect caret{px - mScrollX, py - mScrollY + kTextYOffset, 2, lh};
    GuiFillRect(renderer, caret, GuiPalette::kText);
    drawGlyphsOverCaret(renderer, caret);
}

void GuiTextCtrl::renderComposition(SDL_Renderer* renderer)
{
    int px = mX + kTextPadX, baseline = mY + kTextPadY + FT_Ascent();
    // The result is not needed: for an empty text the values set above stay, the first text
    // position of the field.
    caretPoint(px, baseline);
    const int x = px - mScrollX, y = baseline - mScrollY;
    mComposition.render(renderer, GuiDefaultFont, x, lineTop(baseline) - mScrollY, FT_LineH(), y,
                        !sCaretsHidden && mCaretShown);
}

void GuiTextCtrl::renderScrollbars(SDL_Renderer* renderer)
{
    GuiScrollBar::renderPair(renderer, mVScroll, mHScroll, GuiCurrentMetrics().textScrollBar);
}

// --- debugging -------------------------------------------------------------

const char** GuiTextCtrl::debugString() const
{
    // Static buffers, shared by all text controls: the strings hold until the next call and are
    // not to be freed.
    static char lines[2][160];
    static const char* result[2] = {lines[0], lines[1]};
    std::snprintf(lines[0], sizeof lines[0], "CursorIndex %ld   SelIndex %d:%d   SelByte %d:%d", mCursorIndex,
                  mSelStartIndex, mSelEndIndex, mSelStartByte, mSelEndByte);
    if (mCursorIndex >= 0 && mCursorIndex < (long)m_mCharMetrics.size() - 1)
        std::snprintf(lines[1], sizeof lines[1], "Scroll %d:%d   CP %lu", mScrollX, mScrollY,
                      (unsigned long)m_mCharMetrics[(size_t)mCursorIndex].codepoint);
    else
        std::snprintf(lines[1], sizeof lines[1], "Scroll %d:%d   CP invalid", mScrollX, mScrollY);
    return result;
}

void GuiTextCtrl::debugInfo()
{
    int mx = 0, my = 0;
    SDL_GetGlobalMouseState(&mx, &my);
    KS_INFO("MOUSE: X=%d, Y=%d", mx, my);
    if (!m_mCharMetrics.empty())
        KS_INFO("DEBUG: %ld %d:%d", (long)m_mCharMetrics[0].codepoint, m_mCharMetrics[0].x, m_mCharMetrics[0].y);
    // A password field's selection is kept out of the log. For other fields getSelectedText() puts
    // the selection's ends in order, so even this report can turn a backward selection round.
    if (!mPassword) {
        const std::string text = getSelectedText();
        if (!text.empty())
            KS_INFO("SELECTED [%s]", text.c_str());
    }
}
