#include "menus/GuiMenu.h"

#include <algorithm>
#include <utility>

#include "core/GuiEngine.h"
#include "core/GuiWindow.h"
#include "menus/GuiMenuBar.h"

namespace {

// Byte length of a UTF-8 character from its first byte.
size_t utf8CharLength(unsigned char lead)
{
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
    while (i < n) {
        if (in[i] == '&') {
            if (i + 1 < n && in[i + 1] == '&') {
                out += '&';
                i += 2;
                continue;
            }
            if (i + 1 >= n)
                break;  // a trailing marker marks nothing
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

GuiMenu::GuiMenu(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color, std::string label,
                 TTF_Font* font)
    : GuiObject(parent, id, x, y, width, height, color), mLabel(std::move(label)), mIsPressed(false),
      mSelectedItem(-1), mFont(font), mBaseColor(color), mHoveredItem(-1), mPersistent(false),
      mParentMenu(nullptr), mParentIndex(-1), mOpenChild(nullptr)
{
}

GuiMenu::~GuiMenu()
{
    for (GuiMenuItem* item : mMenuItems)
        delete item;
}

int GuiMenu::lineHeight() const
{
    if (!mFont)
        return 25;
    const int sum = TTF_FontLineSkip(mFont) + 5;
    return sum > 0 ? sum : 25;
}

int GuiMenu::rowHeight() const { return std::max(1, lineHeight()); }

GuiMenuItem* GuiMenu::itemAt(int index) const
{
    return (index >= 0 && index < itemCount()) ? mMenuItems[index] : nullptr;
}

std::string GuiMenu::partAt(int x, int y) const
{
    const int lh = rowHeight();
    if (lh <= 0 || x < mX || x >= mX + mWidth || y < mY)
        return std::string();
    const GuiMenuItem* item = itemAt((y - mY) / lh);
    return item ? item->mName : std::string();
}

bool GuiMenu::partRect(const std::string& name, SDL_Rect& out) const
{
    if (name.empty())
        return false;
    const int lh = rowHeight();
    for (int i = 0; i < itemCount(); ++i) {
        if (mMenuItems[i] && mMenuItems[i]->mName == name) {
            out = SDL_Rect{mX, mY + i * lh, mWidth, lh};
            return true;
        }
    }
    return false;
}

void GuiMenu::drawLabel(SDL_Renderer* renderer, TTF_Font* font, const std::string& label, SDL_Color textColor, int x,
                        int rowY, int rowH)
{
    std::string text;
    int ulStart = -1, ulLen = 0;
    parse_mnemonic(label, text, ulStart, ulLen);
    if (!renderer || !font || text.empty())
        return;
    int textH = 0, y = rowY;
    const bool drawn = GuiDrawText(renderer, font, text, textColor, [&](int, int h) {
        textH = h;
        y = rowY + (rowH - h) / 2;
        return SDL_Point{x, y};
    });
    if (!drawn || ulStart < 0)
        return;
    const int before = ulStart > 0 ? GuiTextWidth(font, text.substr(0, ulStart)) : 0;
    const int charW = GuiTextWidth(font, text.substr(ulStart, ulLen));
    GuiSetDrawColor(renderer, GuiPalette::kText);
    SDL_RenderDrawLine(renderer, x + before, y + textH - 2, x + before + charW - 1, y + textH - 2);
}

void GuiMenu::drawHoverBar(SDL_Renderer* renderer, int lh)
{
    const int top = mY + mHoveredItem * lh;
    SDL_Rect bar{mX + 1, top, mWidth - 2, lh};
    GuiFillRect(renderer, bar, GuiPalette::kHighlight);
    GuiSetDrawColor(renderer, GuiPalette::kHighlightEdge);
    SDL_RenderDrawLine(renderer, bar.x, top, bar.x + bar.w - 1, top);
    SDL_RenderDrawLine(renderer, bar.x, top + lh - 1, bar.x + bar.w - 1, top + lh - 1);
}

void GuiMenu::drawSubmenuArrow(SDL_Renderer* renderer, int index, int lh)
{
    const int ax = mX + mWidth - 9;
    const int ay = mY + index * lh + lh / 2;
    GuiSetDrawColor(renderer, GuiPalette::kText);
    SDL_RenderDrawLine(renderer, ax - 6, ay - 4, ax - 1, ay);
    SDL_RenderDrawLine(renderer, ax - 6, ay + 4, ax - 1, ay);
}

void GuiMenu::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    const int lh = rowHeight();
    const int n = itemCount();
    mHeight = n * lh;
    SDL_Rect area{mX, mY, mWidth, mHeight};
    GuiFillRect(renderer, area, mBaseColor);
    GuiSetDrawColor(renderer, GuiPalette::kMenuOutline);
    SDL_RenderDrawLine(renderer, mX, mY + mHeight - 1, mX + mWidth - 1, mY + mHeight - 1);
    if (mHoveredItem >= 0 && mHoveredItem < n)
        drawHoverBar(renderer, lh);
    for (int i = 0; i < n; ++i) {
        const GuiMenuItem* item = mMenuItems[i];
        if (!item)
            continue;
        drawLabel(renderer, mFont, item->mLabel, i == mHoveredItem ? GuiPalette::kTextOnHighlight : GuiPalette::kText,
                  mX + GuiCurrentMetrics().menuItemIndent, mY + i * lh, lh);
        if (item->mHasSubmenu)
            drawSubmenuArrow(renderer, i, lh);
    }
}

void GuiMenu::onMouseLeave()
{
    mHoveredItem = -1;
    invalidate();
}

void GuiMenu::resetHover()
{
    mHoveredItem = -1;
    mOpenChild = nullptr;  // closed with the menu
    invalidate();
}

void GuiMenu::activate(int index)
{
    const GuiMenuItem* item = itemAt(index);
    if (!item || item->mHasSubmenu)
        return;
    if (GuiWindow* window = mOwner) {
        // The application sees the command while the menus are still open.
        window->dispatchCommand(GUI_CMD_MENU, item->mId, 0, this);
        window->closeAllPopups(true);
    }
    invalidate();
}

GuiMenu* GuiMenu::openSubmenu(int index, bool hoverFirst)
{
    GuiWindow* window = mOwner;
    const GuiMenuItem* item = itemAt(index);
    if (!window || !item)
        return nullptr;
    window->closePopupsAfter(this);
    auto* sub = new GuiMenu(window, -1, mX + mWidth - 2, mY + index * rowHeight(), kSubmenuWidth, 0, mBaseColor,
                            "submenu", mFont);
    sub->mParentMenu = this;
    sub->mParentIndex = index;
    if (item->mBuildSubmenu)
        item->mBuildSubmenu(*sub);
    if (hoverFirst && !sub->mMenuItems.empty())
        sub->mHoveredItem = 0;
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
    const int index = std::clamp(localY / rowHeight(), 0, n - 1);
    if (index == mHoveredItem)
        return;  // an open submenu stays open while the pointer stays on its entry
    mHoveredItem = index;
    invalidate();
    const GuiMenuItem* item = itemAt(index);
    if (item && item->mHasSubmenu) {
        openSubmenu(index, false);
    } else {
        closePopupsAbove();
        mOpenChild = nullptr;
    }
}

void GuiMenu::onPress(int mouseY)
{
    const int n = itemCount();
    const int localY = mouseY - mY;
    if (n == 0 || localY < 0 || localY >= mHeight)
        return;
    activate(std::clamp(localY / rowHeight(), 0, n - 1));  // entries with submenu open on hover instead
}

bool GuiMenu::handleMnemonic(const SDL_Keysym& key)
{
    if (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))
        return false;
    const int wanted = asciiLower(static_cast<int>(key.sym));
    for (int i = 0; i < itemCount(); ++i) {
        const GuiMenuItem* item = mMenuItems[i];
        if (!item)
            continue;
        std::string text;
        int ulStart = -1, ulLen = 0;
        parse_mnemonic(item->mLabel, text, ulStart, ulLen);
        if (ulStart < 0 || asciiLower(static_cast<unsigned char>(text[ulStart])) != wanted)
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
    if (!item)
        return;
    if (item->mHasSubmenu)
        openSubmenu(mHoveredItem, true);
    else
        activate(mHoveredItem);
}

void GuiMenu::moveHover(int delta)
{
    const int n = itemCount();
    if (n == 0)
        return;
    if (mHoveredItem < 0 || mHoveredItem >= n)
        mHoveredItem = delta > 0 ? 0 : n - 1;
    else
        mHoveredItem = (mHoveredItem + delta + n) % n;
    invalidate();
}

void GuiMenu::stepTopMenu(bool next)
{
    GuiMenuBar* bar = GuiMenuBar::of(mOwner);
    if (!bar)
        return;
    if (next)
        bar->openNextTopMenu();
    else
        bar->openPrevTopMenu();
}

void GuiMenu::onKey(const SDL_Keysym& key)
{
    // Escape and Left/Right also work in an empty submenu, so the keyboard
    // never gets stuck in one.
    const bool hasItems = itemCount() > 0;
    if (hasItems && handleMnemonic(key))
        return;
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
        const GuiMenuItem* item = itemAt(mHoveredItem);
        if (item && item->mHasSubmenu)
            openSubmenu(mHoveredItem, true);
        else if (!mParentMenu)
            stepTopMenu(true);
        break;
    }
    case SDLK_LEFT:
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
    mColor = mBaseColor;
}

void GuiMenu::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent&)
{
    onKey(e.keysym);
}
