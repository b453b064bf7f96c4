// Index (the '// ---' sections, in file order):
//   rows, metrics and geometry, value text by row name, toggling, cycling and editing, input, drawing.
#include "items/GuiPropertyGrid.h"
#include "core/GuiScale.h"
#include "core/GuiTextRuns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GuiClipScope.h"
#include "core/GuiContainer.h"
#include "core/GuiStyle.h"
#include "core/GuiTypes.h"
#include "core/GuiWindow.h"
#include "items/GuiPGTextEditor.h"

namespace {
// The grid's own shades beside the shared palette.
constexpr SDL_Color kRowFill = GuiThemeColor(GuiRole::GridRow);
constexpr SDL_Color kSectionFill = GuiThemeColor(GuiRole::GridSection);
constexpr SDL_Color kSelectedFill = GuiThemeColor(GuiRole::GridSelection);
constexpr SDL_Color kRowLine = GuiThemeColor(GuiRole::GridRowLine);
constexpr SDL_Color kText = GuiThemeColor(GuiRole::GridText);
constexpr SDL_Color kThumb = GuiThemeColor(GuiRole::GridThumb);
constexpr SDL_Color kStripOutline = GuiThemeColor(GuiRole::GridStripOutline);
constexpr SDL_Color kEditorColor = GuiThemeColor(GuiRole::GridEditor);
const char* const kEllipsis = "...";
constexpr int kNoFontHeight = 12;

// Exact, case-sensitive matches; any other text, "True" included, counts as false.
bool isTrueText(const std::string& v) { return v == "true" || v == "1" || v == "yes"; }

// UTF-8 bytes of the form 10xxxxxx follow a lead byte: in "é", C3 A9, the byte A9 masked with C0
// gives 80.
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

bool fits(TTF_Font* font, const std::string& text, int maxW)
{
    int w = 0, h = 0;
    // A failed measurement counts as not fitting.
    return GuiMeasureText(font, text, w, h) && w <= maxW;
}

// Sized by a first call: values near DBL_MAX take over 300 digits.
std::string fixedSixDecimals(double value)
{
    const int n = std::snprintf(nullptr, 0, "%.6f", value);
    if (n <= 0)
        return std::string();
    // snprintf() reports the length without the terminator but writes one: 1.5 becomes "1.500000",
    // 8 characters in a buffer of 9, and the resize drops the extra byte.
    std::string text(size_t(n) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%.6f", value);
    text.resize(size_t(n));
    return text;
}
}  // namespace

GuiPropertyGrid::GuiPropertyGrid(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background,
                                 TTF_Font* font, FT_Face editFace)
    : GuiObject(parent, id, x, y, w, h, background), mFont(font), mEditFace(editFace), mBgColor(background), mRowH(22),
      mNameColW(160), mScrollY(0), mContentH(0), mSelectedRow(-1), mInlineEditor(nullptr), mEditingRow(-1),
      mScrollBarW(GuiCurrentMetrics().scrollBar), mVScroll(GuiScrollBar::Vertical, 16)
{
    updateMetrics();
}

GuiPropertyGrid::~GuiPropertyGrid()
{
    if (!mInlineEditor)
        return;
    // The window owns the editor and may destroy it later, so its way back to this grid is cut
    // first. Otherwise its focus loss or destructor would call into a grid that is gone.
    mInlineEditor->mGrid = nullptr;
    mInlineEditor->requestDestroy();
}

// --- rows ------------------------------------------------------------------

int GuiPropertyGrid::addRow(PropertyRow row)
{
    mRows.push_back(std::move(row));
    updateMetrics();
    invalidate();
    return (int)mRows.size() - 1;
}

int GuiPropertyGrid::addSection(const std::string& title)
{
    PropertyRow row;
    row.type = Section;
    row.name = title;
    // Read-only keeps a heading out of activation and editing, which test this flag.
    row.readOnly = true;
    return addRow(std::move(row));
}

int GuiPropertyGrid::addString(const std::string& name, const std::string& value, bool readOnly)
{
    PropertyRow row;
    row.type = String;
    row.name = name;
    row.value = value;
    row.readOnly = readOnly;
    return addRow(std::move(row));
}

int GuiPropertyGrid::addInt(const std::string& name, int value, bool readOnly)
{
    // Built as a string row and retyped afterwards; the type decides how the text is read, edited
    // and checked.
    const int index = addString(name, std::to_string(value), readOnly);
    mRows[(size_t)index].type = Int;
    return index;
}

int GuiPropertyGrid::addFloat(const std::string& name, double value, bool readOnly)
{
    const int index = addString(name, fixedSixDecimals(value), readOnly);
    mRows[(size_t)index].type = Float;
    return index;
}

int GuiPropertyGrid::addBool(const std::string& name, bool value, bool readOnly)
{
    const int index = addString(name, value ? "true" : "false", readOnly);
    mRows[(size_t)index].type = Bool;
    return index;
}

int GuiPropertyGrid::addChoice(const std::string& name, const std::vector<std::string>& options, int selectedIndex,
                               bool readOnly)
{
    PropertyRow row;
    row.type = Choice;
    row.name = name;
    row.readOnly = readOnly;
    row.options = options;
    if (!options.empty()) {
        // Clamped into the options: with three of them, 7 selects index 2 and -1 selects 0.
        // Without options the value stays empty.
        row.choiceIndex = std::max(0, std::min(selectedIndex, (int)options.size() - 1));
        row.value = options[(size_t)row.choiceIndex];
    }
    return addRow(std::move(row));
}

void GuiPropertyGrid::clear()
{
    // Dropped, not committed, and before the rows go: the editor's row index would mean nothing
    // afterwards.
    cancelInlineEdit();
    mRows.clear();
    mScrollY = 0;
    mSelectedRow = -1;
    updateMetrics();
    invalidate();
}

const GuiPropertyGrid::PropertyRow* GuiPropertyGrid::getRow(int index) const
{
    return index >= 0 && index < getRowCount() ? &mRows[(size_t)index] : nullptr;
}

// Marks the grid for redrawing on the assumption that the caller will write to the row. Such
// writes send no change, and the pointer can dangle once rows are added or cleared.
GuiPropertyGrid::PropertyRow* GuiPropertyGrid::getRowMutable(int index)
{
    if (index < 0 || index >= getRowCount())
        return nullptr;
    invalidate();
    return &mRows[(size_t)index];
}

int GuiPropertyGrid::findRowByName(const std::string& name) const
{
    // The first match wins when names repeat, and headings are skipped, so a section may share its
    // title with a row.
    for (size_t i = 0; i < mRows.size(); ++i)
        if (mRows[i].type != Section && mRows[i].name == name)
            return (int)i;
    return -1;
}

bool GuiPropertyGrid::setValueByName(const std::string& name, const std::string& value)
{
    const int row = findRowByName(name);
    if (row < 0)
        return false;
    // Stores the text as given, without checking type or the read-only flag, and tells nobody.
    // setValueTextOf() is the checked way that notifies.
    mRows[(size_t)row].value = value;
    invalidate();
    return true;
}

std::string GuiPropertyGrid::getValueByName(const std::string& name) const
{
    const int row = findRowByName(name);
    // An unknown name and an empty value look the same to the caller.
    return row < 0 ? std::string() : mRows[(size_t)row].value;
}

// Callbacks run before the window command. Either may change the rows, so callers leave this for
// the end and hold no row reference across it.
void GuiPropertyGrid::emitChanged(int row)
{
    onChanged.call(row);
    if (mOwner)
        mOwner->dispatchCommand(kChangedCommand, mId, row, this);
}

// --- metrics and geometry --------------------------------------------------

void GuiPropertyGrid::setNameColumnWidth(int w)
{
    mNameColW = std::max(40, w);
    invalidate();
}

void GuiPropertyGrid::setRowHeight(int h)
{
    // The font may raise this further: 10 becomes 16, and with a font 20 pixels high
    // updateMetrics() makes it 26.
    mRowH = std::max(16, h);
    updateMetrics();
    invalidate();
}

// Must follow any change in row count or row height, since the scroll range comes from mContentH.
// Taking the maximum with the current height means that a font can raise the rows but not lower
// them.
void GuiPropertyGrid::updateMetrics()
{
    if (mFont)
        mRowH = std::max(mRowH, TTF_FontHeight(mFont) + 6);
    mContentH = getRowCount() * mRowH;
    clampScroll();
}

// 440 pixels of rows in a 300 pixel grid scroll by up to 140; rows that fit give 0.
int GuiPropertyGrid::getMaxScrollY() const { return std::max(0, mContentH - mHeight); }

void GuiPropertyGrid::clampScroll() { mScrollY = std::max(0, std::min(mScrollY, getMaxScrollY())); }

void GuiPropertyGrid::scrollBy(long long dy)
{
    const int before = mScrollY;
    // The sum is made in long long and cut to int, so a huge wheel step ends at a limit instead of
    // wrapping round.
    mScrollY = GuiClampToInt(mScrollY + dy);
    clampScroll();
    if (mScrollY != before)
        invalidate();
}

// Bar geometry is worked out on demand, not kept current. Code that hit-tests, drags or draws the
// bar calls this first, otherwise it would use positions from before the last scroll or resize.
void GuiPropertyGrid::layoutScrollBar()
{
    mVScroll.visible = isVScrollVisible();
    mVScroll.layout(mX + mWidth - mScrollBarW + 1, mY, mScrollBarW - 2, mHeight, mContentH, mHeight, mScrollY, -1);
}

SDL_Rect GuiPropertyGrid::getVScrollThumbRect()
{
    layoutScrollBar();
    return mVScroll.thumbRect();
}

SDL_Rect GuiPropertyGrid::rowRect(int row) const
{
    // In window coordinates, and outside the grid for a row scrolled out of view.
    return SDL_Rect{mX, mY + row * mRowH - mScrollY, mWidth, mRowH};
}

SDL_Rect GuiPropertyGrid::valueCellRect(int row) const
{
    const SDL_Rect r = rowRect(row);
    // The strip's width is left free even while no bar shows, so cells keep their size when one
    // appears. A 400 pixel grid with a 16 pixel strip and a 160 pixel name column gives 400 - 16 -
    // 160 - 4 = 220.
    return SDL_Rect{mX + mNameColW + 2, r.y + 2, std::max(0, mWidth - mScrollBarW - mNameColW - 4), mRowH - 4};
}

int GuiPropertyGrid::rowAt(int, int ly) const
{
    // Takes a height measured from the grid's top: 50 with 30 scrolled off is 80, and 80 / 22 is
    // row 3.
    const int y = ly + mScrollY;
    if (y < 0 || mRowH <= 0)
        return -1;
    const int row = y / mRowH;
    return row < getRowCount() ? row : -1;
}

// --- value text by row name ------------------------------------------------

bool GuiPropertyGrid::getValueTextOf(const std::string& key, std::string& out) const
{
    const int index = findRowByName(key);
    if (index < 0)
        return false;
    const PropertyRow& row = mRows[(size_t)index];
    out = row.value;
    if (row.type == Bool) {
        // Any of the accepted spellings of true reads back as 1, everything else as 0.
        out = isTrueText(row.value) ? "1" : "0";
    } else if (row.type == Int || row.type == Float) {
        std::string dotted = row.value;
        // A decimal comma is read as a point. Text that still does not parse is returned as it
        // stands.
        std::replace(dotted.begin(), dotted.end(), ',', '.');
        double number = 0;
        if (parseValue(dotted, number))
            out = formatValue(number);
    }
    return true;
}

// Checks the text against the row's type and writes the form to store into the out parameters. The
// row itself is untouched, so a refusal leaves the grid as it was.
bool GuiPropertyGrid::acceptValue(const PropertyRow& row, const std::string& text, std::string& stored,
                                  int& choiceIndex) const
{
    double number = 0;
    bool flag = false;
    switch (row.type) {
    case Int:
        // Whole numbers alone pass: 4.5 differs from its floor, 4, and is refused.
        if (!parseValue(text, number) || std::floor(number) != number)
            return false;
        stored = formatValue(number);
        return true;
    case Float:
        if (!parseValue(text, number))
            return false;
        stored = formatValue(number);
        return true;
    case Bool:
        if (!parseValue(text, flag))
            return false;
        stored = flag ? "true" : "false";
        return true;
    case Choice: {
        // The text must equal an option exactly; the index is kept in step with it.
        auto it = std::find(row.options.begin(), row.options.end(), text);
        if (it == row.options.end())
            return false;
        choiceIndex = (int)(it - row.options.begin());
        stored = text;
        return true;
    }
    case String:
        stored = text;
        return true;
    default:
        return false;
    }
}

bool GuiPropertyGrid::setValueTextOf(const std::string& key, const std::string& text)
{
    const int index = findRowByName(key);
    if (index < 0 || mRows[(size_t)index].readOnly)
        return false;
    PropertyRow& row = mRows[(size_t)index];
    std::string stored;
    // Starts from the present index because acceptValue() sets it for choice rows alone.
    int choiceIndex = row.choiceIndex;
    if (!acceptValue(row, text, stored, choiceIndex))
        return false;
    // An editor open on this row still holds the old text, and committing it later would overwrite
    // the new value.
    if (mEditingRow == index)
        cancelInlineEdit();
    row.value = stored;
    row.choiceIndex = choiceIndex;
    invalidate();
    // Sent even when the new value equals the old one.
    emitChanged(index);
    return true;
}

// --- toggling, cycling and editing -----------------------------------------

void GuiPropertyGrid::toggleBool(int row)
{
    // Expects a valid row; the callers have checked it. Text not recognised as true becomes
    // "true".
    PropertyRow& r = mRows[(size_t)row];
    r.value = isTrueText(r.value) ? "false" : "true";
    invalidate();
    emitChanged(row);
}

void GuiPropertyGrid::advanceChoice(int row)
{
    PropertyRow& r = mRows[(size_t)row];
    if (r.options.empty())
        return;
    // Wraps round: with three options, 2 leads to 0. A negative index counts as the first option,
    // so the second comes next.
    r.choiceIndex = (std::max(r.choiceIndex, 0) + 1) % (int)r.options.size();
    r.value = r.options[(size_t)r.choiceIndex];
    invalidate();
    emitChanged(row);
}

bool GuiPropertyGrid::isEditableText(int row) const
{
    const PropertyRow* r = getRow(row);
    return r && !r->readOnly && (r->type == String || r->type == Int || r->type == Float);
}

// Return on a row: booleans toggle, choices cycle, text rows open the editor.
bool GuiPropertyGrid::activateRow(int row)
{
    // With nothing selected the index is -1, for which getRow() returns null.
    const PropertyRow* r = getRow(row);
    if (!r || r->readOnly)
        return false;
    if (r->type == Bool)
        toggleBool(row);
    else if (r->type == Choice)
        advanceChoice(row);
    else if (r->type != Section)
        beginInlineEdit(row);
    return true;
}

void GuiPropertyGrid::beginInlineEdit(int row, GuiEvent* click)
{
    // Without a window to hold the editor, or a face to draw its text, the row stays selected but
    // cannot be edited.
    if (!mOwner || !mEditFace || !isEditableText(row))
        return;
    // An edit still open at this point is discarded; a caller that wants its text must commit it
    // first.
    cancelInlineEdit();
    const SDL_Rect cell = valueCellRect(row);
    // Child positions count from the window's corner, so its origin is subtracted. The id combines
    // the row with the grid's own id, so rows below 1000 do not run into the range of the grid
    // with the next id.
    auto* editor = new GuiPGTextEditor(this, row + mId * 1000 + kEditorIdBase, cell.x - mOwner->mX,
                                       cell.y - mOwner->mY, cell.w, cell.h, kEditorColor, mEditFace);
    editor->setText(mRows[(size_t)row].value);
    mOwner->addChild(editor);
    // Recorded before the focus moves: when an earlier editor then loses the focus, isEditedBy()
    // tells it that it has been replaced, and it does not commit.
    mInlineEditor = editor;
    mEditingRow = row;
    mOwner->setFocus(editor);
    invalidate();
    if (!click || !click->raw)
        return;
    // The caret lands where the user clicked, and a drag goes on selecting:
    // the editor takes the window's capture from the grid.
    mOwner->mMouseCapture = editor;
    // A copy, so the caller's event keeps its target. The point is made relative to the editor: a
    // press at x = 300 on an editor at 262 arrives as 38.
    GuiEvent ev = *click;
    ev.mEventObject = editor;
    ev.mId = editor->mId;
    ev.x = click->raw->button.x - editor->mX;
    ev.y = click->raw->button.y - editor->mY;
    editor->handleEvent(ev);
}

// Stores the editor's text, reports a change and closes the editor. Typed text goes in unparsed,
// even for numbers; getValueTextOf() normalises numbers when they are read.
void GuiPropertyGrid::commitInlineEdit()
{
    if (!mInlineEditor)
        return;
    const int row = mEditingRow;
    // A row that has vanished or become read-only during the edit takes no value, so the text is
    // dropped.
    if (row < 0 || row >= getRowCount() || mRows[(size_t)row].readOnly) {
        cancelInlineEdit();
        return;
    }
    GuiPGTextEditor* editor = mInlineEditor;
    // This reference stays usable through the notification because closing the editor merely
    // queues its destruction.
    const std::string& text = editor->getText();
    if (text != mRows[(size_t)row].value) {
        // Stored before notifying: if a handler causes another commit, for example by moving the
        // focus, that one finds equal text and does not report the change twice.
        mRows[(size_t)row].value = text;
        invalidate();
        emitChanged(row);
    }
    // The application may have closed or replaced the edit meanwhile.
    if (mInlineEditor == editor)
        cancelInlineEdit();
}

void GuiPropertyGrid::cancelInlineEdit()
{
    GuiPGTextEditor* editor = mInlineEditor;
    // Cleared before anything else. Moving the focus below makes the editor lose it, and
    // loseFocus() would commit the cancelled text if the editor still counted as current.
    mInlineEditor = nullptr;
    mEditingRow = -1;
    if (!editor)
        return;
    editor->requestDestroy();
    invalidate();
    // Keys must not go to an editor that is about to go (unless the focus
    // is already on its way elsewhere).
    if (mOwner && mOwner->mFocused == editor && editor->mHasFocus)
        mOwner->setFocus(this);
}

GuiTextCtrl* GuiPropertyGrid::getInlineEditor() const { return mInlineEditor; }

bool GuiPropertyGrid::isEditedBy(const GuiTextCtrl* editor) const { return editor && editor == mInlineEditor; }

void GuiPropertyGrid::forgetEditor(const GuiTextCtrl* editor)
{
    // An editor that was replaced may be destroyed after its successor opened; its end must not
    // clear the new one.
    if (editor != mInlineEditor)
        return;
    mInlineEditor = nullptr;
    mEditingRow = -1;
}

// --- input -----------------------------------------------------------------

bool GuiPropertyGrid::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent&)
{
    return handleKey(e);
}

void GuiPropertyGrid::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge)
{
    handlePress(ge, e);
}

void GuiPropertyGrid::onMotion(const SDL_MouseMotionEvent& e, GuiEvent&)
{
    handleMotion(e);
}

void GuiPropertyGrid::onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent&)
{
    if (e.button == SDL_BUTTON_LEFT)
        mVScroll.endDrag();
}

void GuiPropertyGrid::onWheel(const SDL_MouseWheelEvent& e, GuiEvent&)
{
    handleWheel(e);
}

bool GuiPropertyGrid::handleKey(const SDL_KeyboardEvent& key)
{
    // While an editor is open the keys belong to it. Modified keys are left for shortcuts, and an
    // empty grid has no row to move to.
    if (mInlineEditor || mRows.empty() || (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)))
        return false;
    const int last = getRowCount() - 1;
    // A 300 pixel grid with 22 pixel rows pages by 13; a grid lower than one row still moves by 1.
    const int page = std::max(1, mHeight / mRowH);
    const bool none = mSelectedRow < 0;
    switch (key.keysym.sym) {
    case SDLK_UP: selectAndReveal(none ? 0 : mSelectedRow - 1); break;
    case SDLK_DOWN: selectAndReveal(none ? 0 : mSelectedRow + 1); break;
    case SDLK_PAGEUP: selectAndReveal(none ? 0 : mSelectedRow - page); break;
    case SDLK_PAGEDOWN: selectAndReveal(none ? 0 : mSelectedRow + page); break;
    case SDLK_HOME: selectAndReveal(0); break;
    case SDLK_END: selectAndReveal(last); break;
    case SDLK_RETURN:
    // Taken even if the row is read-only or none is selected, so Return on the grid goes no
    // further.
    case SDLK_KP_ENTER: activateRow(mSelectedRow); break;
    default: return false;
    }
    return true;
}

void GuiPropertyGrid::selectAndReveal(int row)
{
    // Makes Up on the first row and Down on the last stay where they are. handleKey() has already
    // ruled out an empty grid.
    row = std::max(0, std::min(row, getRowCount() - 1));
    mSelectedRow = row;
    const int top = row * mRowH;
    if (top < mScrollY)
        mScrollY = top;
    // Row 20 at 22 pixels ends at 462, so a 300 pixel view scrolls to 162. In a view lower than a
    // row this second test has the last word and shows the row's bottom.
    if (top + mRowH > mScrollY + mHeight)
        mScrollY = top + mRowH - mHeight;
    clampScroll();
    invalidate();
}

void GuiPropertyGrid::handlePress(GuiEvent& ge, const SDL_MouseButtonEvent& b)
{
    const int lx = b.x - mX, ly = b.y - mY;
    // The strip is reserved even when no bar shows; a press there leaves selection and edit alone.
    if (lx >= mWidth - mScrollBarW) {
        pressOnScrollStrip(lx, b.y);
        return;
    }
    const int row = rowAt(lx, ly);
    if (b.button == SDL_BUTTON_LEFT)
        pressLeft(ge, row, lx);
    else if (b.button == SDL_BUTTON_RIGHT && row >= 0)
        pressRight(row, lx);
}

bool GuiPropertyGrid::pressOnScrollStrip(int, int windowY)
{
    layoutScrollBar();
    if (!mVScroll.visible)
        return false;
    // The track's own x is passed in, so the height alone decides: a press at the strip's outer
    // edge still catches the thumb.
    if (mVScroll.hitTestThumb(mVScroll.trackRect().x, windowY)) {
        mVScroll.beginDrag(windowY);
        return true;
    }
    // pageClick() yields a new offset while scrollBy() wants a distance, hence the subtraction.
    // scrollBy() also clamps and redraws.
    scrollBy(mVScroll.pageClick(windowY, mScrollY, mHeight) - mScrollY);
    return true;
}

void GuiPropertyGrid::pressLeft(GuiEvent& ge, int row, int lx)
{
    // The empty space below the last row clears the selection and drops an open edit.
    if (row < 0) {
        cancelInlineEdit();
        mSelectedRow = -1;
        invalidate();
        return;
    }
    mSelectedRow = row;
    invalidate();
    const PropertyRow& r = mRows[(size_t)row];
    const bool inValue = lx >= mNameColW && r.type != Section;
    // A read-only value cell selects its row and leaves an edit open elsewhere untouched.
    if (inValue && r.readOnly)
        return;
    // The event goes along so that the same click places the caret. A left press on a boolean or
    // choice just selects; Return or a right press changes it.
    if (inValue && isEditableText(row))
        beginInlineEdit(row, &ge);
    else
        cancelInlineEdit();
}

void GuiPropertyGrid::pressRight(int row, int lx)
{
    mSelectedRow = row;
    invalidate();
    const PropertyRow& r = mRows[(size_t)row];
    // Right presses on a name or a read-only row stop at selecting. Text rows have no right-click
    // action either.
    if (lx < mNameColW || r.readOnly)
        return;
    if (r.type == Bool)
        toggleBool(row);
    else if (r.type == Choice)
        advanceChoice(row);
}

void GuiPropertyGrid::handleMotion(const SDL_MouseMotionEvent& m)
{
    if (!mVScroll.isDragging())
        return;
    // Rows may have been added or cleared during the drag, so the bar is laid out again before its
    // geometry is used.
    layoutScrollBar();
    if (!mVScroll.visible) {
        mVScroll.endDrag();
        return;
    }
    scrollBy(mVScroll.dragTo(m.y, mContentH, mHeight, -1) - mScrollY);
}

void GuiPropertyGrid::handleWheel(const SDL_MouseWheelEvent& w)
{
    if (w.y == 0)
        return;
    // One row a notch: y = -3 with 22 pixel rows scrolls 66 pixels down.
    scrollBy(-static_cast<long long>(w.y) * mRowH);
    if (!mInlineEditor)
        return;
    // The editor is a child of the window and does not scroll with the rows, so it is closed
    // before it could cover another row's cell.
    commitInlineEdit();
    if (mOwner)
        mOwner->setFocus(this);
}

// --- drawing ---------------------------------------------------------------

std::string GuiPropertyGrid::ellipsizeToWidth(TTF_Font* font, const std::string& text, int maxW)
{
    if (!font || text.empty() || maxW <= 0)
        return std::string();
    if (fits(font, text, maxW))
        return text;
    // If not even the dots fit, nothing is drawn. This check also guarantees that a cut length of
    // 0 fits.
    if (!fits(font, kEllipsis, maxW - 1))
        return std::string();
    size_t lo = 0, hi = text.size();
    while (lo < hi) {
        // Rounded up so that the range shrinks every time: with lo = 3 and hi = 4 this tries 4,
        // where rounding down would try 3 for ever.
        const size_t mid = (lo + hi + 1) / 2;
        if (fits(font, text.substr(0, mid) + kEllipsis, maxW))
            lo = mid;
        else
            hi = mid - 1;
    }
    // Back to a character boundary: half a character draws as garbage.
    while (lo > 0 && isContinuationByte((unsigned char)text[lo]))
        --lo;
    return text.substr(0, lo) + kEllipsis;
}

int GuiPropertyGrid::textTop(int rowTop) const
{
    // Centres the text: a 16 pixel font in a 22 pixel row starts 3 pixels down.
    return rowTop + (mRowH - (mFont ? TTF_FontHeight(mFont) : kNoFontHeight)) / 2;
}

const std::string& GuiPropertyGrid::shownText(const std::string& text, int maxW) const
{
    // The width leads, ended by a line break that no number contains, so different pairs of width
    // and text cannot share a key.
    std::string key = std::to_string(maxW) + '\n' + text;
    auto found = mShownTexts.find(key);
    if (found != mShownTexts.end())
        return found->second;
    // Texts no longer shown (edited values, other widths) are let go now and then.
    if (mShownTexts.size() > 2 * mRows.size() + 64)
        mShownTexts.clear();
    // The reference lasts until a later call empties the cache, so it should be used at once, as
    // drawText() does.
    return mShownTexts.emplace(std::move(key), ellipsizeToWidth(mFont, text, maxW)).first->second;
}

void GuiPropertyGrid::drawText(SDL_Renderer* r, const std::string& text, int x, int y, int maxW) const
{
    GuiDrawText(r, mFont, shownText(text, maxW), kText, [x, y](int, int) { return SDL_Point{x, y}; });
}

void GuiPropertyGrid::renderNameColumnLine(SDL_Renderer* r) const
{
    GuiSetDrawColor(r, GuiPalette::kFrame);
    GuiRenderDrawLine(r, mX + mNameColW, mY, mX + mNameColW, mY + mHeight - 1);
}

void GuiPropertyGrid::renderRow(SDL_Renderer* r, int row)
{
    const PropertyRow& pr = mRows[(size_t)row];
    SDL_Rect area = rowRect(row);
    area.w = mWidth - mScrollBarW;
    // A section keeps its own fill even when selected.
    GuiFillRect(r, area, pr.type == Section ? kSectionFill : row == mSelectedRow ? kSelectedFill : kRowFill);
    GuiSetDrawColor(r, kRowLine);
    GuiRenderDrawLine(r, area.x, area.y + area.h - 1, area.x + area.w - 1, area.y + area.h - 1);
    // Narrower than the column by 16, which holds the name clear of the dividing line: 160 leaves
    // 144.
    drawText(r, pr.name, mX + 6, textTop(area.y), mNameColW - 16);
    const SDL_Rect cell = valueCellRect(row);
    drawText(r, pr.value, cell.x + 5, cell.y + 2, cell.w - 5);
}

// Where the rows drawn next cover the background whole; empty when their
// colours let it show through.
SDL_Rect GuiPropertyGrid::rowsCover() const
{
    for (SDL_Color fill : {kRowFill, kSectionFill, kSelectedFill})
        if (GuiResolveColor(fill).a != 255)
            return SDL_Rect{0, 0, 0, 0};
    // The rows end at the inner border or at the last row, whichever comes first: five 22 pixel
    // rows in a 300 pixel grid at y = 0 cover 1 to 110. The area must stay within what
    // renderRows() paints, because render() leaves it unfilled.
    const int top = mY + 1, bottom = std::min(mY + mHeight - 1, mY + getRowCount() * mRowH - mScrollY);
    return SDL_Rect{mX + 1, top, std::max(0, mWidth - mScrollBarW - 2), std::max(0, bottom - top)};
}

void GuiPropertyGrid::renderRows(SDL_Renderer* r)
{
    // One pixel in from each edge, so partly scrolled rows do not paint over the outline or the
    // scroll strip.
    GuiClipScope clip(r, SDL_Rect{mX + 1, mY + 1, mWidth - mScrollBarW - 2, mHeight - 2});
    if (!clip.visible() || mRows.empty())
        return;
    const int first = std::max(0, mScrollY / mRowH);
    // Scrolled by 50 in a 300 pixel grid with 22 pixel rows, rows 2 to 15 are drawn; the last may
    // be cut by the clip.
    const int last = std::min(getRowCount() - 1, (mScrollY + mHeight) / mRowH);
    renderNameColumnLine(r);
    for (int row = first; row <= last; ++row)
        renderRow(r, row);
}

void GuiPropertyGrid::renderScrollBar(SDL_Renderer* r)
{
    layoutScrollBar();
    // Without a bar the strip keeps the background that render() filled.
    if (!mVScroll.visible)
        return;
    const SDL_Rect strip{mX + mWidth - mScrollBarW, mY, mScrollBarW, mHeight};
    GuiFillRect(r, strip, GuiPalette::kScrollTrack);
    mVScroll.render(r, GuiPalette::kScrollTrack, kThumb);
    GuiDrawOutline(r, strip, kStripOutline);
}

void GuiPropertyGrid::render(SDL_Renderer* r)
{
    if (!r)
        return;
    // Lets translucent theme colours mix with what lies beneath, whatever mode an earlier drawing
    // left set.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    GuiContainer::fillAround(r, rect(), mBgColor, {rowsCover()});
    GuiDrawOutline(r, rect(), GuiPalette::kControlOutline);
    renderRows(r);
    // Drawn again because the row fills have covered it; this also carries the line through the
    // space below the last row.
    renderNameColumnLine(r);
    renderScrollBar(r);
}
