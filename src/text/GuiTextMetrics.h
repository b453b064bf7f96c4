#pragma once
// The laid-out characters of a text control, kept per paragraph (the text
// up to and including a line break). An edit lays out and stores only the
// paragraphs it touches; the paragraphs after them move by their start
// offsets (character, byte, line), their glyphs stay as they are. Reading
// gives whole CharMetrics records, indexed by code point as before.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "text/GuiTextLayout.h"

class GuiTextMetrics {
public:
    // The paragraphs laid out for one edit (or for the whole text).
    class Run {
    public:
        explicit Run(GuiTextLayout& layout) : mLayout(layout) {}
        // Lays out one code point taking `bytes` bytes of the text; a line
        // break closes its paragraph.
        void add(FT_ULong cp, int bytes);
        // Closes the last paragraph when the text does not end in a line break.
        void finish();

    private:
        friend class GuiTextMetrics;
        struct Glyph {
            int x;
            int width : 11;
            unsigned codepoint : 21;
        };
        struct Paragraph {
            std::vector<Glyph> glyphs;
            std::vector<int> wraps;  // offsets of the glyphs that begin its second and later lines
            int right;               // largest right edge of its glyphs
            int bytes;
        };
        void close();

        GuiTextLayout& mLayout;
        std::vector<CharMetrics> mScratch;  // the open paragraph, as the layout writes it
        int mScratchBytes = 0;
        std::vector<Paragraph> mParagraphs;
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
    CharMetrics operator[](size_t i) const;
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

    // Starts again empty, with the first baseline and the line height of a layout.
    void clear(int firstBaseline, int lineHeight);
    // Puts the paragraphs of `run` in place of paragraphs [from, to).
    void replace(size_t from, size_t to, Run&& run);
    // The caret's place on the empty line after a final line break.
    void setEndMarker(bool on, int x);
    // Gives back what growing the paragraph list left unused.
    void shrink();

private:
    using Glyph = Run::Glyph;
    using Paragraph = Run::Paragraph;

    size_t paragraphOfChar(long index) const;
    int lineOf(size_t p, long offset) const;
    void shiftFrom(size_t p, long chars, int bytes, int lines);

    std::vector<Paragraph> mParagraphs;
    // Starts of every paragraph, then the totals.
    std::vector<long> mFirstChar;
    std::vector<int> mFirstByte;
    std::vector<int> mFirstLine;
    int mFirstBaseline = 0;
    int mLineH = 0;
    bool mHasEndMarker = false;
    int mEndMarkerX = 0;
    mutable size_t mHint = 0;  // the paragraph read last: reads mostly walk forward
};
