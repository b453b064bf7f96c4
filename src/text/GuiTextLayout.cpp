/*
 * Turns code points into positioned records, appended one per code point to a vector the caller
 * owns. beginParagraph resets the pen, break and kerning state; add or addCluster then places the
 * text and advances the pen. The line start and last break are stored as positions in that vector,
 * so the same vector has to be passed throughout a paragraph. With word wrap on, records already
 * appended may still move down a line when a later character does not fit.
 */
#include "text/GuiTextLayout.h"

#include <algorithm>

#include "core/GuiTextRuns.h"
#include "text/GuiGlyphCache.h"

int GuiTextLayout::ascentOf(FT_Face face) { return face && face->size ? (int)(face->size->metrics.ascender >> 6) : 0; }

int GuiTextLayout::descentOf(FT_Face face)
{
    // FreeType's descender is negative and in 1/64 pixel, so the shift rounds away from the
    // baseline: -200 becomes -4 and 4 is returned.
    return face && face->size ? (int)-(face->size->metrics.descender >> 6) : 0;
}

int GuiTextLayout::lineHeightOf(FT_Face face) { return face && face->size ? (int)(face->size->metrics.height >> 6) : 0; }

// With originX 10 and width 200, lines start at 15 and wrap past 193. A very narrow control still
// gets one pixel of room.
GuiTextLayout::GuiTextLayout(FT_Face face, int originX, int originY, int width, bool wordWrap)
    : mFace(face), mCache(GuiGlyphCache::of(face)), mWordWrap(wordWrap),
      mKerning(face && FT_HAS_KERNING(face)), mOriginY(originY), mAscent(ascentOf(face)),
      mLineH(lineHeightOf(face)), mLineStartX(originX + PAD_X),
      // Both margins and the vertical bar are reserved, shown or not.
      mWrapLimit(mLineStartX + std::max(1, width - 22))
{
}

void GuiTextLayout::beginParagraph(int penY, const std::vector<CharMetrics>& out)
{
    mPenX = mLineStartX;
    mPenY = penY;
    mLineFirst = (int)out.size();
    mBreakIndex = -1;
    mBreakPenX = 0;
    mPrevGlyph = 0;
    mPrevWasWhitespace = false;
}

void GuiTextLayout::resumeAfter(FT_ULong cp, int x)
{
    if (cp == '\t') {
        mPenX = x + TAB_WIDTH_PX;
        mPrevGlyph = 0;
        mPrevWasWhitespace = true;
        return;
    }
    const Shape s = shape(cp);
    // A record's x includes the bitmap offset, so it is taken off to regain the pen: x 52, offset
    // 2 and advance 9 give 59.
    mPenX = x - s.bitmapLeft + s.advance;
    mPrevGlyph = s.index;
    mPrevWasWhitespace = cp == ' ';
}

GuiTextLayout::Shape GuiTextLayout::shape(FT_ULong cp)
{
    // A mark takes no room: it is drawn on the letter before it.
    if (!mFace || GuiIsCombiningMark((uint32_t)cp))
        return Shape{0, 0, 0, 0};
    if (mCache) {
        FT_UInt index = mCache->glyphIndex(cp);
        if (index != 0)
            return shapeOf(mCache->glyph(index), index);
        // From a fallback face: no kerning with its neighbours.
        FT_Face face = GuiGlyphCache::faceFor(mFace, cp, index);
        GuiGlyphCache* cache = GuiGlyphCache::of(face);
        return shapeOf(cache->glyph(index), face == mFace ? index : 0);
    }
    FT_UInt index = 0;
    FT_Face face = GuiGlyphCache::faceFor(mFace, cp, index);
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
        return Shape{index, 0, 0, 0};
    // An index from another face means nothing in mFace's kerning table; 0 makes add skip kerning
    // after this glyph.
    if (face != mFace)
        index = 0;
    FT_GlyphSlot slot = face->glyph;
    const int advance = (int)(slot->advance.x >> 6);
    return Shape{index, advance, slot->bitmap_left, std::max((int)slot->bitmap.width, advance)};
}

GuiTextLayout::Shape GuiTextLayout::shapeOf(const GuiGlyph& g, FT_UInt index)
{
    return Shape{index, g.advance, g.bitmapLeft, std::max(g.width, g.advance)};
}

int GuiTextLayout::kerning(FT_UInt left, FT_UInt right)
{
    if (mCache)
        return mCache->kerningX(left, right);
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(mFace, left, right, FT_KERNING_DEFAULT, &delta) != 0)
        return 0;
    return (int)(delta.x >> 6);
}

void GuiTextLayout::addLineBreak(std::vector<CharMetrics>& out)
{
    // The break gets its own zero-wide record on the line it ends, before the pen moves down.
    out.push_back(CharMetrics{mPenX, mPenY, 0, '\n'});
    mPenX = mLineStartX;
    mPenY += mLineH;
    mPrevGlyph = 0;
    mPrevWasWhitespace = true;
    mLineFirst = (int)out.size();
    mBreakIndex = -1;
}

void GuiTextLayout::addTab(std::vector<CharMetrics>& out)
{
    out.push_back(CharMetrics{mPenX, mPenY, TAB_WIDTH_PX, '\t'});
    mPenX += TAB_WIDTH_PX;
    mPrevGlyph = 0;
    mPrevWasWhitespace = true;
    mBreakIndex = (int)out.size();
    mBreakPenX = mPenX;
}

// Moves the current word to the next line, or breaks it when it alone is too wide.
void GuiTextLayout::wrapBefore(int advance, std::vector<CharMetrics>& out)
{
    const int count = (int)out.size();
    // A break position equal to count means the word is only starting: no record moves, just the
    // pen. With line start 5, break pen 60 and pen 85, the shift is 55 and the pen lands at 30.
    if (mLineFirst < mBreakIndex && mBreakIndex <= count) {
        const int shift = mBreakPenX - mLineStartX;
        for (int i = mBreakIndex; i < count; ++i) {
            out[i].x -= shift;
            out[i].y += mLineH;
        }
        mPenX -= shift;
        mPenY += mLineH;
        mLineFirst = mBreakIndex;
        mBreakIndex = -1;
    }
    // Requiring a record on the line keeps a glyph wider than the whole line from leaving an empty
    // line before it.
    if (mPenX + advance > mWrapLimit && mLineFirst < count) {
        mPenX = mLineStartX;
        mPenY += mLineH;
        mLineFirst = count;
        mBreakIndex = -1;
    }
}

void GuiTextLayout::add(FT_ULong cp, std::vector<CharMetrics>& out)
{
    if (cp == '\n') {
        addLineBreak(out);
        return;
    }
    if (cp == '\t') {
        addTab(out);
        return;
    }
    const bool space = cp == ' ';
    const Shape s = shape(cp);
    if (mPrevGlyph != 0 && mKerning && !mPrevWasWhitespace && !space)
        mPenX += kerning(mPrevGlyph, s.index);
    // Spaces never wrap, so they may run past the limit; the next word then moves down instead.
    if (mWordWrap && !space && mPenX + s.advance > mWrapLimit)
        wrapBefore(s.advance, out);
    // Only the recorded width is clamped, to fit its signed 11-bit field; the pen still moves by
    // the full advance.
    out.push_back(CharMetrics{mPenX + s.bitmapLeft, mPenY, std::min(s.width, kMaxGlyphWidth), unsigned(cp & 0x1FFFFF)});
    mPenX += s.advance;
    mPrevGlyph = s.index;
    mPrevWasWhitespace = space;
    if (space) {
        mBreakIndex = (int)out.size();
        mBreakPenX = mPenX;
    }
}

void GuiTextLayout::addCluster(const char32_t* cps, size_t count, int advance, std::vector<CharMetrics>& out)
{
    const bool space = count == 1 && cps[0] == ' ';
    // Tested once for the whole cluster, before any record is added, so its code points stay on
    // one line. count must be at least 1.
    if (mWordWrap && !space && mPenX + advance > mWrapLimit)
        wrapBefore(advance, out);
    out.push_back(CharMetrics{mPenX, mPenY, std::min(advance, kMaxGlyphWidth), unsigned(cps[0] & 0x1FFFFF)});
    for (size_t k = 1; k < count; ++k)
        out.push_back(CharMetrics{mPenX + advance, mPenY, 0, unsigned(cps[k] & 0x1FFFFF)});
    mPenX += advance;
    mPrevGlyph = 0;
    mPrevWasWhitespace = space;
    if (space) {
        mBreakIndex = (int)out.size();
        mBreakPenX = mPenX;
    }
}
