#pragma once
// The document model of the HTML view: blocks of styled runs, list items,
// images and simple tables, as the parser produces them.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The colour and link target of runs, shared by every run and style frame
// that carries them: the text of a link inside many styled pieces is kept
// once. Plain black text without a link holds nothing. One pointer wide, as
// every run holds one; the link's text follows the colour and count in one
// allocation, as a long document has tens of thousands of links.
class HtmlLook {
public:
    static constexpr SDL_Color kDefaultColor{0, 0, 0, 255};

    HtmlLook() = default;
    HtmlLook(SDL_Color color, std::string_view href)
        : mShared(href.empty() && sameColor(color, kDefaultColor) ? nullptr : Shared::make(color, href))
    {
    }
    HtmlLook(const HtmlLook& other) noexcept : mShared(other.mShared)
    {
        if (mShared)
            mShared->refs.fetch_add(1, std::memory_order_relaxed);
    }
    HtmlLook(HtmlLook&& other) noexcept : mShared(other.mShared) { other.mShared = nullptr; }
    HtmlLook& operator=(HtmlLook other) noexcept
    {
        std::swap(mShared, other.mShared);
        return *this;
    }
    ~HtmlLook()
    {
        if (mShared && mShared->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Shared::destroy(mShared);
    }

    SDL_Color color() const { return mShared ? mShared->color : kDefaultColor; }
    // Empty: no link.
    std::string_view href() const { return mShared ? std::string_view(mShared->text(), mShared->size) : std::string_view(); }
    bool hasLink() const { return mShared && mShared->size > 0; }
    bool sameAs(const HtmlLook& other) const { return mShared == other.mShared; }
    static bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

private:
    struct Shared {
        std::atomic<uint32_t> refs;
        uint32_t size;
        SDL_Color color;
        const char* text() const { return reinterpret_cast<const char*>(this + 1); }
        static Shared* make(SDL_Color color, std::string_view text)
        {
            const size_t size = std::min<size_t>(text.size(), UINT32_MAX);
            void* memory = ::operator new(sizeof(Shared) + size);
            Shared* shared = new (memory) Shared{{1}, static_cast<uint32_t>(size), color};
            if (size > 0)
                std::memcpy(static_cast<char*>(memory) + sizeof(Shared), text.data(), size);
            return shared;
        }
        static void destroy(Shared* shared)
        {
            shared->~Shared();
            ::operator delete(shared);
        }
    };
    Shared* mShared = nullptr;
};

// A piece of text in one style. Its text lies in the text of the block or
// cell that holds it (textOf): one string per block instead of one per run.
// Sixteen bytes: a long document has hundreds of thousands.
struct HtmlRun {
    static constexpr uint32_t kLongestText = (1u << 29) - 1;

    uint32_t textStart = 0;  // entity-decoded, white space collapsed
    uint32_t textLength : 29;
    uint32_t bold : 1;
    uint32_t italic : 1;
    uint32_t underline : 1;
    HtmlLook look;

    HtmlRun() : textLength(0), bold(0), italic(0), underline(0) {}
    SDL_Color color() const { return look.color(); }
    std::string_view href() const { return look.href(); }  // empty: no link
};

// Runs and the text they lie in.
struct HtmlRuns {
    std::vector<HtmlRun> runs;
    std::string text;
    std::string_view textOf(const HtmlRun& run) const
    {
        return std::string_view(text).substr(std::min<size_t>(run.textStart, text.size()), run.textLength);
    }
};

enum class HtmlBlockType : uint8_t { Paragraph = 0, Heading = 1, ListItem = 2, Image = 3, Table = 4 };

// A picture inside a table cell, shown in the text before run `beforeRun`;
// its alt text (in the cell's text) stands in where the picture cannot be read.
struct HtmlCellImage {
    size_t beforeRun = 0;
    std::string src;
    HtmlRun alt;  // its style and link; empty text: no alt text
};

struct HtmlTableCell : HtmlRuns {
    std::vector<HtmlCellImage> images;  // in the order they appear
};

struct HtmlTableRow {
    std::vector<HtmlTableCell> cells;
};

struct HtmlTableBlock {
    std::vector<HtmlTableRow> rows;  // rows may have different numbers of cells
    int border = 0;
    int cellPadding = 2;
};

// Kept small: a long document has tens of thousands of blocks, few of them
// pictures or tables, whose parts live on the heap.
struct HtmlBlockFlags {
    HtmlBlockType type = HtmlBlockType::Paragraph;
    bool indented = false;      // inside <dd> or <blockquote>: indented like a list item
    bool preformatted = false;  // a <pre>: its line feeds kept, no spacing to the next block
    bool ordered = false;       // item of a numbered list
    int headingLevel = 0;       // 1 to 6 for headings (4 to 6 are bold body text)
    int listIndex = 0;          // 1-based number within its list
};

struct HtmlBlock : HtmlRuns, HtmlBlockFlags {

    const std::string& imageSrc() const { return mPart ? mPart->imageSrc : noPart().imageSrc; }
    const HtmlTableBlock& table() const { return mPart ? mPart->table : noPart().table; }
    void setImageSrc(std::string src) { part().imageSrc = std::move(src); }
    void setTable(HtmlTableBlock table) { part().table = std::move(table); }

    HtmlBlock() = default;
    HtmlBlock(const HtmlBlock& other) : HtmlRuns(other), HtmlBlockFlags(other) { copyPart(other); }
    HtmlBlock(HtmlBlock&&) noexcept = default;
    HtmlBlock& operator=(const HtmlBlock& other)
    {
        if (this != &other) {
            HtmlRuns::operator=(other);
            HtmlBlockFlags::operator=(other);
            copyPart(other);
        }
        return *this;
    }
    HtmlBlock& operator=(HtmlBlock&&) noexcept = default;

private:
    struct Part {
        std::string imageSrc;
        HtmlTableBlock table;
    };
    std::unique_ptr<Part> mPart;
    Part& part()
    {
        if (!mPart)
            mPart = std::make_unique<Part>();
        return *mPart;
    }
    void copyPart(const HtmlBlock& other) { mPart = other.mPart ? std::make_unique<Part>(*other.mPart) : nullptr; }
    static const Part& noPart()
    {
        static const Part none;
        return none;
    }
};

using HtmlDocument = std::vector<HtmlBlock>;
