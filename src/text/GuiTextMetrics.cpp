#include "text/GuiTextMetrics.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "text/GuiGlyphCache.h"
#include "text/GuiShapedRuns.h"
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

// Glyphs kept for the paragraphs read last: a few screens full.
size_t sKeptGlyphs = 32768;

// The right-to-left stretches of each line are shown mirrored inside the
// room they were laid out in, so their first character stands rightmost.
void mirrorRightToLeft(std::vector<CharMetrics>& recs)
{
    const size_t count = recs.size();
    for (size_t i = 0; i < count;) {
        if (!GuiShapedRuns::rightToLeftAt(recs, count, i)) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < count && recs[end].y == recs[i].y && GuiShapedRuns::rightToLeftAt(recs, count, end))
            ++end;
        int left = INT_MAX, right = INT_MIN;
        for (size_t k = i; k < end; ++k) {
            left = std::min(left, recs[k].x);
            right = std::max(right, recs[k].x + (int)recs[k].width);
        }
        for (size_t k = i; k < end; ++k)
            recs[k].x = left + right - (recs[k].x + recs[k].width);
        i = end;
    }
}

bool isShapedLetter(FT_ULong cp) { return cp >= 0x0590 && GuiShapedRuns::kindOf(cp) == GuiShapedRuns::kShaped; }

}  // namespace

// --- building --------------------------------------------------------------

void GuiTextMetrics::setKeptGlyphs(size_t count) { sKeptGlyphs = std::max<size_t>(1, count); }
size_t GuiTextMetrics::keptGlyphs() { return sKeptGlyphs; }

GuiTextMetrics::Run::Run(const Source& source, size_t keepGlyphs, std::vector<CharMetrics>& scratch)
    : mSource(source), mLayout(source.face, source.x, source.y, source.width, source.wordWrap), mKeep(keepGlyphs),
      mScratch(scratch)
{
    mScratch.clear();
}

void GuiTextMetrics::Run::addBytes(size_t from, size_t to)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(mSource.text->data());
    for (size_t pos = from; pos < to;) {
        FT_ULong cp = 0;
        const int used = read_utf8_char(p + pos, to - pos, &cp);
        if (!mSource.hidden && isShapedLetter(cp)) {
            const size_t end = addShapedRun(pos, to, cp);
            if (end > pos) {
                pos = end;
                continue;
            }
        }
        add(mSource.hidden ? mSource.hidden : cp, used);
        pos += (size_t)used;
    }
}

// Lays out the run that starts with `first` at byte `pos` cluster by
// cluster, as HarfBuzz shapes it; returns the byte after it (pos when
// there is no glyph cache to shape with).
size_t GuiTextMetrics::Run::addShapedRun(size_t pos, size_t to, FT_ULong first)
{
    FT_UInt index = 0;
    GuiGlyphCache* cache = GuiGlyphCache::of(GuiGlyphCache::faceFor(mSource.face, first, index));
    if (!cache)
        return pos;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(mSource.text->data());
    GuiShapedRuns::Extender extender(first);
    mRunCodepoints.assign(1, (char32_t)first);
    mRunEnds.assign(1, pos + (size_t)read_utf8_char(p + pos, to - pos, nullptr));
    while (mRunEnds.back() < to) {
        FT_ULong cp = 0;
        const size_t at = mRunEnds.back();
        const int used = read_utf8_char(p + at, to - at, &cp);
        if (!extender.take(cp))
            break;
        mRunCodepoints.push_back((char32_t)cp);
        mRunEnds.push_back(at + (size_t)used);
    }
    const size_t length = extender.length();
    mRunCodepoints.resize(length);
    if (mScratch.empty())
        mLayout.beginParagraph(0, mScratch);
    const GuiShapedRun& run = cache->run(mRunCodepoints, extender.rightToLeft());
    for (size_t k = 0; k < length;) {
        size_t next = k + 1;
        while (next < length && run.advance[next] < 0)
            ++next;
        mLayout.addCluster(mRunCodepoints.data() + k, next - k, std::max(0, run.advance[k]), mScratch);
        k = next;
    }
    const size_t end = mRunEnds[length - 1];
    mScratchBytes += (int)(end - pos);
    mShaped = true;
    mRightToLeft = mRightToLeft || extender.rightToLeft();
    return end;
}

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
    if (mRightToLeft)
        mirrorRightToLeft(mScratch);
    para.shaped = mShaped;
    para.rightToLeft = mRightToLeft;
    mShaped = mRightToLeft = false;
    const size_t count = mScratch.size();
    const bool keep = count <= mKeep;
    if (keep) {
        mKeep -= count;
        para.glyphs.resize(count);
    }
    para.right = INT_MIN;
    for (size_t i = 0; i < count; ++i) {
        const CharMetrics& c = mScratch[i];
        if (keep)
            para.glyphs[i] = Glyph{c.x, c.width, c.codepoint};
        const bool nextOnLine = i + 1 < mScratch.size() && mScratch[i + 1].y == c.y;
        para.right = std::max(para.right, nextOnLine ? mScratch[i + 1].x : c.x + std::max((int)c.width, 1));
        // Mirrored stretches: the right edge is the first character's, not the next one's place.
        if (para.rightToLeft)
            para.right = std::max(para.right, c.x + (int)c.width);
        if (i > 0 && c.y != mScratch[i - 1].y)
            para.wraps.push_back((int)i);
    }
    mParagraphs.push_back(std::move(para));
    mSizes.push_back(Size{(int)count, mScratchBytes});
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

const GuiTextMetrics::Glyph& GuiTextMetrics::glyph(size_t p, long offset) const
{
    if (mParagraphs[p].glyphs.empty())
        layOutAgain(p);
    return mParagraphs[p].glyphs[(size_t)offset];
}

// The same layout as the first time: a paragraph always starts from a clean state.
void GuiTextMetrics::layOutAgain(size_t p) const
{
    Run run(mSource, SIZE_MAX, mScratch);
    run.addBytes(firstByte(p), firstByte(p + 1));
    run.finish();
    mParagraphs[p].glyphs = std::move(run.mParagraphs.front().glyphs);
    keep(p);
}

// Counts the glyphs of p as kept; beyond the budget only those near p stay.
void GuiTextMetrics::keep(size_t p) const
{
    mKeptGlyphs += mParagraphs[p].glyphs.size();
    if (mKeptGlyphs > sKeptGlyphs)
        forgetFarFrom(p);
}

// Keeps about half the budget of glyphs in the paragraphs around p (those
// in view are read together) and forgets the others. Rare: the next time
// is half a budget of glyphs laid out later.
void GuiTextMetrics::forgetFarFrom(size_t p) const
{
    const size_t count = mParagraphs.size();
    const size_t half = sKeptGlyphs / 2;
    size_t lo = p, hi = p + 1;
    size_t kept = mParagraphs[p].glyphs.size();
    while (kept < half && (lo > 0 || hi < count)) {
        if (lo > 0)
            kept += mParagraphs[--lo].glyphs.size();
        if (hi < count && kept < half)
            kept += mParagraphs[hi++].glyphs.size();
    }
    for (size_t q = 0; q < count; ++q)
        if ((q < lo || q >= hi) && !mParagraphs[q].glyphs.empty())
            std::vector<Glyph>().swap(mParagraphs[q].glyphs);
    mKeptGlyphs = kept;
}

CharMetrics GuiTextMetrics::recordAt(size_t i) const
{
    static const Glyph kEndMarker{0, 0, ' '};
    if ((long)i >= charCount())
        return recordOf(mEndMarkerX, mFirstBaseline + lineCount() * mLineH, &kEndMarker);
    const size_t p = paragraphOfChar((long)i);
    const long offset = (long)i - mFirstChar[p];
    const Glyph& g = glyph(p, offset);
    return recordOf(g.x, mFirstBaseline + lineOf(p, offset) * mLineH, &g);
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
    if (byte >= (size_t)mFirstByte[p + 1] && endsWithBreak(p))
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

void GuiTextMetrics::layOutAll(const Source& source)
{
    mSource = source;
    const GuiTextLayout layout(source.face, source.x, source.y, source.width, source.wordWrap);
    mFirstBaseline = layout.firstBaseline();
    mLineH = layout.lineHeight();
    mParagraphs.clear();
    mFirstChar.assign(1, 0);
    mFirstByte.assign(1, 0);
    mFirstLine.assign(1, 0);
    mHasEndMarker = false;
    mHint = 0;
    mKeptGlyphs = 0;
    mShapedParagraphs = mRightToLeftParagraphs = 0;
    Run run(source, sKeptGlyphs, mScratch);
    run.addBytes(0, source.text->size());
    run.finish();
    replace(0, 0, std::move(run));
    shrink();
}

void GuiTextMetrics::relayOut(size_t from, size_t to, size_t newEndByte)
{
    Run run(mSource, SIZE_MAX, mScratch);
    run.addBytes(firstByte(from), newEndByte);
    run.finish();
    replace(from, to, std::move(run));
}

bool GuiTextMetrics::relayOutInLine(size_t p, size_t editByte, size_t removed, size_t inserted)
{
    Paragraph& para = mParagraphs[p];
    if (mSource.wordWrap || mSource.hidden != 0 || para.glyphs.empty() || para.shaped)
        return false;
    const std::string& text = *mSource.text;  // already changed
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t start = firstByte(p);
    const size_t newEnd = firstByte(p + 1) + inserted - removed;
    const bool closed = para.glyphs.back().codepoint == '\n';
    // The final line break stays, none comes in, and the paragraph keeps a character.
    if (newEnd <= start || editByte + inserted + (closed ? 1 : 0) > newEnd || (closed && text[newEnd - 1] != '\n') ||
        std::memchr(text.data() + editByte, '\n', inserted) != nullptr)
        return false;
    // Code points that end three bytes before the edit read none of its bytes.
    size_t pos = start;
    size_t keep = 0;
    while (pos + 3 < editByte) {
        pos += (size_t)read_utf8_char(bytes + pos, newEnd - pos, nullptr);
        ++keep;
    }
    GuiTextLayout layout(mSource.face, mSource.x, mSource.y, mSource.width, false);
    mScratch.clear();
    layout.beginParagraph(0, mScratch);
    if (keep > 0)
        layout.resumeAfter(para.glyphs[keep - 1].codepoint, para.glyphs[keep - 1].x);
    // Lay out up to and with the first ASCII byte past the edit: ASCII is
    // never inside a sequence, so from there the code points are the old ones.
    const size_t editEnd = editByte + inserted;
    bool synced = false;
    while (pos < newEnd && !synced) {
        synced = pos >= editEnd && bytes[pos] < 0x80;
        FT_ULong cp = 0;
        pos += (size_t)read_utf8_char(bytes + pos, newEnd - pos, &cp);
        // Shaped runs are laid out whole: the paragraph again. Checked on the
        // new code points, since bytes around the edit may join into one.
        if (isShapedLetter(cp))
            return false;
        layout.add(cp, mScratch);
    }
    size_t tail = 0;  // code points after the synchronising one
    for (size_t q = pos; q < newEnd; ++tail)
        q += (size_t)read_utf8_char(bytes + q, newEnd - q, nullptr);
    const size_t oldCount = para.glyphs.size();
    const size_t oldTailStart = oldCount - tail;
    const int shift = synced ? mScratch.back().x - para.glyphs[oldTailStart - 1].x : 0;
    std::vector<Glyph> glyphs;
    glyphs.reserve(keep + mScratch.size() + tail);
    glyphs.insert(glyphs.end(), para.glyphs.begin(), para.glyphs.begin() + (std::ptrdiff_t)keep);
    for (const CharMetrics& c : mScratch)
        glyphs.push_back(Glyph{c.x, c.width, c.codepoint});
    for (size_t i = oldTailStart; i < oldCount; ++i) {
        glyphs.push_back(para.glyphs[i]);
        glyphs.back().x += shift;
    }
    para.right = INT_MIN;
    for (size_t i = 0; i < glyphs.size(); ++i)
        para.right = std::max(para.right, i + 1 < glyphs.size() ? glyphs[i + 1].x : glyphs[i].x + std::max((int)glyphs[i].width, 1));
    const long chars = (long)glyphs.size() - (long)oldCount;
    mKeptGlyphs = mKeptGlyphs + glyphs.size() - oldCount;
    para.glyphs = std::move(glyphs);
    shiftFrom(p + 1, chars, (int)inserted - (int)removed, 0);
    return true;
}

bool GuiTextMetrics::endsWithBreak(size_t p) const
{
    const size_t end = firstByte(p + 1);
    return mSource.hidden == 0 && end > 0 && (*mSource.text)[end - 1] == '\n';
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
    for (size_t p = from; p < to; ++p) {
        mKeptGlyphs -= mParagraphs[p].glyphs.size();
        countShaped(mParagraphs[p], -1);
    }
    // A whole new text takes the run's list as it is.
    const bool whole = from == 0 && to == mParagraphs.size();
    if (whole)
        mParagraphs.swap(fresh);
    else
        resizeRange(mParagraphs, from, to, count);
    resizeRange(mFirstChar, from, to, count);
    resizeRange(mFirstByte, from, to, count);
    resizeRange(mFirstLine, from, to, count);
    for (size_t k = 0; k < count; ++k) {
        if (!whole)
            mParagraphs[from + k] = std::move(fresh[k]);
        countShaped(mParagraphs[from + k], 1);
        mFirstChar[from + k] = chars;
        mFirstByte[from + k] = bytes;
        mFirstLine[from + k] = lines;
        chars += run.mSizes[k].chars;
        bytes += run.mSizes[k].bytes;
        lines += (int)mParagraphs[from + k].wraps.size() + 1;
    }
    shiftFrom(from + count, chars - oldEndChar, bytes - oldEndByte, lines - oldEndLine);
    fresh.clear();
    mHint = 0;
    for (size_t k = 0; k < count; ++k)
        if (!mParagraphs[from + k].glyphs.empty())
            keep(from + k);
}

void GuiTextMetrics::countShaped(const Paragraph& p, int sign)
{
    mShapedParagraphs += (size_t)(sign * (p.shaped ? 1 : 0));
    mRightToLeftParagraphs += (size_t)(sign * (p.rightToLeft ? 1 : 0));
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
    if (mScratch.capacity() > 4096)
        std::vector<CharMetrics>().swap(mScratch);
}
