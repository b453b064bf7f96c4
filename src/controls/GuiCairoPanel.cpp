#include "controls/GuiCairoPanel.h"

#include <algorithm>

#include "core/GuiEngine.h"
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

void GuiCairoPanel::setTargetFPS(int fps) { mUpdateIntervalMs = fps > 0 ? Uint32(1000 / fps) : 0; }

bool GuiCairoPanel::needsRedraw() const
{
    return mUpdateIntervalMs == 0 || Uint32(SDL_GetTicks() - mLastUpdateTicks) >= mUpdateIntervalMs;
}

void GuiCairoPanel::contentChanged()
{
    mContentChanged = true;
    invalidate();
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
    mTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (mTexture)
        SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
}

void GuiCairoPanel::resize(SDL_Renderer* renderer, int w, int h)
{
    GuiObject::resize(renderer, w, h);
    release(renderer);
    create(renderer);
    mContentChanged = true;
    invalidate();
}

// The right and bottom distances to the window's edges stay as they were.
void GuiCairoPanel::followWindowResize(SDL_Renderer* renderer, int oldW, int oldH, int newW, int newH)
{
    int w = mWidth, h = mHeight;
    if (mFollowWindowWidth)
        w = std::max(1, newW - mX - (oldW - (mX + mWidth)));
    if (mFollowWindowHeight)
        h = std::max(1, newH - mY - (oldH - (mY + mHeight)));
    if (w != mWidth || h != mHeight)
        resize(renderer, w, h);
}

bool GuiCairoPanel::uploadDue() const { return needsRedraw() && (mContentChanged || !mUploadOnlyWhenChanged); }

// A picture held back by the upload rate is shown at the next allowed tick.
void GuiCairoPanel::update(Uint32)
{
    if (!mContentChanged || mUpdateIntervalMs == 0)
        return;
    if (needsRedraw())
        invalidate();
    else
        GuiEngine::requestFrameAt(mLastUpdateTicks + mUpdateIntervalMs);
}

void GuiCairoPanel::upload()
{
    cairo_surface_flush(mCSurface);
    SDL_UpdateTexture(mTexture, nullptr, mPixels.data(), mStride);
    mLastUpdateTicks = SDL_GetTicks();
    mContentChanged = false;
}

void GuiCairoPanel::render(SDL_Renderer* renderer)
{
    if (!renderer || !mTexture || !mCSurface)
        return;
    if (uploadDue())
        upload();
    const SDL_Rect dst = rect();
    SDL_RenderCopy(renderer, mTexture, nullptr, &dst);
}
