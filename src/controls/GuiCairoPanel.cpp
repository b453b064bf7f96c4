#include "controls/GuiCairoPanel.h"

#include <algorithm>
#include <cstring>

#include "core/GuiEngine.h"
#include "core/GuiSoftwareCanvas.h"
#include "kestrim/debug.h"

GuiCairoPanel::GuiCairoPanel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color,
                             SDL_Renderer* renderer)
    : GuiObject(parent, id, x, y, w, h, color)
{
    resize(renderer, w, h);
}

GuiCairoPanel::~GuiCairoPanel()
{
    if (mTexture)
        SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    release(nullptr);
}

void GuiCairoPanel::setTargetFPS(int fps)
{
    mUpdateIntervalMs = fps > 0 ? Uint32(1000 / fps) : 0;
    if (shownOnce())
        matchShownCopy();
}

// A new surface is shown at once whatever the rate: its texture holds no
// picture yet (uninitialised memory on some renderers).
bool GuiCairoPanel::needsRedraw() const
{
    return mUpdateIntervalMs == 0 || !shownOnce() ||
           Uint32(SDL_GetTicks() - mLastUpdateTicks) >= mUpdateIntervalMs;
}

void GuiCairoPanel::contentChanged()
{
    mDrawnAnywhere = true;
    pictureChanged();
}

void GuiCairoPanel::contentChanged(const std::vector<SDL_Rect>& areas)
{
    mDrawnAreas.insert(mDrawnAreas.end(), areas.begin(), areas.end());
    pictureChanged();
}

void GuiCairoPanel::pictureChanged()
{
    mContentChanged = true;
    if (uploadDue() && showsPictures())
        showChanges();
    else
        GuiEngine::requestFrame();  // update() shows it once it is due
}

void GuiCairoPanel::setShowsDrawingAtOnce(bool on)
{
    mShowsDrawingAtOnce = on;
    if (shownOnce())
        matchShownCopy();
    invalidate();  // the surface may hold what the copy did not show
}

void GuiCairoPanel::setFollowWindowSize(bool width, bool height)
{
    mFollowWindowWidth = width;
    mFollowWindowHeight = height;
}

void GuiCairoPanel::release(SDL_Renderer* renderer)
{
    if (mTexture) {
        if (renderer)
            EnqueueTextureForDestruction(renderer, mTexture);
        else
            SDL_DestroyTexture(mTexture);
    }
    mTexture = nullptr;
    if (mCr)
        cairo_destroy(mCr);
    mCr = nullptr;
    if (mCSurface)
        cairo_surface_destroy(mCSurface);
    mCSurface = nullptr;
    mPixels.clear();
    mPixels.shrink_to_fit();
    mShown.clear();
    mShown.shrink_to_fit();
    mShownOnce = false;
    mDrawnAreas.clear();
}

// A panel of no size still gets a 1 x 1 surface, so that mCr is always
// there to draw on.
void GuiCairoPanel::create(SDL_Renderer* renderer)
{
    const int w = std::max(mWidth, 1), h = std::max(mHeight, 1);
    mStride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    if (mStride <= 0) {
        KS_ERROR("GuiCairoPanel: %d x %d is too large for a drawing surface", mWidth, mHeight);
        mStride = 0;
        return;
    }
    mPixels.resize(size_t(mStride) * size_t(h));
    mCSurface = cairo_image_surface_create_for_data(mPixels.data(), CAIRO_FORMAT_ARGB32, w, h, mStride);
    mCr = cairo_create(mCSurface);
    if (!renderer)
        return;
    mDrawsToWindowSurface = GuiSoftwareCanvas::drawsToWindowSurface(renderer);
    mTextureBehind = false;
    // A window surface takes the pixels straight, so there the texture (a
    // third copy of the picture) is made only once SDL has to draw it.
    if (!mDrawsToWindowSurface)
        makeTexture(renderer);
}

bool GuiCairoPanel::makeTexture(SDL_Renderer* renderer)
{
    const SDL_Rect all = surfaceRect();
    mTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, all.w, all.h);
    if (!mTexture)
        return false;
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
    mTextureBehind = shownOnce();
    return true;
}

void GuiCairoPanel::resize(SDL_Renderer* renderer, int w, int h)
{
    GuiObject::resize(renderer, w, h);
    release(renderer);
    create(renderer);
    mContentChanged = true;
    invalidate();
}

// Margins taken again from a clamped size would grow by what the clamp cut
// off, so a window shrunk and restored would leave the panel too large.
void GuiCairoPanel::takeFollowMargins(int oldW, int oldH)
{
    const SDL_Rect now = rect();
    if (mHasFollowMargins && SDL_RectEquals(&now, &mFollowedRect) == SDL_TRUE)
        return;
    mRightMargin = oldW - (mX + mWidth);
    mBottomMargin = oldH - (mY + mHeight);
    mHasFollowMargins = true;
}

// The right and bottom distances to the window's edges stay as they were.
void GuiCairoPanel::followWindowResize(SDL_Renderer* renderer, int oldW, int oldH, int newW, int newH)
{
    takeFollowMargins(oldW, oldH);
    int w = mWidth, h = mHeight;
    if (mFollowWindowWidth)
        w = std::max(1, newW - mX - mRightMargin);
    if (mFollowWindowHeight)
        h = std::max(1, newH - mY - mBottomMargin);
    if (w != mWidth || h != mHeight)
        resize(renderer, w, h);
    mFollowedRect = rect();
}

bool GuiCairoPanel::uploadDue() const { return needsRedraw() && (mContentChanged || !mUploadOnlyWhenChanged); }

// Without a copy there is nothing to compare with: the watch is left out.

void GuiCairoPanel::update(Uint32 now)
{
    mUploadedThisFrame = false;
    if (mContentChanged && mUpdateIntervalMs != 0)
        showHeldBackPicture();
    else if (!mUploadOnlyWhenChanged && !mContentChanged && keepsShownCopy())
        watchSurface(now);
}

// A picture held back by the upload rate is shown at the next allowed tick.
void GuiCairoPanel::showHeldBackPicture()
{
    if (!needsRedraw())
        GuiEngine::requestFrameAt(mLastUpdateTicks + mUpdateIntervalMs);
    else if (showsPictures())
        showChanges();
    else
        invalidate();
}

// Frames draw only damage, so drawing the application did not announce is
// looked for here, at most ten times a second (or at the upload rate, if
// slower): one compare of the surface with the last upload, about 0.1 ms
// for the demo's 460 x 520 panel, and only what differs is uploaded and
// redrawn. An unchanged surface damages nothing. A new surface is left to
// the application's first picture.
void GuiCairoPanel::watchSurface(Uint32 now)
{
    if (!showsPictures() || !shownOnce())
        return;
    const Uint32 every = std::max(mUpdateIntervalMs, kWatchIntervalMs);
    if (Uint32(now - mLastWatchTicks) >= every && needsRedraw()) {
        mLastWatchTicks = now;
        mDrawnAnywhere = true;
        showChanges();
    }
    GuiEngine::requestFrameAt(mLastWatchTicks + every);
}

namespace {
// The first pixel of [from, to) that differs, scanning in blocks; to when none.
int firstDifference(const unsigned char* a, const unsigned char* b, int from, int to)
{
    constexpr int kBlock = 16;
    int x = from;
    while (x + kBlock <= to && std::memcmp(a + x * 4, b + x * 4, kBlock * 4) == 0)
        x += kBlock;
    for (; x < to; ++x)
        if (std::memcmp(a + x * 4, b + x * 4, 4) != 0)
            return x;
    return to;
}

// The last pixel of [from, to) that differs, scanning backwards; from - 1 when none.
int lastDifference(const unsigned char* a, const unsigned char* b, int from, int to)
{
    constexpr int kBlock = 16;
    int x = to;
    while (x - kBlock >= from && std::memcmp(a + (x - kBlock) * 4, b + (x - kBlock) * 4, kBlock * 4) == 0)
        x -= kBlock;
    for (--x; x >= from; --x)
        if (std::memcmp(a + x * 4, b + x * 4, 4) != 0)
            return x;
    return from - 1;
}
}  // namespace

SDL_Rect GuiCairoPanel::surfaceRect() const
{
    if (!mCSurface)
        return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{0, 0, cairo_image_surface_get_width(mCSurface), cairo_image_surface_get_height(mCSurface)};
}

SDL_Rect GuiCairoPanel::changedArea(const SDL_Rect& within) const
{
    const SDL_Rect all = surfaceRect();
    if (!shownOnce() || mShown.size() != mPixels.size())
        return all;
    SDL_Rect in;
    if (SDL_IntersectRect(&within, &all, &in) != SDL_TRUE)
        return SDL_Rect{0, 0, 0, 0};
    const auto rowAt = [this](const std::vector<unsigned char>& pixels, int y) {
        return pixels.data() + size_t(y) * size_t(mStride);
    };
    const int x0 = in.x, x1 = in.x + in.w;
    const auto rowDiffers = [&](int y) {
        return std::memcmp(rowAt(mPixels, y) + x0 * 4, rowAt(mShown, y) + x0 * 4, size_t(in.w) * 4) != 0;
    };
    int top = in.y, bottom = in.y + in.h - 1;
    while (top <= bottom && !rowDiffers(top))
        ++top;
    if (top > bottom)
        return SDL_Rect{0, 0, 0, 0};
    while (!rowDiffers(bottom))
        --bottom;
    int left = x1, right = x0 - 1;
    for (int y = top; y <= bottom; ++y) {
        if (y != top && y != bottom && !rowDiffers(y))
            continue;
        const unsigned char* now = rowAt(mPixels, y);
        const unsigned char* before = rowAt(mShown, y);
        left = firstDifference(now, before, x0, left);
        right = std::max(right, lastDifference(now, before, right + 1, x1));
    }
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// The whole surface before the first upload; the areas the application
// named; otherwise what differs from the last upload.
std::vector<SDL_Rect> GuiCairoPanel::areasToUpload() const
{
    const SDL_Rect all = surfaceRect();
    if (!shownOnce())
        return {all};
    std::vector<SDL_Rect> areas;
    if (mDrawnAnywhere) {
        const SDL_Rect changed = keepsShownCopy() ? changedArea(all) : all;
        if (changed.w > 0)
            areas.push_back(changed);
        return areas;
    }
    for (const SDL_Rect& drawn : mDrawnAreas) {
        SDL_Rect in;
        if (SDL_IntersectRect(&drawn, &all, &in) == SDL_TRUE)
            areas.push_back(in);
    }
    return areas;
}

void GuiCairoPanel::uploadArea(const SDL_Rect& area)
{
    const size_t first = size_t(area.y) * size_t(mStride) + size_t(area.x) * 4;
    for (int y = 0; y < area.h && keepsShownCopy(); ++y) {
        const size_t at = first + size_t(y) * size_t(mStride);
        std::memcpy(&mShown[at], &mPixels[at], size_t(area.w) * 4);
    }
    if (mDrawsToWindowSurface)
        mTextureBehind = true;
    else
        SDL_UpdateTexture(mTexture, &area, &mPixels[first], mStride);
}

void GuiCairoPanel::bringTextureUpToDate(SDL_Renderer* renderer)
{
    if (!mTexture && !makeTexture(renderer))
        return;
    if (!mTextureBehind)
        return;
    mTextureBehind = false;
    SDL_UpdateTexture(mTexture, nullptr, shownPixels(), mStride);
}

// A copy starts as the surface, which was shown until then; it goes when
// no longer kept.
void GuiCairoPanel::matchShownCopy()
{
    if (!keepsShownCopy()) {
        mShown.clear();
        mShown.shrink_to_fit();
    } else if (mShown.size() != mPixels.size()) {
        mShown = mPixels;
    }
}

std::vector<SDL_Rect> GuiCairoPanel::upload()
{
    cairo_surface_flush(mCSurface);
    const std::vector<SDL_Rect> areas = areasToUpload();
    matchShownCopy();
    for (const SDL_Rect& area : areas)
        uploadArea(area);
    mShownOnce = true;
    mDrawnAreas.clear();
    mDrawnAnywhere = false;
    // A look that found nothing new does not hold back the next picture.
    if (!areas.empty() || mContentChanged)
        mLastUpdateTicks = SDL_GetTicks();
    mContentChanged = false;
    return areas;
}

// Only the changed areas are redrawn, and nothing when the picture is the same.
void GuiCairoPanel::showChanges()
{
    const std::vector<SDL_Rect> areas = upload();
    mUploadedThisFrame = true;
    for (const SDL_Rect& area : areas)
        invalidateArea(SDL_Rect{mX + area.x, mY + area.y, area.w, area.h});
}

// True when the renderer's clip leaves the whole panel to be drawn.
bool GuiCairoPanel::wholeAreaDrawn(SDL_Renderer* renderer) const
{
    if (SDL_RenderIsClipEnabled(renderer) != SDL_TRUE)
        return true;
    SDL_Rect clip, in;
    SDL_RenderGetClipRect(renderer, &clip);
    const SDL_Rect all = rect();
    return SDL_IntersectRect(&clip, &all, &in) == SDL_TRUE && SDL_RectEquals(&in, &all) == SDL_TRUE;
}

void GuiCairoPanel::render(SDL_Renderer* renderer)
{
    if (!renderer || !showsPictures())
        return;
    // An application may draw without telling the panel; a render of the
    // whole panel shows it at once. A clipped one must not upload: the rest
    // of the panel would keep the old picture while the next look finds the
    // new one already uploaded.
    if (!shownOnce() || (wholeAreaDrawn(renderer) && uploadDue() && (mContentChanged || !mUploadedThisFrame))) {
        mDrawnAnywhere = mDrawnAnywhere || !mContentChanged;
        upload();
    }
    // The pixels last uploaded are the texture's: a window surface takes them straight.
    GuiSoftwareCanvas canvas;
    if (GuiSoftwareCanvas::of(renderer, canvas) && shownOnce() && canvas.format()->Rmask == 0xff0000 &&
        canvas.format()->Gmask == 0xff00 && canvas.format()->Bmask == 0xff) {
        const SDL_Rect shown{0, 0, mWidth, mHeight};
        canvas.copyArgb(reinterpret_cast<const Uint32*>(shownPixels()), mStride, shown, mX, mY);
        return;
    }
    bringTextureUpToDate(renderer);
    if (!mTexture)
        return;
    const SDL_Rect dst = rect();
    SDL_RenderCopy(renderer, mTexture, nullptr, &dst);
}
