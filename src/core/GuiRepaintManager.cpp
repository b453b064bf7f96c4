#include "core/GuiRepaintManager.h"

#include "core/GuiDemoRunnerHooks.h"
#include "core/GuiEngine.h"
#include "core/GuiScale.h"
#include "core/GuiWindow.h"
#include "kestrim/debug.h"

// Destroyed after the next present, when the renderer no longer uses it.
static void retire(SDL_Renderer* r, SDL_Texture*& texture)
{
    if (texture)
        EnqueueTextureForDestruction(r, texture);
    texture = nullptr;
}

void GuiRepaintManager::releaseTextures()
{
    SDL_Renderer* r = mWindow.renderer();
    retire(r, mCacheScratch);
    retire(r, mPicture);
}

void GuiRepaintManager::resized()
{
    mResizeCooldownFrames = kResizeCooldownFrames;
    damageAll();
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

static bool sameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

static bool liesInside(const SDL_Rect& area, int w, int h)
{
    return area.x >= 0 && area.y >= 0 && area.x + area.w <= w && area.y + area.h <= h;
}

bool GuiRepaintManager::sFullRedraw = [] {
    const char* full = SDL_getenv("GUI_FULL_REDRAW");
    return full && full[0] == '1';
}();

float GuiRepaintManager::scale() const
{
    return mWindow.mAppWindow ? mWindow.mAppWindow->scale : 1.0f;
}

SDL_Rect GuiRepaintManager::deviceSize() const
{
    return GuiDeviceRect(SDL_Rect{0, 0, mWindow.mWidth, mWindow.mHeight}, scale());
}

void GuiRepaintManager::decideRenderCache(SDL_Renderer* r)
{
    if (mRenderCacheDecided)
        return;
    mRenderCacheDecided = true;
    SDL_RendererInfo info;
    mSoftwareRenderer = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // The widget caches are in logical pixels: scaled they would blur.
    if (mSoftwareRenderer || scale() != 1.0f)
        mRenderCacheEnabled = false;
    mPictureUsable = !mSoftwareRenderer && SDL_RenderTargetSupported(r) == SDL_TRUE;
}

bool GuiRepaintManager::prepareScratch(SDL_Renderer* r)
{
    if (refitTarget(r, mCacheScratch, mWindow.mWidth, mWindow.mHeight) && mCacheScratch) {
        KS_INFO("[resize-diag] mCacheScratch neu: %dx%d", mWindow.mWidth, mWindow.mHeight);
        SDL_SetTextureBlendMode(mCacheScratch, SDL_BLENDMODE_NONE);
    }
    return mCacheScratch != nullptr;
}

// What was drawn stays between frames: in the window surface with the
// software renderer, in the picture texture with an accelerated one.
bool GuiRepaintManager::keepsPicture(SDL_Renderer* r)
{
    decideRenderCache(r);
    return mSoftwareRenderer || preparePicture(r);
}

// The picture has the window's device size; a new one is undefined, so the
// whole window is damaged.
bool GuiRepaintManager::preparePicture(SDL_Renderer* r)
{
    if (!mPictureUsable || !mWindowPictureEnabled || mWindow.mWidth <= 0 || mWindow.mHeight <= 0) {
        retire(r, mPicture);
        return false;
    }
    const SDL_Rect device = deviceSize();
    if (refitTarget(r, mPicture, device.w, device.h)) {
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

// A target texture starts at scale 1 in SDL: the window's factor is set again.
bool GuiRepaintManager::enterPicture(SDL_Renderer* r)
{
    if (!mPicture || SDL_SetRenderTarget(r, mPicture) != 0)
        return false;
    SDL_RenderSetScale(r, scale(), scale());
    return true;
}

// The back buffer is undefined after a present: the picture goes there whole.
void GuiRepaintManager::showPicture(SDL_Renderer* r)
{
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    int ow = 0, oh = 0;
    // Borders beside the logical area while the window is not at the root's size.
    const SDL_Rect device = deviceSize();
    if (SDL_GetRendererOutputSize(r, &ow, &oh) == 0 && (ow != device.w || oh != device.h)) {
        GuiSetDrawColor(r, mWindow.mColor);
        SDL_RenderClear(r);
    }
    SDL_RenderCopy(r, mPicture, nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    mShowPending = true;
}

void GuiRepaintManager::renderTargetsLost(bool deviceLost)
{
    SDL_Renderer* r = mWindow.renderer();
    for (GuiObject* child : mWindow.mChildren) {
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

// The cache keeps everything the child draws: its texture covers the drawn
// bounds, which may reach past the child's rectangle.
void GuiRepaintManager::renderChildCached(SDL_Renderer* r, GuiObject* child)
{
    const SDL_Rect area = child->drawnBounds();
    if (refitTarget(r, child->mCacheTexture, area.w, area.h)) {
        if (child->mCacheTexture)
            SDL_SetTextureBlendMode(child->mCacheTexture, SDL_BLENDMODE_BLEND);
        child->mCacheDirty = true;
    }
    // Without a texture, or partly outside the window, the child draws itself.
    if (!child->mCacheTexture || !liesInside(area, mWindow.mWidth, mWindow.mHeight)) {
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

bool GuiRepaintManager::cacheActive(SDL_Renderer* r)
{
    decideRenderCache(r);
    bool active = mRenderCacheEnabled && mResizeCooldownFrames <= 0;
    if (mResizeCooldownFrames > 0)
        --mResizeCooldownFrames;
    return active && prepareScratch(r);
}

void GuiRepaintManager::renderChild(SDL_Renderer* r, GuiObject* child, bool cached)
{
    // Every child starts from the same state, whichever drew before it.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (cached && child->wantsRenderCache())
        renderChildCached(r, child);
    else
        child->render(r);
}

bool GuiRepaintManager::overlayShows() const
{
    GuiDemoRunnerHooks* runner = mWindow.mEngine ? mWindow.mEngine->demoRunner() : nullptr;
    return runner && runner->running();
}

// Above everything; on an accelerated renderer above the picture, not in it.
void GuiRepaintManager::drawOverlay(SDL_Renderer* r)
{
    if (GuiDemoRunnerHooks* runner = mWindow.mEngine ? mWindow.mEngine->demoRunner() : nullptr)
        runner->drawOverlay(mWindow.mAppWindow, r);
    mOverlayDrawn = overlayShows();
}

// The window's colour where no opaque child covers it; all of the output,
// borders included, while the window is not at the root's size.
void GuiRepaintManager::clearBehindChildren(SDL_Renderer* r, const SDL_Rect& area, bool wholeOutput)
{
    int ow = 0, oh = 0;
    if (wholeOutput && SDL_GetRendererOutputSize(r, &ow, &oh) == 0 && (ow != mWindow.mWidth || oh != mWindow.mHeight)) {
        GuiSetDrawColor(r, mWindow.mColor);
        SDL_RenderClear(r);
        return;
    }
    const SDL_Rect window{0, 0, mWindow.mWidth, mWindow.mHeight};
    mWindow.fillAroundOpaqueChildren(r, area, mWindow.mColor, window);
}

void GuiRepaintManager::render(SDL_Renderer* r)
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
    clearBehindChildren(r, SDL_Rect{0, 0, mWindow.mWidth, mWindow.mHeight}, !picture);
    const bool cached = cacheActive(r);
    for (GuiObject* child : mWindow.mChildren)
        renderChild(r, child, cached);
    mWindow.renderDecorations(r);
    mWindow.renderTooltip(r);
    if (picture)
        showPicture(r);
    drawOverlay(r);
    mDamage.clear();
    mDamageAll = false;
    mDrawn.assign(1, SDL_Rect{0, 0, mWindow.mWidth, mWindow.mHeight});
    mDrawnAll = true;
    rememberPlaces();
}

void GuiRepaintManager::addDamage(const SDL_Rect& area)
{
    if (mDamageAll || area.w <= 0 || area.h <= 0)
        return;
    // Many small areas cost more in bookkeeping than one covering them.
    if (mDamage.size() >= kMaxDamageAreas) {
        SDL_Rect all = area;
        for (const SDL_Rect& d : mDamage)
            all = GuiObject::unite(all, d);
        mDamage.assign(1, all);
        return;
    }
    mDamage.push_back(area);
}

void GuiRepaintManager::damageAll()
{
    mDamageAll = true;
    mDamage.clear();
    GuiEngine::requestFrame();
}

void GuiRepaintManager::rememberPlaces()
{
    mPlaced.resize(mWindow.mChildren.size());
    for (size_t i = 0; i < mWindow.mChildren.size(); ++i)
        mPlaced[i] = Placed{mWindow.mChildren[i], mWindow.mChildren[i]->rect(), mWindow.mChildren[i]->drawnBounds()};
    mTooltipDrawn = mWindow.tooltipBox();
}

// Children added, removed, moved (the demo swings its image by setting mX)
// or restacked since the last drawing: their old and new places.
void GuiRepaintManager::damageChangedPlaces()
{
    size_t same = 0;
    for (; same < mPlaced.size() && same < mWindow.mChildren.size() && mPlaced[same].obj == mWindow.mChildren[same];
         ++same)
        if (!sameRect(mPlaced[same].rect, mWindow.mChildren[same]->rect())) {
            addDamage(mPlaced[same].drawn);
            addDamage(mWindow.mChildren[same]->drawnBounds());
        }
    // From the first child added, removed or restacked on, everything.
    for (size_t i = same; i < mPlaced.size(); ++i)
        addDamage(mPlaced[i].drawn);
    for (size_t i = same; i < mWindow.mChildren.size(); ++i)
        addDamage(mWindow.mChildren[i]->drawnBounds());
}

void GuiRepaintManager::damageOverlayAndTooltip()
{
    // The screenplay's pointer and titles lie over everything; above a
    // picture texture they are drawn anew each frame without damaging it.
    if (!mPicture && (overlayShows() || mOverlayDrawn))
        damageAll();
    const SDL_Rect box = mWindow.tooltipBox();
    if (!sameRect(box, mTooltipDrawn)) {
        addDamage(mTooltipDrawn);
        addDamage(box);
    }
}

// Overlapping areas become one; all of them lie inside the window.
// Outward to the device grid: at a fractional scale an area's edges then
// fall on whole device pixels, for its clip and for showing it.
static SDL_Rect onGrid(const SDL_Rect& area, int grid)
{
    if (grid == 1)
        return area;
    auto down = [grid](int v) { return v >= 0 ? v / grid * grid : -((-v + grid - 1) / grid * grid); };
    const int x = down(area.x), y = down(area.y);
    const int right = -down(-(area.x + area.w)), bottom = -down(-(area.y + area.h));
    return SDL_Rect{x, y, right - x, bottom - y};
}

void GuiRepaintManager::mergeDamage()
{
    const SDL_Rect window{0, 0, mWindow.mWidth, mWindow.mHeight};
    const int grid = GuiDeviceGrid(scale());
    std::vector<SDL_Rect> merged;
    for (const SDL_Rect& damaged : mDamage) {
        const SDL_Rect d = onGrid(damaged, grid);
        SDL_Rect area;
        if (SDL_IntersectRect(&d, &window, &area) != SDL_TRUE)
            continue;
        for (size_t i = 0; i < merged.size();) {
            if (SDL_HasIntersection(&merged[i], &area) == SDL_TRUE) {
                area = GuiObject::unite(area, merged[i]);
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

// Where the children draw and what the opaque ones cover, found once for
// all the areas of a frame.
void GuiRepaintManager::takeChildPlaces()
{
    mChildDrawn.clear();
    for (GuiObject* child : mWindow.mChildren)
        mChildDrawn.push_back(child->drawnBounds());
    mCovers = mWindow.opaqueCovers(SDL_Rect{0, 0, mWindow.mWidth, mWindow.mHeight});
}

void GuiRepaintManager::renderArea(SDL_Renderer* r, const SDL_Rect& area, bool cached)
{
    SDL_RenderSetClipRect(r, &area);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    GuiContainer::fillAround(r, area, mWindow.mColor, mCovers);
    for (size_t i = 0; i < mWindow.mChildren.size() && i < mChildDrawn.size(); ++i)
        if (SDL_HasIntersection(&mChildDrawn[i], &area) == SDL_TRUE)
            renderChild(r, mWindow.mChildren[i], cached);
    mWindow.renderDecorations(r);
    const SDL_Rect box = mWindow.tooltipBox();
    if (SDL_HasIntersection(&box, &area) == SDL_TRUE)
        mWindow.renderTooltip(r);
    SDL_RenderSetClipRect(r, nullptr);
}

void GuiRepaintManager::renderDamage(SDL_Renderer* r)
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
    takeChildPlaces();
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

// The window surface is in device pixels.
bool GuiRepaintManager::showDrawnAreas()
{
    SDL_Window* window = mWindow.mAppWindow->window;
    if (scale() == 1.0f)
        return SDL_UpdateWindowSurfaceRects(window, mDrawn.data(), (int)mDrawn.size()) == 0;
    std::vector<SDL_Rect> device;
    device.reserve(mDrawn.size());
    for (const SDL_Rect& area : mDrawn)
        device.push_back(GuiDeviceRect(area, scale()));
    return SDL_UpdateWindowSurfaceRects(window, device.data(), (int)device.size()) == 0;
}

bool GuiRepaintManager::presentDamage()
{
    SDL_Renderer* r = mWindow.renderer();
    if (!r || (mDrawn.empty() && !mShowPending))
        return false;
    bool shown = false;
    if (!mDrawnAll && mSoftwareRenderer && mWindow.mAppWindow->window) {
        SDL_RenderFlush(r);
        shown = showDrawnAreas();
    }
    if (!shown)
        SDL_RenderPresent(r);
    mDrawn.clear();
    mDrawnAll = false;
    mShowPending = false;
    return true;
}
