#include "text/GuiTextMetrics.h"

#include <algorithm>
#include <climits>

#include "text/GuiUtf8.h"

namespace {

int ceilDiv(int a, int b)
{
    // b > 0
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// Makes [from, to) of v hold `count` elements, moving the tail once. A long
// text's paragraph list gets a little headroom, not the doubling of insert().
template <class T>
void resizeRange(std::vector<T>& v, size_t from, size_t to, size_t count)
{
    const size_t old = to - from;
    if (count > old) {
        if (v.size() + count - old > v.capacity())
            v.reserve(v.size() + count - old + std::max<size_t>(64, v.size() / 64));
        v.insert(v.begin() + (std::ptrdiff_t)to, count - old, T{});
    } else if (count < old) {
        v.erase(v.begin() + (std::ptrdiff_t)(from + count), v.begin() + (std::ptrdiff_t)to);
    }
}

template <class T>
void shrinkSlack(std::vector<T>& v)
{
    if (v.capacity() > v.size() + v.size() / 8 + 64)
        v.shrink_to_fit();
}

}  // namespace

// --- building --------------------------------------------------------------

void GuiTextMetrics::Run::add(FT_ULong cp, int bytes)
{
    if (mScratch.empty())
        mLayout.beginParagraph(0, mScratch);
    mLayout.add(cp, mScratch);
    mScratchBytes += bytes;
    if (cp == '\n')
        close();
}

void GuiTextMetrics::Run::finish()
{
    if (!mScratch.empty())
        close();
}

// The right edge of a glyph is where the next one on its line starts, or
// its own right side; a paragraph's lines end inside it.
void GuiTextMetrics::Run::close()
{
    Paragraph para;
    para.glyphs.resize(mScratch.size());
    para.right = INT_MIN;
    para.bytes = mScratchBytes;
    for (size_t i = 0; i < mScratch.size(); ++i) {
        const CharMetrics& c = mScratch[i];
        Glyph& g = para.glyphs[i];
        g.x = c.x;
        g.width = c.width;
        g.codepoint = c.codepoint;
        const bool nextOnLine = i + 1 < mScratch.size() && mScratch[i + 1].y == c.y;
        para.right = std::max(para.right, nextOnLine ? mScratch[i + 1].x : c.x + std::max((int)c.width, 1));
        if (i > 0 && c.y != mScratch[i - 1].y)
            para.wraps.push_back((int)i);
    }
    mParagraphs.push_back(std::move(para));
    mScratch.clear();
    mScratchBytes = 0;
}

// --- reading ---------------------------------------------------------------

GuiTextMetrics::GuiTextMetrics() : mFirstChar{0}, mFirstByte{0}, mFirstLine{0} {}

size_t GuiTextMetrics::paragraphOfChar(long index) const
{
    const size_t h = mHint;
    if (h < mParagraphs.size() && mFirstChar[h] <= index) {
        if (index < mFirstChar[h + 1])
            return h;
        if (h + 1 < mParagraphs.size() && index < mFirstChar[h + 2])
            return mHint = h + 1;
    }
    const auto it = std::upper_bound(mFirstChar.begin(), mFirstChar.end(), index);
    return mHint = (size_t)(it - mFirstChar.begin()) - 1;
}

int GuiTextMetrics::lineOf(size_t p, long offset) const
{
    const std::vector<int>& wraps = mParagraphs[p].wraps;
    return mFirstLine[p] + (int)(std::upper_bound(wraps.begin(), wraps.end(), (int)offset) - wraps.begin());
}

CharMetrics GuiTextMetrics::operator[](size_t i) const
{
    if ((long)i >= charCount())
        return CharMetrics{mEndMarkerX, mFirstBaseline + lineCount() * mLineH, 0, ' '};
    const size_t p = paragraphOfChar((long)i);
    const long offset = (long)i - mFirstChar[p];
    const Glyph& g = mParagraphs[p].glyphs[(size_t)offset];
    return CharMetrics{g.x, mFirstBaseline + lineOf(p, offset) * mLineH, g.width, g.codepoint};
}

size_t GuiTextMetrics::firstAtOrBelow(int y) const
{
    if (empty())
        return 0;
    if (mLineH <= 0)
        return mFirstBaseline >= y ? 0 : size();
    const int line = std::max(0, ceilDiv(y - mFirstBaseline, mLineH));
    if (line < lineCount()) {
        const size_t p = (size_t)(std::upper_bound(mFirstLine.begin(), mFirstLine.end(), line) - mFirstLine.begin()) - 1;
        const int k = line - mFirstLine[p];
        return (size_t)(mFirstChar[p] + (k == 0 ? 0 : mParagraphs[p].wraps[(size_t)k - 1]));
    }
    return mHasEndMarker && line == lineCount() ? (size_t)charCount() : size();
}

size_t GuiTextMetrics::byteOf(long index, const std::string& text) const
{
    const size_t p = paragraphOfChar(index);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t pos = (size_t)mFirstByte[p];
    for (long k = mFirstChar[p]; k < index && pos < text.size(); ++k)
        pos += (size_t)read_utf8_char(bytes + pos, text.size() - pos, nullptr);
    return pos;
}

long GuiTextMetrics::charAtByte(size_t byte, const std::string& text) const
{
    const auto starts = mFirstByte.begin();
    const size_t p = (size_t)(std::upper_bound(starts, starts + (std::ptrdiff_t)mParagraphs.size(), (int)byte) - starts);
    long index = p == 0 ? 0 : mFirstChar[p - 1];
    size_t pos = p == 0 ? 0 : (size_t)mFirstByte[p - 1];
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (; pos < byte && pos < text.size(); ++index)
        pos += (size_t)read_utf8_char(bytes + pos, text.size() - pos, nullptr);
    // Past the end of the text: one past the last code point, as before.
    return pos < byte ? index + 1 : index;
}

size_t GuiTextMetrics::paragraphAtByte(size_t byte) const
{
    const size_t count = mParagraphs.size();
    if (count == 0)
        return 0;
    const auto starts = mFirstByte.begin();
    const size_t p = (size_t)(std::upper_bound(starts, starts + (std::ptrdiff_t)count, (int)byte) - starts) - 1;
    // At the end of the text: in the last paragraph unless a line break closed it.
    if (byte >= (size_t)mFirstByte[p + 1] && mParagraphs[p].glyphs.back().codepoint == '\n')
        return p + 1;
    return p;
}

int GuiTextMetrics::maxRight(size_t from, size_t to, bool withEndMarker) const
{
    int best = INT_MIN;
    for (size_t p = from; p < to; ++p)
        best = std::max(best, mParagraphs[p].right);
    if (withEndMarker && mHasEndMarker)
        best = std::max(best, mEndMarkerX + 1);
    return best;
}

// --- changing --------------------------------------------------------------

void GuiTextMetrics::clear(int firstBaseline, int lineHeight)
{
    mParagraphs.clear();
    mFirstChar.assign(1, 0);
    mFirstByte.assign(1, 0);
    mFirstLine.assign(1, 0);
    mFirstBaseline = firstBaseline;
    mLineH = lineHeight;
    mHasEndMarker = false;
    mHint = 0;
}

void GuiTextMetrics::shiftFrom(size_t p, long chars, int bytes, int lines)
{
    if (chars != 0)
        for (size_t i = p; i < mFirstChar.size(); ++i)
            mFirstChar[i] += chars;
    if (bytes != 0)
        for (size_t i = p; i < mFirstByte.size(); ++i)
            mFirstByte[i] += bytes;
    if (lines != 0)
        for (size_t i = p; i < mFirstLine.size(); ++i)
            mFirstLine[i] += lines;
}

void GuiTextMetrics::replace(size_t from, size_t to, Run&& run)
{
    std::vector<Paragraph>& fresh = run.mParagraphs;
    const size_t count = fresh.size();
    long chars = mFirstChar[from];
    int bytes = mFirstByte[from];
    int lines = mFirstLine[from];
    const long oldEndChar = mFirstChar[to];
    const int oldEndByte = mFirstByte[to];
    const int oldEndLine = mFirstLine[to];
    resizeRange(mParagraphs, from, to, count);
    resizeRange(mFirstChar, from, to, count);
    resizeRange(mFirstByte, from, to, count);
    resizeRange(mFirstLine, from, to, count);
    for (size_t k = 0; k < count; ++k) {
        mFirstChar[from + k] = chars;
        mFirstByte[from + k] = bytes;
        mFirstLine[from + k] = lines;
        chars += (long)fresh[k].glyphs.size();
        bytes += fresh[k].bytes;
        lines += (int)fresh[k].wraps.size() + 1;
        mParagraphs[from + k] = std::move(fresh[k]);
    }
    shiftFrom(from + count, chars - oldEndChar, bytes - oldEndByte, lines - oldEndLine);
    fresh.clear();
    mHint = 0;
}

void GuiTextMetrics::setEndMarker(bool on, int x)
{
    mHasEndMarker = on;
    mEndMarkerX = x;
}

void GuiTextMetrics::shrink()
{
    shrinkSlack(mParagraphs);
    shrinkSlack(mFirstChar);
    shrinkSlack(mFirstByte);
    shrinkSlack(mFirstLine);
}
