#pragma once
// The baked picture of a laid-out HTML document, cut into tiles of a height
// the renderer supports. Only the tiles in view and a small margin around it
// are kept; a tile that scrolls back into view is drawn again from the layout.
#include <SDL.h>

#include <vector>

#include "html/GuiHtmlLayout.h"

class GuiHtmlTiles {
public:
    static constexpr int kDefaultTileHeight = 512;  // a first frame bakes about one view, not two
    static constexpr int kKeepMargin = 256;  // rows kept baked above and below the view

    GuiHtmlTiles() = default;
    GuiHtmlTiles(const GuiHtmlTiles&) = delete;
    GuiHtmlTiles& operator=(const GuiHtmlTiles&) = delete;
    ~GuiHtmlTiles() { clear(); }

    // Caps the tile height below the renderer's own limit; 0 keeps the default.
    void setMaxTileHeight(int height);
    int tileHeight(SDL_Renderer* renderer) const;
    // Hands every tile to the deferred texture destruction.
    void clear();

    // Copies document rows [scrollY, scrollY + viewH) to (x, y), baking the
    // tiles that are missing and dropping those far from the view. With an
    // opaque background on a window surface the rows copied are covered whole
    // (a tile that cannot be made leaves its rows in the background colour).
    void draw(SDL_Renderer* renderer, const GuiHtmlLayout& layout, SDL_Color background, int x, int y, int width,
              int viewH, int scrollY);

    // True when the tiles drawn there cover their rows whole: an opaque
    // background on a window surface.
    static bool coverOn(SDL_Renderer* renderer, SDL_Color background);

    int bakedTileCount() const { return static_cast<int>(mTiles.size()); }
    int bakeCount() const { return mBakes; }  // tiles baked so far

private:
    struct Tile {
        int index;
        int height;
        SDL_Texture* texture;
        // For a window surface: the tile as it shows on its opaque
        // background, in the surface's format, copied straight into it;
        // its pixels are the baked surface's own.
        SDL_Surface* pixels;
        SDL_Surface* baked;
    };
    std::vector<Tile> mTiles;
    unsigned mThemeGeneration = 0;      // tiles are baked in that theme's colours
    SDL_Renderer* mRenderer = nullptr;  // the renderer the tiles belong to
    int mWidth = 0;
    int mTileHeight = 0;
    int mMaxTileHeight = 0;
    int mBakes = 0;
    bool mDirect = false;  // the tiles are copied straight into a window surface

    void dropFarTiles(int keepTop, int keepBottom);
    Tile* tileFor(int index, const GuiHtmlLayout& layout, SDL_Color background);
    void show(Tile& tile, const SDL_Rect& src, const SDL_Rect& dst);
    void release(Tile& tile);
    // The baked tile turned, in place, into what the window surface shows on
    // its opaque background, row by row through SDL's own blend (so no
    // second tile is held); false where it is drawn through SDL.
    SDL_Surface* composeOnBackground(SDL_Surface* baked, SDL_Color background) const;
    SDL_Texture* bakeIntoTexture(int top, int height, const GuiHtmlLayout& layout, SDL_Color background) const;
    SDL_Surface* bake(int top, int height, const GuiHtmlLayout& layout, SDL_Color background) const;
    void drawInto(SDL_Surface* surface, int top, const GuiHtmlLayout& layout, SDL_Color background) const;
};
