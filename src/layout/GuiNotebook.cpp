/*
 * Shows a strip of tabs above a stack of pages, of which only the active one is drawn, updated and
 * sent mouse events. Each tab ties a label and a name to a panel. refreshLayout sets the tab
 * offsets and widths that drawing and hit testing read, so it has to run again when tabs, font or
 * size change. Clicks, keys and value text all switch pages through setActiveIndex, which also
 * takes the focus.
 */
#include "layout/GuiNotebook.h"

#include <algorithm>

#include "core/GuiEngine.h"
#include "core/GuiScale.h"
#include "core/GuiStyle.h"
#include "core/GuiWindow.h"
#include "layout/GuiPanel.h"

GuiNotebook::GuiNotebook(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                         TTF_Font* font)
    : GuiContainer(parent, id, x, y, width, height, color), mActiveIndex(-1), mFont(font), mBaseColor(color)
{
}

GuiNotebook::~GuiNotebook() = default;

GuiPanel* GuiNotebook::addPage(const std::string& label, const std::string& name)
{
    // The lower bound of 1 keeps the page from getting a zero or negative height when the notebook
    // is no taller than its tab strip.
    auto* page = new GuiPanel(this, -1, mX, mY + GuiCurrentMetrics().tabHeight, mWidth,
                              std::max(1, mHeight - GuiCurrentMetrics().tabHeight), mBaseColor);
    page->mOwner = mOwner;
    mChildren.push_back(page);  // placed by refreshLayout, not by addChild
    Tab tab;
    tab.label = label;
    tab.name = name;
    tab.page = page;
    mTabs.push_back(tab);
    // The first page becomes active directly, not through setActiveIndex, so adding it doesn't
    // move the focus.
    if (mActiveIndex < 0)
        mActiveIndex = 0;
    refreshLayout();
    invalidate();
    return page;
}

GuiPanel* GuiNotebook::getPage(int index) const
{
    return (index >= 0 && index < getPageCount()) ? mTabs[index].page : nullptr;
}

int GuiNotebook::findTab(const std::string& name) const
{
    // A tab without a name can't be found by name; without this check an empty text would match
    // the first such tab. Among equal names the first tab wins.
    if (name.empty())
        return -1;
    for (size_t i = 0; i < mTabs.size(); ++i)
        if (mTabs[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void GuiNotebook::setActiveIndex(int index)
{
    // Choosing the active tab again does nothing, so the focus stays where it is.
    if (index < 0 || index >= getPageCount() || index == mActiveIndex)
        return;
    mActiveIndex = index;
    // Focus goes to the notebook itself, so it doesn't stay on a control in the page that is now
    // hidden.
    if (mOwner)
        mOwner->setFocus(this);
    invalidate();
}

int GuiNotebook::hitTestTab(int mx, int my) const
{
    if (my < mY || my > mY + GuiCurrentMetrics().tabHeight - 1)
        return -1;
    // A tab owns its left edge but not its right one, so a point on the border between two tabs
    // hits just the second.
    for (size_t i = 0; i < mTabs.size(); ++i) {
        const int left = mX + mTabs[i].x;
        if (mx >= left && mx < left + mTabs[i].w)
            return static_cast<int>(i);
    }
    return -1;
}

void GuiNotebook::refreshLayout()
{
    int x = 0;
    // Offsets count from the notebook's left edge, so they stay valid when it moves. Labels 30 and
    // 40 pixels wide give tabs at 0 and 50 with widths 50 and 60.
    for (Tab& tab : mTabs) {
        tab.x = x;
        tab.w = GuiTextWidth(mFont, tab.label) + 20;
        x += tab.w;
    }
    // Every page follows, not only the shown one; their sizers run again.
    for (Tab& tab : mTabs)
        tab.page->reposition(mX, mY + GuiCurrentMetrics().tabHeight, mWidth,
                             std::max(1, mHeight - GuiCurrentMetrics().tabHeight));
}

void GuiNotebook::renderTab(SDL_Renderer* renderer, const Tab& tab, bool active)
{
    SDL_Rect r{mX + tab.x, mY, tab.w, GuiCurrentMetrics().tabHeight};
    GuiFillRect(renderer, r, active ? GuiPalette::kTabActive : GuiPalette::kTabInactive);
    // These are the tab's last pixel column and row: x 10 with width 50 ends at 59.
    const int right = r.x + r.w - 1, bottom = r.y + r.h - 1;
    GuiSetDrawColor(renderer, GuiPalette::kFrame);
    GuiRenderDrawLine(renderer, r.x, r.y, r.x, bottom);
    GuiRenderDrawLine(renderer, r.x, r.y, right, r.y);
    GuiRenderDrawLine(renderer, right, r.y, right, bottom);
    // The active tab opens into its page.
    if (!active)
        GuiRenderDrawLine(renderer, r.x, bottom, right, bottom);

    GuiDrawBlackText(renderer, mFont, tab.label, [&r](int w, int h) {
        return SDL_Point{r.x + (r.w - w) / 2, r.y + (GuiCurrentMetrics().tabHeight - h) / 2};
    });
    if (active && showsFocusCue())
        GuiDrawFocusCue(renderer, SDL_Rect{r.x + 3, r.y + 3, r.w - 6, r.h - 6});
}

void GuiNotebook::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    const SDL_Rect pageArea{mX, mY + GuiCurrentMetrics().tabHeight, mWidth,
                            std::max(0, mHeight - GuiCurrentMetrics().tabHeight)};
    GuiPanel* page = getActivePage();
    std::vector<SDL_Rect> covered;
    // Only an opaque page is listed as covered; any other needs the page colour painted beneath
    // it.
    if (page && page->isOpaque())
        covered.push_back(page->rect());
    fillAround(renderer, pageArea, GuiPalette::kPage, covered);
    GuiDrawOutline(renderer, pageArea, GuiPalette::kFrame);
    for (size_t i = 0; i < mTabs.size(); ++i)
        renderTab(renderer, mTabs[i], static_cast<int>(i) == mActiveIndex);
    // The page comes last, so whatever it paints lies over the background and the outline.
    if (page)
        page->render(renderer);
}

void GuiNotebook::collectFocusOrder(std::vector<GuiObject*>& out)
{
    if (mWidth <= 0 || mHeight <= 0)
        return;
    // The notebook stands before the controls of its active page. Hidden pages add nothing, so
    // focus can't be stepped into them.
    out.push_back(this);
    if (GuiPanel* page = getActivePage())
        page->collectFocusOrder(out);
}

bool GuiNotebook::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent&)
{
    const Uint16 mod = e.keysym.mod;
    const SDL_Keycode sym = e.keysym.sym;
    int step = 0;
    // Ctrl with Page Up or Page Down works without the notebook having the focus. The plain arrows
    // need it, which leaves them to a focused control inside the page. Alt or the GUI key rules
    // out both.
    if ((mod & KMOD_CTRL) && !(mod & (KMOD_ALT | KMOD_GUI)))
        step = sym == SDLK_PAGEDOWN ? 1 : sym == SDLK_PAGEUP ? -1 : 0;
    else if (mHasFocus && !(mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)))
        step = sym == SDLK_RIGHT ? 1 : sym == SDLK_LEFT ? -1 : 0;
    const int n = getPageCount();
    if (step == 0 || n == 0)
        return false;
    // Wraps at both ends: with 3 tabs, one step back from tab 0 gives ((0 - 1) % 3 + 3) % 3 = 2.
    // Adding n is needed because % keeps the sign of a negative left side. With a single tab the
    // index stays the same, yet the key counts as handled.
    setActiveIndex(((mActiveIndex + step) % n + n) % n);
    return true;
}

void GuiNotebook::update(Uint32 now)
{
    if (GuiPanel* page = getActivePage())
        page->update(now);
}

void GuiNotebook::onMotion(const SDL_MouseMotionEvent&, GuiEvent& ge)
{
    // Motion is passed on even over the tabs, so the page can notice that the pointer has left its
    // children.
    if (GuiPanel* page = getActivePage())
        page->handleEvent(ge);
}

void GuiNotebook::onMouseUp(const SDL_MouseButtonEvent&, GuiEvent& ge)
{
    if (GuiPanel* page = getActivePage())
        page->handleEvent(ge);
}

void GuiNotebook::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge)
{
    if (e.button != SDL_BUTTON_LEFT)
        return;
    const int tab = hitTestTab(e.x, e.y);
    if (tab >= 0)
        setActiveIndex(tab);
    else if (GuiPanel* page = getActivePage())
        page->handleEvent(ge);
}

void GuiNotebook::onMouseLeave()
{
    // The page gets its motion by forwarding, so the leave has to be passed on as a motion too.
    if (GuiPanel* page = getActivePage())
        sendLeaveMotion(page);
}

GuiObject* GuiNotebook::tooltipTarget()
{
    GuiPanel* page = getActivePage();
    return page ? page->tooltipTarget() : this;
}

GuiObject* GuiNotebook::childAt(int x, int y) const
{
    // The pages share one rectangle, so only the active one may be tested; any other would yield a
    // hidden page.
    GuiPanel* page = getActivePage();
    return page && page->containsPoint(x, y) ? page : nullptr;
}

std::string GuiNotebook::partAt(int x, int y) const
{
    if (y < mY || y >= mY + TAB_H)
        return std::string();
    for (const Tab& tab : mTabs)
        if (x >= mX + tab.x && x < mX + tab.x + tab.w)
            return tab.name;
    return std::string();
}

bool GuiNotebook::partRect(const std::string& name, SDL_Rect& out) const
{
    // The lookup goes by tab name only, so a tab that has just a label has no part rectangle.
    const int index = findTab(name);
    if (index < 0)
        return false;
    out = SDL_Rect{mX + mTabs[index].x, mY, mTabs[index].w, GuiCurrentMetrics().tabHeight};
    return true;
}

// The tabs before the pages.
bool GuiNotebook::findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect)
{
    return GuiObject::findPart(name, owner, rect) || GuiContainer::findPart(name, owner, rect);
}

bool GuiNotebook::getValueText(std::string& out) const
{
    // Without pages the text is empty and the result is still true.
    out.clear();
    if (mActiveIndex >= 0 && mActiveIndex < getPageCount()) {
        const Tab& tab = mTabs[mActiveIndex];
        out = tab.name.empty() ? tab.label : tab.name;
    }
    return true;
}

bool GuiNotebook::setValueText(const std::string& value)
{
    // Names are tried before labels, so a text that is one tab's name and another's label picks
    // the named tab. The index < 0 condition stops the label search at its first match.
    int index = findTab(value);
    for (size_t i = 0; index < 0 && i < mTabs.size(); ++i)
        if (mTabs[i].label == value)
            index = static_cast<int>(i);
    if (index < 0)
        return false;
    // The result is true even when that tab was already active.
    setActiveIndex(index);
    return true;
}
