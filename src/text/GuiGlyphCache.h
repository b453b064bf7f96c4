#pragma once
// Glyphs of one FreeType face at one pixel size, loaded and rasterised once
// and shared by every text control: advances, bitmap offsets, coverage,
// kerning pairs, and one white coverage texture per renderer.
#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct hb_font_t;

struct GuiGlyph {
    bool loaded = false;  // FT_Load_Glyph succeeded
    int advance = 0;      // advance.x >> 6
    int bitmapLeft = 0;
    int bitmapTop = 0;
    int width = 0;  // bitmap size in pixels
    int rows = 0;
    bool gray = false;                   // 8-bit grey coverage
    std::vector<unsigned char> coverage;  // rows * width bytes, tightly packed
};

// A glyph of a shaped cluster: its place from the cluster's pen, pixels, y up.
struct GuiShapedGlyph {
    FT_UInt index;
    int x, y;
    unsigned cluster = 0;  // in a run: its cluster's first code point, counted from the run's start
};

// A run of one script shaped in its direction. Glyphs in visual order, each
// placed from its cluster's left edge; per code point the advance of the
// cluster it begins, -1 for the code points inside a cluster.
struct GuiShapedRun {
    std::vector<GuiShapedGlyph> glyphs;
    std::vector<int> advance;
};

class GuiGlyphCache {
public:
    // The cache for the face at its current pixel size; null for a null face
    // or while caching is switched off.
    static GuiGlyphCache* of(FT_Face face);
    // Off: callers go to FreeType for every glyph again (kept for comparisons).
    static void setEnabled(bool on);
    static bool enabled();
    // Drops every texture made for the renderer (before it is destroyed).
    static void releaseRenderer(SDL_Renderer* renderer);

    // The face that draws `cp` in a text set in `face`: the face itself when
    // it has the glyph (or no fallback face has), else the fallback face;
    // `index` is the glyph's index there.
    static FT_Face faceFor(FT_Face face, FT_ULong cp, FT_UInt& index);
    // Loads and renders one glyph straight from FreeType.
    static GuiGlyph loadGlyph(FT_Face face, FT_UInt index);
    // A texture of the glyph's coverage in the given colour (caller owns it).
    static SDL_Texture* makeTexture(SDL_Renderer* renderer, const GuiGlyph& glyph, SDL_Color color);

    FT_UInt glyphIndex(FT_ULong codepoint);
    const GuiGlyph& glyph(FT_UInt index);
    int kerningX(FT_UInt left, FT_UInt right);
    // White coverage texture for colour modulation; owned by the cache.
    SDL_Texture* texture(SDL_Renderer* renderer, FT_UInt index);
    // The glyphs HarfBuzz makes of a letter and the marks on it, shaped once;
    // empty when the face cannot shape them.
    const std::vector<GuiShapedGlyph>& cluster(const std::u32string& codepoints);
    // The run shaped once (and kept until many others were shaped).
    const GuiShapedRun& run(const std::u32string& codepoints, bool rightToLeft);

    explicit GuiGlyphCache(FT_Face face);
    ~GuiGlyphCache();
    GuiGlyphCache(const GuiGlyphCache&) = delete;
    GuiGlyphCache& operator=(const GuiGlyphCache&) = delete;

private:
    static constexpr FT_ULong kDirectCodepoints = 0x3000;

    FT_Face mFace;
    std::vector<std::unique_ptr<int32_t[]>> mDirectIndex;  // code point -> glyph index + 1, 0 = not looked up
    std::unordered_map<FT_ULong, FT_UInt> mOtherIndex;
    std::vector<GuiGlyph> mGlyphs;
    std::vector<bool> mLoadTried;
    std::unordered_map<FT_UInt, GuiGlyph> mExtraGlyphs;  // indices beyond num_glyphs
    std::unordered_map<uint64_t, int> mKerning;
    std::unordered_map<SDL_Renderer*, std::unordered_map<FT_UInt, SDL_Texture*>> mTextures;
    hb_font_t* mShaper = nullptr;
    std::map<std::u32string, std::vector<GuiShapedGlyph>> mClusters;
    std::unordered_map<std::u32string, GuiShapedRun> mRuns;  // keyed by direction + code points

    hb_font_t* shaper();

    void dropTextures(SDL_Renderer* renderer);
};
