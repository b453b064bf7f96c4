#include "html/GuiHtmlParser.h"

#include <array>
#include <climits>
#include <cstring>

#include "core/GuiColorText.h"
#include "core/GuiStyle.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool isCollapsible(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string lowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Leading digits as atoi reads them, but clamped instead of overflowing.
int leadingInt(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && isSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (s[i] - '0'), 1LL + INT_MAX);
    value = negative ? -value : value;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(value, INT_MAX)));
}

struct Entity {
    const char* name;
    char ch;
};
const Entity kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'},   {"&gt;", '>'},
                            {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", ' '}};

// The entity starting at raw[i] ('&'), or 0 with length 0 when there is none.
char entityAt(const std::string& raw, size_t i, size_t& length)
{
    length = 0;
    const size_t semi = raw.find(';', i);
    if (semi == std::string::npos || semi - i > 8)
        return 0;
    const size_t n = semi - i + 1;
    for (const Entity& e : kEntities)
        if (std::strlen(e.name) == n && raw.compare(i, n, e.name) == 0) {
            length = n;
            return e.ch;
        }
    return 0;
}

struct InlineStyle {
    bool bold = false, italic = false, underline = false;
    SDL_Color color{0, 0, 0, 255};
    HtmlHref href;
};

enum InlineTag { TagB, TagStrong, TagI, TagEm, TagU, TagFont, TagA, kInlineTagCount, TagNone = -1 };

InlineTag inlineTagOf(const std::string& name)
{
    static const char* const kNames[kInlineTagCount] = {"b", "strong", "i", "em", "u", "font", "a"};
    for (int t = 0; t < kInlineTagCount; ++t)
        if (name == kNames[t])
            return static_cast<InlineTag>(t);
    return TagNone;
}

struct StyleFrame {
    InlineTag tag;
    InlineStyle restore;
};

struct Tag {
    std::string name;
    std::string attributes;
    bool closing = false;
};

Tag splitTag(std::string content)
{
    Tag tag;
    if (!content.empty() && content[0] == '/') {
        tag.closing = true;
        content.erase(0, 1);
    }
    if (!content.empty() && content.back() == '/')
        content.pop_back();
    size_t end = 0;
    while (end < content.size() && !isSpace(content[end]))
        ++end;
    tag.name = lowerAscii(content.substr(0, end));
    tag.attributes = content.substr(end);
    return tag;
}

class Parser {
public:
    explicit Parser(const std::string& html) : mIn(html) {}

    HtmlDocument run()
    {
        while (mPos < mIn.size())
            step();
        finishInput();
        return std::move(mDoc);
    }

private:
    const std::string& mIn;
    size_t mPos = 0;
    HtmlDocument mDoc;

    InlineStyle mStyle;
    std::vector<StyleFrame> mStack;
    std::array<int, kInlineTagCount> mOpenFrames{};  // frames per tag: a close without one costs nothing

    std::vector<HtmlRun> mCurrentRuns;
    std::vector<HtmlRun>* mActiveRuns = &mCurrentRuns;
    HtmlBlockType mCurrentType = HtmlBlockType::Paragraph;
    int mCurrentHeadingLevel = 0;
    bool mCurrentOrdered = false;
    int mCurrentListIndex = 0;
    bool mInOrderedList = false;
    int mListCounter = 0;

    bool mInTable = false, mInRow = false, mInCell = false;
    HtmlTableBlock mTable;
    HtmlTableRow mRow;
    HtmlTableCell mCell;

    void step()
    {
        if (mIn[mPos] != '<') {
            const size_t next = mIn.find('<', mPos);
            const size_t end = next == std::string::npos ? mIn.size() : next;
            appendText(mIn.substr(mPos, end - mPos));
            mPos = end;
            return;
        }
        if (mIn.compare(mPos, 4, "<!--") == 0) {
            const size_t close = mIn.find("-->", mPos + 4);
            mPos = close == std::string::npos ? mIn.size() : close + 3;
            return;
        }
        const size_t gt = mIn.find('>', mPos);
        if (gt == std::string::npos) {
            appendText(mIn.substr(mPos));
            mPos = mIn.size();
            return;
        }
        const Tag tag = splitTag(mIn.substr(mPos + 1, gt - mPos - 1));
        mPos = gt + 1;
        if (!tag.name.empty())
            handleTag(tag);
    }

    void appendText(const std::string& raw)
    {
        std::string text = GuiHtmlDecodeText(raw);
        if (text.empty())
            return;
        HtmlRun run;
        run.text = std::move(text);
        run.bold = mStyle.bold;
        run.italic = mStyle.italic;
        run.underline = mStyle.underline;
        run.color = mStyle.color;
        run.href = mStyle.href;
        mActiveRuns->push_back(std::move(run));
    }

    // Skips a style or script element up to its closing tag, or to the end.
    void skipElement(const std::string& name)
    {
        const std::string closing = "/" + name;
        for (;;) {
            const size_t lt = mIn.find('<', mPos);
            const size_t gt = lt == std::string::npos ? lt : mIn.find('>', lt);
            if (gt == std::string::npos) {
                mPos = mIn.size();
                return;
            }
            mPos = gt + 1;
            if (gt - lt - 1 == closing.size() && lowerAscii(mIn.substr(lt + 1, gt - lt - 1)) == closing)
                return;
        }
    }

    void handleTag(const Tag& tag)
    {
        if (!tag.closing && (tag.name == "style" || tag.name == "script")) {
            skipElement(tag.name);
            return;
        }
        std::map<std::string, std::string> attrs;
        GuiHtmlParseAttributes(tag.attributes, attrs);
        const InlineTag inlineTag = inlineTagOf(tag.name);
        if (inlineTag != TagNone) {
            if (tag.closing)
                popTo(inlineTag);
            else
                pushInline(inlineTag, attrs);
        } else if (tag.closing) {
            handleBlockClose(tag.name);
        } else {
            handleBlockOpen(tag.name, attrs);
        }
    }

    void pushInline(InlineTag tag, const std::map<std::string, std::string>& attrs)
    {
        mStack.push_back(StyleFrame{tag, mStyle});
        ++mOpenFrames[tag];
        switch (tag) {
        case TagB:
        case TagStrong:
            mStyle.bold = true;
            break;
        case TagI:
        case TagEm:
            mStyle.italic = true;
            break;
        case TagU:
            mStyle.underline = true;
            break;
        case TagFont:
            if (attrs.count("color"))
                GuiHtmlParseHexColor(attrs.at("color"), mStyle.color);
            break;
        case TagA:
            mStyle.color = GuiTheme::light()[GuiRole::Link];
            mStyle.underline = true;
            if (attrs.count("href"))
                mStyle.href = HtmlHref(attrs.at("href"));
            break;
        default:
            break;
        }
    }

    // The newest frame of the tag and every frame above it go; the style
    // returns to what it was before that frame.
    void popTo(InlineTag tag)
    {
        if (mOpenFrames[tag] == 0)
            return;
        while (!mStack.empty()) {
            StyleFrame frame = std::move(mStack.back());
            mStack.pop_back();
            --mOpenFrames[frame.tag];
            if (frame.tag == tag) {
                mStyle = std::move(frame.restore);
                return;
            }
        }
    }

    void startBlock(HtmlBlockType type, int headingLevel)
    {
        flushBlock();
        mCurrentType = type;
        mCurrentHeadingLevel = headingLevel;
    }

    static int headingLevelOf(const std::string& name)
    {
        return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '3' ? name[1] - '0' : 0;
    }

    void handleBlockOpen(const std::string& name, const std::map<std::string, std::string>& attrs)
    {
        if (name == "p") {
            startBlock(HtmlBlockType::Paragraph, 0);
        } else if (headingLevelOf(name)) {
            startBlock(HtmlBlockType::Heading, headingLevelOf(name));
        } else if (name == "ul" || name == "ol") {
            flushBlock();
            mInOrderedList = name == "ol";
            mListCounter = 0;
        } else if (name == "li") {
            flushBlock();
            mCurrentType = HtmlBlockType::ListItem;
            mCurrentOrdered = mInOrderedList;
            mCurrentListIndex = ++mListCounter;
        } else if (name == "br") {
            flushBlock();
        } else if (name == "img") {
            openImage(attrs);
        } else if (name == "table") {
            openTable(attrs);
        } else if (name == "tr") {
            if (mInTable) {
                mInRow = true;
                mRow = HtmlTableRow();
            }
        } else if (name == "td" || name == "th") {
            openCell();
        }
    }

    void handleBlockClose(const std::string& name)
    {
        if (name == "p" || name == "li" || headingLevelOf(name)) {
            flushBlock();
        } else if (name == "table") {
            closeTable();
        } else if (name == "tr") {
            closeRow();
        } else if (name == "td" || name == "th") {
            closeCell();
        }
    }

    void openImage(const std::map<std::string, std::string>& attrs)
    {
        flushBlock();
        const auto src = attrs.find("src");
        if (src == attrs.end())
            return;
        HtmlBlock block;
        block.type = HtmlBlockType::Image;
        block.imageSrc = src->second;
        mDoc.push_back(std::move(block));
    }

    void openTable(const std::map<std::string, std::string>& attrs)
    {
        flushBlock();
        mInTable = true;
        mTable = HtmlTableBlock();
        const auto border = attrs.find("border");
        if (border != attrs.end())
            mTable.border = leadingInt(border->second);
        const auto padding = attrs.find("cellpadding");
        if (padding != attrs.end())
            mTable.cellPadding = leadingInt(padding->second);
    }

    void openCell()
    {
        if (!mInTable || !mInRow)
            return;
        mInCell = true;
        mCell = HtmlTableCell();
        mActiveRuns = &mCell.runs;
    }

    void closeCell()
    {
        if (!mInCell)
            return;
        mRow.cells.push_back(std::move(mCell));
        mCell = HtmlTableCell();
        mInCell = false;
        mActiveRuns = &mCurrentRuns;
    }

    void closeRow()
    {
        if (!mInRow)
            return;
        mTable.rows.push_back(std::move(mRow));
        mRow = HtmlTableRow();
        mInRow = false;
    }

    void emitTable()
    {
        HtmlBlock block;
        block.type = HtmlBlockType::Table;
        block.table = std::move(mTable);
        mDoc.push_back(std::move(block));
        mTable = HtmlTableBlock();
    }

    void closeTable()
    {
        if (!mInTable)
            return;
        emitTable();
        mInTable = false;
    }

    void flushBlock()
    {
        if (!mCurrentRuns.empty()) {
            HtmlBlock block;
            block.type = mCurrentType;
            block.runs = std::move(mCurrentRuns);
            block.headingLevel = mCurrentHeadingLevel;
            block.ordered = mCurrentOrdered;
            block.listIndex = mCurrentListIndex;
            mDoc.push_back(std::move(block));
        }
        mCurrentRuns.clear();
    }

    void finishInput()
    {
        closeCell();
        if (mInRow)
            mTable.rows.push_back(std::move(mRow));
        if (mInTable)
            emitTable();
        flushBlock();
    }
};

}  // namespace

std::string GuiHtmlDecodeText(const std::string& raw)
{
    std::string decoded;
    decoded.reserve(raw.size());
    for (size_t i = 0; i < raw.size();) {
        size_t length = 0;
        const char ch = raw[i] == '&' ? entityAt(raw, i, length) : 0;
        decoded += length ? ch : raw[i];
        i += length ? length : 1;
    }
    std::string collapsed;
    collapsed.reserve(decoded.size());
    for (char c : decoded) {
        if (!isCollapsible(c))
            collapsed += c;
        else if (collapsed.empty() || collapsed.back() != ' ')
            collapsed += ' ';
    }
    return collapsed;
}

void GuiHtmlParseAttributes(const std::string& text, std::map<std::string, std::string>& out)
{
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpace = [&] {
        while (i < n && isSpace(text[i]))
            ++i;
    };
    for (;;) {
        skipSpace();
        if (i >= n)
            return;
        const size_t nameStart = i;
        while (i < n && text[i] != '=' && !isSpace(text[i]))
            ++i;
        const std::string name = lowerAscii(text.substr(nameStart, i - nameStart));
        skipSpace();
        std::string value;
        if (i < n && text[i] == '=') {
            ++i;
            skipSpace();
            if (i < n && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i++];
                const size_t end = std::min(text.find(quote, i), n);
                value = text.substr(i, end - i);
                i = end < n ? end + 1 : n;
            } else {
                const size_t start = i;
                while (i < n && !isSpace(text[i]))
                    ++i;
                value = text.substr(start, i - start);
            }
        }
        if (!name.empty())
            out[name] = value;
    }
}

bool GuiHtmlParseHexColor(const std::string& text, SDL_Color& out)
{
    SDL_Color parsed{0, 0, 0, 255};  // six digits are opaque
    if (!ParseHexColor(text, parsed))
        return false;
    out = parsed;
    return true;
}

HtmlDocument GuiParseHtml(const std::string& html) { return Parser(html).run(); }
