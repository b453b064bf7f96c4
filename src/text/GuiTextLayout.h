#pragma once
// Glyph-by-glyph line layout of the text control: pen, wrapping and
// kerning state for one run of code points. A paragraph (the text after a
// line break) always starts from a clean state, so the control can lay out
// single paragraphs again after an edit.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

class GuiGlyphCache;
struct GuiGlyph;

// One laid-out character of the text control; twelve bytes, as a long text
// holds one per character.
struct CharMetrics {
    int x;                    // window x of the glyph's left edge
    int y;                    // window y of the baseline of its line
    int width : 11;           // pixels
    unsigned codepoint : 21;  // the code point drawn there
};

class GuiTextLayout {
public:
    static constexpr int TAB_WIDTH_PX = 40;
    static constexpr int PAD_X = 5;
    static constexpr int PAD_Y = 5;
    // The widest glyph a CharMetrics holds.
    static constexpr int kMaxGlyphWidth = 1023;

    // Line measures of the face at its current size (0 without a face).
    static int ascentOf(FT_Face face);
    static int descentOf(FT_Face face);
    static int lineHeightOf(FT_Face face);
    static bool isWhitespace(FT_ULong cp) { return cp == ' ' || cp == '\t' || cp == '\n'; }

    // originX/Y is the control's position, width its width.
    GuiTextLayout(FT_Face face, int originX, int originY, int width, bool wordWrap);

    int firstBaseline() const { return mOriginY + PAD_Y + mAscent; }
    int lineHeight() const { return mLineH; }
    int lineStartX() const { return mLineStartX; }

    // Starts a paragraph whose first line has the baseline penY; `out` holds
    // the metrics laid out so far (indices are positions in it).
    void beginParagraph(int penY, const std::vector<CharMetrics>& out);
    // Without word wrap: goes on as if `cp` had just been laid out at x.
    void resumeAfter(FT_ULong cp, int x);
    void add(FT_ULong cp, std::vector<CharMetrics>& out);
    // A shaped cluster of `count` code points as one box `advance` wide at
    // the pen; its later code points stand at its right edge, zero wide.
    void addCluster(const char32_t* cps, size_t count, int advance, std::vector<CharMetrics>& out);
    int penX() const { return mPenX; }
    int penY() const { return mPenY; }

private:
    FT_Face mFace;
    GuiGlyphCache* mCache;
    bool mWordWrap;
    bool mKerning;
    int mOriginY;
    int mAscent, mLineH;
    int mLineStartX;
    int mWrapLimit;
    int mPenX = 0, mPenY = 0;
    int mLineFirst = 0;
    int mBreakIndex = -1;
    int mBreakPenX = 0;
    FT_UInt mPrevGlyph = 0;
    bool mPrevWasWhitespace = false;

    struct Shape {
        FT_UInt index;
        int advance;
        int bitmapLeft;
        int width;
    };
    Shape shape(FT_ULong cp);
    static Shape shapeOf(const GuiGlyph& g, FT_UInt index);
    int kerning(FT_UInt left, FT_UInt right);
    void addLineBreak(std::vector<CharMetrics>& out);
    void addTab(std::vector<CharMetrics>& out);
    void wrapBefore(int advance, std::vector<CharMetrics>& out);
};
