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

// A link target shared by every run and style frame that carries it: a long
// href inside many styled pieces is stored once instead of once per piece.
// One pointer wide, as every run holds one; the text follows its count in
// one allocation, as a long document has tens of thousands of links.
class HtmlHref {
public:
    HtmlHref() = default;
    HtmlHref(std::string_view text) : mShared(text.empty() ? nullptr : Shared::make(text)) {}
    HtmlHref(const std::string& text) : HtmlHref(std::string_view(text)) {}
    HtmlHref(const char* text) : HtmlHref(std::string_view(text)) {}
    HtmlHref(const HtmlHref& other) noexcept : mShared(other.mShared)
    {
        if (mShared)
            mShared->refs.fetch_add(1, std::memory_order_relaxed);
    }
    HtmlHref(HtmlHref&& other) noexcept : mShared(other.mShared) { other.mShared = nullptr; }
    HtmlHref& operator=(HtmlHref other) noexcept
    {
        std::swap(mShared, other.mShared);
        return *this;
    }
    ~HtmlHref()
    {
        if (mShared && mShared->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Shared::destroy(mShared);
    }

    std::string_view view() const { return mShared ? std::string_view(mShared->text(), mShared->size) : std::string_view(); }
    std::string str() const { return std::string(view()); }
    operator std::string() const { return str(); }
    bool empty() const { return !mShared; }
    bool sameAs(const HtmlHref& other) const { return mShared == other.mShared; }
    bool operator==(std::string_view other) const { return view() == other; }
    bool operator!=(std::string_view other) const { return view() != other; }

private:
    struct Shared {
        std::atomic<uint32_t> refs;
        uint32_t size;
        const char* text() const { return reinterpret_cast<const char*>(this + 1); }
        static Shared* make(std::string_view text)
        {
            void* memory = ::operator new(sizeof(Shared) + text.size());
            Shared* shared = new (memory) Shared{{1}, static_cast<uint32_t>(text.size())};
            std::memcpy(shared + 1, text.data(), text.size());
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
struct HtmlRun {
    uint32_t textStart = 0;  // entity-decoded, white space collapsed
    uint32_t textLength = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    SDL_Color color{0, 0, 0, 255};
    HtmlHref href;  // empty: no link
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
struct HtmlBlock : HtmlRuns {
    HtmlBlockType type = HtmlBlockType::Paragraph;
    bool indented = false;      // inside <dd> or <blockquote>: indented like a list item
    bool preformatted = false;  // one line of a <pre>: no spacing to the next line
    bool ordered = false;       // item of a numbered list
    int headingLevel = 0;       // 1 to 6 for headings (4 to 6 are bold body text)
    int listIndex = 0;          // 1-based number within its list

    const std::string& imageSrc() const { return mPart ? mPart->imageSrc : noPart().imageSrc; }
    const HtmlTableBlock& table() const { return mPart ? mPart->table : noPart().table; }
    void setImageSrc(std::string src) { part().imageSrc = std::move(src); }
    void setTable(HtmlTableBlock table) { part().table = std::move(table); }

private:
    struct Part {
        std::string imageSrc;
        HtmlTableBlock table;
    };
    std::shared_ptr<Part> mPart;  // copies share it: a parsed document is not changed
    Part& part()
    {
        if (!mPart || mPart.use_count() > 1)
            mPart = mPart ? std::make_shared<Part>(*mPart) : std::make_shared<Part>();
        return *mPart;
    }
    static const Part& noPart()
    {
        static const Part none;
        return none;
    }
};

using HtmlDocument = std::vector<HtmlBlock>;
