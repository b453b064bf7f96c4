#pragma once
// The picture part shared by the image button and the image panel: its
// pixels, its size and the file it was loaded from. On a window surface the
// canvas blends the pixels; a texture is made only where SDL draws them.
#include <SDL.h>

#include <string>

// The largest rectangle of the picture's aspect ratio centred in the area;
// (px, py, 0, 0) when the area or the picture is empty.
SDL_Rect GuiFitInto(int px, int py, int pw, int ph, int iw, int ih);

class GuiPicture {
public:
    mutable SDL_Texture* mTexture = nullptr;
    int mImgW = 0, mImgH = 0;
    std::string mPath;

    GuiPicture() = default;
    GuiPicture(const GuiPicture&) = delete;
    GuiPicture& operator=(const GuiPicture&) = delete;
    ~GuiPicture();

    bool hasPicture() const { return mTexture || mSource; }

    // The formats GuiLoadImageFile reads; false (and no picture) on failure.
    bool loadPNG(SDL_Renderer* renderer, const std::string& path);
    void clearImage();

protected:
    // Makes the picture from a decoded surface; the caller frees the surface.
    bool adoptSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    void drawFitted(SDL_Renderer* renderer, int px, int py, int pw, int ph) const;

private:
    // The picture scaled once to the size it is drawn at: a clipped copy of
    // it gives the same pixels as an unclipped one, which a scaled copy
    // on the software renderer does not. A window surface blends its
    // pixels straight; the texture is made only where SDL draws it.
    mutable SDL_Surface* mFittedPixels = nullptr;
    mutable SDL_Texture* mFitted = nullptr;
    mutable int mFittedW = 0, mFittedH = 0;
    SDL_Surface* mSource = nullptr;
    Uint32 mTextureFormat = SDL_PIXELFORMAT_UNKNOWN;  // the texture's, made or not
    SDL_Surface* fittedPixels(int w, int h) const;
    SDL_Texture* fittedTexture(SDL_Renderer* renderer, int w, int h) const;
    SDL_Texture* texture(SDL_Renderer* renderer) const;
    bool textureMadeLater(SDL_Renderer* renderer, const SDL_Surface* surface) const;
    void destroyTexture();
};
