#pragma once
// The baked picture of a laid-out HTML document, cut into tiles of a height
// the renderer supports. Only the tiles in view and a small margin around it
// are kept; a tile that scrolls back into view is drawn again from the layout.
// On a window surface a tile's rows are drawn straight into the window the
// first time they show and baked only when they show again: a page that is
// only read never holds a tile, a scrolled one copies its tiles.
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
    int straightCount() const { return mStraight; }  // tile rows drawn straight into the window so far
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
    // Where the pixels go: a tile, or the window's own for drawing straight,
    // and the layout point of its corner. Pieces drawn through the tile's
    // format blend there as they blend in a tile.
    struct Target {
        SDL_Surface* surface;
        int left, top;
        bool throughTileFormat;
    };
    std::vector<Tile> mTiles;
    std::vector<bool> mShown;  // tile indices drawn straight once since the tiles were cleared
    unsigned mThemeGeneration = 0;      // tiles are baked in that theme's colours
    SDL_Renderer* mRenderer = nullptr;  // the renderer the tiles belong to
    int mWidth = 0;
    int mTileHeight = 0;
    int mMaxTileHeight = 0;
    int mBakes = 0;
    int mStraight = 0;
    bool mDirect = false;  // the tiles are copied straight into a window surface

    void dropFarTiles(int keepTop, int keepBottom);
    Tile* keptTile(int index);
    Tile* tileFor(int index, const GuiHtmlLayout& layout, SDL_Color background);
    // The first showing of a tile's rows on a window surface draws them
    // there; false when they are to be baked (shown before, or no surface).
    bool drawStraightOnce(int index, const GuiHtmlLayout& layout, SDL_Color background, const SDL_Rect& dst,
                          int docTop);
    static bool straightDrawable();
    void show(Tile& tile, const SDL_Rect& src, const SDL_Rect& dst);
    void release(Tile& tile);
    // The baked tile turned, in place, into what the window surface shows on
    // its opaque background, row by row through SDL's own blend (so no
    // second tile is held); false where it is drawn through SDL.
    SDL_Surface* composeOnBackground(SDL_Surface* baked, SDL_Color background) const;
    SDL_Texture* bakeIntoTexture(int top, int height, const GuiHtmlLayout& layout, SDL_Color background) const;
    SDL_Surface* bake(int top, int height, const GuiHtmlLayout& layout, SDL_Color background) const;
    static void drawInto(const Target& target, const GuiHtmlLayout& layout, SDL_Color background);
};
