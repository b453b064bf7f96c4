// Index (functions, in file order):
//   utf8CharLength, asciiLower, parse_mnemonic, GuiMenu, ~GuiMenu, lineHeight, rowHeight, rowHeightOf,
//   rowTop, indexAtY, fitToItems, markColumn, findItem, setItemChecked, getValueTextOf, setValueTextOf,
//   acceleratorItem, takeAccelerator, itemAt, partAt, partRect, drawLabel, drawHoverBar,
//   drawSubmenuArrow, render, drawItem, drawMark, drawAccelerator, onMouseLeave, resetHover, activate,
//   choose, openSubmenu, closePopupsAbove, onMotion, onPress, handleMnemonic, actOnHovered, moveHover,
//   stepTopMenu, onKey, onMouseDown, onMouseUp, onKeyDown.
#include "menus/GuiMenu.h"

#include <algorithm>
#include <utility>

#include "core/GuiEngine.h"
#include "core/GuiScale.h"
#include "core/GuiWindow.h"
#include "menus/GuiMenuBar.h"

namespace {

// Byte length of a UTF-8 character from its first byte.
size_t utf8CharLength(unsigned char lead)
{
    // The high bits of the first byte give the length. ASCII, stray continuation bytes and invalid
    // leads count as 1, so a caller stepping by the result moves forward on malformed text too.
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

int asciiLower(int c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

}  // namespace

void parse_mnemonic(const std::string& in, std::string& out, int& underlineStart, int& underlineLen)
{
    out.clear();
    underlineStart = -1;
    underlineLen = 0;
    const size_t n = in.size();
    size_t i = 0;
    // "Save &As" gives "Save As" with start 5 and length 1, while "A&&B" gives "A&B" with no
    // mnemonic. Start and length count bytes of the output, not characters. With several single
    // markers each is removed and the last one sets the range.
    while (i < n) {
        if (in[i] == '&') {
            if (i + 1 < n && in[i + 1] == '&') {
                out += '&';
                i += 2;
                continue;
            }
            if (i + 1 >= n)
                break;  // a trailing marker marks nothing
            // The cap keeps a character cut off at the end of the string from reaching past it.
            // The marked character is copied whole, so the underline covers all its bytes.
            const size_t len = std::min(utf8CharLength(static_cast<unsigned char>(in[i + 1])), n - (i + 1));
            underlineStart = static_cast<int>(out.size());
            underlineLen = static_cast<int>(len);
            out.append(in, i + 1, len);
            i += 1 + len;
            continue;
        }
        const size_t len = std::min(utf8CharLength(static_cast<unsigned char>(in[i])), n - i);
        out.append(in, i, len);
        i += len;
    }
}

bool GuiMnemonicIs(const std::string& label, SDL_Keycode sym)
{
    std::string text;
    int ulStart = -1, ulLen = 0;
    parse_mnemonic(label, text, ulStart, ulLen);
    // Only ASCII keys can match: the lead byte of a multi-byte character is above 127, so it never
    // equals a `sym` below 128. The test of ulStart comes first because it guards the index into
    // text.
    return ulStart >= 0 && sym > 0 && sym < 128 &&
           asciiLower(static_cast<unsigned char>(text[ulStart])) == asciiLower(static_cast<int>(sym));
}

GuiMenu::GuiMenu(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color, std::string label,
                 TTF_Font* font)
    : GuiObject(parent, id, x, y, width, height, color), mLabel(std::move(label)), mIsPressed(false),
      mSelectedItem(-1), mFont(font), mBaseColor(color), mHoveredItem(-1), mPersistent(false),
      mParentMenu(nullptr), mParentIndex(-1), mOpenChild(nullptr)
{
}

GuiMenu::~GuiMenu()
{
    // Null entries are allowed in the list, and deleting null does nothing.
    for (GuiMenuItem* item : mMenuItems)
        delete item;
}

int GuiMenu::lineHeight() const
{
    if (!mFont)
        return 25;
    // Five pixels are added to the font's line skip; without a font, or with a sum that is not
    // positive, rows are 25 high.
    const int sum = TTF_FontLineSkip(mFont) + 5;
    return sum > 0 ? sum : 25;
}

int GuiMenu::rowHeight() const { return std::max(1, lineHeight()); }

int GuiMenu::rowHeightOf(int index) const
{
    // A null entry or an index out of range counts as a normal row, so a null entry still takes up
    // space although nothing is drawn in it.
    const GuiMenuItem* item = itemAt(index);
    return item && item->isSeparator() ? kSeparatorHeight : rowHeight();
}

int GuiMenu::rowTop(int index) const
{
    // Adds the heights above the row, since separators make them uneven. With rows of 25, 9 and 25
    // the tops are 0, 25 and 34. An index equal to the item count gives the full height, 59, which
    // drawnBounds, partAt and render rely on.
    int top = 0;
    for (int i = 0; i < index && i < itemCount(); ++i)
        top += rowHeightOf(i);
    return top;
}

// The row at a point inside the menu; below the last row, the last.
int GuiMenu::indexAtY(int localY) const
{
    // With rows of 25, 9 and 25, a localY of 30 gives row 1. A negative localY gives row 0 and an
    // empty menu gives -1, so callers that care about the edges must check them first.
    int top = 0;
    for (int i = 0; i < itemCount(); ++i) {
        top += rowHeightOf(i);
        if (localY < top)
            return i;
    }
    return itemCount() - 1;
}

void GuiMenu::fitToItems()
{
    if (!mFont)
        return;
    int widest = 0;
    for (const GuiMenuItem* item : mMenuItems) {
        if (!item || item->isSeparator())
            continue;
        std::string text;
        int ulStart = -1, ulLen = 0;
        // Measured without the markers, as the label is drawn; counting the "&" would make the row
        // too wide.
        parse_mnemonic(item->mLabel, text, ulStart, ulLen);
        const std::string accel = item->acceleratorText();
        int row = GuiTextWidth(mFont, text);
        if (!accel.empty())
            row += kAcceleratorGap + GuiTextWidth(mFont, accel);
        if (item->mHasSubmenu)
            row += kArrowColumn;
        widest = std::max(widest, row);
    }
    // The sum mirrors the drawing: indent, mark column, label with accelerator and arrow, then the
    // pad that drawAccelerator leaves at the right edge.
    const int needed = GuiCurrentMetrics().menuItemIndent + markColumn() + widest + kAcceleratorPad;
    mWidth = std::max(mWidth, needed);
}

int GuiMenu::markColumn() const
{
    // One check or radio item is enough to shift the labels of the whole menu, so that they stay
    // aligned with each other.
    for (const GuiMenuItem* item : mMenuItems)
        if (item && item->isMarkable())
            return kMarkColumn;
    return 0;
}

GuiMenuItem* GuiMenu::findItem(const std::string& name) const
{
    // Items without a name hold an empty string, so an empty search would otherwise return the
    // first of them.
    if (name.empty())
        return nullptr;
    for (GuiMenuItem* item : mMenuItems)
        if (item && item->mName == name)
            return item;
    return nullptr;
}

void GuiMenu::setItemChecked(GuiMenuItem* item, bool checked)
{
    if (!item || !item->isMarkable())
        return;
    // The loop clears the whole group, the item itself included, so its own state must be set
    // afterwards. Clearing a radio item touches no other, which can leave the group with none
    // checked.
    if (item->mKind == GUI_MENU_ITEM_RADIO && checked)
        for (GuiMenuItem* other : mMenuItems)
            if (other && other->mKind == GUI_MENU_ITEM_RADIO && other->mRadioGroup == item->mRadioGroup)
                other->mChecked = false;
    item->mChecked = checked;
    invalidate();
}

bool GuiMenu::getValueTextOf(const std::string& key, std::string& out) const
{
    const GuiMenuItem* item = findItem(key);
    if (!item || !item->isMarkable())
        return false;
    out = item->mChecked ? "1" : "0";
    return true;
}

bool GuiMenu::setValueTextOf(const std::string& key, const std::string& text)
{
    GuiMenuItem* item = findItem(key);
    if (!item || !item->isMarkable() || (text != "1" && text != "0"))
        return false;
    // Only the state changes here; unlike choose, this sends no command and closes no popup.
    setItemChecked(item, text == "1");
    return true;
}

GuiMenuItem* GuiMenu::acceleratorItem(const SDL_Keysym& key) const
{
    // When two items share an accelerator, the earlier one in the list wins.
    for (GuiMenuItem* item : mMenuItems)
        if (item && item->isSelectable() && item->matchesAccelerator(key))
            return item;
    return nullptr;
}

bool GuiMenu::takeAccelerator(const SDL_Keysym& key, GuiWindow* window)
{
    GuiMenuItem* item = acceleratorItem(key);
    if (!item || !window)
        return false;
    choose(*item, window);
    return true;
}

GuiMenuItem* GuiMenu::itemAt(int index) const
{
    return (index >= 0 && index < itemCount()) ? mMenuItems[index] : nullptr;
}

std::string GuiMenu::partAt(int x, int y) const
{
    // Uses the summed row heights instead of mHeight, which is refreshed only by drawing. The
    // right and bottom edges are exclusive. The check also matters because indexAtY would map a
    // point below the menu to the last row.
    if (x < mX || x >= mX + mWidth || y < mY || y >= mY + rowTop(itemCount()))
        return std::string();
    const GuiMenuItem* item = itemAt(indexAtY(y - mY));
    return item ? item->mName : std::string();
}

bool GuiMenu::partRect(const std::string& name, SDL_Rect& out) const
{
    if (name.empty())
        return false;
    for (int i = 0; i < itemCount(); ++i) {
        if (mMenuItems[i] && mMenuItems[i]->mName == name) {
            out = SDL_Rect{mX, mY + rowTop(i), mWidth, rowHeightOf(i)};
            return true;
        }
    }
    return false;
}

void GuiMenu::drawLabel(SDL_Renderer* renderer, TTF_Font* font, const std::string& label, SDL_Color textColor, int x,
                        int rowY, int rowH, bool underline)
{
    std::string text;
    int ulStart = -1, ulLen = 0;
    parse_mnemonic(label, text, ulStart, ulLen);
    if (!renderer || !font || text.empty())
        return;
    int textH = 0, y = rowY;
    // The text size is known only inside the callback, so it centres the text there and keeps the
    // height and y for the underline. A row at 100 of height 30 with text 20 high puts the text at
    // 105 and the underline at 123.
    const bool drawn = GuiDrawText(renderer, font, text, textColor, [&](int, int h) {
        textH = h;
        y = rowY + (rowH - h) / 2;
        return SDL_Point{x, y};
    });
    if (!drawn || ulStart < 0 || !underline)
        return;
    // ulStart is a byte offset, so the width of the text before it must be measured to find the
    // underline's x.
    const int before = ulStart > 0 ? GuiTextWidth(font, text.substr(0, ulStart)) : 0;
    const int charW = GuiTextWidth(font, text.substr(ulStart, ulLen));
    GuiSetDrawColor(renderer, GuiPalette::kText);
    GuiRenderDrawLine(renderer, x + before, y + textH - 2, x + before + charW - 1, y + textH - 2);
}

void GuiMenu::drawHoverBar(SDL_Renderer* renderer, int lh)
{
    const int top = mY + rowTop(mHoveredItem);
    SDL_Rect bar{mX + 1, top, mWidth - 2, lh};
    GuiFillRect(renderer, bar, GuiPalette::kHighlight);
    GuiSetDrawColor(renderer, GuiPalette::kHighlightEdge);
    GuiRenderDrawLine(renderer, bar.x, top, bar.x + bar.w - 1, top);
    GuiRenderDrawLine(renderer, bar.x, top + lh - 1, bar.x + bar.w - 1, top + lh - 1);
}

void GuiMenu::drawSubmenuArrow(SDL_Renderer* renderer, int index, int lh)
{
    const int ax = mX + mWidth - 9;
    const int ay = mY + rowTop(index) + lh / 2;
    GuiSetDrawColor(renderer, GuiPalette::kText);
    GuiRenderDrawLine(renderer, ax - 6, ay - 4, ax - 1, ay);
    GuiRenderDrawLine(renderer, ax - 6, ay + 4, ax - 1, ay);
}

void GuiMenu::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    const int lh = rowHeight();
    const int n = itemCount();
    // onMotion and onPress test the pointer against mHeight, so it is brought in line with the
    // items at each drawing. openSubmenu creates its menus with a height of 0.
    mHeight = rowTop(n);
    SDL_Rect area{mX, mY, mWidth, mHeight};
    GuiFillRect(renderer, area, mBaseColor);
    GuiSetDrawColor(renderer, GuiPalette::kMenuOutline);
    GuiRenderDrawLine(renderer, mX, mY + mHeight - 1, mX + mWidth - 1, mY + mHeight - 1);
    // Drawn before the items so that their text and marks lie on top of the bar.
    if (mHoveredItem >= 0 && mHoveredItem < n)
        drawHoverBar(renderer, lh);
    for (int i = 0; i < n; ++i)
        if (mMenuItems[i])
            drawItem(renderer, i);
}

void GuiMenu::drawItem(SDL_Renderer* renderer, int index)
{
    const GuiMenuItem& item = *mMenuItems[index];
    const int rowY = mY + rowTop(index);
    if (item.isSeparator()) {
        GuiSetDrawColor(renderer, GuiPalette::kMenuOutline);
        const int y = rowY + kSeparatorHeight / 2;
        GuiRenderDrawLine(renderer, mX + 4, y, mX + mWidth - 5, y);
        return;
    }
    const int lh = rowHeight();
    // Disabled is tested first, so such an entry keeps its grey text even if it is the hovered
    // one.
    const SDL_Color color = !item.mEnabled          ? GuiPalette::kDisabledText
                            : index == mHoveredItem ? GuiPalette::kTextOnHighlight
                                                    : GuiPalette::kText;
    const int x = mX + GuiCurrentMetrics().menuItemIndent;
    if (item.isMarkable() && item.mChecked)
        drawMark(renderer, item, rowY, color);
    // The mnemonic is underlined only on enabled entries.
    drawLabel(renderer, mFont, item.mLabel, color, x + markColumn(), rowY, lh, item.mEnabled);
    drawAccelerator(renderer, item, rowY, color);
    if (item.mHasSubmenu)
        drawSubmenuArrow(renderer, index, lh);
}

// A tick for a check item, a dot for a radio item, in the mark column.
void GuiMenu::drawMark(SDL_Renderer* renderer, const GuiMenuItem& item, int rowY, SDL_Color color)
{
    const int x = mX + GuiCurrentMetrics().menuItemIndent;
    const int cy = rowY + rowHeight() / 2;
    GuiSetDrawColor(renderer, color);
    if (item.mKind == GUI_MENU_ITEM_RADIO) {
        // Two crossed bars, 6 by 4 and 4 by 6, form a 6 by 6 dot with its corners left out.
        GuiFillRect(renderer, SDL_Rect{x + 3, cy - 2, 6, 4}, color);
        GuiFillRect(renderer, SDL_Rect{x + 4, cy - 3, 4, 6}, color);
        return;
    }
    // The tick is drawn twice, the second time one pixel lower, to make its strokes thicker.
    for (int d = 0; d < 2; ++d) {
        GuiRenderDrawLine(renderer, x + 1, cy - 1 + d, x + 4, cy + 2 + d);
        GuiRenderDrawLine(renderer, x + 4, cy + 2 + d, x + 10, cy - 4 + d);
    }
}

void GuiMenu::drawAccelerator(SDL_Renderer* renderer, const GuiMenuItem& item, int rowY, SDL_Color color)
{
    const std::string text = item.acceleratorText();
    if (text.empty() || !mFont)
        return;
    // Accelerators are aligned to the right: in a menu at x 0 with a width of 240, a text 50 wide
    // starts at 180.
    const int right = mX + mWidth - kAcceleratorPad;
    const int rowH = rowHeight();
    GuiDrawText(renderer, mFont, text, color,
                [&](int w, int h) { return SDL_Point{right - w, rowY + (rowH - h) / 2}; });
}

void GuiMenu::onMouseLeave()
{
    mHoveredItem = -1;
    invalidate();
}

void GuiMenu::resetHover()
{
    mHoveredItem = -1;
    // Only the pointer is dropped here; nothing is deleted.
    mOpenChild = nullptr;  // closed with the menu
    invalidate();
}

void GuiMenu::activate(int index)
{
    GuiMenuItem* item = itemAt(index);
    // Entries with a submenu are refused here; onMotion, handleMnemonic and actOnHovered open
    // those through openSubmenu.
    if (!item || item->mHasSubmenu || !item->isSelectable())
        return;
    if (mOwner)
        choose(*item, mOwner);
    invalidate();
}

// A check item toggles and a radio item is checked before the program sees
// the command (its parameter is the new state, 1 or 0).
void GuiMenu::choose(GuiMenuItem& item, GuiWindow* window)
{
    // Choosing a radio item that is already checked leaves it checked and still sends the command
    // with 1. Plain items send 0.
    if (item.mKind == GUI_MENU_ITEM_CHECK)
        setItemChecked(&item, !item.mChecked);
    else if (item.mKind == GUI_MENU_ITEM_RADIO)
        setItemChecked(&item, true);
    // The application sees the command while the menus are still open.
    window->dispatchCommand(GUI_CMD_MENU, item.mId, item.isMarkable() && item.mChecked ? 1 : 0, this);
    window->closeAllPopups(true);
}

GuiMenu* GuiMenu::openSubmenu(int index, bool hoverFirst)
{
    GuiWindow* window = mOwner;
    const GuiMenuItem* item = itemAt(index);
    if (!window || !item)
        return nullptr;
    // Closes what is open above this menu first, so that a sibling's submenu does not stay open
    // beside the new one.
    window->closePopupsAfter(this);
    // Starts 2 pixels inside this menu's right edge, level with its entry: a menu at x 100 with a
    // width of 240 puts it at 338. The window is its parent object; the link back to this menu is
    // mParentMenu.
    auto* sub = new GuiMenu(window, -1, mX + mWidth - 2, mY + rowTop(index), kSubmenuWidth, 0, mBaseColor,
                            "submenu", mFont);
    sub->mParentMenu = this;
    sub->mParentIndex = index;
    // The builder must run before fitToItems and moveHover, since both work on the items it adds.
    // Without a builder the submenu still opens, but empty.
    if (item->mBuildSubmenu)
        item->mBuildSubmenu(*sub);
    sub->fitToItems();
    // Set when the keyboard opens the submenu through actOnHovered or Right, so that Return and
    // the arrows have an entry to start from.
    if (hoverFirst)
        sub->moveHover(1);
    window->openPopup(sub);
    mOpenChild = sub;
    return sub;
}

void GuiMenu::closePopupsAbove()
{
    if (mOwner)
        mOwner->closePopupsAfter(this);
}

void GuiMenu::onMotion(int mouseY)
{
    const int n = itemCount();
    if (n == 0) {
        mHoveredItem = -1;
        invalidate();
        return;
    }
    const int localY = mouseY - mY;
    if (localY < 0 || localY >= mHeight) {
        closePopupsAbove();
        invalidate();
        return;
    }
    const GuiMenuItem* over = itemAt(indexAtY(localY));
    // Separators and disabled entries take no highlight.
    const int index = over && over->isSelectable() ? indexAtY(localY) : -1;
    if (index == mHoveredItem)
        return;  // an open submenu stays open while the pointer stays on its entry
    mHoveredItem = index;
    invalidate();
    const GuiMenuItem* item = itemAt(index);
    if (item && item->mHasSubmenu) {
        openSubmenu(index, false);
    } else {
        // Moving to a plain entry, a separator or a disabled entry closes the submenu that another
        // entry had opened.
        closePopupsAbove();
        mOpenChild = nullptr;
    }
}

void GuiMenu::onPress(int mouseY)
{
    const int n = itemCount();
    const int localY = mouseY - mY;
    // The bounds are checked before indexAtY, which would otherwise turn a press below the menu
    // into one on the last row.
    if (n == 0 || localY < 0 || localY >= mHeight)
        return;
    activate(indexAtY(localY));  // entries with submenu open on hover instead
}

bool GuiMenu::handleMnemonic(const SDL_Keysym& key)
{
    // Shift is let through because matching ignores case; keys held with Ctrl, Alt or GUI are left
    // to the accelerator check in onKey.
    if (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))
        return false;
    for (int i = 0; i < itemCount(); ++i) {
        const GuiMenuItem* item = mMenuItems[i];
        if (!item || !item->isSelectable())
            continue;
        // The first selectable entry with the letter acts at once; later entries with the same
        // mnemonic are not reached by it.
        if (!GuiMnemonicIs(item->mLabel, key.sym))
            continue;
        if (item->mHasSubmenu) {
            openSubmenu(i, false);
            mHoveredItem = i;
            invalidate();
        } else {
            activate(i);
        }
        return true;
    }
    return false;
}

void GuiMenu::actOnHovered()
{
    const GuiMenuItem* item = itemAt(mHoveredItem);
    if (!item || !item->isSelectable())
        return;
    if (item->mHasSubmenu)
        openSubmenu(mHoveredItem, true);
    else
        activate(mHoveredItem);
}

// Separators and disabled entries are skipped; with none selectable the
// hover stays off.
void GuiMenu::moveHover(int delta)
{
    const int n = itemCount();
    if (n == 0)
        return;
    // With nothing hovered the start lies just outside the list, so that the first step lands on
    // an end: in a menu of three, down goes from -1 to 0 and up from 3 to 2.
    int at = mHoveredItem >= 0 && mHoveredItem < n ? mHoveredItem : (delta > 0 ? -1 : n);
    for (int step = 0; step < n; ++step) {
        // Adding n before the second modulo keeps the index from going negative: up from 0 in a
        // menu of three gives -1, then 2. The loop makes at most n steps, so a menu with nothing
        // selectable ends it too.
        at = ((at + delta) % n + n) % n;
        const GuiMenuItem* item = mMenuItems[at];
        if (item && item->isSelectable()) {
            mHoveredItem = at;
            invalidate();
            return;
        }
    }
}

void GuiMenu::stepTopMenu(bool next)
{
    // Does nothing when the window has no menu bar.
    GuiMenuBar* bar = GuiMenuBar::of(mOwner);
    if (!bar)
        return;
    if (next)
        bar->openNextTopMenu();
    else
        bar->openPrevTopMenu();
}

void GuiMenu::onKey(const SDL_Keysym& key, GuiEvent& ge)
{
    // Escape and Left/Right also work in an empty submenu, so the keyboard
    // never gets stuck in one.
    const bool hasItems = itemCount() > 0;
    // Mnemonics come before accelerators, so a plain key that is both acts on this menu's entry.
    if (hasItems && handleMnemonic(key))
        return;
    if (GuiMenuBar* bar = GuiMenuBar::of(mOwner); bar && bar->acceleratorItem(key) && mOwner) {
        // An accelerator works as with the menus closed.
        GuiWindow* window = mOwner;
        // acceleratorItem above only looks for a match; the key is acted on by routing the event
        // again once the popups are closed. The window is held in a local so that neither call
        // reads mOwner from this menu.
        window->closeAllPopups(true);
        window->routeKeyDown(ge);
        return;
    }
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_KP_ENTER:
        actOnHovered();
        break;
    case SDLK_ESCAPE:
        if (mOwner)
            mOwner->closeAllPopups(true);
        invalidate();
        break;
    case SDLK_RIGHT: {
        // Right opens the hovered entry's submenu. Otherwise it steps along the bar, but only from
        // a top menu; in a submenu it does nothing.
        const GuiMenuItem* item = itemAt(mHoveredItem);
        if (item && item->mHasSubmenu)
            openSubmenu(mHoveredItem, true);
        else if (!mParentMenu)
            stepTopMenu(true);
        break;
    }
    case SDLK_LEFT:
        // Closing everything after the parent closes this submenu and leaves the parent open. A
        // top menu has no parent, so there Left moves to the previous menu of the bar.
        if (mParentMenu) {
            if (mOwner)
                mOwner->closePopupsAfter(mParentMenu);
        } else {
            stepTopMenu(false);
        }
        break;
    case SDLK_DOWN:
        moveHover(1);
        break;
    case SDLK_UP:
        moveHover(-1);
        break;
    default:
        break;
    }
}

void GuiMenu::onMotion(const SDL_MouseMotionEvent& e, GuiEvent&)
{
    onMotion(e.y);
}

void GuiMenu::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent&)
{
    onPress(e.y);
}

void GuiMenu::onMouseUp(const SDL_MouseButtonEvent&, GuiEvent&)
{
    mIsPressed = false;
    // A release only restores the look; the entry was already chosen on the press.
    mColor = mBaseColor;
}

bool GuiMenu::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge)
{
    onKey(e.keysym, ge);
    return true;  // an open menu takes every key
}
