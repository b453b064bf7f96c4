/*
 * Keeps labelled items with one selected index, and turns presses and keys into selection changes
 * and scrolling. Changes to the items update the content size and mark the layout dirty; the
 * layout then runs once, before the next event, draw or scroll to the selection. User choices pass
 * through selectByUser(), which notifies, while setSelectedIndex() and the value text methods
 * change the selection silently. Drawing visits just the rows in view.
 */
#include "items/GuiListCtrl.h"

#include <algorithm>

#include "core/GuiStyle.h"
#include "core/GuiClipScope.h"
#include "core/GuiWindow.h"

namespace {
constexpr int kTextInset = 4;
}

GuiListCtrl::GuiListCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background,
                         TTF_Font* font)
    : GuiItemView(parent, id, x, y, w, h, background, font), mContentWidth(0), mContentHeight(0),
      mLayoutDirty(true), mBgColor(background), mFgColor(GuiPalette::kText), mSelBg(GuiPalette::kRowSelection),
      mSelFg(GuiPalette::kTextOnHighlight), mMeter(font)
{
    // Done here and not in the base constructor, where the pure virtual content sizes could not be
    // called yet.
    relayout();
}

int GuiListCtrl::measureLabel(const std::string& label)
{
    return std::max(0, mMeter.width(label));
}

int GuiListCtrl::addItem(int id, const std::string& label)
{
    mItems.push_back(Item{id, label});
    // Adding can only widen the content, so comparing with the new label is enough and no other
    // item is measured.
    mContentWidth = std::max(mContentWidth, measureLabel(label));
    mContentHeight = getItemCount() * mLineHeight;
    // Deferred, so filling a list with a thousand items costs one layout instead of a thousand.
    mLayoutDirty = true;
    invalidate();
    return getItemCount() - 1;
}

bool GuiListCtrl::setValueTextOf(const std::string& key, const std::string& text)
{
    if (key != "add")
        return GuiItemView::setValueTextOf(key, text);
    // The new item's id is the count before the append, which is also its index. The selection is
    // set without notifying.
    setSelectedIndex(addItem(getItemCount(), text));
    ensureSelectionVisible();
    return true;
}

bool GuiListCtrl::getValueTextOf(const std::string& key, std::string& out) const
{
    if (key != "add")
        return GuiItemView::getValueTextOf(key, out);
    out = mItems.empty() ? "" : mItems.back().label;
    return true;
}

void GuiListCtrl::clear()
{
    mItems.clear();
    mSelectedIndex = -1;
    mScrollX = mScrollY = 0;
    mContentWidth = mContentHeight = 0;
    // Laid out at once, which hides the bars and ends any thumb drag, so nothing is left to settle
    // later.
    relayout();
    mLayoutDirty = false;
    invalidate();
}

void GuiListCtrl::setFont(TTF_Font* font)
{
    mFont = font;
    mTextCache.clear();  // a new font may come at the address of a closed one
    mMeter.setFont(font);
    // Must precede remeasure(), which multiplies the item count by this height.
    mLineHeight = lineHeightOf(font);
    remeasure();
}

void GuiListCtrl::remeasure()
{
    // Starts from zero because the widest label may have been shortened or removed. Each call
    // walks the whole list, so relabelling many items one by one costs a full pass every time.
    mContentWidth = 0;
    for (const Item& item : mItems)
        mContentWidth = std::max(mContentWidth, measureLabel(item.label));
    mContentHeight = getItemCount() * mLineHeight;
    mLayoutDirty = true;
    invalidate();
}

bool GuiListCtrl::setItemLabel(int index, const std::string& label)
{
    if (!getItem(index))
        return false;
    mItems[static_cast<size_t>(index)].label = label;
    remeasure();
    return true;
}

bool GuiListCtrl::removeItem(int index)
{
    if (!getItem(index))
        return false;
    mItems.erase(mItems.begin() + index);
    // Keeps the selection on its item: with 5 selected, removing 2 leaves 4, and removing 5 leaves
    // -1.
    if (index == mSelectedIndex)
        mSelectedIndex = -1;
    else if (index < mSelectedIndex)
        --mSelectedIndex;
    remeasure();
    return true;
}

const GuiListCtrl::Item* GuiListCtrl::getItem(int index) const
{
    if (index < 0 || index >= getItemCount())
        return nullptr;
    // Points into the vector, so adding, removing or clearing items can leave the pointer
    // dangling.
    return &mItems[static_cast<size_t>(index)];
}

int GuiListCtrl::getSelectedId() const
{
    const Item* item = getSelectedItem();
    return item ? item->id : -1;
}

void GuiListCtrl::setSelectedIndex(int index)
{
    if (storeSelection(index, getItemCount()))
        ensureSelectionVisible();
    invalidate();
}

void GuiListCtrl::ensureSelectionVisible()
{
    if (mSelectedIndex < 0 || mSelectedIndex >= getItemCount())
        return;
    // A pending layout may bring up the horizontal bar, which lowers the view height that the
    // scrolling below relies on.
    settleLayout();
    scrollRowIntoView(mSelectedIndex);
}

int GuiListCtrl::hitTestItemIndex(int x, int y) const { return hitRow(x, y, getItemCount()); }

int GuiListCtrl::findLabel(const std::string& text) const
{
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].label == text)
            return static_cast<int>(i);
    return -1;
}

bool GuiListCtrl::getValueText(std::string& out) const
{
    const Item* item = getSelectedItem();
    out = item ? item->label : std::string();
    return true;
}

bool GuiListCtrl::setValueText(const std::string& text)
{
    if (text.empty()) {
        setSelectedIndex(-1);
        return true;
    }
    const int index = findLabel(text);
    // An unknown text leaves the current selection as it was; an empty one has already cleared it
    // above.
    if (index < 0)
        return false;
    setSelectedIndex(index);
    return true;
}

void GuiListCtrl::refreshLayout()
{
    relayout();
    mLayoutDirty = false;
}

void GuiListCtrl::settleLayout()
{
    if (mLayoutDirty)
        refreshLayout();
}

void GuiListCtrl::handleEvent(GuiEvent& ge)
{
    if (ge.type != GE_RawSDL || !ge.raw)
        return;
    // Items may have been added since the last draw, and the handlers test presses against the
    // bars and offsets.
    settleLayout();
    GuiObject::handleEvent(ge);
}

void GuiListCtrl::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent&)
{
    mHasFocus = true;
    // The bars come first, so a press on one scrolls without changing the selection.
    if (pressScrollBars(e.x, e.y))
        return;
    const int index = hitTestItemIndex(e.x, e.y);
    if (index >= 0)
        selectByUser(index);
}

// Folds ASCII letters alone, whatever the locale; bytes of multi-byte characters pass unchanged.
static char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

int GuiListCtrl::findInitial(int from, char letter) const
{
    const int n = getItemCount();
    for (int step = 1; step <= n; ++step) {
        // The double modulo keeps the index in range for a negative start: from -1 the first step
        // gives 0. From 3 of 5 items the order is 4, 0, 1, 2, 3, so the current item is tried
        // last.
        const int i = ((from + step) % n + n) % n;
        const std::string& label = mItems[size_t(i)].label;
        if (!label.empty() && asciiLower(label[0]) == asciiLower(letter))
            return i;
    }
    return -1;
}

bool GuiListCtrl::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent&)
{
    // Shortcuts with Ctrl, Alt or the GUI key are left for others to handle.
    if (e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))
        return false;
    const SDL_Keycode sym = e.keysym.sym;
    const int target = rowAfterKey(sym, mSelectedIndex, getItemCount());
    if (target >= 0) {
        selectByUser(target);
        return true;
    }
    const bool letter = (sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9);
    if (!letter)
        return false;
    // SDL key codes for letters and digits equal their ASCII characters, which makes the cast
    // valid.
    const int found = findInitial(mSelectedIndex, char(sym));
    if (found >= 0)
        selectByUser(found);
    return true;  // typing in a list never reaches the window's mnemonics
}

void GuiListCtrl::selectByUser(int index)
{
    // Choosing the selected item again brings it into view but sends nothing.
    if (index == mSelectedIndex) {
        ensureSelectionVisible();
        return;
    }
    setSelectedIndex(index);
    // An index outside the list was turned into -1, and then there is no choice to report.
    if (mSelectedIndex != index)
        return;
    // The callbacks run before the command. notifySelection() reads mSelectedIndex afresh, so a
    // callback that moves the selection also changes what the command carries.
    onSelected.call(mSelectedIndex);
    notifySelection();
}

// Virtual so that a subclass can keep its choices from going out as commands.
void GuiListCtrl::notifySelection()
{
    if (mOwner)
        mOwner->dispatchCommand(CMD_SELECTED, mId, mSelectedIndex, this);
}

void GuiListCtrl::onMotion(const SDL_MouseMotionEvent& e, GuiEvent&)
{
    dragScrollBars(e.x, e.y);
}

void GuiListCtrl::onMouseUp(const SDL_MouseButtonEvent&, GuiEvent&)
{
    endScrollDrags();
}

void GuiListCtrl::onWheel(const SDL_MouseWheelEvent& e, GuiEvent&)
{
    wheel(e);
}

void GuiListCtrl::renderRow(SDL_Renderer* renderer, int index, int top, int width)
{
    const bool selected = index == mSelectedIndex;
    const SDL_Rect row{mX, top, width, mLineHeight};
    if (selected)  // the others lie on the background render() filled
        GuiFillRect(renderer, row, mSelBg);
    // The label shifts with mScrollX while the selection bar stays put. Text 14 pixels high in a
    // 20 pixel row starts 3 below its top.
    mTextCache.draw(renderer, mFont, mItems[static_cast<size_t>(index)].label, selected ? mSelFg : mFgColor,
                    [&](int, int h) { return SDL_Point{mX - mScrollX + kTextInset, top + (mLineHeight - h) / 2}; });
    if (selected)
        drawRowCue(renderer, row, mSelFg);
}

void GuiListCtrl::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    // Stays in force until render() returns, so it covers the rows and bars too.
    GuiOpaqueDrawing opaque(renderer, {mBgColor, mSelBg});
    GuiFillRect(renderer, rect(), mBgColor);
    // Before rowsArea(), whose size depends on which bars are visible.
    settleLayout();
    const SDL_Rect area = rowsArea();
    if (mFont && !mItems.empty() && mLineHeight > 0) {
        GuiClipScope clip(renderer, area);
        if (clip.visible()) {
            const int last = std::min(getItemCount() - 1, lastVisibleRow());
            // Usually above the area's top: scrolled by 50 with 20 pixel rows, drawing starts at
            // row 2, 10 pixels higher, and the clip cuts it off.
            int top = firstRowTop();
            for (int i = firstVisibleRow(); i <= last; ++i, top += mLineHeight)
                renderRow(renderer, i, top, area.w);
        }
    }
    mTextCache.endDraw();
    renderScrollBars(renderer);
}
