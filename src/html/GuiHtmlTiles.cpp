#include "html/GuiHtmlTiles.h"
#include "core/GuiTextRuns.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/GuiEngine.h"
#include "core/GuiSoftwareCanvas.h"
#include "core/GuiStyle.h"
#include "kestrim/debug.h"

namespace {

const SDL_Color kMarkerColor = GuiPalette::kText;

// A document keeps the plain colours of its runs: the default text and link
// colours (the light theme's) are drawn in the current theme's.
SDL_Color themed(SDL_Color c)
{
    auto same = [&c](SDL_Color d) { return c.r == d.r && c.g == d.g && c.b == d.b && c.a == d.a; };
    if (same(GuiTheme::light()[GuiRole::Text]))
        return GuiPalette::kText;
    if (same(GuiTheme::light()[GuiRole::Link]))
        return GuiPalette::kLink;
    return c;
}
constexpr int kBulletOffsetX = 15;  // bullet left of the item text
constexpr int kNumberGap = 4;       // between a list number and the item text

bool reaches(const SDL_Rect& r, int top, int bottom) { return r.y < bottom && r.y + std::max(1, r.h) > top; }

// How a piece is put: straight onto the target, or onto the window's own
// pixels as a baked tile shows it there: blended in the tile's format, the
// result blended once more onto the background (the alpha a blend leaves in
// a tile is a little below opaque), so the picture is the tile's to the bit.
struct Put {
    SDL_Surface* target;
    bool throughTileFormat;
    SDL_Color background;
};

// A piece (text or picture) onto the target at `at`, scaled to it when the
// sizes differ.
void put(const Put& how, SDL_Surface* piece, SDL_Rect at)
{
    SDL_Surface* target = how.target;
    const bool scaled = piece->w != at.w || piece->h != at.h;
    const auto blit = [&](SDL_Surface* onto, SDL_Rect* where) {
        scaled ? SDL_BlitScaled(piece, nullptr, onto, where) : SDL_BlitSurface(piece, nullptr, onto, where);
    };
    if (!how.throughTileFormat) {
        blit(target, &at);
        return;
    }
    SDL_Rect area;
    if (SDL_IntersectRect(&at, &target->clip_rect, &area) != SDL_TRUE)
        return;
    SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!scratch)
        return;
    Uint8* under = static_cast<Uint8*>(target->pixels) + ptrdiff_t(area.y) * target->pitch + ptrdiff_t(area.x) * 4;
    SDL_ConvertPixels(area.w, area.h, target->format->format, under, target->pitch, SDL_PIXELFORMAT_ABGR8888,
                      scratch->pixels, scratch->pitch);
    SDL_Rect there{at.x - area.x, at.y - area.y, at.w, at.h};
    blit(scratch, &there);
    const SDL_Color bg = GuiResolveColor(how.background);
    SDL_FillRect(target, &area, SDL_MapRGBA(target->format, bg.r, bg.g, bg.b, 255));
    SDL_SetSurfaceBlendMode(scratch, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(scratch, nullptr, target, &area);
    SDL_FreeSurface(scratch);
}

// Renders text and puts it at (x, y); a word far wider than the target is
// cut to what fits, so no surface larger than needed is made.
void blitText(const Put& how, TTF_Font* font, const std::string& text, SDL_Color color, int x, int y)
{
    SDL_Surface* target = how.target;
    if (!font || text.empty())
        return;
    std::string shown = text;
    int extent = 0, count = 0;
    const int room = std::max(1, target->w - x);
    if (text.size() > 64 && !GuiTextNeedsRuns(font, text) &&
        TTF_MeasureUTF8(font, text.c_str(), room, &extent, &count) == 0 && count < static_cast<int>(text.size())) {
        // count is in code points; keep a few more so the cut lies past the edge
        size_t bytes = 0;
        for (int cp = 0; cp < count + 2 && bytes < text.size(); ++cp) {
            ++bytes;
            while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
                ++bytes;
        }
        shown = text.substr(0, bytes);
    }
    SDL_Surface* rendered = GuiRenderText(font, shown, GuiResolveColor(color));
    if (!rendered)
        return;
    put(how, rendered, SDL_Rect{x, y, rendered->w, rendered->h});
    SDL_FreeSurface(rendered);
}

void fill(SDL_Surface* target, SDL_Rect r, SDL_Color c)
{
    c = GuiResolveColor(c);
    SDL_FillRect(target, &r, SDL_MapRGBA(target->format, c.r, c.g, c.b, c.a));
}

}  // namespace

void GuiHtmlTiles::setMaxTileHeight(int height)
{
    mMaxTileHeight = std::max(0, height);
    clear();
}

int GuiHtmlTiles::tileHeight(SDL_Renderer* renderer) const
{
    int height = mMaxTileHeight > 0 ? mMaxTileHeight : kDefaultTileHeight;
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_height > 0)
        height = std::min(height, info.max_texture_height);
    return std::max(1, height);
}

void GuiHtmlTiles::release(Tile& tile)
{
    if (tile.texture)
        EnqueueTextureForDestruction(mRenderer, tile.texture);
    SDL_FreeSurface(tile.pixels);
    SDL_FreeSurface(tile.baked);
    tile = Tile{tile.index, tile.height, nullptr, nullptr, nullptr};
}

void GuiHtmlTiles::clear()
{
    for (Tile& tile : mTiles)
        release(tile);
    mTiles.clear();
    mShown.clear();
}

bool GuiHtmlTiles::coverOn(SDL_Renderer* renderer, SDL_Color background)
{
    GuiSoftwareCanvas canvas;
    return GuiResolveColor(background).a == 255 && GuiSoftwareCanvas::of(renderer, canvas);
}

void GuiHtmlTiles::show(Tile& tile, const SDL_Rect& src, const SDL_Rect& dst)
{
    if (tile.pixels) {
        GuiSoftwareCanvas canvas;
        if (GuiSoftwareCanvas::of(mRenderer, canvas)) {
            canvas.copy(static_cast<const Uint32*>(tile.pixels->pixels), tile.pixels->pitch, src, dst.x, dst.y);
            return;
        }
        if (!tile.texture)
            tile.texture = SDL_CreateTextureFromSurface(mRenderer, tile.pixels);
    }
    if (tile.texture)
        SDL_RenderCopy(mRenderer, tile.texture, &src, &dst);
}

SDL_Surface* GuiHtmlTiles::composeOnBackground(SDL_Surface* baked, SDL_Color background) const
{
    const Uint32 format = GuiSoftwareCanvas::windowFormat(mRenderer);
    SDL_Surface* row = mDirect && format != SDL_PIXELFORMAT_UNKNOWN
                           ? SDL_CreateRGBSurfaceWithFormat(0, baked->w, 1, 32, format)
                           : nullptr;
    SDL_Surface* shown =
        row ? SDL_CreateRGBSurfaceWithFormatFrom(baked->pixels, baked->w, baked->h, 32, baked->pitch, format) : nullptr;
    if (!shown) {
        SDL_FreeSurface(row);
        return nullptr;
    }
    background = GuiResolveColor(background);
    const Uint32 under = SDL_MapRGBA(row->format, background.r, background.g, background.b, 255);
    SDL_SetSurfaceBlendMode(baked, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < baked->h; ++y) {
        SDL_FillRect(row, nullptr, under);
        SDL_Rect line{0, y, baked->w, 1};
        SDL_BlitSurface(baked, &line, row, nullptr);
        std::memcpy(static_cast<Uint8*>(baked->pixels) + ptrdiff_t(y) * baked->pitch, row->pixels,
                    size_t(baked->w) * 4);
    }
    SDL_FreeSurface(row);
    return shown;
}

void GuiHtmlTiles::draw(SDL_Renderer* renderer, const GuiHtmlLayout& layout, SDL_Color background, int x, int y,
                        int width, int viewH, int scrollY)
{
    if (!renderer)
        return;
    // Tiles for a window surface are made in its format, others for SDL.
    const bool direct = coverOn(renderer, background);
    if (renderer != mRenderer || width != mWidth || mThemeGeneration != GuiThemeGeneration() || direct != mDirect) {
        clear();
        mDirect = direct;
        mRenderer = renderer;
        mWidth = width;
        mThemeGeneration = GuiThemeGeneration();
        mTileHeight = tileHeight(renderer);
    }
    const int bottom = std::min(layout.contentHeight, scrollY + viewH);
    dropFarTiles(scrollY - kKeepMargin, bottom + kKeepMargin);
    for (int row = scrollY; row < bottom;) {
        const int index = row / mTileHeight;
        const int tileTop = index * mTileHeight;
        const int h = std::min(bottom, tileTop + mTileHeight) - row;
        const SDL_Rect src{0, row - tileTop, width, h};
        const SDL_Rect dst{x, y + row - scrollY, width, h};
        row += h;
        Tile* tile = keptTile(index);
        if (!tile && drawStraightOnce(index, layout, background, dst, src.y + tileTop))
            continue;
        if (!tile)
            tile = tileFor(index, layout, background);
        if (tile && (tile->texture || tile->pixels))
            show(*tile, src, dst);
        else if (mDirect)
            GuiFillRect(renderer, dst, background);
    }
}

bool GuiHtmlTiles::straightDrawable()
{
    // A tile holds what it was drawn with; the window shows it on the
    // background, which only opaque colours leave as they are.
    return GuiResolveColor(kMarkerColor).a == 255 && GuiResolveColor(GuiPalette::kGridLine).a == 255;
}

bool GuiHtmlTiles::drawStraightOnce(int index, const GuiHtmlLayout& layout, SDL_Color background, const SDL_Rect& dst,
                                    int docTop)
{
    GuiSoftwareCanvas canvas;
    if (!mDirect || !straightDrawable() || !GuiSoftwareCanvas::of(mRenderer, canvas))
        return false;
    const size_t at = static_cast<size_t>(index);
    if (at < mShown.size() && mShown[at])
        return false;
    SDL_Point corner{0, 0};
    SDL_Surface* view = canvas.surfaceOver(dst, corner);
    if (!view)
        return true;  // none of its rows may be drawn now: they still count as not shown
    if (mShown.size() <= at)
        mShown.resize(at + 1);
    mShown[at] = true;
    ++mStraight;
    drawInto(Target{view, corner.x - dst.x, docTop + corner.y - dst.y, true}, layout, background);
    SDL_FreeSurface(view);
    return true;
}

void GuiHtmlTiles::dropFarTiles(int keepTop, int keepBottom)
{
    auto far = [&](const Tile& t) {
        const int top = t.index * mTileHeight;
        return top + t.height <= keepTop || top >= keepBottom;
    };
    for (Tile& tile : mTiles)
        if (far(tile))
            release(tile);
    mTiles.erase(std::remove_if(mTiles.begin(), mTiles.end(), far), mTiles.end());
}

GuiHtmlTiles::Tile* GuiHtmlTiles::keptTile(int index)
{
    for (Tile& tile : mTiles)
        if (tile.index == index)
            return &tile;
    return nullptr;
}

GuiHtmlTiles::Tile* GuiHtmlTiles::tileFor(int index, const GuiHtmlLayout& layout, SDL_Color background)
{
    if (Tile* kept = keptTile(index))
        return kept;
    const int top = index * mTileHeight;
    const int height = std::min(mTileHeight, layout.contentHeight - top);
    if (height <= 0)
        return nullptr;
    // On an opaque background the tile is blended onto it once, in the
    // window's format, and then copied, not blended again each frame.
    if (mDirect) {
        SDL_Surface* baked = bake(top, height, layout, background);
        SDL_Surface* shown = baked ? composeOnBackground(baked, background) : nullptr;
        if (shown) {
            ++mBakes;
            mTiles.push_back(Tile{index, height, nullptr, shown, baked});
            return &mTiles.back();
        }
        SDL_FreeSurface(baked);
    }
    SDL_Texture* texture = bakeIntoTexture(top, height, layout, background);
    if (!texture) {
        SDL_Surface* surface = bake(top, height, layout, background);
        if (!surface)
            return nullptr;
        texture = SDL_CreateTextureFromSurface(mRenderer, surface);
        SDL_FreeSurface(surface);
    }
    if (!texture) {
        KS_ERROR("GuiHtmlBox: SDL_CreateTextureFromSurface failed: %s", SDL_GetError());
        return nullptr;
    }
    ++mBakes;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    mTiles.push_back(Tile{index, height, texture, nullptr, nullptr});
    return &mTiles.back();
}

// A software renderer's texture is a surface in memory: the tile is drawn
// straight into it instead of into a surface that is then copied (a second
// tile's worth of memory at every bake). Null on other renderers.
SDL_Texture* GuiHtmlTiles::bakeIntoTexture(int top, int height, const GuiHtmlLayout& layout, SDL_Color background) const
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(mRenderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                             std::max(1, mWidth), height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture)
            SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, std::max(1, mWidth), height, 32, pitch, SDL_PIXELFORMAT_ABGR8888);
    if (surface)
        drawInto(Target{surface, 0, top, false}, layout, background);
    SDL_FreeSurface(surface);
    SDL_UnlockTexture(texture);
    if (!surface) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

SDL_Surface* GuiHtmlTiles::bake(int top, int height, const GuiHtmlLayout& layout, SDL_Color background) const
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, mWidth), height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        KS_ERROR("GuiHtmlBox: SDL_CreateRGBSurfaceWithFormat failed: %s", SDL_GetError());
        return nullptr;
    }
    drawInto(Target{surface, 0, top, false}, layout, background);
    return surface;
}

// Background, words, list markers, images, then grid lines of the layout's
// rows and columns the target covers.
void GuiHtmlTiles::drawInto(const Target& target, const GuiHtmlLayout& layout, SDL_Color background)
{
    SDL_Surface* surface = target.surface;
    const int top = target.top, left = target.left;
    const Put how{surface, target.throughTileFormat, background};
    fill(surface, SDL_Rect{0, 0, surface->w, surface->h}, background);
    const int bottom = top + surface->h;
    const GuiHtmlLayout::Band band = layout.bandsBetween(top, bottom);
    for (int i = band.runs.first; i >= 0 && i <= band.runs.last; ++i) {
        const GuiHtmlLayout::PositionedRun word = layout.run(i);
        if (!reaches(word.rect, top, bottom))
            continue;
        const GuiHtmlLayout::WordFont font(layout.wordFont(i), word.styleFlags());
        blitText(how, font.get(), std::string(layout.wordText(i)), themed(layout.wordColor(i)), word.rect.x - left,
                 word.rect.y - top);
    }
    TTF_Font* body = layout.bodyFont();
    for (int i = band.markers.first; i >= 0 && i <= band.markers.last; ++i) {
        const GuiHtmlLayout::ListMarker& m = layout.markers[static_cast<size_t>(i)];
        if (!reaches(m.rect, top, bottom))
            continue;
        if (!m.ordered) {
            const int s = GuiHtmlLayout::kBulletSize;
            fill(surface,
                 SDL_Rect{m.rect.x - left - kBulletOffsetX, m.rect.y - top + std::max(0, m.rect.h / 2 - 3), s, s},
                 kMarkerColor);
        } else if (body) {
            const std::string number = std::to_string(m.index) + ".";
            int w = 0, h = 0;
            GuiMeasureText(body, number, w, h);
            blitText(how, body, number, kMarkerColor, m.rect.x - left - w - kNumberGap, m.rect.y - top);
        }
    }
    for (int i = band.images.first; i >= 0 && i <= band.images.last; ++i) {
        const GuiHtmlLayout::PositionedImage& image = layout.images[static_cast<size_t>(i)];
        if (reaches(image.rect, top, bottom) && image.picture)
            put(how, image.picture.get(),
                SDL_Rect{image.rect.x - left, image.rect.y - top, image.rect.w, image.rect.h});
    }
    for (int i = band.lines.first; i >= 0 && i <= band.lines.last; ++i) {
        const SDL_Rect& line = layout.gridLines[static_cast<size_t>(i)];
        if (reaches(line, top, bottom))
            fill(surface, SDL_Rect{line.x - left, line.y - top, line.w, line.h}, GuiPalette::kGridLine);
    }
}
