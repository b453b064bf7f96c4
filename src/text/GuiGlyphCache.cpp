/*
 * Finds, loads and shapes glyphs through FreeType and HarfBuzz and keeps the results per face and
 * size. of() picks the cache from a registry shared by the whole program, and that cache fills its
 * tables as glyphs, kerning pairs, textures and runs are asked for. Its methods load from the face
 * as it is set at that moment, so callers should fetch the cache again through of() after changing
 * the size. Entries go when FreeType finalises the face, and textures go earlier when their
 * renderer is released.
 */
#include "text/GuiGlyphCache.h"

#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "core/GuiEngine.h"
#include "core/GuiFontFallback.h"

namespace {

bool sEnabled = true;

// The size a face is currently set to; the cache is per face and size.
using SizeKey = std::tuple<FT_UShort, FT_UShort, FT_Pos>;

struct FaceCaches {
    FT_Generic previous{nullptr, nullptr};  // whatever the face carried before us
    std::map<SizeKey, std::unique_ptr<GuiGlyphCache>> bySize;
};

std::map<FT_Face, FaceCaches>& registry()
{
    static std::map<FT_Face, FaceCaches> faces;
    return faces;
}

// FreeType calls this from FT_Done_Face, so a later face at the same
// address never sees glyphs of the old one.
void forgetFace(void* object)
{
    FT_Face face = static_cast<FT_Face>(object);
    auto it = registry().find(face);
    if (it == registry().end())
        return;
    // Copied first because erasing destroys the entry it lives in. The former data is then put
    // back before its finalizer runs, since that finalizer may read it from the face.
    FT_Generic previous = it->second.previous;
    registry().erase(it);
    face->generic = previous;
    if (previous.finalizer)
        previous.finalizer(object);
}

SizeKey sizeKey(FT_Face face)
{
    // A face without an active size has no metrics to read, so it gets a key of its own.
    if (!face->size)
        return SizeKey{0, 0, 0};
    const FT_Size_Metrics& m = face->size->metrics;
    return SizeKey{m.x_ppem, m.y_ppem, m.height};
}

}  // namespace

void GuiGlyphCache::setEnabled(bool on) { sEnabled = on; }
bool GuiGlyphCache::enabled() { return sEnabled; }

GuiGlyphCache* GuiGlyphCache::of(FT_Face face)
{
    // Switching caching off leaves the existing caches in the registry; they are used again once
    // it is back on.
    if (!face || !sEnabled)
        return nullptr;
    auto it = registry().find(face);
    if (it == registry().end()) {
        it = registry().emplace(face, FaceCaches{}).first;
        // FreeType offers one generic slot per face, so the former content is saved for
        // forgetFace() to restore. This happens once per face, however many sizes it is used at.
        it->second.previous = face->generic;
        face->generic.data = nullptr;
        face->generic.finalizer = forgetFace;
    }
    // A face set to 12 pixels, then 24, then 12 again has two caches here, and the third call
    // finds the first one.
    std::unique_ptr<GuiGlyphCache>& cache = it->second.bySize[sizeKey(face)];
    if (!cache)
        cache.reset(new GuiGlyphCache(face));
    return cache.get();
}

void GuiGlyphCache::releaseRenderer(SDL_Renderer* renderer)
{
    // One renderer may have textures in the caches of many faces and sizes. Glyph data stays, so a
    // new renderer needs only new textures.
    for (auto& face : registry())
        for (auto& size : face.second.bySize)
            size.second->dropTextures(renderer);
}

static FT_UInt indexIn(FT_Face face, FT_ULong cp)
{
    GuiGlyphCache* cache = GuiGlyphCache::of(face);
    return cache ? cache->glyphIndex(cp) : FT_Get_Char_Index(face, cp);
}

// Glyph index 0 means the face lacks the character. Control characters are not looked up
// elsewhere, and when no fallback helps, the original face comes back with index 0.
FT_Face GuiGlyphCache::faceFor(FT_Face face, FT_ULong cp, FT_UInt& index)
{
    index = face ? indexIn(face, cp) : 0;
    if (index != 0 || !face || cp < 0x20)
        return face;
    GuiFontFallback* fallback = GuiFontFallback::forFace(face);
    const int slot = fallback ? fallback->slotFor((uint32_t)cp) : GuiFontFallback::kPrimary;
    FT_Face other = slot == GuiFontFallback::kPrimary ? nullptr : fallback->face(slot);
    if (!other)
        return face;
    index = indexIn(other, cp);
    return other;
}

GuiGlyph GuiGlyphCache::loadGlyph(FT_Face face, FT_UInt index)
{
    GuiGlyph g;
    // A failed load returns a glyph with loaded false and all sizes 0.
    if (!face || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
        return g;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.loaded = true;
    // FreeType counts in 1/64 pixel: an advance of 640 becomes 10.
    g.advance = (int)(slot->advance.x >> 6);
    g.bitmapLeft = slot->bitmap_left;
    g.bitmapTop = slot->bitmap_top;
    g.width = (int)bm.width;
    g.rows = (int)bm.rows;
    g.gray = bm.pixel_mode == FT_PIXEL_MODE_GRAY;
    // The pixels are copied because the next load reuses the face's glyph slot. Going row by row
    // leaves out the padding when pitch is larger than width. Bitmaps in other formats keep their
    // size but get no coverage.
    if (g.gray && g.width > 0 && g.rows > 0) {
        g.coverage.resize((size_t)g.width * g.rows);
        for (int row = 0; row < g.rows; ++row) {
            const unsigned char* src = bm.buffer + (ptrdiff_t)row * bm.pitch;
            std::copy(src, src + g.width, g.coverage.begin() + (ptrdiff_t)row * g.width);
        }
    }
    return g;
}

SDL_Texture* GuiGlyphCache::makeTexture(SDL_Renderer* renderer, const GuiGlyph& glyph, SDL_Color color)
{
    // Glyphs without pixels, such as a space, have no texture, so callers must expect null.
    if (!renderer || !glyph.gray || glyph.width <= 0 || glyph.rows <= 0)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, glyph.width, glyph.rows, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return nullptr;
    SDL_LockSurface(s);
    for (int row = 0; row < glyph.rows; ++row) {
        Uint8* dst = static_cast<Uint8*>(s->pixels) + (ptrdiff_t)row * s->pitch;
        const unsigned char* cov = glyph.coverage.data() + (ptrdiff_t)row * glyph.width;
        // Coverage becomes the alpha of a constant colour; color.a is not used.
        for (int col = 0; col < glyph.width; ++col) {
            dst[col * 4 + 0] = color.r;
            dst[col * 4 + 1] = color.g;
            dst[col * 4 + 2] = color.b;
            dst[col * 4 + 3] = cov[col];
        }
    }
    SDL_UnlockSurface(s);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

GuiGlyphCache::GuiGlyphCache(FT_Face face)
    : mFace(face)
{
    // The table gets its full size here and is not resized later, which keeps references returned
    // by glyph() valid.
    const size_t count = face->num_glyphs > 0 ? (size_t)face->num_glyphs : 0;
    mGlyphs.resize(count);
    mLoadTried.assign(count, false);
}

GuiGlyphCache::~GuiGlyphCache()
{
    if (mShaper)
        hb_font_destroy(mShaper);
    // Textures of renderers released earlier are no longer in this table, so they are not
    // destroyed twice.
    for (auto& perRenderer : mTextures)
        for (auto& entry : perRenderer.second)
            SDL_DestroyTexture(entry.second);
}

FT_UInt GuiGlyphCache::glyphIndex(FT_ULong codepoint)
{
    // U+20AC uses block 0x20 and slot 0xAC. A character the face lacks is stored as 1 and returned
    // as 0, so it is not looked up again either.
    if (codepoint < kDirectCodepoints) {
        // Blocks of 256 made as their code points come: most texts use one or two.
        if (mDirectIndex.empty())
            mDirectIndex.resize(kDirectCodepoints >> 8);
        std::unique_ptr<int32_t[]>& block = mDirectIndex[codepoint >> 8];
        if (!block)
            block.reset(new int32_t[256]());
        int32_t& slot = block[codepoint & 0xff];
        if (slot == 0)
            slot = (int32_t)FT_Get_Char_Index(mFace, codepoint) + 1;
        return (FT_UInt)(slot - 1);
    }
    auto it = mOtherIndex.find(codepoint);
    if (it == mOtherIndex.end())
        it = mOtherIndex.emplace(codepoint, FT_Get_Char_Index(mFace, codepoint)).first;
    return it->second;
}

const GuiGlyph& GuiGlyphCache::glyph(FT_UInt index)
{
    if (index < mGlyphs.size()) {
        // The flag is set after failed loads too, so a broken glyph is tried once and not at each
        // drawing.
        if (!mLoadTried[index]) {
            mGlyphs[index] = loadGlyph(mFace, index);
            mLoadTried[index] = true;
        }
        return mGlyphs[index];
    }
    auto it = mExtraGlyphs.find(index);
    if (it == mExtraGlyphs.end())
        it = mExtraGlyphs.emplace(index, loadGlyph(mFace, index)).first;
    return it->second;
}

int GuiGlyphCache::kerningX(FT_UInt left, FT_UInt right)
{
    // Both indices share one 64-bit key: left 5 and right 9 give 0x0000000500000009, so the
    // swapped pair has its own entry.
    const uint64_t key = ((uint64_t)left << 32) | right;
    auto it = mKerning.find(key);
    if (it != mKerning.end())
        return it->second;
    FT_Vector delta{0, 0};
    int x = 0;
    // An error leaves x at 0, which is cached like a real result.
    if (FT_Get_Kerning(mFace, left, right, FT_KERNING_DEFAULT, &delta) == 0)
        x = (int)(delta.x >> 6);
    mKerning.emplace(key, x);
    return x;
}

SDL_Texture* GuiGlyphCache::texture(SDL_Renderer* renderer, FT_UInt index)
{
    // The release hook is added once for all caches, before the first texture exists, so that no
    // texture can miss its renderer's end.
    static bool hookAdded = false;
    if (!hookAdded) {
        GuiAddRendererReleaseHook(&GuiGlyphCache::releaseRenderer);
        hookAdded = true;
    }
    auto& perRenderer = mTextures[renderer];
    auto it = perRenderer.find(index);
    if (it != perRenderer.end())
        return it->second;
    SDL_Texture* t = makeTexture(renderer, glyph(index), SDL_Color{255, 255, 255, 255});
    // Null results are stored as well, so an empty glyph does not go through makeTexture() again.
    perRenderer.emplace(index, t);
    return t;
}

const std::vector<GuiShapedGlyph>& GuiGlyphCache::cluster(const std::u32string& codepoints)
{
    auto found = mClusters.find(codepoints);
    if (found != mClusters.end())
        return found->second;
    // The entry is made before shaping, so a cluster the face cannot shape stays cached as empty.
    std::vector<GuiShapedGlyph>& glyphs = mClusters[codepoints];
    hb_font_t* font = shaper();
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(codepoints.data()), (int)codepoints.size(), 0,
                        (int)codepoints.size());
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    hb_position_t pen = 0;
    bool missing = false;
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds a glyph index, and 0 means the face lacks a part. One
        // missing part empties the whole cluster.
        missing = missing || info[i].codepoint == 0;
        // Offsets are added to the pen before cutting to whole pixels: pen 640 and offset -128
        // give 512, which is pixel 8.
        glyphs.push_back(GuiShapedGlyph{info[i].codepoint, (int)((pen + pos[i].x_offset) >> 6),
                                        (int)(pos[i].y_offset >> 6)});
        pen += pos[i].x_advance;
    }
    hb_buffer_destroy(buffer);
    if (missing)
        glyphs.clear();
    return glyphs;
}

hb_font_t* GuiGlyphCache::shaper()
{
    // Made on first use from the size the face has then. HarfBuzz does not take ownership of the
    // face, as no destroy callback is passed.
    if (!mShaper)
        mShaper = hb_ft_font_create(mFace, nullptr);
    return mShaper;
}

namespace {

int roundPos(hb_position_t p)
{
    // Adding half a pixel rounds to the nearest one: 95 gives 1 and 96 gives 2.
    return (int)((p + 32) >> 6);
}

// Clusters and advances from HarfBuzz's glyphs (visual order, cluster values
// monotonic), each cluster's edges rounded so the advances add up to the run's.
void takeShaped(hb_buffer_t* buffer, size_t length, GuiShapedRun& run)
{
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // Three clusters of 672 units (10.5 pixels) have edges at 0, 11, 21 and 32, so they advance
    // 11, 10 and 11. Rounding each alone would give 33 in all.
    run.advance.assign(length, -1);
    hb_position_t pen = 0;
    for (unsigned i = 0; i < count;) {
        const unsigned cluster = info[i].cluster;
        const int left = roundPos(pen);
        unsigned end = i;
        hb_position_t clusterPen = pen;
        // Takes all neighbouring glyphs with the same cluster value, for instance a letter and its
        // mark. Positions are relative to the cluster's rounded left edge.
        for (; end < count && info[end].cluster == cluster; ++end) {
            run.glyphs.push_back(GuiShapedGlyph{info[end].codepoint, roundPos(clusterPen + pos[end].x_offset) - left,
                                                roundPos(pos[end].y_offset), cluster});
            clusterPen += pos[end].x_advance;
        }
        pen = clusterPen;
        // Storing by cluster value keeps the advances in text order even when right-to-left glyphs
        // arrive in visual order. For a two-letter ligature at the start, advance[1] stays -1.
        if (cluster < length)
            run.advance[cluster] = std::max(0, roundPos(pen) - left);
        i = end;
    }
    // A code point HarfBuzz left without glyphs of its own starts nothing.
    if (length > 0 && run.advance[0] < 0)
        run.advance[0] = 0;
}

}  // namespace

const GuiShapedRun& GuiGlyphCache::run(const std::u32string& codepoints, bool rightToLeft)
{
    // The direction is part of the key, so the same text shaped both ways has two entries.
    std::u32string key(1, rightToLeft ? U'<' : U'>');
    key += codepoints;
    auto found = mRuns.find(key);
    if (found != mRuns.end())
        return found->second;
    // Typing makes a new run of every word it passes through: keep a bounded number.
    if (mRuns.size() >= 4096)
        mRuns.clear();
    // The returned reference holds until a later call clears the table, so don't keep it across
    // calls to run().
    GuiShapedRun& run = mRuns[key];
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(codepoints.data()), (int)codepoints.size(), 0,
                        (int)codepoints.size());
    // The direction is set first; guessing then fills in only what is still unset, such as the
    // script.
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper(), buffer, nullptr, 0);
    // Unlike cluster(), a run keeps glyphs with index 0.
    takeShaped(buffer, codepoints.size(), run);
    hb_buffer_destroy(buffer);
    return run;
}

void GuiGlyphCache::dropTextures(SDL_Renderer* renderer)
{
    auto it = mTextures.find(renderer);
    if (it == mTextures.end())
        return;
    for (auto& entry : it->second)
        if (entry.second)
            SDL_DestroyTexture(entry.second);
    // Removing the entry matters because a later renderer may get the same address and would find
    // destroyed textures.
    mTextures.erase(it);
}
