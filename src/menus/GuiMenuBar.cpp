/*
 * Lays menu titles side by side along the top of a window, draws them, and turns clicks, hovering
 * and keys into opened menus. Those inputs all end in showTopMenu, which places the menu, closes
 * the other popups and marks the title through mActiveIndex, where -1 means that none is active.
 * Hit testing and drawing both read the positions that refreshLayout computes, so it has to run
 * after a change to the labels, the metrics or the parent's width. Accelerator and value lookups
 * ask the menus in title order and stop at the first that answers.
 */
#include "menus/GuiMenuBar.h"

#include <algorithm>
#include <utility>

#include "core/GuiScale.h"
#include "core/GuiWindow.h"
#include "menus/GuiMenu.h"

namespace {

// Measures the text that parse_mnemonic leaves in `text`, not the raw label; the underline
// position it also reports is not needed for a width.
int displayWidth(TTF_Font* font, const std::string& label)
{
    std::string text;
    int ulStart = -1, ulLen = 0;
    parse_mnemonic(label, text, ulStart, ulLen);
    return GuiTextWidth(font, text);
}

}  // namespace

GuiMenuBar::GuiMenuBar(GuiObject* parent, int id, SDL_Color color, std::string label, TTF_Font* font)
    : GuiObject(parent, id, -1, -1, -1, -1, color), mLabel(std::move(label)), mIsPressed(false), mFont(font),
      mBaseColor(color), mActiveIndex(-1)
{
    mX = mClientX = 0;
    mY = mClientY = 0;
    mWidth = 100;
    mHeight = GuiCurrentMetrics().menuBarHeight;
}

// A closed menu is the bar's alone. An open one is also a child of the
// window, which deletes it with itself; should the bar go first, the menu
// is no longer kept when it closes, so it is deleted then.
static void releaseTopMenu(GuiMenu* menu)
{
    if (menu->mParent)
        menu->mPersistent = false;
    else
        delete menu;
}

// Each menu once, without allocating: a destructor that runs out of memory
// (the start failing short of it) would end the program.
GuiMenuBar::~GuiMenuBar()
{
    // The scan covers just the entries before this one: a menu serving titles 0 and 2 is released
    // at 0 and skipped at 2, where a second release would delete it twice.
    for (auto item = mItems.begin(); item != mItems.end(); ++item)
        if (item->menu && std::none_of(mItems.begin(), item, [&](const TopMenu& o) { return o.menu == item->menu; }))
            releaseTopMenu(item->menu);
}

GuiMenuBar* GuiMenuBar::of(const GuiWindow* window)
{
    return window ? dynamic_cast<GuiMenuBar*>(window->findMenuBarRole()) : nullptr;
}

GuiWindow* GuiMenuBar::parentWindow() const { return dynamic_cast<GuiWindow*>(mParent); }

GuiMenuItem* GuiMenuBar::acceleratorItem(const SDL_Keysym& key) const
{
    for (const TopMenu& top : mItems)
        if (GuiMenuItem* item = top.menu ? top.menu->acceleratorItem(key) : nullptr)
            return item;
    return nullptr;
}

bool GuiMenuBar::takeAccelerator(const SDL_Keysym& key)
{
    for (const TopMenu& top : mItems)
        if (top.menu && top.menu->takeAccelerator(key, parentWindow()))
            return true;
    return false;
}

bool GuiMenuBar::getValueTextOf(const std::string& key, std::string& out) const
{
    for (const TopMenu& top : mItems)
        if (top.menu && top.menu->getValueTextOf(key, out))
            return true;
    return false;
}

bool GuiMenuBar::setValueTextOf(const std::string& key, const std::string& text)
{
    for (const TopMenu& top : mItems)
        if (top.menu && top.menu->setValueTextOf(key, text))
            return true;
    return false;
}

void GuiMenuBar::refreshLayout()
{
    // Without a parent the width stays as it was, 100 from the constructor.
    if (mParent)
        mWidth = mParent->mWidth;
    int x = 0;
    // Titles touch without a gap. With text widths 30 and 40 and a padding of 8, the first gets x
    // 0 and w 46, the second x 46 and w 56.
    for (TopMenu& item : mItems) {
        item.x = x;
        item.w = displayWidth(mFont, item.label) + 2 * GuiCurrentMetrics().menuBarTitlePadding;
        x += item.w;
    }
    invalidate();
}

void GuiMenuBar::followWindowResize(SDL_Renderer*, int, int, int, int) { refreshLayout(); }

void GuiMenuBar::addTopMenu(const std::string& label, GuiMenu* menu)
{
    mItems.push_back(TopMenu{label, menu, 0, 0});
    refreshLayout();
}

// Places the title's menu below it and opens it as the only popup.
bool GuiMenuBar::showTopMenu(size_t idx)
{
    // Callers check beforehand that idx is in range, that the window exists and that the title has
    // a menu; nothing here tests for it.
    GuiWindow* window = parentWindow();
    GuiMenu* menu = mItems[idx].menu;
    // Persistent keeps the menu alive when it closes, so that the same object can be opened again.
    menu->mPersistent = true;
    menu->mParent = window;
    menu->mX = mX + mItems[idx].x;
    menu->mY = mY + mHeight;
    menu->fitToItems();
    menu->resetHover();
    // The title is marked after the old popups are closed, so a clearActive() caused by that
    // closing could not erase the new mark.
    window->closeAllPopups(false);
    setActiveIndex(static_cast<int>(idx));
    window->openPopup(menu);
    return true;
}

bool GuiMenuBar::openTopMenuIndex(size_t idx)
{
    if (idx >= mItems.size() || !parentWindow() || !mItems[idx].menu)
        return false;
    SDL_StopTextInput();
    return showTopMenu(idx);
}

bool GuiMenuBar::openTopMenuLabel(const std::string& label)
{
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].label == label)
            return openTopMenuIndex(i);
    return false;
}

bool GuiMenuBar::openNextTopMenu()
{
    const int n = topCount();
    if (n == 0)
        return false;
    // Wraps at the end: with 3 titles, 2 leads to (2 + 1) % 3 = 0. With none active it starts at
    // the first.
    const int next = mActiveIndex < 0 ? 0 : (mActiveIndex + 1) % n;
    return openTopMenuIndex(static_cast<size_t>(next));
}

bool GuiMenuBar::openPrevTopMenu()
{
    const int n = topCount();
    if (n == 0)
        return false;
    // Adding n keeps the operand from going negative: from title 0 of 3 this gives (0 - 1 + 3) % 3
    // = 2, while -1 % 3 is -1 in C++.
    const int prev = mActiveIndex < 0 ? n - 1 : (mActiveIndex - 1 + n) % n;
    return openTopMenuIndex(static_cast<size_t>(prev));
}

bool GuiMenuBar::openByKey(const SDL_Keysym& key)
{
    // Lock keys do not count as modifiers here, so F10 works with Num Lock on.
    if (key.sym == SDLK_F10 && !(key.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI)))
        return openTopMenuIndex(0);
    if (!GuiIsMenuAlt(key.mod))
        return false;
    for (size_t i = 0; i < mItems.size(); ++i)
        if (GuiMnemonicIs(mItems[i].label, key.sym))
            return openTopMenuIndex(i);
    return false;
}

int GuiMenuBar::hitTopIndex(int x, int y) const
{
    // Upper bounds are exclusive, here and for x below, so a pixel on the border of two titles
    // belongs to the right one alone.
    if (y < mY || y >= mY + mHeight)
        return -1;
    for (size_t i = 0; i < mItems.size(); ++i) {
        const int left = mX + mItems[i].x;
        if (x >= left && x < left + mItems[i].w)
            return static_cast<int>(i);
    }
    return -1;
}

void GuiMenuBar::setActiveIndex(int i)
{
    mActiveIndex = i;
    invalidate();
}

void GuiMenuBar::clearActive() { setActiveIndex(-1); }

std::string GuiMenuBar::partAt(int x, int y) const
{
    if (y < mY || y >= mY + mHeight)
        return std::string();
    // A title without a menu has no part name and is passed over, although hitTopIndex does report
    // it.
    for (const TopMenu& item : mItems)
        if (item.menu && x >= mX + item.x && x < mX + item.x + item.w)
            return item.menu->mName;
    return std::string();
}

bool GuiMenuBar::partRect(const std::string& name, SDL_Rect& out) const
{
    // Menus may be unnamed, and an empty query would match the first of them.
    if (name.empty())
        return false;
    for (const TopMenu& item : mItems) {
        if (item.menu && item.menu->mName == name) {
            out = SDL_Rect{mX + item.x, mY, item.w, mHeight};
            return true;
        }
    }
    return false;
}

void GuiMenuBar::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    SDL_Rect area{mX, mY, mWidth, mHeight};
    GuiFillRect(renderer, area, GuiPalette::kMenuBackground);
    GuiSetDrawColor(renderer, GuiPalette::kMenuOutline);
    // The outline takes the bar's own last row: with mY 0 and a height of 24 that is row 23, and
    // the menu opens at row 24.
    GuiRenderDrawLine(renderer, mX, mY + mHeight - 1, mX + mWidth - 1, mY + mHeight - 1);
    for (int i = 0; i < topCount(); ++i) {
        const TopMenu& item = mItems[i];
        const bool active = i == mActiveIndex;
        if (active) {
            GuiDrawFramedRect(renderer, SDL_Rect{mX + item.x, mY, item.w, mHeight}, GuiPalette::kHighlight,
                              GuiPalette::kHighlightEdge);
        }
        GuiMenu::drawLabel(renderer, mFont, item.label, active ? GuiPalette::kTextOnHighlight : GuiPalette::kText,
                           mX + item.x + GuiCurrentMetrics().menuBarTitlePadding, mY, mHeight);
    }
}

void GuiMenuBar::onMotion(const SDL_MouseMotionEvent& e, GuiEvent&)
{
    // Hovering switches menus just while a title is active. The active title itself is skipped
    // below, or its menu would be reopened on each motion.
    if (mActiveIndex < 0)
        return;
    const int hit = hitTopIndex(e.x, e.y);
    if (hit >= 0 && hit != mActiveIndex)
        openTopMenuIndex(static_cast<size_t>(hit));
}

void GuiMenuBar::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent&)
{
    const int hit = hitTopIndex(e.x, e.y);
    if (hit >= 0 && parentWindow() && mItems[hit].menu)
        showTopMenu(static_cast<size_t>(hit));  // openPopup stops text input
}

void GuiMenuBar::onMouseUp(const SDL_MouseButtonEvent&, GuiEvent&)
{
    mIsPressed = false;
    mColor = mBaseColor;
}
