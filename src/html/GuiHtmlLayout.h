#pragma once
// Lays an HTML document out for one width into absolutely placed words,
// list markers, images and table lines, and answers the questions selection
// and links ask of that layout (word under a point, selected text, link
// under a point). A band index keeps those questions and the drawing of a
// slice independent of the document's length. Words and link regions are
// kept only for the blocks near the last one asked about: the others keep
// their place and word count, and are laid out again when they are needed,
// so a long document does not hold every word at once.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "html/GuiHtmlWordSizes.h"
#include "html/HtmlDocument.h"

class GuiHtmlLayout {
public:
    static constexpr int kListIndent = 24;
    static constexpr int kBulletSize = 6;
    static constexpr int kParagraphSpacing = 6;
    static constexpr int kHeadingMarginTop = 10;
    static constexpr int kHeadingMarginBottom = 6;
    static constexpr int kListItemSpacing = 2;
    static constexpr int kImageSpacing = 6;
    static constexpr int kTableSpacing = 8;
    static constexpr int kMaxCellPadding = 1000;  // keeps 2 x padding inside an int
    static constexpr int kBandHeight = 128;       // rows of the index
    static constexpr size_t kExactCharXLimit = 256;  // longer words get summed advances
    static constexpr int kWindowRows = 2048;  // rows of blocks whose words are kept at once

    static constexpr int kStyleCount = 8;  // bold, italic, underline combined
    enum FontSlot { FontBody = 0, FontH3 = 1, FontH2 = 2, FontH1 = 3, kFontSlotCount = 4 };
    static int fontSlotOf(int headingLevel)
    {
        return headingLevel == 1 ? FontH1 : headingLevel == 2 ? FontH2 : headingLevel == 3 ? FontH3 : FontBody;
    }
    static constexpr std::array<int, kFontSlotCount> kFontSizes{{14, 18, 22, 28}};

    struct DocPos {
        int run = -1;  // index into runs, -1 = none
        int ch = 0;    // code-point boundary inside the run
    };
    // One laid-out word, kept small: a document has hundreds of thousands.
    // Its text, font and colour live in the layout (wordText, wordFont,
    // wordColor); the text runs up to where the next word's begins.
    struct PositionedRun {
        SDL_Rect rect;  // document coordinates
        uint32_t textStart = 0;
        uint32_t colorIndex : 24;
        uint32_t fontIndex : 5;          // heading slot x kStyleCount + TTF_STYLE_* bits
        uint32_t blockStart : 1;         // first word of its block or table cell
        uint32_t wrappedLineStart : 1;   // first word of a line made by wrapping
        int styleFlags() const { return static_cast<int>(fontIndex) % kStyleCount; }
    };
    struct PositionedImage {
        SDL_Rect rect;  // the displayed size
        std::string src;
        std::shared_ptr<SDL_Surface> picture;  // decoded once per document and folder
    };
    struct ListMarker {
        SDL_Rect rect;  // x = indent, y = item top, w = indent, h = item height
        bool ordered;
        int index;
    };
    struct LinkRegion {
        SDL_Rect rect;
        HtmlLook look;  // its link target
    };
    // Index ranges [first, last] of the items that reach into some bands.
    struct Span {
        int first = -1, last = -1;
        bool empty() const { return first < 0; }
        void add(int i)
        {
            if (first < 0 || i < first)
                first = i;
            last = std::max(last, i);
        }
    };
    struct Band {
        Span runs, images, markers, lines, links;
    };

    std::vector<PositionedImage> images;
    std::vector<ListMarker> markers;
    std::vector<SDL_Rect> gridLines;
    int contentHeight = 0;

    GuiHtmlLayout() = default;
    GuiHtmlLayout(const GuiHtmlLayout&) = delete;
    GuiHtmlLayout& operator=(const GuiHtmlLayout&) = delete;
    ~GuiHtmlLayout();

    // Lays the document out for a widget `width` wide (the scroll bar's
    // width is always kept free). The document is read again later, for the
    // words of the blocks asked about: it must live and stay unchanged until
    // the next layout.
    void layout(const HtmlDocument& doc, int width);
    // Relative image paths are read from this folder (empty: the working
    // directory). Decoded pictures are kept until this or forgetDocument().
    void setImageFolder(const std::string& folder);
    // A new document: its pictures and words are measured afresh.
    void forgetDocument()
    {
        mPictures.clear();
        mWordSizes.clear();
    }
    // The font of a heading level (anything but 1 to 3 is body text) in a
    // style (TTF_STYLE_* bits), opened on first use. Bold and italic have
    // fonts of their own (switching them empties a font's glyph cache);
    // underlined words share the font without it, see WordFont.
    TTF_Font* fontFor(int headingLevel, int styleFlags = TTF_STYLE_NORMAL);
    // A word's font while it is measured or drawn: underlining is switched
    // on for an underlined word (that keeps the glyphs) and off again after.
    class WordFont {
    public:
        WordFont(TTF_Font* font, int styleFlags);
        ~WordFont();
        WordFont(const WordFont&) = delete;
        WordFont& operator=(const WordFont&) = delete;
        TTF_Font* get() const { return mFont; }

    private:
        TTF_Font* mFont;
        int mBefore;
    };
    // The plain body font if layout opened it (list numbers are drawn with it).
    TTF_Font* bodyFont() const { return mFonts[FontBody][TTF_STYLE_NORMAL]; }

    // Everything reaching into document rows [top, bottom).
    Band bandsBetween(int top, int bottom) const;
    int runCount() const { return mWordCount; }
    // Word `run` (0 to runCount() - 1) of the whole document.
    PositionedRun run(int index) const { return mWords[localWord(index)]; }
    // x of every code-point boundary of a word relative to its rect.x,
    // measured on first use.
    const std::vector<int>& charX(int run) const;
    std::string_view wordText(int run) const;
    // The word's font without its underlining (WordFont adds it).
    TTF_Font* wordFont(int run) const;
    SDL_Color wordColor(int run) const { return mColors[this->run(run).colorIndex]; }
    int codepointCount(int run) const { return static_cast<int>(charX(run).size()) - 1; }

    DocPos posAt(int docX, int docY) const;
    static bool before(const DocPos& a, const DocPos& b);
    // The text between two positions (either order), with a line feed
    // before every block or cell and a space at every wrap.
    std::string textBetween(DocPos a, DocPos b) const;
    bool linkAt(int docX, int docY, std::string& href) const;

private:
    std::array<std::array<TTF_Font*, kStyleCount>, kFontSlotCount> mFonts{};
    TTF_Font* mSharedFont = nullptr;  // the program's default font, used as plain body text, not closed here
    std::vector<Band> mBands;
    // Where each block of the document starts, and one more entry for its end.
    struct BlockPlace {
        int y;
        int firstWord, firstLink;
    };
    std::vector<BlockPlace> mPlaces;
    const HtmlDocument* mDocument = nullptr;
    int mContentWidth = 1;
    int mWordCount = 0, mLinkCount = 0;
    // The words and link regions of blocks [mWindowBegin, mWindowEnd).
    size_t mWindowBegin = 0, mWindowEnd = 0;
    std::vector<PositionedRun> mWords;
    std::vector<LinkRegion> mLinks;
    bool mWordsOnly = false;          // laying out again: images, markers and lines are known
    std::string mWordText;            // the kept words' text, one after the other
    std::vector<SDL_Color> mColors;   // the colours words are drawn in
    std::unordered_map<Uint32, uint32_t> mColorIndex;
    mutable std::unordered_map<int, std::vector<int>> mCharX;  // by word, for selection
    std::string mImageFolder;
    std::map<std::string, std::shared_ptr<SDL_Surface>> mPictures;  // by src; null: failed

    std::shared_ptr<SDL_Surface> pictureFor(const std::string& src);
    GuiHtmlWordSizes mWordSizes;
    void measureWord(int fontIndex, TTF_Font* font, const std::string& word, int& w, int& h);
    uint32_t colorIndexOf(SDL_Color color);
    size_t localWord(int run) const;
    const LinkRegion& link(int index) const;
    size_t blockOf(int index, int BlockPlace::*first) const;
    void keepWindowOf(size_t block);
    void indexBlock(size_t firstWord, size_t firstLink);
    void growBands(int bottomBand);

    void clear();
    int layoutBlock(const HtmlBlock& block, int penY, int contentWidth);
    int layoutImage(const std::string& src, int penY, int contentWidth);
    // Where the next word of a block goes while its lines are filled.
    struct Pen {
        int startX, startY;
        long long right;
        int lineSkip;
        int lineX, lineY, lineHeight = 0;
        bool firstInBlock = true;
        bool measureOnly = false;  // advances without placing anything
        bool atLineStart() const { return lineX == startX; }
        void newLine();
    };
    int layoutRunsWrapped(const HtmlRuns& source, int startX, int startY, int contentWidth,
                          int headingLevel, const std::vector<HtmlCellImage>* pictures = nullptr);
    void fillLines(const HtmlRuns& source, int headingLevel, const std::vector<HtmlCellImage>* pictures, Pen& pen);
    void layoutRun(const HtmlRun& run, std::string_view text, int headingLevel, Pen& pen, std::string& piece);
    void placeCellImage(const HtmlCellImage& picture, const HtmlRuns& cell, int headingLevel, Pen& pen,
                        std::string& piece);
    SDL_Point shownSize(const SDL_Surface& picture, int room) const;
    int layoutTable(const HtmlTableBlock& table, int startX, int startY, int contentWidth);
    std::vector<int> columnWidths(const HtmlTableBlock& table, size_t numCols, int padding);
    long long oneLineWidth(const HtmlTableCell& cell);
    void addTableLines(const std::vector<int>& colX, int startX, int startY, int totalW, int tableH);
    void placeWord(const HtmlRun& run, std::string_view piece, int fontIndex, const SDL_Rect& r, bool blockStart,
                   bool wrapped);
    void finishIndex();
    template <class T>
    void indexItems(const std::vector<T>& items, Span Band::*span, size_t from = 0, int base = 0);
    int nearestRun(int docY) const;
};
