/*
 * Shows a tree as rows with text columns and lets keys, clicks and text paths move through it.
 * Items live in one vector and point to parent and children by index. The shown flags and
 * mVisibleCount are updated at once when an item is added, opened or closed, while the row order
 * is only marked stale and rebuilt at the next row lookup or draw. Keys, presses and paths lead to
 * setSelectedIndex and setExpanded, which change the state, ask for a redraw and, if told to
 * notify, send the owner a command with the item's id.
 */
#include "items/GuiTreeListCtrl.h"

#include <algorithm>

#include "core/GuiClipScope.h"
#include "core/GuiScale.h"
#include "core/GuiStyle.h"
#include "core/GuiWindow.h"

namespace {

// Puts a backslash before each slash and backslash, so a name holding a slash stays one path step:
// a/b becomes a\/b. Bytes of multi-byte UTF-8 characters never equal either sign, so going byte by
// byte cannot split one.
std::string escapeName(const std::string& name)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == '/' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// Splits a path at the slashes that have no backslash before them.
std::vector<std::string> splitPath(const std::string& text)
{
    // Starts with one empty name, so the result always has at least one entry, and "a/" gives "a"
    // and an empty name. A backslash at the very end has nothing to escape and is kept as a plain
    // character.
    std::vector<std::string> names(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size())
            names.back() += text[++i];
        else if (text[i] == '/')
            names.emplace_back();
        else
            names.back() += text[i];
    }
    return names;
}

// Inverse of splitPath: the names "a/b" and "c" give a\/b/c, which splits back into the same two
// names.
std::string joinPath(const std::vector<std::string>& names)
{
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i ? "/" : "") + escapeName(names[i]);
    return out;
}

const std::string& firstColumn(const GuiTreeListCtrl::Item& item)
{
    // Static because a reference is returned: it must outlive the call when an item has no
    // columns.
    static const std::string empty;
    return item.columns.empty() ? empty : item.columns.front();
}

}  // namespace

GuiTreeListCtrl::GuiTreeListCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background,
                                 TTF_Font* font)
    : GuiItemView(parent, id, x, y, w, h, background, font), mBgColor(background), mFgColor(GuiPalette::kText),
      mSelBg(GuiPalette::kRowSelection), mSelFg(GuiPalette::kTextOnHighlight), mHeaderBg(GuiPalette::kHeaderFill),
      mHeaderFg(GuiPalette::kText), mGridColor(GuiPalette::kItemGrid), mTwistyColor(GuiPalette::kTwisty),
      mColumnsWidth(0), mVisibleCount(0), mOrderDirty(false)
{
    relayout();
}

// --- columns -------------------------------------------------------------------

int GuiTreeListCtrl::addColumn(const std::string& title, int width)
{
    mColumns.push_back(Column{title, width});
    // A running sum of the column widths, which setColumnWidth must keep in step.
    mColumnsWidth += width;
    relayout();
    invalidate();
    return getColumnCount() - 1;
}

void GuiTreeListCtrl::setColumnWidth(int index, int width)
{
    if (index < 0 || index >= getColumnCount())
        return;
    // Adds only the difference: with a sum of 300, widening a column from 100 to 140 gives 340.
    // This must come before the old width is overwritten.
    mColumnsWidth += width - mColumns[(size_t)index].width;
    mColumns[(size_t)index].width = width;
    relayout();
    invalidate();
}

const GuiTreeListCtrl::Column* GuiTreeListCtrl::getColumn(int index) const
{
    return index < 0 || index >= getColumnCount() ? nullptr : &mColumns[(size_t)index];
}

// --- items ---------------------------------------------------------------------

int GuiTreeListCtrl::addItem(int parentIndex, int id, const std::vector<std::string>& columnTexts)
{
    // A parent index out of range is not an error: the item becomes a root. A parent must exist
    // before its children, so its index is always the lower one and parent chains cannot form a
    // loop.
    const bool hasParent = parentIndex >= 0 && parentIndex < getItemCount();
    const int index = getItemCount();
    // A new item starts expanded, so children added to it later show at once if it is shown
    // itself. Depth is 0 for a root and one more than the parent's otherwise.
    Item item{id, columnTexts, hasParent ? parentIndex : -1, {}, true,
              hasParent ? mItems[(size_t)parentIndex].depth + 1 : 0};
    mItems.push_back(std::move(item));
    if (hasParent)
        mItems[(size_t)parentIndex].children.push_back(index);
    else
        mRoots.push_back(index);
    // The parent being expanded is not enough: it may itself lie below a collapsed item. mShown of
    // the parent already covers all higher ancestors, so one step up settles it.
    const bool shown = !hasParent || (mShown[(size_t)parentIndex] && mItems[(size_t)parentIndex].expanded);
    mShown.push_back(shown);
    mVisibleCount += shown;
    // The order is not rebuilt here, so adding many items in a row costs one rebuild at the next
    // lookup instead of one per item.
    mOrderDirty = true;
    relayout();
    invalidate();
    return index;
}

// Removes the items and resets selection and scroll position without sending a command; the
// columns stay. With no items left the empty order is already right, hence mOrderDirty is false.
void GuiTreeListCtrl::clear()
{
    mItems.clear();
    mRoots.clear();
    mVisibleOrder.clear();
    mRowOf.clear();
    mShown.clear();
    mVisibleCount = 0;
    mOrderDirty = false;
    mSelectedIndex = -1;
    mScrollX = mScrollY = 0;
    relayout();
    invalidate();
}

const GuiTreeListCtrl::Item* GuiTreeListCtrl::getItem(int index) const
{
    return index < 0 || index >= getItemCount() ? nullptr : &mItems[(size_t)index];
}

int GuiTreeListCtrl::getSelectedId() const
{
    const Item* item = getSelectedItem();
    return item ? item->id : -1;
}

// Marks the rows below an expanded item shown or hidden and counts them
// (without a recursion that a deep tree could overflow).
int GuiTreeListCtrl::markDescendants(int index, bool shown)
{
    int count = 0;
    // The children go on the stack whatever the item's own flag says, so setExpanded can call this
    // before or after changing that flag.
    std::vector<int> pending(mItems[(size_t)index].children.rbegin(), mItems[(size_t)index].children.rend());
    while (!pending.empty()) {
        const int child = pending.back();
        pending.pop_back();
        mShown[(size_t)child] = shown;
        ++count;
        const Item& item = mItems[(size_t)child];
        // A collapsed child counts as a row, but what lies below it stays hidden and is skipped.
        // For an item with a child B, collapsed over three items, and a childless child C, the
        // count is 2.
        if (item.expanded)
            pending.insert(pending.end(), item.children.rbegin(), item.children.rend());
    }
    return count;
}

// Depth-first pre-order of the items whose ancestors are all expanded.
void GuiTreeListCtrl::rebuildVisibleOrder() const
{
    if (!mOrderDirty)
        return;
    mOrderDirty = false;
    mVisibleOrder.clear();
    mVisibleOrder.reserve((size_t)mVisibleCount);
    // Items not reached below keep row -1, which is how getRowOfItem reports a hidden item.
    mRowOf.assign(mItems.size(), -1);
    // Pushed in reverse so that the first one is popped first. With roots A and D, where A is
    // expanded over B and C, the stack holds D, A; popping A adds C, B on top, and the rows become
    // A, B, C, D.
    std::vector<int> pending(mRoots.rbegin(), mRoots.rend());
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        mRowOf[(size_t)index] = static_cast<int>(mVisibleOrder.size());
        mVisibleOrder.push_back(index);
        const Item& item = mItems[(size_t)index];
        if (item.expanded)
            pending.insert(pending.end(), item.children.rbegin(), item.children.rend());
    }
}

int GuiTreeListCtrl::getItemIndexAtRow(int row) const
{
    rebuildVisibleOrder();
    return row < 0 || row >= static_cast<int>(mVisibleOrder.size()) ? -1 : mVisibleOrder[(size_t)row];
}

int GuiTreeListCtrl::getRowOfItem(int index) const
{
    if (index < 0 || index >= getItemCount())
        return -1;
    rebuildVisibleOrder();
    return mRowOf[(size_t)index];
}

// --- selection and expansion -----------------------------------------------------

void GuiTreeListCtrl::setSelectedIndex(int index, bool notify)
{
    // When storeSelection returns false the method only redraws: no scrolling and no notice.
    if (!storeSelection(index, getItemCount())) {
        invalidate();
        return;
    }
    ensureSelectionVisible();
    invalidate();
    // The callback gets the item's index, while the command below carries the item's id.
    if (notify)
        onSelected.call(index);
    if (notify && mOwner)
        mOwner->dispatchCommand(CMD_SELECTED, mId, mItems[(size_t)index].id, this);
}

// Does nothing when no item is selected or the selected one is below a collapsed ancestor, since
// its row is then -1.
void GuiTreeListCtrl::ensureSelectionVisible()
{
    const int row = getRowOfItem(mSelectedIndex);
    if (row >= 0)
        scrollRowIntoView(row);
}

// Setting the state an item already has does nothing and sends nothing. A childless item can
// change state too; the visible count then stays the same. The selection is not moved here, even
// if the selected item gets hidden.
void GuiTreeListCtrl::setExpanded(int index, bool expanded, bool notify)
{
    if (index < 0 || index >= getItemCount() || mItems[(size_t)index].expanded == expanded)
        return;
    // The rows below it appear or go only when the item itself is shown.
    if (!expanded && mShown[(size_t)index])
        mVisibleCount -= markDescendants(index, false);
    // The flag changes even for a hidden item. When an ancestor opens later, markDescendants reads
    // it to decide whether to go further down.
    mItems[(size_t)index].expanded = expanded;
    if (expanded && mShown[(size_t)index])
        mVisibleCount += markDescendants(index, true);
    mOrderDirty = true;
    relayout();
    invalidate();
    if (notify && mOwner)
        mOwner->dispatchCommand(CMD_EXPANDED, mId, mItems[(size_t)index].id, this);
}

bool GuiTreeListCtrl::isExpanded(int index) const
{
    return index >= 0 && index < getItemCount() && mItems[(size_t)index].expanded;
}

bool GuiTreeListCtrl::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent&)
{
    // Returning false leaves shortcuts with these modifiers unhandled; Shift is let through.
    if (e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))
        return false;
    const SDL_Keycode sym = e.keysym.sym;
    // Works on rows, not item indices, because neighbours on screen need not be neighbours in
    // mItems. A negative result passes the key on to stepInTree.
    const int row = rowAfterKey(sym, getRowOfItem(mSelectedIndex), mVisibleCount);
    if (row >= 0) {
        const int item = getItemIndexAtRow(row);
        // A key that ends on the selected row, as at the edge of the list, is still consumed but
        // does not report the selection again.
        if (item != mSelectedIndex)
            setSelectedIndex(item, true);
        return true;
    }
    return stepInTree(sym);
}

// Handles the keys that depend on the tree's shape. Left first closes an open parent and only the
// next press goes up; Right first opens and the next press enters the first child. These keys
// count as handled even if nothing moves, as with Left on a childless root.
bool GuiTreeListCtrl::stepInTree(SDL_Keycode sym)
{
    const Item* item = getSelectedItem();
    if (!item)
        return false;
    const bool parentOfAny = !item->children.empty();
    switch (sym) {
    case SDLK_LEFT:
        if (parentOfAny && item->expanded)
            setExpanded(mSelectedIndex, false, true);
        else if (item->parent >= 0)
            setSelectedIndex(item->parent, true);
        return true;
    case SDLK_RIGHT:
        if (parentOfAny && !item->expanded)
            setExpanded(mSelectedIndex, true, true);
        else if (parentOfAny)
            setSelectedIndex(item->children.front(), true);
        return true;
    case SDLK_SPACE:
    case SDLK_RETURN:
        toggleExpanded(mSelectedIndex, true);
        return true;
    default:
        return false;
    }
}

void GuiTreeListCtrl::toggleExpanded(int index, bool notify)
{
    if (index >= 0 && index < getItemCount())
        setExpanded(index, !mItems[(size_t)index].expanded, notify);
}

// --- paths -----------------------------------------------------------------------

std::string GuiTreeListCtrl::itemPath(int index) const
{
    std::vector<std::string> names;
    // Climbs from the item to its root, so the names come out last step first and are reversed
    // below. An index out of range gives an empty path.
    for (int i = index; i >= 0 && i < getItemCount(); i = mItems[(size_t)i].parent)
        names.push_back(firstColumn(mItems[(size_t)i]));
    std::reverse(names.begin(), names.end());
    return joinPath(names);
}

// Compares from the last name upwards, item against name, parent against the name before it. The
// test for a negative index comes before the item is read, since the chain may run out before the
// names do.
bool GuiTreeListCtrl::pathMatches(int index, const std::vector<std::string>& names) const
{
    int i = index;
    for (auto name = names.rbegin(); name != names.rend(); ++name, i = mItems[(size_t)i].parent)
        if (i < 0 || firstColumn(mItems[(size_t)i]) != *name)
            return false;
    // All names matched, but the path must also begin at a root: for a/b, an item b under a under
    // x ends here at x and fails.
    return i < 0;
}

int GuiTreeListCtrl::findPath(const std::string& text) const
{
    const std::vector<std::string> names = splitPath(text);
    // Splitting and joining again must give the same text, which leaves one spelling per path. For
    // example \a splits to a, joins to a and is refused.
    if (joinPath(names) != text)  // not a path any item can have
        return -1;
    // The depth test is cheap and spares most name comparisons: a/b has two names, so only items
    // of depth 1 are compared. Among items with equal paths the one added first wins.
    for (int i = 0; i < getItemCount(); ++i)
        if (mItems[(size_t)i].depth + 1 == static_cast<int>(names.size()) && pathMatches(i, names))
            return i;
    return -1;
}

void GuiTreeListCtrl::expandAncestors(int index)
{
    std::vector<int> ancestors;
    for (int p = mItems[(size_t)index].parent; p >= 0; p = mItems[(size_t)p].parent)
        ancestors.push_back(p);
    // Opens from the root downwards, so each ancestor is already shown when its turn comes and the
    // commands arrive outermost first. Those already open send none. The item itself is not
    // opened.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        setExpanded(*it, true, true);
}

bool GuiTreeListCtrl::getValueText(std::string& out) const
{
    out = mSelectedIndex >= 0 ? itemPath(mSelectedIndex) : std::string();
    return true;
}

bool GuiTreeListCtrl::setValueText(const std::string& text)
{
    // Empty text stands for no selection, matching what getValueText gives when nothing is
    // selected.
    if (text.empty()) {
        setSelectedIndex(-1, true);
        return true;
    }
    const int target = findPath(text);
    if (target < 0)
        return false;
    // Must come before the selection: ensureSelectionVisible can scroll only to an item that has a
    // row. An unknown path has returned by now with tree and selection unchanged.
    expandAncestors(target);
    setSelectedIndex(target, true);
    return true;
}

// --- input -----------------------------------------------------------------------

int GuiTreeListCtrl::hitTestRow(int x, int y) const { return hitRow(x, y, mVisibleCount); }

bool GuiTreeListCtrl::hitTestTwisty(int x, int itemIndex) const
{
    if (mColumns.empty() || itemIndex < 0 || itemIndex >= getItemCount())
        return false;
    const Item& item = mItems[(size_t)itemIndex];
    if (item.children.empty())
        return false;
    // The same offset renderRow uses to place the box, so both must change together. Only x is
    // tested, so the full row height beside the box responds.
    const int x0 = mX - mScrollX + CELL_PADDING + item.depth * INDENT_PX;
    return x >= x0 && x <= x0 + TWISTY_SIZE - 1;
}

// A double click on a row with children opens or closes it, as Return does.
void GuiTreeListCtrl::press(int x, int y, bool twice)
{
    mHasFocus = true;
    if (pressScrollBars(x, y))
        return;
    const int item = getItemIndexAtRow(hitTestRow(x, y));
    if (item < 0)
        return;
    // Tested before selecting, so a press on the box opens or closes the item and leaves the
    // selection alone. Each press of a double click there toggles once.
    if (hitTestTwisty(x, item)) {
        toggleExpanded(item, true);
        return;
    }
    setSelectedIndex(item, true);
    if (twice && !mItems[(size_t)item].children.empty())
        toggleExpanded(item, true);
}

void GuiTreeListCtrl::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent&)
{
    // SDL counts successive clicks, so comparing with exactly 2 keeps a third quick click from
    // toggling the row again.
    press(e.x, e.y, e.clicks == 2);
}

void GuiTreeListCtrl::onMotion(const SDL_MouseMotionEvent& e, GuiEvent&)
{
    dragScrollBars(e.x, e.y);
}

void GuiTreeListCtrl::onMouseUp(const SDL_MouseButtonEvent&, GuiEvent&)
{
    endScrollDrags();
}

void GuiTreeListCtrl::onWheel(const SDL_MouseWheelEvent& e, GuiEvent&)
{
    wheel(e);
}

// --- drawing ---------------------------------------------------------------------

void GuiTreeListCtrl::renderHeader(SDL_Renderer* renderer)
{
    const int H = getHeaderHeight();
    const SDL_Rect header{mX, mY, viewportWidth(), H};
    GuiClipScope clip(renderer, header);
    if (!clip.visible())
        return;
    GuiFillRect(renderer, header, mHeaderBg);
    // Follows the sideways scroll like the cells below, while the y position ignores mScrollY, so
    // the header stays in place when rows scroll.
    int x = mX - mScrollX;
    for (const Column& column : mColumns) {
        mTextCache.draw(renderer, mFont, column.title, mHeaderFg,
                        [&](int, int h) { return SDL_Point{x + CELL_PADDING, mY + (H - h) / 2}; });
        x += column.width;
        // The line takes the last pixel inside the column, x - 1 after the advance, and
        // renderColumnGrid continues it at the same x below the header.
        GuiSetDrawColor(renderer, mGridColor);
        GuiRenderDrawLine(renderer, x - 1, mY, x - 1, mY + H - 1);
    }
    GuiSetDrawColor(renderer, mGridColor);
    GuiRenderDrawLine(renderer, mX, mY + H - 1, mX + header.w, mY + H - 1);
}

void GuiTreeListCtrl::renderTwisty(SDL_Renderer* renderer, int x, int top, bool collapsed) const
{
    const int y = top + (mLineHeight - TWISTY_SIZE) / 2;
    const SDL_Rect box{x, y, TWISTY_SIZE, TWISTY_SIZE};
    GuiDrawOutline(renderer, box, mTwistyColor);
    GuiSetDrawColor(renderer, mTwistyColor);
    GuiRenderDrawLine(renderer, x + 2, y + 4, x + 6, y + 4);
    // The upright stroke crosses the level one at offset 4, making a plus for a collapsed item;
    // without it a minus is left.
    if (collapsed)
        GuiRenderDrawLine(renderer, x + 4, y + 2, x + 4, y + 6);
}

void GuiTreeListCtrl::renderRow(SDL_Renderer* renderer, int index, int top)
{
    const Item& item = mItems[(size_t)index];
    const bool selected = index == mSelectedIndex;
    const int areaW = viewportWidth();
    const SDL_Rect row{mX, top, areaW, mLineHeight};
    if (selected)  // the others lie on the background render() filled
        GuiFillRect(renderer, row, mSelBg);
    const SDL_Color fg = selected ? mSelFg : mFgColor;
    int x = mX - mScrollX;
    // Without columns one cell as wide as the viewport is drawn, so the first text of each item
    // still shows.
    const int cells = std::max(1, getColumnCount());
    for (int c = 0; c < cells; ++c) {
        const int width = mColumns.empty() ? areaW : mColumns[(size_t)c].width;
        // Scrolled sideways, the cell's left part is cut off: its right edge stays.
        const int left = std::max(x, mX);
        // A cell 100 wide that starts 30 pixels left of the control is clipped to the 70 pixels
        // still in view; one scrolled out entirely gets width 0 instead of a negative one.
        GuiClipScope clip(renderer, SDL_Rect{left, top, std::max(0, x + width - left), mLineHeight});
        int textX = x + CELL_PADDING;
        if (c == 0) {
            textX += item.depth * INDENT_PX;
            if (!item.children.empty())
                renderTwisty(renderer, textX, top, !item.expanded);
            // Added for childless items too, so texts at the same depth line up with or without a
            // box.
            textX += INDENT_PX;
        }
        // An item may have fewer texts than there are columns; the remaining cells stay empty.
        if (clip.visible() && static_cast<size_t>(c) < item.columns.size())
            mTextCache.draw(renderer, mFont, item.columns[(size_t)c], fg,
                            [&](int, int h) { return SDL_Point{textX, top + (mLineHeight - h) / 2}; });
        x += width;
    }
    if (selected)
        drawRowCue(renderer, row, mSelFg);
}

// Runs after the rows, so the selection fill does not cover the lines, and spans the whole
// viewport height, also below the last row.
void GuiTreeListCtrl::renderColumnGrid(SDL_Renderer* renderer) const
{
    const int top = mY + getHeaderHeight();
    int x = mX - mScrollX;
    GuiSetDrawColor(renderer, mGridColor);
    for (const Column& column : mColumns) {
        x += column.width;
        GuiRenderDrawLine(renderer, x - 1, top, x - 1, top + viewportHeight() - 1);
    }
}

void GuiTreeListCtrl::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    GuiOpaqueDrawing opaque(renderer, {mBgColor, mSelBg, mHeaderBg, mGridColor, mTwistyColor});
    GuiFillRect(renderer, rect(), mBgColor);
    if (!mColumns.empty())
        renderHeader(renderer);
    {
        // Partly shown rows are cut at the header and at the bars.
        GuiClipScope clip(renderer, rowsArea());
        if (clip.visible() && mLineHeight > 0) {
            // Needed before mVisibleOrder is indexed directly. Afterwards its size equals
            // mVisibleCount, which bounds the loop; with no rows the last row is -1 and nothing is
            // drawn.
            rebuildVisibleOrder();
            const int last = std::min(mVisibleCount - 1, lastVisibleRow());
            int top = firstRowTop();
            for (int row = firstVisibleRow(); row <= last; ++row, top += mLineHeight)
                renderRow(renderer, mVisibleOrder[(size_t)row], top);
            renderColumnGrid(renderer);
        }
    }
    renderScrollBars(renderer);
    mTextCache.endDraw();
}
