#pragma once
// The laid-out characters of a text control, kept per paragraph (the text
// up to and including a line break). An edit lays out only the paragraphs
// it touches; the paragraphs after them move by their start offsets
// (character, byte, line). Every paragraph keeps its line breaks and right
// edge; its glyphs are kept only for the paragraphs read last (those in
// view) and laid out again from the text when read. Reading gives whole
// CharMetrics records, indexed by code point.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "text/GuiTextLayout.h"

class GuiTextMetrics {
public:
    // What the paragraphs are laid out from.
    struct Source {
        const std::string* text = nullptr;
        FT_Face face = nullptr;
        int x = 0, y = 0, width = 0;
        bool wordWrap = false;
        FT_ULong hidden = 0;  // drawn for every code point instead (passwords), or 0
        bool sameLayout(const Source& o) const
        {
            return text == o.text && face == o.face && x == o.x && y == o.y && width == o.width &&
                   wordWrap == o.wordWrap && hidden == o.hidden;
        }
    };

    // The paragraphs laid out for one edit (or for the whole text).
    class Run {
    public:
        // Glyphs beyond `keepGlyphs` are not kept, only the lines and edges.
        // `scratch` holds the open paragraph (lent, so edits reuse it).
        Run(const Source& source, size_t keepGlyphs, std::vector<CharMetrics>& scratch);
        // Lays out bytes [from, to) of the text; a line break closes its paragraph.
        void addBytes(size_t from, size_t to);
        // Closes the last paragraph when the text does not end in a line break.
        void finish();

    private:
        friend class GuiTextMetrics;
        // x, then the width and code point word of CharMetrics.
        struct Glyph {
            int x;
            int width : 11;
            unsigned codepoint : 21;
        };
        struct Paragraph {
            mutable std::vector<Glyph> glyphs;  // empty while not kept
            std::vector<int> wraps;     // offsets of the glyphs that begin its second and later lines
            int right;                  // largest right edge of its glyphs
            bool shaped = false;        // holds runs shaped as a whole
            bool rightToLeft = false;   // and some of them right to left
        };
        void add(FT_ULong cp, int bytes);
        size_t addShapedRun(size_t pos, size_t to, FT_ULong first);
        void close();

        Source mSource;
        GuiTextLayout mLayout;
        size_t mKeep;
        std::vector<CharMetrics>& mScratch;  // the open paragraph, as the layout writes it
        int mScratchBytes = 0;
        bool mShaped = false, mRightToLeft = false;  // what the open paragraph holds
        std::u32string mRunCodepoints;
        std::vector<size_t> mRunEnds;  // byte after each of them
        std::vector<Paragraph> mParagraphs;
        struct Size {
            int chars, bytes;
        };
        std::vector<Size> mSizes;  // per paragraph
    };

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CharMetrics;
        using difference_type = std::ptrdiff_t;
        using pointer = const CharMetrics*;
        using reference = CharMetrics;
        const_iterator(const GuiTextMetrics* m, size_t i) : mMetrics(m), mIndex(i) {}
        CharMetrics operator*() const { return (*mMetrics)[mIndex]; }
        const_iterator& operator++()
        {
            ++mIndex;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return mIndex == o.mIndex; }
        bool operator!=(const const_iterator& o) const { return mIndex != o.mIndex; }

    private:
        const GuiTextMetrics* mMetrics;
        size_t mIndex;
    };

    GuiTextMetrics();

    // Records: one per code point, then the end marker if there is one.
    size_t size() const { return (size_t)charCount() + (mHasEndMarker ? 1 : 0); }
    bool empty() const { return size() == 0; }
    CharMetrics operator[](size_t i) const
    {
        // Most reads stay in the paragraph read last.
        const size_t h = mHint;
        if (h < mParagraphs.size()) {
            const Paragraph& para = mParagraphs[h];
            const long offset = (long)i - mFirstChar[h];
            if (offset >= 0 && (size_t)offset < para.glyphs.size() && para.wraps.empty())
                return recordOf(para.glyphs[(size_t)offset].x, mFirstBaseline + mFirstLine[h] * mLineH,
                                &para.glyphs[(size_t)offset]);
        }
        return recordAt(i);
    }
    CharMetrics back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    long charCount() const { return mFirstChar.back(); }
    // Index of the first record whose baseline is at or below y (size() if none).
    size_t firstAtOrBelow(int y) const;
    // Byte offset of code point `index` (0 < index < charCount()) in `text`.
    size_t byteOf(long index, const std::string& text) const;
    // The first code point that starts at or after `byte`.
    long charAtByte(size_t byte, const std::string& text) const;

    // Paragraphs; index paragraphCount() stands for the end of the text.
    size_t paragraphCount() const { return mParagraphs.size(); }
    // The paragraph holding `byte` (paragraphCount() past the last one).
    size_t paragraphAtByte(size_t byte) const;
    size_t firstByte(size_t p) const { return (size_t)mFirstByte[p]; }
    int firstLine(size_t p) const { return mFirstLine[p]; }
    int lineCount() const { return mFirstLine.back(); }
    // Largest right edge over paragraphs [from, to) and the end marker if asked.
    int maxRight(size_t from, size_t to, bool withEndMarker) const;
    bool hasEndMarker() const { return mHasEndMarker; }
    // Whether any paragraph holds shaped runs, right-to-left ones (else
    // every character is laid out and drawn glyph by glyph, left to right).
    bool anyShaped() const { return mShapedParagraphs > 0; }
    bool anyRightToLeft() const { return mRightToLeftParagraphs > 0; }

    // Lays out the whole text of `source`.
    void layOutAll(const Source& source);
    // After bytes of paragraphs [from, to) changed: lays them out again, from
    // their first byte to `newEndByte` of the changed text.
    void relayOut(size_t from, size_t to, size_t newEndByte);
    // After bytes [editByte, editByte + removed) of paragraph p became
    // `inserted` bytes, with no line break among them: lays out only from
    // just before the edit to the first character after it that is the same
    // as before; the rest of the line moves by the change in width. Only
    // without word wrap and while p's glyphs are kept; false if not done.
    bool relayOutInLine(size_t p, size_t editByte, size_t removed, size_t inserted);
    const Source& source() const { return mSource; }
    // How many glyphs are kept at most for the paragraphs read last.
    static void setKeptGlyphs(size_t count);
    static size_t keptGlyphs();
    // The caret's place on the empty line after a final line break.
    void setEndMarker(bool on, int x);

private:
    using Glyph = Run::Glyph;
    using Paragraph = Run::Paragraph;

    // A record from a glyph: the width and code point word is laid out alike
    // in both and copied whole, and the record is put together in registers
    // (field by field it stalls on reading back what was just stored).
    static CharMetrics recordOf(int x, int y, const void* glyph)
    {
        static_assert(sizeof(CharMetrics) == 3 * sizeof(int), "x, y and one word of width and code point");
        const uint64_t xy = (uint64_t)(uint32_t)x | ((uint64_t)(uint32_t)y << 32);
        uint32_t word;
        std::memcpy(&word, static_cast<const char*>(glyph) + sizeof(int), sizeof word);
        CharMetrics c;
        std::memcpy(&c, &xy, sizeof xy);
        std::memcpy(reinterpret_cast<char*>(&c) + sizeof xy, &word, sizeof word);
        return c;
    }
    CharMetrics recordAt(size_t i) const;
    size_t paragraphOfChar(long index) const;
    int lineOf(size_t p, long offset) const;
    const Glyph& glyph(size_t p, long offset) const;
    void layOutAgain(size_t p) const;
    bool endsWithBreak(size_t p) const;
    void keep(size_t p) const;
    void forgetFarFrom(size_t p) const;
    void replace(size_t from, size_t to, Run&& run);
    void countShaped(const Paragraph& p, int sign);
    void shrink();
    void shiftFrom(size_t p, long chars, int bytes, int lines);

    Source mSource;

    std::vector<Paragraph> mParagraphs;
    // Starts of every paragraph, then the totals.
    std::vector<long> mFirstChar;
    std::vector<int> mFirstByte;
    std::vector<int> mFirstLine;
    int mFirstBaseline = 0;
    int mLineH = 0;
    bool mHasEndMarker = false;
    int mEndMarkerX = 0;
    size_t mShapedParagraphs = 0, mRightToLeftParagraphs = 0;
    mutable size_t mHint = 0;  // the paragraph read last: reads mostly walk forward
    mutable size_t mKeptGlyphs = 0;  // glyphs kept over all paragraphs
    mutable std::vector<CharMetrics> mScratch;
};
