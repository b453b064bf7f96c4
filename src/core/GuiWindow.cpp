#include "core/GuiWindow.h"

#include <algorithm>

#include "core/GuiDemoRunnerHooks.h"
#include "core/GuiEngine.h"
#include "core/GuiRootRoles.h"
#include "kestrim/debug.h"

GuiWindow::GuiWindow(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color)
    : GuiContainer(nullptr, id, x, y, width, height, color), mAppWindow(nullptr), mFocused(nullptr),
      mInputGrab(nullptr), mActivePopup(nullptr), mEngine(nullptr), mCacheScratch(nullptr), mRenderCacheDecided(false),
      mRenderCacheEnabled(true), mResizeCooldownFrames(0), mTooltipTarget(nullptr), mHoverStartTicks(0),
      mTooltipVisible(false), mTooltipMouseX(0), mTooltipMouseY(0)
{
    mAppWindow = aw;
    mEngine = aw ? aw->gui_engine : nullptr;
}

// Destroyed after the next present, when the renderer no longer uses it.
static void retire(SDL_Renderer* r, SDL_Texture*& texture)
{
    if (texture)
        EnqueueTextureForDestruction(r, texture);
    texture = nullptr;
}

GuiWindow::~GuiWindow()
{
    // Children first: their destructors still reach this window.
    deleteChildren();
    SDL_Renderer* r = renderer();
    retire(r, mCacheScratch);
    retire(r, mPicture);
}

SDL_Renderer* GuiWindow::renderer() const { return mAppWindow ? mAppWindow->renderer : nullptr; }

// --- lookups ---------------------------------------------------------------

bool GuiWindow::findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect)
{
    for (auto it = mPopupStack.rbegin(); it != mPopupStack.rend(); ++it)
        if ((*it)->findPart(name, owner, rect))
            return true;
    return GuiContainer::findPart(name, owner, rect);
}

bool GuiWindow::hitTestLocal(int x, int y, HitInfo& out) const
{
    GuiObject* child = childAt(x, y);
    if (!child)
        return false;
    out.obj = child;
    out.lx = x - child->mX;
    out.ly = y - child->mY;
    return true;
}

IGuiMenuBarRole* GuiWindow::findMenuBarRole() const
{
    for (GuiObject* child : mChildren)
        if (auto* bar = dynamic_cast<IGuiMenuBarRole*>(child))
            return bar;
    return nullptr;
}

// --- tree ------------------------------------------------------------------

void GuiWindow::move(int x, int y)
{
    if (x != -1)
        mX = x;
    if (y != -1)
        mY = y;
    for (GuiObject* child : mChildren) {
        child->mX = mX + child->mClientX;
        child->mY = mY + child->mClientY;
    }
}

void GuiWindow::setFocus(GuiObject* obj)
{
    if (obj == mFocused)
        return;
    KS_INFO("Setting focus");
    if (mFocused) {
        mFocused->mHasFocus = false;
        mFocused->loseFocus();
        mFocused->invalidate();
    }
    for (GuiObject* child : mChildren)
        child->mHasFocus = false;
    mFocused = obj;
    if (obj) {
        obj->mHasFocus = true;
        obj->invalidate();
    }
    if (mEngine) {
        if (auto* editable = dynamic_cast<IEditable*>(obj))
            mEngine->getCaretManager().activate(editable);
        else
            mEngine->getCaretManager().deactivate(nullptr);
    }
}

void GuiWindow::enqueueDestroy(GuiObject* obj)
{
    if (obj && std::find(mDestroyQueue.begin(), mDestroyQueue.end(), obj) == mDestroyQueue.end())
        mDestroyQueue.push_back(obj);
}

void GuiWindow::forgetWidget(GuiObject* obj)
{
    if (mFocused == obj)
        mFocused = nullptr;
    mPointer.forget(obj);
    if (mInputGrab == obj)
        mInputGrab = nullptr;
    if (mActivePopup == obj)
        mActivePopup = nullptr;
    if (mTooltipTarget == obj) {
        mTooltipTarget = nullptr;
        mTooltipVisible = false;
    }
    // A popup destroyed while still open must not stay on the stack.
    mPopupStack.erase(std::remove(mPopupStack.begin(), mPopupStack.end(), obj), mPopupStack.end());
    if (mEngine)
        if (auto* editable = dynamic_cast<IEditable*>(obj)) {
            mEngine->getCaretManager().deactivate(editable);
            // Put aside by an open dialog: it must not get the caret back.
            if (mEngine->m_prevEditable == editable)
                mEngine->m_prevEditable = nullptr;
        }
}

void GuiWindow::processDestroyQueue()
{
    if (mDestroyQueue.empty())
        return;
    std::vector<GuiObject*> queue;
    queue.swap(mDestroyQueue);
    for (GuiObject* obj : queue) {
        forgetWidget(obj);
        forgetChild(obj);
        // A widget nested in a panel leaves its panel too, not only the window.
        auto* parent = dynamic_cast<GuiContainer*>(obj->mParent);
        if (parent && parent != this)
            parent->forgetChild(obj);
        delete obj;
    }
}

// --- commands --------------------------------------------------------------

void GuiWindow::dispatchCommand(int cmd, int source_id, gui_param param, GuiObject* source)
{
    if (!mEngine)
        return;
    if (mEngine->m_modal && mEngine->m_modal != this)
        return;
    GuiEvent ev;
    ev.type = GE_Command;
    ev.window_id = mAppWindow ? mAppWindow->id : 0;
    ev.cmd.cmd_id = cmd;
    ev.cmd.source_id = source_id;
    ev.cmd.param = param;
    ev.cmd.source = source ? source : this;
    if (GuiDemoRunnerHooks* runner = mEngine->demoRunner())
        runner->observeCommand(ev);
    mEngine->onEvent(mAppWindow, ev);
}

void GuiWindow::cancelMouseCapture()
{
    GuiObject* former = mPointer.widget(GuiPointerState::Capture);
    if (!former)
        return;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_RELEASED;
    e.button.windowID = mAppWindow ? mAppWindow->id : 0;
    e.button.x = -1;
    e.button.y = -1;
    GuiEvent ge;
    ge.type = GE_RawSDL;
    ge.raw = &e;
    mMouseCapture = nullptr;
    former->handleEvent(ge);
}

bool GuiWindow::locate(const GuiObject* target, GuiLocation& out)
{
    return target ? locate(target, target->rect(), out) : false;
}

static bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out)
{
    const int x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
    const int x2 = std::min(a.x + a.w, b.x + b.w), y2 = std::min(a.y + a.h, b.y + b.h);
    if (x2 <= x1 || y2 <= y1)
        return false;
    out = SDL_Rect{x1, y1, x2 - x1, y2 - y1};
    return true;
}

bool GuiWindow::locate(const GuiObject* target, const SDL_Rect& rect, GuiLocation& out)
{
    if (!target)
        return false;
    SDL_Rect visible = rect;
    const GuiObject* top = target;
    for (const GuiObject* p = target->mParent; p; p = p->mParent) {
        if (!intersect(visible, p->rect(), visible))
            return false;
        top = p;
    }
    if (top != this)
        return false;
    const SDL_Point click{visible.x + visible.w / 2, visible.y + visible.h / 2};
    const GuiObject* hit = objectAt(click.x, click.y);
    while (hit && hit != target)
        hit = hit->mParent;
    if (!hit)
        return false;
    int wx = 0, wy = 0;
    if (mAppWindow && mAppWindow->window)
        SDL_GetWindowPosition(mAppWindow->window, &wx, &wy);
    out.window = visible;
    out.screen = SDL_Rect{visible.x + wx, visible.y + wy, visible.w, visible.h};
    out.click = click;
    return true;
}

// --- routing ---------------------------------------------------------------

void GuiWindow::routeWindowEvent(GuiEvent& ge)
{
    if (ge.raw->window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        closeAllPopups(true);
    windowEventToChildren(ge);
}

void GuiWindow::routeMotion(GuiEvent& ge)
{
    const int mx = ge.raw->motion.x, my = ge.raw->motion.y;
    mTooltipMouseX = mx;
    mTooltipMouseY = my;
    if (!mPopupStack.empty()) {
        GuiObject* over = topmostPopupAt(mx, my);
        if (over && over != mInputGrab)
            mInputGrab = mActivePopup = over;
    }
    if (mInputGrab) {
        if (IGuiMenuBarRole* bar = findMenuBarRole()) {
            const int active = bar->activeTopIndex();
            if (active >= 0) {
                const int hit = bar->hitTopIndex(mx, my);
                if (hit >= 0 && hit != active) {
                    bar->openTopMenuIndex(hit);
                    return;
                }
            }
        }
        mInputGrab->handleEvent(ge);
        return;
    }
    motionToChildren(ge);
}

void GuiWindow::routePress(GuiEvent& ge)
{
    const int mx = ge.raw->button.x, my = ge.raw->button.y;
    mHoverStartTicks = SDL_GetTicks();
    mTooltipVisible = false;
    mTooltipMouseX = mx;
    mTooltipMouseY = my;
    if (!mPopupStack.empty()) {
        // The popup under the pointer takes the press, as it takes motion: a
        // submenu that has just opened must not get a press on its parent.
        if (GuiObject* over = topmostPopupAt(mx, my)) {
            mInputGrab = mActivePopup = over;
        } else {
            closeAllPopups(true);
            processDestroyQueue();
        }
    }
    if (mInputGrab) {
        deliverLocal(mInputGrab, ge, mx, my);
        return;
    }
    pressOnChild(ge, childAt(mx, my));
}

void GuiWindow::routeRelease(GuiEvent& ge)
{
    const int mx = ge.raw->button.x, my = ge.raw->button.y;
    if (mInputGrab) {
        deliverLocal(mInputGrab, ge, mx, my);
    } else if (mMouseCapture) {
        GuiObject* capture = mMouseCapture;
        deliverLocal(capture, ge, mx, my);
        if (mMouseCapture == capture)
            mMouseCapture = nullptr;
    } else if (mFocused) {
        deliverLocal(mFocused, ge, mx, my);
    }
}

void GuiWindow::routeWheel(GuiEvent& ge)
{
#if SDL_VERSION_ATLEAST(2, 26, 0)
    const int mx = ge.raw->wheel.mouseX, my = ge.raw->wheel.mouseY;
#else
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
#endif
    GuiObject* target = wheelTargetAt(mx, my);
    if (!target)
        target = mFocused;
    if (target)
        deliver(target, ge);
}

void GuiWindow::routeKeyDown(GuiEvent& ge)
{
    if (takeMenuAccelerator(ge.raw->key.keysym))
        return;
    if (mFocused)
        deliver(mFocused, ge);
}

bool GuiWindow::takeMenuAccelerator(const SDL_Keysym& key)
{
    if (mFocused && mFocused->ownsKey(key))
        return false;
    if (mEngine && mEngine->m_modal && mEngine->m_modal != this)
        return false;
    IGuiMenuBarRole* bar = findMenuBarRole();
    return bar && bar->takeAccelerator(key);
}

static bool isGrabbedType(Uint32 type)
{
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT || type == SDL_TEXTEDITING ||
           type == SDL_MOUSEWHEEL;
}

void GuiWindow::handleEvent(GuiEvent& ge)
{
    if (!ge.raw)
        return;
    const Uint32 type = ge.raw->type;
    if (mInputGrab && isGrabbedType(type)) {
        deliver(mInputGrab, ge);
        processDestroyQueue();
        return;
    }
    switch (type) {
    case SDL_KEYDOWN: routeKeyDown(ge); break;
    case SDL_WINDOWEVENT: routeWindowEvent(ge); break;
    case SDL_MOUSEMOTION: routeMotion(ge); break;
    case SDL_MOUSEBUTTONDOWN: routePress(ge); break;
    case SDL_MOUSEBUTTONUP: routeRelease(ge); break;
    case SDL_MOUSEWHEEL: routeWheel(ge); break;
    default:
        if (mFocused)
            deliver(mFocused, ge);
        break;
    }
    processDestroyQueue();
}

// --- popups ----------------------------------------------------------------

void GuiWindow::openPopup(GuiObject* p)
{
    if (!p)
        return;
    SDL_StopTextInput();
    if (p->mParent != this)
        p->mParent = this;
    if (std::find(mChildren.begin(), mChildren.end(), p) == mChildren.end())
        addChild(p);
    mPopupStack.push_back(p);
    mInputGrab = mActivePopup = p;
}

static bool isPersistentPopup(GuiObject* p)
{
    auto* persistent = dynamic_cast<IGuiPersistentPopup*>(p);
    return persistent && persistent->isPersistentPopup();
}

void GuiWindow::closeTopPopup(bool)
{
    if (mPopupStack.empty())
        return;
    GuiObject* top = mPopupStack.back();
    mPopupStack.pop_back();
    if (isPersistentPopup(top)) {
        forgetChild(top);
        top->mParent = nullptr;
    } else {
        top->requestDestroy();
    }
    mInputGrab = mActivePopup = mPopupStack.empty() ? nullptr : mPopupStack.back();
    if (mPopupStack.empty())
        forgetHoverAwayFromPointer();
}

// While a popup had the pointer the hovered child saw no motion; the choice
// may have been made over another control, whose tooltip must not be the
// opener's. The next motion finds the child under the pointer again.
void GuiWindow::forgetHoverAwayFromPointer()
{
    if (mLastHover && !mLastHover->containsPoint(mTooltipMouseX, mTooltipMouseY))
        clearHover();
}

void GuiWindow::closeAllPopups(bool commit)
{
    while (!mPopupStack.empty())
        closeTopPopup(commit);
    if (commit) {
        if (IGuiMenuBarRole* bar = findMenuBarRole())
            bar->clearActive();
        SDL_StartTextInput();
    }
}

void GuiWindow::closePopupsAfter(GuiObject* keep)
{
    while (!mPopupStack.empty() && mPopupStack.back() != keep)
        closeTopPopup(false);
}

bool GuiWindow::pointInAnyPopup(int x, int y) const
{
    return topmostPopupAt(x, y) != nullptr;
}

GuiObject* GuiWindow::topmostPopupAt(int x, int y) const
{
    for (auto it = mPopupStack.rbegin(); it != mPopupStack.rend(); ++it)
        if ((*it)->containsPoint(x, y))
            return *it;
    return nullptr;
}

// --- tooltips --------------------------------------------------------------

void GuiWindow::updateTooltipState(Uint32 now)
{
    GuiObject* candidate = nullptr;
    if (mLastHover && mPopupStack.empty() && !mInputGrab && !mMouseCapture)
        candidate = mLastHover->tooltipTarget();
    if (candidate != mTooltipTarget) {
        mTooltipTarget = candidate;
        mHoverStartTicks = now;
        mTooltipVisible = false;
    }
    if (!mTooltipTarget || mTooltipTarget->mTooltipText.empty())
        mTooltipVisible = false;
    else if (!mTooltipVisible && now - mHoverStartTicks >= kTooltipDelayMs)
        mTooltipVisible = true;
}

void GuiWindow::updateTooltip(Uint32 now)
{
    const bool wasVisible = mTooltipVisible;
    updateTooltipState(now);
    if (wasVisible != mTooltipVisible)
        GuiEngine::requestFrame();
    if (mTooltipTarget && !mTooltipVisible && !mTooltipTarget->mTooltipText.empty())
        GuiEngine::requestFrameAt(mHoverStartTicks + kTooltipDelayMs);
}

SDL_Rect GuiWindow::tooltipBox() const
{
    if (!mTooltipVisible || !mTooltipTarget || mTooltipTarget->mTooltipText.empty() || !GuiDefaultFont)
        return SDL_Rect{0, 0, 0, 0};
    const SDL_Point text = mTooltipExtent.of(GuiDefaultFont, mTooltipTarget->mTooltipText);
    if (text.y <= 0)  // not measurable
        return SDL_Rect{0, 0, 0, 0};
    SDL_Rect box{mTooltipMouseX + 14, mTooltipMouseY + 18, text.x + 12, text.y + 6};
    if (box.x + box.w > mWidth)
        box.x = mWidth - box.w;
    if (box.y + box.h > mHeight)
        box.y = mHeight - box.h;
    box.x = std::max(box.x, 0);
    box.y = std::max(box.y, 0);
    return box;
}

void GuiWindow::renderTooltip(SDL_Renderer* r)
{
    const SDL_Rect box = tooltipBox();
    if (box.w <= 0)
        return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    GuiDrawTooltipBox(r, box);
    mTooltipTexts.draw(r, GuiDefaultFont, mTooltipTarget->mTooltipText, GuiPalette::kTooltipText,
                       [&box](int, int) { return SDL_Point{box.x + 6, box.y + 3}; });
    mTooltipTexts.endDraw();
}

// --- frame -----------------------------------------------------------------

void GuiWindow::update(Uint32 now)
{
    GuiContainer::update(now);
    updateTooltip(now);
}

void GuiWindow::resize(SDL_Renderer* r, int w, int h)
{
    const int oldW = mWidth, oldH = mHeight;
    GuiObject::resize(r, w, h);
    for (GuiObject* child : mChildren)
        if (auto* follower = dynamic_cast<IGuiResizeFollower*>(child))
            follower->followWindowResize(r, oldW, oldH, w, h);
    mResizeCooldownFrames = kResizeCooldownFrames;
    damageAll();
}

void GuiWindow::decideRenderCache(SDL_Renderer* r)
{
    if (mRenderCacheDecided)
        return;
    mRenderCacheDecided = true;
    SDL_RendererInfo info;
    mSoftwareRenderer = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (mSoftwareRenderer)
        mRenderCacheEnabled = false;
    mPictureUsable = !mSoftwareRenderer && SDL_RenderTargetSupported(r) == SDL_TRUE;
}

// `texture` as a target texture of exactly w x h: true when it was made anew
// (its content undefined then), and null when that failed.
static bool refitTarget(SDL_Renderer* r, SDL_Texture*& texture, int w, int h)
{
    int tw = 0, th = 0;
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h)
        return false;
    retire(r, texture);
    if (w > 0 && h > 0)
        texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    return true;
}

bool GuiWindow::prepareScratch(SDL_Renderer* r)
{
    if (refitTarget(r, mCacheScratch, mWidth, mHeight) && mCacheScratch) {
        KS_INFO("[resize-diag] mCacheScratch neu: %dx%d", mWidth, mHeight);
        SDL_SetTextureBlendMode(mCacheScratch, SDL_BLENDMODE_NONE);
    }
    return mCacheScratch != nullptr;
}

// What was drawn stays between frames: in the window surface with the
// software renderer, in the picture texture with an accelerated one.
bool GuiWindow::keepsPicture(SDL_Renderer* r)
{
    decideRenderCache(r);
    return mSoftwareRenderer || preparePicture(r);
}

// The picture has the root's (the renderer's logical) size; a new one is
// undefined, so the whole window is damaged.
bool GuiWindow::preparePicture(SDL_Renderer* r)
{
    if (!mPictureUsable || !mWindowPictureEnabled || mWidth <= 0 || mHeight <= 0) {
        retire(r, mPicture);
        return false;
    }
    if (refitTarget(r, mPicture, mWidth, mHeight)) {
        if (!mPicture) {
            KS_WARN("No window picture (%s): any damage draws the whole window", SDL_GetError());
            mPictureUsable = false;
            return false;
        }
        SDL_SetTextureBlendMode(mPicture, SDL_BLENDMODE_NONE);
        damageAll();
    }
    return true;
}

bool GuiWindow::enterPicture(SDL_Renderer* r) { return mPicture && SDL_SetRenderTarget(r, mPicture) == 0; }

// The back buffer is undefined after a present: the picture goes there whole.
void GuiWindow::showPicture(SDL_Renderer* r)
{
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    int ow = 0, oh = 0;
    // Borders beside the logical area while the window is not at the root's size.
    if (SDL_GetRendererOutputSize(r, &ow, &oh) == 0 && (ow != mWidth || oh != mHeight)) {
        GuiSetDrawColor(r, mColor);
        SDL_RenderClear(r);
    }
    SDL_RenderCopy(r, mPicture, nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    mShowPending = true;
}

void GuiWindow::renderTargetsLost(bool deviceLost)
{
    SDL_Renderer* r = renderer();
    for (GuiObject* child : mChildren) {
        child->mCacheDirty = true;
        if (deviceLost)
            retire(r, child->mCacheTexture);
    }
    if (deviceLost) {
        retire(r, mCacheScratch);
        retire(r, mPicture);
    }
    damageAll();
}

static bool sameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

static bool liesInside(const SDL_Rect& area, int w, int h)
{
    return area.x >= 0 && area.y >= 0 && area.x + area.w <= w && area.y + area.h <= h;
}

// The cache keeps everything the child draws: its texture covers the drawn
// bounds, which may reach past the child's rectangle.
void GuiWindow::renderChildCached(SDL_Renderer* r, GuiObject* child)
{
    const SDL_Rect area = child->drawnBounds();
    if (refitTarget(r, child->mCacheTexture, area.w, area.h)) {
        if (child->mCacheTexture)
            SDL_SetTextureBlendMode(child->mCacheTexture, SDL_BLENDMODE_BLEND);
        child->mCacheDirty = true;
    }
    // Without a texture, or partly outside the window, the child draws itself.
    if (!child->mCacheTexture || !liesInside(area, mWidth, mHeight)) {
        child->render(r);
        return;
    }
    if (child->mCacheDirty) {
        SDL_Texture* target = SDL_GetRenderTarget(r);
        SDL_Rect clip{0, 0, 0, 0};
        const bool clipped = SDL_RenderIsClipEnabled(r);
        if (clipped)
            SDL_RenderGetClipRect(r, &clip);
        SDL_SetRenderTarget(r, mCacheScratch);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderFillRect(r, &area);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        child->render(r);
        SDL_SetRenderTarget(r, child->mCacheTexture);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        const SDL_Rect dst{0, 0, area.w, area.h};
        SDL_RenderCopy(r, mCacheScratch, &area, &dst);
        SDL_SetRenderTarget(r, target);
        SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        child->mCacheDirty = false;
    }
    SDL_RenderCopy(r, child->mCacheTexture, nullptr, &area);
}

bool GuiWindow::cacheActive(SDL_Renderer* r)
{
    decideRenderCache(r);
    bool active = mRenderCacheEnabled && mResizeCooldownFrames <= 0;
    if (mResizeCooldownFrames > 0)
        --mResizeCooldownFrames;
    return active && prepareScratch(r);
}

void GuiWindow::renderChild(SDL_Renderer* r, GuiObject* child, bool cached)
{
    // Every child starts from the same state, whichever drew before it.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (cached && child->wantsRenderCache())
        renderChildCached(r, child);
    else
        child->render(r);
}

bool GuiWindow::overlayShows() const
{
    GuiDemoRunnerHooks* runner = mEngine ? mEngine->demoRunner() : nullptr;
    return runner && runner->running();
}

// Above everything; on an accelerated renderer above the picture, not in it.
void GuiWindow::drawOverlay(SDL_Renderer* r)
{
    if (GuiDemoRunnerHooks* runner = mEngine ? mEngine->demoRunner() : nullptr)
        runner->drawOverlay(mAppWindow, r);
    mOverlayDrawn = overlayShows();
}

void GuiWindow::render(SDL_Renderer* r)
{
    if (!r)
        return;
    // A forced full redraw (benchmarks, comparisons) draws straight to the
    // window, without the picture and its copy.
    if (sFullRedraw)
        retire(r, mPicture);
    else
        keepsPicture(r);
    const bool picture = enterPicture(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    GuiSetDrawColor(r, mColor);
    SDL_RenderClear(r);
    const bool cached = cacheActive(r);
    for (GuiObject* child : mChildren)
        renderChild(r, child, cached);
    renderDecorations(r);
    renderTooltip(r);
    if (picture)
        showPicture(r);
    drawOverlay(r);
    mDamage.clear();
    mDamageAll = false;
    mDrawn.assign(1, SDL_Rect{0, 0, mWidth, mHeight});
    mDrawnAll = true;
    rememberPlaces();
}

// --- damage ----------------------------------------------------------------

bool GuiWindow::sFullRedraw = [] {
    const char* full = SDL_getenv("GUI_FULL_REDRAW");
    return full && full[0] == '1';
}();

void GuiWindow::addDamage(const SDL_Rect& area)
{
    if (mDamageAll || area.w <= 0 || area.h <= 0)
        return;
    // Many small areas cost more in bookkeeping than one covering them.
    if (mDamage.size() >= kMaxDamageAreas) {
        SDL_Rect all = area;
        for (const SDL_Rect& d : mDamage)
            all = unite(all, d);
        mDamage.assign(1, all);
        return;
    }
    mDamage.push_back(area);
}

void GuiWindow::damageAll()
{
    mDamageAll = true;
    mDamage.clear();
    GuiEngine::requestFrame();
}

void GuiWindow::rememberPlaces()
{
    mPlaced.resize(mChildren.size());
    for (size_t i = 0; i < mChildren.size(); ++i)
        mPlaced[i] = Placed{mChildren[i], mChildren[i]->rect(), mChildren[i]->drawnBounds()};
    mTooltipDrawn = tooltipBox();
}

// Children added, removed, moved (the demo swings its image by setting mX)
// or restacked since the last drawing: their old and new places.
void GuiWindow::damageChangedPlaces()
{
    size_t same = 0;
    for (; same < mPlaced.size() && same < mChildren.size() && mPlaced[same].obj == mChildren[same]; ++same)
        if (!sameRect(mPlaced[same].rect, mChildren[same]->rect())) {
            addDamage(mPlaced[same].drawn);
            addDamage(mChildren[same]->drawnBounds());
        }
    // From the first child added, removed or restacked on, everything.
    for (size_t i = same; i < mPlaced.size(); ++i)
        addDamage(mPlaced[i].drawn);
    for (size_t i = same; i < mChildren.size(); ++i)
        addDamage(mChildren[i]->drawnBounds());
}

void GuiWindow::damageOverlayAndTooltip()
{
    // The screenplay's pointer and titles lie over everything; above a
    // picture texture they are drawn anew each frame without damaging it.
    if (!mPicture && (overlayShows() || mOverlayDrawn))
        damageAll();
    const SDL_Rect box = tooltipBox();
    if (!sameRect(box, mTooltipDrawn)) {
        addDamage(mTooltipDrawn);
        addDamage(box);
    }
}

// Overlapping areas become one; all of them lie inside the window.
void GuiWindow::mergeDamage()
{
    const SDL_Rect window{0, 0, mWidth, mHeight};
    std::vector<SDL_Rect> merged;
    for (const SDL_Rect& d : mDamage) {
        SDL_Rect area;
        if (SDL_IntersectRect(&d, &window, &area) != SDL_TRUE)
            continue;
        for (size_t i = 0; i < merged.size();) {
            if (SDL_HasIntersection(&merged[i], &area) == SDL_TRUE) {
                area = unite(area, merged[i]);
                merged.erase(merged.begin() + (std::ptrdiff_t)i);
                i = 0;
            } else {
                ++i;
            }
        }
        merged.push_back(area);
    }
    mDamage.swap(merged);
}

void GuiWindow::renderArea(SDL_Renderer* r, const SDL_Rect& area, bool cached)
{
    SDL_RenderSetClipRect(r, &area);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    GuiSetDrawColor(r, mColor);
    SDL_RenderFillRect(r, &area);
    for (GuiObject* child : mChildren) {
        const SDL_Rect drawn = child->drawnBounds();
        if (SDL_HasIntersection(&drawn, &area) == SDL_TRUE)
            renderChild(r, child, cached);
    }
    renderDecorations(r);
    const SDL_Rect box = tooltipBox();
    if (SDL_HasIntersection(&box, &area) == SDL_TRUE)
        renderTooltip(r);
    SDL_RenderSetClipRect(r, nullptr);
}

void GuiWindow::renderDamage(SDL_Renderer* r)
{
    if (!r)
        return;
    const bool kept = !sFullRedraw && keepsPicture(r);
    damageChangedPlaces();
    damageOverlayAndTooltip();
    // Without a picture kept between frames any damage draws the whole window.
    if (sFullRedraw || mDamageAll || (hasDamage() && !kept)) {
        render(r);
        return;
    }
    mDrawn.clear();
    mDrawnAll = false;
    mShowPending = false;
    const bool overlay = mPicture && (overlayShows() || mOverlayDrawn);
    if (mDamage.empty() && !overlay)
        return;
    mergeDamage();
    const bool cached = cacheActive(r);
    const bool picture = enterPicture(r);
    for (const SDL_Rect& area : mDamage)
        renderArea(r, area, cached);
    if (picture) {
        showPicture(r);
        drawOverlay(r);
    }
    mDrawn.swap(mDamage);
    mDamage.clear();
    rememberPlaces();
}

bool GuiWindow::presentDamage()
{
    SDL_Renderer* r = renderer();
    if (!r || (mDrawn.empty() && !mShowPending))
        return false;
    bool shown = false;
    if (!mDrawnAll && mSoftwareRenderer && mAppWindow->window) {
        SDL_RenderFlush(r);
        shown = SDL_UpdateWindowSurfaceRects(mAppWindow->window, mDrawn.data(), (int)mDrawn.size()) == 0;
    }
    if (!shown)
        SDL_RenderPresent(r);
    mDrawn.clear();
    mDrawnAll = false;
    mShowPending = false;
    return true;
}
