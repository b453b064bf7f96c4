#include "text/GuiLabelMeter.h"

#include <algorithm>

#include FT_ADVANCES_H

#include "core/GuiEngine.h"
#include "core/GuiStyle.h"

namespace {

// Labels whose kerning and bearings catch a sum that rounds differently
// from the shaping behind TTF_SizeUTF8.
const char* const kProbe[] = {"AVAWAY To Ty Yo", "Wörter Fahrrad Lyrik", "Typ Wörter", "Tabelle Œuvre",
                              "Eintrag 10000", "Überschrift Größe", "r. y, f)"};

// Strict UTF-8: false for a malformed sequence, an overlong form or U+0000,
// which are left to TTF_SizeUTF8 and its own replacement rules.
bool nextCodepoint(const std::string& s, size_t& at, uint32_t& cp)
{
    const unsigned char b = (unsigned char)s[at];
    int more = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (more < 0 || s.size() - at <= (size_t)more)
        return false;
    cp = more ? b & (0x3F >> more) : b;
    for (int i = 1; i <= more; ++i) {
        const unsigned char c = (unsigned char)s[at + (size_t)i];
        if ((c & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    at += (size_t)more + 1;
    return cp != 0 && cp >= kMinimum[more] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

int floor26(FT_Pos v) { return (int)(v >> 6); }

// Code points that the shaper takes one glyph each, with its advance and
// kerning only: Latin, Greek, Cyrillic, punctuation and symbols, without
// control characters, combining marks, invisible format characters and the
// sized spaces (which the shaper hides, moves or widens); the rest is left
// to TTF_SizeUTF8.
bool isPlain(uint32_t cp)
{
    static const uint32_t kPlain[][2] = {
        {0x20, 0x7E},     {0xA0, 0xAC},     {0xAE, 0x2FF},    {0x370, 0x3FF},   {0x400, 0x482},
        {0x48A, 0x52F},   {0x1E00, 0x1EFF}, {0x2010, 0x2027}, {0x2030, 0x205E}, {0x2070, 0x20CF},
        {0x2100, 0x2BFF},
    };
    for (const auto& range : kPlain)
        if (cp >= range[0] && cp <= range[1])
            return true;
    return false;
}

}  // namespace

void GuiLabelMeter::setFont(TTF_Font* font)
{
    mFont = font;
    mFace = nullptr;
    mAscii.fill(Glyph{});
    mOther.clear();
    // Only the default font's face is known.
    if (!font || font != GuiDefaultFont || !GuiDefaultFace || !FT_IS_SCALABLE(GuiDefaultFace))
        return;
    mFace = GuiDefaultFace;
    mScale = mFace->size->metrics.x_scale;
    if (!plainFont()) {
        mFace = nullptr;
        return;
    }
    // The shaper's scale: the face's x scale in 26.6 per em, then font units
    // to 26.6 in 16.16 fixed point, both rounded as it rounds them.
    const int64_t upem = mFace->units_per_EM;
    const int64_t scale = ((int64_t)mFace->size->metrics.x_scale * upem + (1 << 15)) >> 16;
    mKernMult = upem > 0 ? (scale << 16) / upem : 0;
    if (!probeAgrees()) {
        mFace = nullptr;
        mAscii.fill(Glyph{});
        mOther.clear();
    }
}

// A styled or outlined font draws glyphs the face does not describe, other
// hinting or no kerning shape differently, and a face set to another size
// (a program may do that for its text fields) no longer matches the font.
bool GuiLabelMeter::plainFont() const
{
    return TTF_GetFontStyle(mFont) == TTF_STYLE_NORMAL && TTF_GetFontOutline(mFont) == 0 &&
           TTF_GetFontHinting(mFont) == TTF_HINTING_NORMAL && TTF_GetFontKerning(mFont) &&
           mFace->size->metrics.x_scale == mScale;
}

bool GuiLabelMeter::probeAgrees()
{
    for (const char* label : kProbe) {
        int summed = 0;
        if (!sum(label, summed) || summed != GuiTextWidth(mFont, label))
            return false;
    }
    return true;
}

int GuiLabelMeter::width(const std::string& label)
{
    if (!mFont || label.empty())
        return 0;
    int summed = 0;
    if (sum(label, summed))
        return summed;
    return GuiTextWidth(mFont, label);
}

// The bounding box of the pen positions' bitmaps and the final pen, from 0,
// as TTF_SizeUTF8 takes it. False when a code point is left to SDL_ttf.
bool GuiLabelMeter::sum(const std::string& label, int& out)
{
    if (!mFace || !plainFont())
        return false;
    FT_Pos pen = 0;
    int minX = 0, maxX = 0;
    FT_UInt previous = 0;
    bool first = true;
    for (size_t at = 0; at < label.size();) {
        uint32_t cp = 0;
        if (!nextCodepoint(label, at, cp))
            return false;
        const Glyph* g = glyph(cp);
        if (!g)
            return false;
        if (!first)
            pen += kerning(previous, g->index);
        first = false;
        const int x = floor26(pen) + g->left;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + g->width);
        pen += g->advance;
        previous = g->index;
    }
    out = std::max(maxX, floor26(pen)) - minX;
    return true;
}

// Null for a code point left to TTF_SizeUTF8: not plain, or one the font
// has no glyph for (the shaper may then take it apart or stand in for it).
const GuiLabelMeter::Glyph* GuiLabelMeter::glyph(uint32_t codepoint)
{
    Glyph& g = codepoint < mAscii.size() ? mAscii[codepoint] : mOther[codepoint];
    if (g.state != Glyph::Unknown)
        return g.state == Glyph::Summed ? &g : nullptr;
    g.state = Glyph::LeftToSdl;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    FT_Fixed faceAdvance = 0;
    const FT_UInt index = isPlain(codepoint) ? FT_Get_Char_Index(mFace, codepoint) : 0;
    if (index == 0 || TTF_GlyphMetrics32(mFont, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0 ||
        FT_Get_Advance(mFace, index, FT_LOAD_DEFAULT, &faceAdvance) != 0)
        return nullptr;
    g.state = Glyph::Summed;
    g.index = index;
    g.left = minX;
    g.width = maxX - minX;
    g.advance = (faceAdvance + (1 << 9)) >> 10;  // 16.16 to 26.6
    return &g;
}

FT_Pos GuiLabelMeter::kerning(FT_UInt left, FT_UInt right) const
{
    FT_Vector delta{0, 0};
    if (!FT_HAS_KERNING(mFace) || FT_Get_Kerning(mFace, left, right, FT_KERNING_UNSCALED, &delta) != 0)
        return 0;
    return (FT_Pos)((delta.x * mKernMult + (1 << 15)) >> 16);
}
