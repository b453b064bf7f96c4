/*
 * Loads a picture, keeps its ARGB pixels and draws it centred at the largest size that fits an
 * area. drawFitted() first tries to blend pixels straight onto a window surface, then a texture of
 * the fitted size, then the whole texture scaled by SDL. Fitted pixels and their texture are
 * cached for one size, so drawing at another size scales again. destroyTexture() releases pixels
 * and textures together, and a new load starts with it.
 */
#include "controls/GuiPicture.h"

#include <algorithm>

#include "core/GuiImageFile.h"
#include "core/GuiSoftwareCanvas.h"
#include "kestrim/debug.h"

SDL_Rect GuiFitInto(int px, int py, int pw, int ph, int iw, int ih)
{
    if (iw <= 0 || ih <= 0 || pw <= 0 || ph <= 0)
        return SDL_Rect{px, py, 0, 0};
    // The tighter side sets the scale: a 200x100 picture in a 100x100 area gives min(0.5, 1.0) =
    // 0.5, so 100x50 placed 25 pixels down.
    double s = std::min(double(pw) / iw, double(ph) / ih);
    // A very thin picture would round down to 0 on one side and vanish; it keeps at least one
    // pixel.
    int w = std::max(1, int(iw * s));
    int h = std::max(1, int(ih * s));
    return SDL_Rect{px + (pw - w) / 2, py + (ph - h) / 2, w, h};
}

GuiPicture::~GuiPicture() { destroyTexture(); }

void GuiPicture::destroyTexture()
{
    if (mTexture)
        SDL_DestroyTexture(mTexture);
    if (mFitted)
        SDL_DestroyTexture(mFitted);
    // SDL_FreeSurface accepts null, so the surfaces need no check.
    SDL_FreeSurface(mFittedPixels);
    SDL_FreeSurface(mSource);
    // Null pointers make hasPicture() false, and zero sizes keep the next picture from matching a
    // stale fitted copy.
    mTexture = mFitted = nullptr;
    mSource = mFittedPixels = nullptr;
    mTextureFormat = SDL_PIXELFORMAT_UNKNOWN;
    mImgW = mImgH = mFittedW = mFittedH = 0;
}

bool GuiPicture::adoptSurface(SDL_Renderer* renderer, SDL_Surface* surface)
{
    // Made even when it is dropped below: it shows that the renderer can hold the picture, and its
    // format is needed later.
    SDL_Texture* tex = (renderer && surface) ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (!tex) {
        KS_ERROR("SDL_CreateTextureFromSurface failed: %s", SDL_GetError());
        return false;
    }
    mImgW = surface->w;
    mImgH = surface->h;
    // May fail and leave null; the picture then lives in its texture alone, and textureMadeLater()
    // answers false.
    mSource = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_QueryTexture(tex, &mTextureFormat, nullptr, nullptr, nullptr);
    // Needs mSource and mTextureFormat, so it must follow the two calls above.
    if (textureMadeLater(renderer, surface)) {
        SDL_DestroyTexture(tex);
        return true;
    }
    mTexture = tex;
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_BLEND);
    return true;
}

// A window surface blends the ARGB pixels itself; the texture waits until
// SDL must draw it, made from those pixels in its own format again (a
// lossless swap of channels) so it holds what it would have held.
bool GuiPicture::textureMadeLater(SDL_Renderer* renderer, const SDL_Surface* surface) const
{
    Uint32 colorKey = 0;
    // The later texture is equal only if nothing is lost on the way: same format as the surface,
    // 32 bits, with alpha. SDL_GetColorKey returns non-zero when there is no colour key, which is
    // the case wanted here.
    return mSource && GuiSoftwareCanvas::drawsToWindowSurface(renderer) &&
           surface->format->format == mTextureFormat && SDL_BITSPERPIXEL(mTextureFormat) == 32 &&
           SDL_ISPIXELFORMAT_ALPHA(mTextureFormat) &&
           SDL_GetColorKey(const_cast<SDL_Surface*>(surface), &colorKey) != 0;
}

SDL_Texture* GuiPicture::texture(SDL_Renderer* renderer) const
{
    // Returns the texture already made, or null when there are no pixels to make one from.
    if (mTexture || !mSource)
        return mTexture;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(mSource, mTextureFormat, 0);
    mTexture = pixels ? SDL_CreateTextureFromSurface(renderer, pixels) : nullptr;
    SDL_FreeSurface(pixels);
    if (mTexture)
        SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_BLEND);
    return mTexture;
}

bool GuiPicture::loadPNG(SDL_Renderer* renderer, const std::string& path)
{
    destroyTexture();  // the old path stays until a load succeeds
    SDL_Surface* surface = GuiLoadImageFile(path);
    if (!surface) {
        KS_ERROR("IMG_Load failed for '%s': %s", path.c_str(), SDL_GetError());
        return false;
    }
    bool ok = adoptSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!ok)
        return false;
    mPath = path;
    KS_INFO("Loaded PNG '%s' (%dx%d)", path.c_str(), mImgW, mImgH);
    return true;
}

void GuiPicture::clearImage()
{
    if (!hasPicture())
        return;
    destroyTexture();
    mPath.clear();
}

void GuiPicture::drawFitted(SDL_Renderer* renderer, int px, int py, int pw, int ph) const
{
    if (!hasPicture())
        return;
    SDL_Rect dst = GuiFitInto(px, py, pw, ph, mImgW, mImgH);
    GuiSoftwareCanvas canvas;
    // Asked for before the canvas, so the scaled pixels are also ready for fittedTexture() when
    // blending is not possible.
    const SDL_Surface* pixels = fittedPixels(dst.w, dst.h);
    if (pixels && GuiSoftwareCanvas::of(renderer, canvas) &&
        canvas.blendArgb(static_cast<const Uint32*>(pixels->pixels), pixels->pitch, SDL_Rect{0, 0, dst.w, dst.h},
                         dst.x, dst.y))
        return;
    SDL_Texture* fitted = fittedTexture(renderer, dst.w, dst.h);
    SDL_Texture* whole = fitted ? nullptr : texture(renderer);
    if (fitted || whole)
        SDL_RenderCopy(renderer, fitted ? fitted : whole, nullptr, &dst);
}

// ARGB8888 pixels of the picture at that size, the same SDL would blend
// from its texture; null where there are none.
SDL_Surface* GuiPicture::fittedPixels(int w, int h) const
{
    if (!mSource || w <= 0 || h <= 0)
        return nullptr;
    // At its own size the picture needs no scaled copy. The source stands in only if the texture
    // format is ARGB8888 too; otherwise null sends drawFitted() on to the whole texture.
    if (w == mImgW && h == mImgH)
        return mTextureFormat == SDL_PIXELFORMAT_ARGB8888 ? mSource : nullptr;
    if (mFittedPixels && mFittedW == w && mFittedH == h)
        return mFittedPixels;
    // The fitted texture was made from the old fitted pixels, so both go together.
    if (mFitted)
        SDL_DestroyTexture(mFitted);
    SDL_FreeSurface(mFittedPixels);
    mFitted = nullptr;
    mFittedPixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Scaling must copy colour and alpha as they are; blending onto the new, transparent surface
    // would change them.
    SDL_SetSurfaceBlendMode(mSource, SDL_BLENDMODE_NONE);
    if (mFittedPixels && SDL_BlitScaled(mSource, nullptr, mFittedPixels, nullptr) != 0) {
        SDL_FreeSurface(mFittedPixels);
        mFittedPixels = nullptr;
    }
    mFittedW = mFittedPixels ? w : 0;
    mFittedH = mFittedPixels ? h : 0;
    return mFittedPixels;
}

SDL_Texture* GuiPicture::fittedTexture(SDL_Renderer* renderer, int w, int h) const
{
    // Null here makes drawFitted() copy the whole texture, which is already the right size.
    if (w == mImgW && h == mImgH)
        return nullptr;
    SDL_Surface* pixels = fittedPixels(w, h);
    if (!pixels)
        return nullptr;
    // A texture still present matches this size, since fittedPixels() drops it whenever it scales
    // anew.
    if (!mFitted) {
        mFitted = SDL_CreateTextureFromSurface(renderer, pixels);
        if (mFitted)
            SDL_SetTextureBlendMode(mFitted, SDL_BLENDMODE_BLEND);
    }
    return mFitted;
}
