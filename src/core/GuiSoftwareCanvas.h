#pragma once
// The window surface a software renderer draws into, for the plain pixel
// work the toolkit does there itself: SDL's fill and copy loops write with
// non-temporal stores, which cost many times more than plain stores for the
// short rows widgets are made of, and leave the picture out of the cache for
// the blends that follow. Only on the window itself (no target texture) at
// scale 1; anywhere else the callers draw through SDL, with the same pixels.
#include <SDL.h>

#include <cstdint>
#include <vector>

class GuiSoftwareCanvas {
public:
    // The canvas of the renderer's window, once SDL has drawn what it was
    // asked to so far; false where the renderer draws otherwise.
    static bool of(SDL_Renderer* renderer, GuiSoftwareCanvas& canvas);

    Uint32 map(SDL_Color c) const;
    // `rect` in renderer coordinates, within the renderer's clip; an empty
    // rectangle fills one pixel wide or high, as SDL's software renderer does.
    void fill(SDL_Rect rect, Uint32 pixel);
    // A colour through 8-bit coverage (0 keeps, 255 covers) at (x, y), blended
    // as SDL blends a text rendered in that colour.
    void blendCoverage(const Uint8* coverage, int w, int h, int pitch, int x, int y, SDL_Color color);
    // The same as SDL draws a white coverage texture (ABGR8888) modulated to
    // `color` (not white: SDL blits white otherwise), on a canvas of 0xXXRRGGBB
    // pixels without alpha; false, drawing nothing, on any other canvas.
    bool blendTintedCoverage(const Uint8* coverage, int w, int h, int pitch, int x, int y, SDL_Color color);
    // ARGB8888 pixels with their own alpha, `src` of them to (x, y), blended
    // as SDL blends such a texture; false (nothing drawn) on a canvas whose
    // colours are not bytes in the order 0xXXRRGGBB.
    bool blendArgb(const Uint32* pixels, int pitch, const SDL_Rect& src, int x, int y);
    // Opaque pixels of the canvas's own format, `src` of them to (x, y).
    void copy(const Uint32* pixels, int pitch, const SDL_Rect& src, int x, int y);
    // The same from ARGB8888 pixels onto a canvas of that colour layout; a
    // canvas without alpha gets none, as SDL copies them.
    void copyArgb(const Uint32* pixels, int pitch, const SDL_Rect& src, int x, int y);

    const SDL_PixelFormat* format() const { return mSurface->format; }
    // The part of `rect` (renderer coordinates) that may be drawn, as a
    // surface over the canvas's own pixels, and that part's corner in
    // renderer coordinates; null where none may. The caller frees it.
    SDL_Surface* surfaceOver(const SDL_Rect& rect, SDL_Point& corner) const;

    // True when the renderer draws into a window surface: drawing kept for
    // it may be kept in the canvas's terms (coverage, its pixel format).
    static bool drawsToWindowSurface(SDL_Renderer* renderer);
    // The window surface's pixel format there, else SDL_PIXELFORMAT_UNKNOWN.
    static Uint32 windowFormat(SDL_Renderer* renderer);
    // The alpha of a rendered text (ARGB8888, one colour in every pixel it
    // shows), row by row; false for any other surface (a colour glyph).
    static bool coverageOf(SDL_Surface* text, SDL_Color color, std::vector<Uint8>& coverage);
    // The text surface that coverage came from again, for SDL to draw.
    static SDL_Surface* surfaceOf(const std::vector<Uint8>& coverage, int w, int h, SDL_Color color);

private:
    SDL_Surface* mSurface = nullptr;
    SDL_Rect mClip{0, 0, 0, 0};  // surface pixels that may be drawn
    int mOriginX = 0, mOriginY = 0;  // the viewport's corner

    Uint32* row(int x, int y) const
    {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(mSurface->pixels) + ptrdiff_t(y) * mSurface->pitch) + x;
    }
    // The part of a w x h block at renderer (x, y) that may be drawn, in surface pixels.
    bool visible(int x, int y, int w, int h, SDL_Rect& out) const;
    void prefetchRows(const SDL_Rect& area) const;
};
