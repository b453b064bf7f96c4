// Index (functions, in file order):
//   advanceOneCodepoint, countCodepoints, glyphAdvance, byteOffsetOf, styleFlagsOf, measure,
//   pieceEnd, containsPoint, rectOf, verticalDistance, ~GuiHtmlLayout, fontFor, clear,
//   layout, blockOf, keepWindowOf, localWord, link, layoutBlock, setImageFolder, pictureFor, layoutImage, newLine, layoutRunsWrapped, fillLines, layoutRun, placeCellImage, shownSize, measureWord,
//   placeWord, colorIndexOf, wordText, wordFont, columnWidths, oneLineWidth, layoutTable, addTableLines, charX, indexItems, growBands, lowestBandOf, indexBlock, finishIndex, bandsBetween,
//   nearestRun, posAt, before, textBetween, linkAt.
#include "html/GuiHtmlLayout.h"
#include "core/GuiFontFallback.h"
#include "core/GuiTextRuns.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <utf8.h>

#include "core/GuiEngine.h"
#include "core/GuiTypes.h"
#include "html/GuiHtmlImage.h"
#include "layout/GuiScrollBar.h"

namespace {

// One code point forward; an invalid or cut sequence counts as one byte.
template <class Iterator>
void advanceOneCodepoint(Iterator& it, Iterator end)
{
    if (it == end)
        return;
    const auto start = it;
    try {
        utf8::next(it, end);
    } catch (const utf8::exception&) {
        it = start + 1;
    }
}

size_t countCodepoints(const std::string& text)
{
    size_t n = 0;
    for (auto it = text.begin(); it != text.end(); ++n)
        advanceOneCodepoint(it, text.end());
    return n;
}

// Advance of the code point in [from, to); an invalid byte draws as U+FFFD.
int glyphAdvance(TTF_Font* font, std::string::const_iterator from, std::string::const_iterator to)
{
    Uint32 cp = 0xFFFD;
    try {
        auto it = from;
        cp = utf8::next(it, to);
    } catch (const utf8::exception&) {
    }
    int advance = 0;
    GuiFontFallback* fallback = GuiFontFallback::forFont(font);
    if (TTF_Font* face = fallback ? fallback->font(fallback->slotFor(cp)) : nullptr)
        font = face;
    if (TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
        return 0;
    return advance;
}

// Byte offset of the n-th code-point boundary (the length if there are fewer).
size_t byteOffsetOf(std::string_view text, int n)
{
    auto it = text.begin();
    for (int i = 0; i < n && it != text.end(); ++i)
        advanceOneCodepoint(it, text.end());
    return static_cast<size_t>(it - text.begin());
}

int styleFlagsOf(const HtmlRun& run)
{
    return (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0) |
           (run.underline ? TTF_STYLE_UNDERLINE : 0);
}

void measure(TTF_Font* font, const std::string& text, int& w, int& h)
{
    w = h = 0;
    if (!GuiMeasureText(font, text, w, h))
        w = h = 0;
}

// A run is cut into pieces: an optional single leading space, then the
// bytes up to the next space or line feed. The end of the piece that starts at `at`.
size_t pieceEnd(std::string_view text, size_t at)
{
    size_t i = at;
    if (text[i] == ' ')
        ++i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\n')
        ++i;
    return i;
}

bool containsPoint(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

template <class T>
const SDL_Rect& rectOf(const T& item)
{
    return item.rect;
}
const SDL_Rect& rectOf(const SDL_Rect& r) { return r; }

int verticalDistance(const SDL_Rect& r, int docY)
{
    if (docY < r.y)
        return r.y - docY;
    if (docY < r.y + r.h)
        return 0;
    return docY - (r.y + r.h) + 1;
}

// Once per process: a view laid out again and again (a file limit reached)
// would otherwise repeat it for every block.
void logFontFailure(int size)
{
    static bool logged = false;
    if (logged)
        return;
    logged = true;
    const int error = errno;
    SDL_Log("HTML-Ansicht: Schrift mit %d Pixeln nicht zu öffnen: %s%s%s", size, SDL_GetError(), error ? " - " : "",
            error ? std::strerror(error) : "");
}

}  // namespace

constexpr std::array<int, GuiHtmlLayout::kFontSlotCount> GuiHtmlLayout::kFontSizes;

GuiHtmlLayout::~GuiHtmlLayout()
{
    for (auto& styles : mFonts)
        for (TTF_Font* font : styles)
            if (font && font != mSharedFont)
                TTF_CloseFont(font);
}

GuiHtmlLayout::WordFont::WordFont(TTF_Font* font, int styleFlags)
    : mFont(font), mBefore(font ? TTF_GetFontStyle(font) : 0)
{
    const int wanted = (mBefore & ~TTF_STYLE_UNDERLINE) | (styleFlags & TTF_STYLE_UNDERLINE);
    if (mFont && wanted != mBefore)
        TTF_SetFontStyle(mFont, wanted);
}

GuiHtmlLayout::WordFont::~WordFont()
{
    if (mFont && TTF_GetFontStyle(mFont) != mBefore)
        TTF_SetFontStyle(mFont, mBefore);
}

TTF_Font* GuiHtmlLayout::fontFor(int headingLevel, int styleFlags)
{
    const int slot = fontSlotOf(headingLevel);
    const int style = styleFlags & (kStyleCount - 1) & ~TTF_STYLE_UNDERLINE;
    TTF_Font*& font = mFonts[static_cast<size_t>(slot)][static_cast<size_t>(style)];
    // Plain body text is the program's default font: the same face and
    // size, its glyphs already cached, no second copy opened.
    if (!font && slot == FontBody && style == TTF_STYLE_NORMAL && kFontSizes[FontBody] == kGuiDefaultFontSize &&
        GuiDefaultFont && TTF_GetFontStyle(GuiDefaultFont) == TTF_STYLE_NORMAL)
        font = mSharedFont = GuiDefaultFont;
    if (!font) {
        errno = 0;
        font = GuiOpenFontAtSize(kFontSizes[static_cast<size_t>(slot)]);
        if (font)
            TTF_SetFontStyle(font, style);
        else
            logFontFailure(kFontSizes[static_cast<size_t>(slot)]);
    }
    return font;
}

void GuiHtmlLayout::clear()
{
    images.clear();
    markers.clear();
    gridLines.clear();
    mBands.clear();
    mPlaces.clear();
    mWords.clear();
    mLinks.clear();
    mWordCount = mLinkCount = 0;
    mWindowBegin = mWindowEnd = 0;
    mWordText.clear();
    mColors.clear();
    mColorIndex.clear();
    mCharX.clear();
    contentHeight = 0;
}

// Every block is laid out once for its height and the band index; only
// the words of the first rows are kept, for the first frame.
void GuiHtmlLayout::layout(const HtmlDocument& doc, int width)
{
    clear();
    mDocument = &doc;
    mContentWidth = std::max(1, width - GuiCurrentMetrics().scrollBar);
    mPlaces.reserve(doc.size() + 1);
    long long penY = 0;
    for (size_t b = 0; b < doc.size(); ++b) {
        mPlaces.push_back(BlockPlace{static_cast<int>(penY), mWordCount, mLinkCount});
        const size_t words = mWords.size(), links = mLinks.size(), text = mWordText.size();
        penY = std::min<long long>(INT_MAX / 2, penY + layoutBlock(doc[b], static_cast<int>(penY), mContentWidth));
        indexBlock(words, links);
        mWordCount += static_cast<int>(mWords.size() - words);
        mLinkCount += static_cast<int>(mLinks.size() - links);
        if (b == 0 || mPlaces[b].y < kWindowRows) {
            mWindowEnd = b + 1;
        } else {
            mWords.resize(words);
            mLinks.resize(links);
            mWordText.resize(text);
        }
    }
    contentHeight = std::max(1, static_cast<int>(penY));
    mPlaces.push_back(BlockPlace{contentHeight, mWordCount, mLinkCount});
    finishIndex();
}

// The block that holds word or link `index`: the last one starting at or before it.
size_t GuiHtmlLayout::blockOf(int index, int BlockPlace::*first) const
{
    const auto after = std::upper_bound(mPlaces.begin(), mPlaces.end() - 1, index,
                                        [first](int i, const BlockPlace& place) { return i < place.*first; });
    return static_cast<size_t>(std::max<std::ptrdiff_t>(0, after - mPlaces.begin() - 1));
}

// Lays out again, words and links only, the blocks from `block` on that
// start within kWindowRows of it, dropping the words kept before.
void GuiHtmlLayout::keepWindowOf(size_t block)
{
    mWords.clear();
    mLinks.clear();
    mWordText.clear();
    mWordsOnly = true;
    const int top = mPlaces[block].y;
    size_t b = block;
    for (; b + 1 < mPlaces.size() && (b == block || mPlaces[b].y - static_cast<long long>(top) < kWindowRows); ++b)
        layoutBlock((*mDocument)[b], mPlaces[b].y, mContentWidth);
    mWordsOnly = false;
    mWindowBegin = block;
    mWindowEnd = b;
}

// The place of word `run` among the kept words, laying its blocks out
// again when it is not kept. The layout changes only what it keeps, which
// the box that owns it allows from its const questions.
size_t GuiHtmlLayout::localWord(int run) const
{
    const int base = mPlaces.empty() ? 0 : mPlaces[mWindowBegin].firstWord;
    if (run >= base && run - base < static_cast<int>(mWords.size()))
        return static_cast<size_t>(run - base);
    if (run < 0 || run >= mWordCount)
        return static_cast<size_t>(std::max(0, run - base));  // out of range, as a vector's would be
    const_cast<GuiHtmlLayout*>(this)->keepWindowOf(blockOf(run, &BlockPlace::firstWord));
    return static_cast<size_t>(run - mPlaces[mWindowBegin].firstWord);
}

const GuiHtmlLayout::LinkRegion& GuiHtmlLayout::link(int index) const
{
    const int base = mPlaces[mWindowBegin].firstLink;
    if (index < base || index - base >= static_cast<int>(mLinks.size()))
        const_cast<GuiHtmlLayout*>(this)->keepWindowOf(blockOf(index, &BlockPlace::firstLink));
    return mLinks[static_cast<size_t>(index - mPlaces[mWindowBegin].firstLink)];
}

// Lays out one block at penY; returns how far the pen moves down.
int GuiHtmlLayout::layoutBlock(const HtmlBlock& block, int penY, int contentWidth)
{
    switch (block.type) {
    case HtmlBlockType::Paragraph: {
        const int indent = block.indented ? kListIndent : 0;
        const int h = layoutRunsWrapped(block, indent, penY, std::max(1, contentWidth - indent), 0);
        return h + (block.preformatted ? 0 : kParagraphSpacing);
    }
    case HtmlBlockType::Heading:
        return kHeadingMarginTop +
               layoutRunsWrapped(block, 0, penY + kHeadingMarginTop, contentWidth, block.headingLevel) +
               kHeadingMarginBottom;
    case HtmlBlockType::ListItem: {
        const int h = layoutRunsWrapped(block, kListIndent, penY, std::max(1, contentWidth - kListIndent), 0);
        if (!mWordsOnly)
            markers.push_back(ListMarker{SDL_Rect{kListIndent, penY, kListIndent, h}, block.ordered, block.listIndex});
        return h + kListItemSpacing;
    }
    case HtmlBlockType::Image:
        return layoutImage(block.imageSrc(), penY, contentWidth);
    case HtmlBlockType::Table:
        return layoutTable(block.table(), 0, penY, contentWidth) + kTableSpacing;
    }
    return 0;
}

void GuiHtmlLayout::setImageFolder(const std::string& folder)
{
    mImageFolder = folder;
    mPictures.clear();
}

// Each picture of a document is decoded once, not at every layout or tile.
std::shared_ptr<SDL_Surface> GuiHtmlLayout::pictureFor(const std::string& src)
{
    const auto known = mPictures.find(src);
    if (known != mPictures.end())
        return known->second;
    const bool relative = !src.empty() && src[0] != '/' && src.compare(0, 5, "data:") != 0;
    const std::string path = relative && !mImageFolder.empty() ? mImageFolder + "/" + src : src;
    std::shared_ptr<SDL_Surface> picture(GuiHtmlLoadImage(path), SDL_FreeSurface);
    mPictures[src] = picture;
    return picture;
}

int GuiHtmlLayout::layoutImage(const std::string& src, int penY, int contentWidth)
{
    std::shared_ptr<SDL_Surface> image = pictureFor(src);
    if (!image)
        return 0;
    const SDL_Point size = shownSize(*image, contentWidth);
    if (!mWordsOnly)
        images.push_back(PositionedImage{SDL_Rect{0, penY, size.x, size.y}, src, image});
    return size.y + kImageSpacing;
}

void GuiHtmlLayout::Pen::newLine()
{
    lineY = GuiClampToInt(static_cast<long long>(lineY) + (lineHeight ? lineHeight : lineSkip));
    lineX = startX;
    lineHeight = 0;
}

// Fills lines with the runs' words and the cell's pictures in their places;
// returns the height taken.
int GuiHtmlLayout::layoutRunsWrapped(const HtmlRuns& source, int startX, int startY, int contentWidth,
                                     int headingLevel, const std::vector<HtmlCellImage>* pictures)
{
    TTF_Font* font = fontFor(headingLevel);
    if (!font)
        return 0;
    const int lineSkip = TTF_FontLineSkip(font) > 0 ? TTF_FontLineSkip(font) : 16;
    Pen pen{startX, startY, static_cast<long long>(startX) + contentWidth, lineSkip, startX, startY};
    fillLines(source, headingLevel, pictures, pen);
    if (pen.lineHeight == 0)
        pen.lineHeight = lineSkip;
    return GuiClampToInt(static_cast<long long>(pen.lineY) + pen.lineHeight - startY);
}

void GuiHtmlLayout::fillLines(const HtmlRuns& source, int headingLevel, const std::vector<HtmlCellImage>* pictures,
                              Pen& pen)
{
    std::string piece;  // reused: most pieces fit its first allocation
    size_t nextPicture = 0;
    for (size_t r = 0; r <= source.runs.size(); ++r) {
        for (; pictures && nextPicture < pictures->size() && (*pictures)[nextPicture].beforeRun <= r; ++nextPicture)
            placeCellImage((*pictures)[nextPicture], source, headingLevel, pen, piece);
        if (r < source.runs.size())
            layoutRun(source.runs[r], source.textOf(source.runs[r]), headingLevel, pen, piece);
    }
}

void GuiHtmlLayout::layoutRun(const HtmlRun& run, std::string_view text, int headingLevel, Pen& pen,
                              std::string& piece)
{
    const int flags = styleFlagsOf(run);
    const WordFont font(fontFor(headingLevel, flags), flags);
    TTF_Font* styled = font.get();
    if (!styled)
        return;
    const int fontIndex = fontSlotOf(headingLevel) * kStyleCount + flags;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '\n') {
            // a line of preformatted text: the next starts as a block would
            pen.newLine();
            pen.firstInBlock = true;
            ++at;
            continue;
        }
        const size_t end = pieceEnd(text, at);
        piece.assign(text.data() + at, end - at);
        at = end;
        const bool atLineStart = pen.atLineStart();
        if (atLineStart && piece[0] == ' ')
            piece.erase(0, 1);
        if (piece.empty())
            continue;
        int w, h;
        measureWord(fontIndex, styled, piece, w, h);
        bool wrapped = false;
        if (!atLineStart && pen.lineX + static_cast<long long>(w) > pen.right) {
            pen.newLine();
            if (piece[0] == ' ')
                piece.erase(0, 1);
            if (piece.empty())
                continue;
            measureWord(fontIndex, styled, piece, w, h);
            wrapped = true;
        }
        if (!pen.measureOnly)
            placeWord(run, piece, fontIndex, SDL_Rect{pen.lineX, pen.lineY, w, h}, pen.firstInBlock,
                      !pen.firstInBlock && wrapped);
        pen.firstInBlock = false;
        pen.lineX = GuiClampToInt(static_cast<long long>(pen.lineX) + w);
        pen.lineHeight = std::max(pen.lineHeight, h);
    }
}

// A picture in a cell takes its place in the line like a word, as wide as
// the cell at most; one that cannot be read leaves its alt text there.
void GuiHtmlLayout::placeCellImage(const HtmlCellImage& picture, const HtmlRuns& cell, int headingLevel, Pen& pen,
                                   std::string& piece)
{
    std::shared_ptr<SDL_Surface> image = pictureFor(picture.src);
    if (!image) {
        layoutRun(picture.alt, cell.textOf(picture.alt), headingLevel, pen, piece);
        return;
    }
    const SDL_Point size = shownSize(*image, GuiClampToInt(std::max(1LL, pen.right - pen.startX)));
    if (!pen.atLineStart() && pen.lineX + static_cast<long long>(size.x) > pen.right)
        pen.newLine();
    const SDL_Rect r{pen.lineX, pen.lineY, size.x, size.y};
    if (!pen.measureOnly && !mWordsOnly)
        images.push_back(PositionedImage{r, picture.src, image});
    if (!pen.measureOnly && picture.alt.look.hasLink())
        mLinks.push_back(LinkRegion{r, picture.alt.look});
    pen.lineX = GuiClampToInt(static_cast<long long>(pen.lineX) + size.x);
    pen.lineHeight = std::max(pen.lineHeight, size.y);
}

// A picture wider than the room is scaled down to it, keeping its shape.
SDL_Point GuiHtmlLayout::shownSize(const SDL_Surface& picture, int room) const
{
    int w = picture.w, h = picture.h;
    if (w > room && w > 0) {
        const double scale = static_cast<double>(room) / w;
        w = room;
        h = std::max(1, static_cast<int>(h * scale));
    }
    return SDL_Point{w, h};
}

void GuiHtmlLayout::measureWord(int fontIndex, TTF_Font* font, const std::string& word, int& w, int& h)
{
    SDL_Point size;
    if (!mWordSizes.find(fontIndex, word, size)) {
        measure(font, word, size.x, size.y);
        mWordSizes.add(fontIndex, word, size);
    }
    w = size.x;
    h = size.y;
}

void GuiHtmlLayout::placeWord(const HtmlRun& run, std::string_view piece, int fontIndex, const SDL_Rect& r,
                              bool blockStart, bool wrapped)
{
    PositionedRun word;
    word.rect = r;
    word.textStart = static_cast<uint32_t>(mWordText.size());
    word.colorIndex = colorIndexOf(run.color());
    word.fontIndex = static_cast<uint32_t>(fontIndex);
    word.blockStart = blockStart;
    word.wrappedLineStart = wrapped;
    mWordText.append(piece);
    mWords.push_back(word);
    if (run.look.hasLink())
        mLinks.push_back(LinkRegion{r, run.look});
}

// Colours are shared: a document uses few.
uint32_t GuiHtmlLayout::colorIndexOf(SDL_Color color)
{
    constexpr uint32_t kMaxColors = 1u << 24;  // the width of PositionedRun::colorIndex
    const Uint32 key = static_cast<Uint32>(color.r) << 24 | static_cast<Uint32>(color.g) << 16 |
                       static_cast<Uint32>(color.b) << 8 | color.a;
    const auto known = mColorIndex.find(key);
    if (known != mColorIndex.end())
        return known->second;
    if (mColors.size() >= kMaxColors)
        return kMaxColors - 1;
    mColors.push_back(color);
    mColorIndex.emplace(key, static_cast<uint32_t>(mColors.size() - 1));
    return static_cast<uint32_t>(mColors.size() - 1);
}

std::string_view GuiHtmlLayout::wordText(int run) const
{
    const size_t i = localWord(run);
    const size_t end = i + 1 < mWords.size() ? mWords[i + 1].textStart : mWordText.size();
    return std::string_view(mWordText).substr(mWords[i].textStart, end - mWords[i].textStart);
}

TTF_Font* GuiHtmlLayout::wordFont(int run) const
{
    const uint32_t index = this->run(run).fontIndex;
    return mFonts[index / kStyleCount][index % kStyleCount & ~TTF_STYLE_UNDERLINE];
}

// Natural column widths: each cell on one line, plus padding.
std::vector<int> GuiHtmlLayout::columnWidths(const HtmlTableBlock& table, size_t numCols, int padding)
{
    std::vector<int> widths(numCols, 0);
    for (const HtmlTableRow& row : table.rows)
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const long long natural = oneLineWidth(row.cells[c]) + 2LL * padding;
            widths[c] = std::max(widths[c], GuiClampToInt(std::min<long long>(natural, INT_MAX / 4)));
        }
    return widths;
}

// Measured piece by piece as the lines are filled, so a cell given this
// width never wraps (the whole text measured at once can be narrower).
long long GuiHtmlLayout::oneLineWidth(const HtmlTableCell& cell)
{
    TTF_Font* font = fontFor(0);
    if (!font)
        return 0;
    Pen pen{0, 0, LLONG_MAX, 0, 0, 0};
    pen.measureOnly = true;
    fillLines(cell, 0, &cell.images, pen);
    return pen.lineX;
}

int GuiHtmlLayout::layoutTable(const HtmlTableBlock& table, int startX, int startY, int contentWidth)
{
    size_t numCols = 0;
    for (const HtmlTableRow& row : table.rows)
        numCols = std::max(numCols, row.cells.size());
    if (numCols == 0)
        return 0;
    const int padding = std::max(0, std::min(table.cellPadding, kMaxCellPadding));
    std::vector<int> colWidths = columnWidths(table, numCols, padding);
    long long totalW = 0;
    for (int w : colWidths)
        totalW += w;
    if (totalW > contentWidth) {
        const int even = std::max(1, contentWidth / static_cast<int>(std::min<size_t>(numCols, INT_MAX)));
        colWidths.assign(numCols, even);
        totalW = static_cast<long long>(numCols) * even;
    }
    std::vector<int> colX(numCols);
    long long x = startX;
    for (size_t c = 0; c < numCols; ++c) {
        colX[c] = GuiClampToInt(x);
        x += colWidths[c];
    }
    const int tableW = GuiClampToInt(totalW);
    long long rowY = startY;
    for (const HtmlTableRow& row : table.rows) {
        int rowHeight = row.cells.empty() ? 2 * padding : 0;
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const int cw = std::max(1, colWidths[c] - 2 * padding);
            const HtmlTableCell& cell = row.cells[c];
            const int h = layoutRunsWrapped(cell, colX[c] + padding, GuiClampToInt(rowY + padding), cw, 0, &cell.images);
            rowHeight = std::max(rowHeight, GuiClampToInt(static_cast<long long>(h) + 2 * padding));
        }
        rowY = std::min<long long>(rowY + rowHeight, INT_MAX / 2);
        if (table.border > 0 && !mWordsOnly)
            gridLines.push_back(SDL_Rect{startX, static_cast<int>(rowY), tableW, 1});
    }
    const int tableH = static_cast<int>(rowY - startY);
    if (table.border > 0 && !mWordsOnly)
        addTableLines(colX, startX, startY, tableW, tableH);
    return tableH;
}

// Top, left and right edges and one line left of every column; 1 pixel whatever the border.
void GuiHtmlLayout::addTableLines(const std::vector<int>& colX, int startX, int startY, int totalW, int tableH)
{
    gridLines.push_back(SDL_Rect{startX, startY, totalW, 1});
    gridLines.push_back(SDL_Rect{startX, startY, 1, tableH});
    gridLines.push_back(SDL_Rect{startX + totalW - 1, startY, 1, tableH});
    for (int x : colX)
        gridLines.push_back(SDL_Rect{x, startY, 1, tableH});
}

// Every boundary is measured as the width of the text before it; beyond
// kExactCharXLimit code points that would cost time growing with the square
// of the length, so long words add up glyph advances instead and end at
// their measured width.
const std::vector<int>& GuiHtmlLayout::charX(int run) const
{
    std::vector<int>& offsets = mCharX[run];
    if (!offsets.empty())
        return offsets;
    const std::string text(wordText(run));
    const WordFont styled(wordFont(run), this->run(run).styleFlags());
    TTF_Font* font = styled.get();
    offsets.push_back(0);
    const bool exact = countCodepoints(text) <= kExactCharXLimit;
    long long x = 0;
    for (auto it = text.begin(); it != text.end();) {
        const auto start = it;
        advanceOneCodepoint(it, text.end());
        int w = 0, h = 0;
        if (font && exact) {
            measure(font, std::string(text.begin(), it), w, h);
        } else if (font) {
            x += glyphAdvance(font, start, it);
            w = GuiClampToInt(x);
        }
        offsets.push_back(w);
    }
    if (!exact)
        offsets.back() = this->run(run).rect.w;
    return offsets;
}

// Items [from, end) as numbers base, base + 1, ... into the bands there are.
template <class T>
void GuiHtmlLayout::indexItems(const std::vector<T>& items, Span Band::*span, size_t from, int base)
{
    const int lastBand = static_cast<int>(mBands.size()) - 1;
    for (size_t i = from; i < items.size(); ++i) {
        const SDL_Rect& r = rectOf(items[i]);
        const int top = std::max(0, std::min(lastBand, r.y / kBandHeight));
        const int bottom =
            std::max(top, std::min(lastBand, GuiClampToInt((static_cast<long long>(r.y) + std::max(1, r.h) - 1) / kBandHeight)));
        for (int b = top; b <= bottom; ++b)
            (mBands[static_cast<size_t>(b)].*span).add(base + static_cast<int>(i - from));
    }
}

// The bands grow as the blocks are laid out, as far as the lowest word.
void GuiHtmlLayout::growBands(int bottomBand)
{
    constexpr int kMostBands = INT_MAX / 2 / kBandHeight + 1;
    const size_t wanted = static_cast<size_t>(std::min(kMostBands, bottomBand + 1));
    if (mBands.size() < wanted)
        mBands.resize(std::max(wanted, std::min(2 * mBands.size(), static_cast<size_t>(kMostBands))));
}

namespace {

template <class T>
int lowestBandOf(const std::vector<T>& items, size_t from, int bandHeight)
{
    int bottom = 0;
    for (size_t i = from; i < items.size(); ++i)
        bottom = std::max(bottom, GuiClampToInt((static_cast<long long>(items[i].rect.y) + std::max(1, items[i].rect.h) - 1) / bandHeight));
    return bottom;
}

}  // namespace

// The words and links the block just laid out added from these on.
void GuiHtmlLayout::indexBlock(size_t firstWord, size_t firstLink)
{
    growBands(std::max(lowestBandOf(mWords, firstWord, kBandHeight), lowestBandOf(mLinks, firstLink, kBandHeight)));
    indexItems(mWords, &Band::runs, firstWord, mWordCount);
    indexItems(mLinks, &Band::links, firstLink, mLinkCount);
}

// One band per kBandHeight rows of the content; what reaches below its end
// counts in the last band.
void GuiHtmlLayout::finishIndex()
{
    const size_t count = static_cast<size_t>(contentHeight / kBandHeight + 1);
    for (size_t b = count; b < mBands.size(); ++b)
        for (Span Band::*span : {&Band::runs, &Band::links})
            if (!(mBands[b].*span).empty()) {
                (mBands[count - 1].*span).add((mBands[b].*span).first);
                (mBands[count - 1].*span).add((mBands[b].*span).last);
            }
    mBands.resize(count);
    mBands.shrink_to_fit();
    indexItems(images, &Band::images);
    indexItems(markers, &Band::markers);
    indexItems(gridLines, &Band::lines);
}

GuiHtmlLayout::Band GuiHtmlLayout::bandsBetween(int top, int bottom) const
{
    Band merged;
    if (mBands.empty() || bottom <= top)
        return merged;
    const int lastBand = static_cast<int>(mBands.size()) - 1;
    const int first = std::max(0, std::min(lastBand, top / kBandHeight));
    const int last = std::max(first, std::min(lastBand, (bottom - 1) / kBandHeight));
    auto merge = [](Span& into, const Span& from) {
        if (from.empty())
            return;
        into.add(from.first);
        into.add(from.last);
    };
    for (int b = first; b <= last; ++b) {
        const Band& band = mBands[static_cast<size_t>(b)];
        merge(merged.runs, band.runs);
        merge(merged.images, band.images);
        merge(merged.markers, band.markers);
        merge(merged.lines, band.lines);
        merge(merged.links, band.links);
    }
    return merged;
}

// The first word with the smallest vertical distance to docY. Only bands
// near docY are searched: any word at distance d lies within d rows of it.
int GuiHtmlLayout::nearestRun(int docY) const
{
    const int lastBand = static_cast<int>(mBands.size()) - 1;
    const int home = std::max(0, std::min(lastBand, docY / kBandHeight));
    int probe = -1;
    for (int k = 0; probe < 0 && (home - k >= 0 || home + k <= lastBand); ++k) {
        for (int b : {home - k, home + k})
            if (b >= 0 && b <= lastBand && !mBands[static_cast<size_t>(b)].runs.empty()) {
                probe = mBands[static_cast<size_t>(b)].runs.first;
                break;
            }
    }
    if (probe < 0)
        return -1;
    const long long d = verticalDistance(run(probe).rect, docY);
    const Span span = bandsBetween(GuiClampToInt(docY - d), GuiClampToInt(docY + d + 1)).runs;
    int best = probe;
    int bestDistance = static_cast<int>(d);
    for (int i = span.first; i <= span.last && i >= 0; ++i) {
        const int di = verticalDistance(run(i).rect, docY);
        if (di < bestDistance || (di == bestDistance && i < best)) {
            best = i;
            bestDistance = di;
        }
    }
    return best;
}

GuiHtmlLayout::DocPos GuiHtmlLayout::posAt(int docX, int docY) const
{
    if (mWordCount == 0)
        return DocPos{};
    const int winner = nearestRun(docY);
    if (winner < 0)
        return DocPos{};
    const int lineY = run(winner).rect.y;
    const Span line = bandsBetween(lineY, lineY + 1).runs;
    int chosen = -1, lastOnLine = winner;
    for (int i = line.first; i <= line.last && i >= 0; ++i) {
        const SDL_Rect r = run(i).rect;
        if (r.y != lineY)
            continue;
        lastOnLine = i;
        if (chosen < 0 && static_cast<long long>(r.x) + r.w > docX)
            chosen = i;
    }
    if (chosen < 0)
        chosen = lastOnLine;
    const std::vector<int>& cx = charX(chosen);
    const int localX = docX - run(chosen).rect.x;
    const int count = static_cast<int>(cx.size()) - 1;
    for (int k = 0; k < count; ++k)
        if (localX < (cx[k] + cx[k + 1]) / 2)
            return DocPos{chosen, k};
    return DocPos{chosen, count};
}

bool GuiHtmlLayout::before(const DocPos& a, const DocPos& b)
{
    return a.run == b.run ? a.ch < b.ch : a.run < b.run;
}

std::string GuiHtmlLayout::textBetween(DocPos a, DocPos b) const
{
    if (before(b, a))
        std::swap(a, b);
    std::string out;
    if (a.run < 0 || b.run < 0)
        return out;
    const int end = std::min(b.run, mWordCount - 1);
    for (int r = a.run; r <= end; ++r) {
        const PositionedRun word = run(r);
        const std::string_view text = wordText(r);
        if (r > a.run)
            out += word.blockStart ? "\n" : word.wrappedLineStart ? " " : "";
        const size_t from = r == a.run ? byteOffsetOf(text, std::max(0, a.ch)) : 0;
        const size_t to = r == b.run ? byteOffsetOf(text, std::max(0, b.ch)) : text.size();
        if (from < to)
            out.append(text, from, to - from);
    }
    return out;
}

bool GuiHtmlLayout::linkAt(int docX, int docY, std::string& href) const
{
    const Span span = bandsBetween(docY, docY + 1).links;
    for (int i = span.first; i <= span.last && i >= 0; ++i)
        if (containsPoint(link(i).rect, docX, docY)) {
            href = std::string(link(i).look.href());
            return true;
        }
    return false;
}
