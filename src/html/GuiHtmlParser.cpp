// Index (functions, in file order):
//   isSpace, isCollapsible, lowerAscii, leadingInt, appendUtf8, numericReference, appendEntityAt,
//   decodeKeepingSpace, decodeCollapsed, inlineTagOf, splitTag, Parser, run, step, appendText, styledRun, appendRun, appendPreformatted, skipElement,
//   isKnownTag, handleTag, pushInline, popTo, startBlock, headingLevelOf, isPlainBlock, isIndentedBlock,
//   closeOpenDefinition, endBlock, handleBlockOpen, handleBlockClose, openImage, openCellImage, openTable, openRow,
//   openCell, closeCell, closeRow, emitTable, closeTable, takeRuns, flushBlock, finishInput,
//   GuiHtmlDecodeKeepingSpace, GuiHtmlDecodeText, GuiHtmlParseAttributes, GuiHtmlParseHexColor,
//   GuiParseHtml.
#include "html/GuiHtmlParser.h"

#include <utf8.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <iterator>
#include <string_view>
#include <unordered_set>

#include "core/GuiColorText.h"
#include "core/GuiStyle.h"
#include "html/GuiHtmlEntities.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

const char kNoBreakSpace[] = "\xC2\xA0";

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
// The view's own six; &nbsp; stays a plain space as it always was.
const Entity kEntities[] = {{"amp", '&'}, {"lt", '<'},   {"gt", '>'},
                            {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

void appendUtf8(std::string& out, long long cp)
{
    if (cp <= 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out += kReplacement;
        return;
    }
    utf8::append(static_cast<uint32_t>(cp), std::back_inserter(out));
}

// "#65", "#x41": the code point, or -1 when there are no digits.
long long numericReference(const char* body, size_t length)
{
    const bool hex = length > 1 && (body[1] == 'x' || body[1] == 'X');
    size_t i = hex ? 2 : 1;
    if (i >= length)
        return -1;
    long long value = 0;
    for (; i < length; ++i) {
        const char c = body[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return -1;
        value = std::min<long long>(value * (hex ? 16 : 10) + digit, 0x110000);  // beyond: invalid
    }
    return value;
}

// Decodes the reference at raw[i] ('&') onto out and returns its length;
// 0 (nothing written) when it is none. The ';' must come within the
// longest name's reach; unknown names stay literal.
size_t appendEntityAt(std::string_view raw, size_t i, std::string& out)
{
    const size_t reach = std::min(raw.size(), i + kGuiHtmlLongestEntityName + 2);
    const void* semiAt = std::memchr(raw.data() + i + 1, ';', reach - i - 1);
    if (!semiAt)
        return 0;
    const char* body = raw.data() + i + 1;
    const size_t length = static_cast<size_t>(static_cast<const char*>(semiAt) - body);
    if (length == 0)
        return 0;
    if (body[0] == '#') {
        const long long cp = numericReference(body, length);
        if (cp < 0)
            return 0;
        appendUtf8(out, cp);
        return length + 2;
    }
    for (const Entity& e : kEntities)
        if (std::strlen(e.name) == length && std::memcmp(e.name, body, length) == 0) {
            out += e.ch;
            return length + 2;
        }
    const char* text = GuiHtmlNamedEntity(body, length);
    if (!text)
        return 0;
    out += text;
    return length + 2;
}

std::string decodeKeepingSpace(std::string_view raw)
{
    std::string decoded;
    decoded.reserve(raw.size());
    for (size_t i = 0; i < raw.size();) {
        const size_t length = raw[i] == '&' ? appendEntityAt(raw, i, decoded) : 0;
        if (length == 0)
            decoded += raw[i];
        i += length ? length : 1;
    }
    return decoded;
}

// Entities decoded and white space (theirs too) collapsed, in one pass.
std::string decodeCollapsed(std::string_view raw)
{
    std::string collapsed, entity;
    collapsed.reserve(raw.size());
    const auto put = [&collapsed](char c) {
        if (!isCollapsible(c))
            collapsed += c;
        else if (collapsed.empty() || collapsed.back() != ' ')
            collapsed += ' ';
    };
    for (size_t i = 0; i < raw.size();) {
        entity.clear();
        const size_t length = raw[i] == '&' ? appendEntityAt(raw, i, entity) : 0;
        if (length == 0)
            put(raw[i]);
        for (char c : entity)
            put(c);
        i += length ? length : 1;
    }
    return collapsed;
}

struct InlineStyle {
    bool bold = false, italic = false, underline = false;
    HtmlLook look;  // colour and link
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
    bool selfClosing = false;  // "<a id=x/>"
};

Tag splitTag(std::string content)
{
    Tag tag;
    if (!content.empty() && content[0] == '/') {
        tag.closing = true;
        content.erase(0, 1);
    }
    if (!content.empty() && content.back() == '/') {
        content.pop_back();
        tag.selfClosing = true;
    }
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

    HtmlRuns mCurrentRuns;
    HtmlRuns mCellRuns;
    HtmlRuns* mActiveRuns = &mCurrentRuns;
    HtmlBlockType mCurrentType = HtmlBlockType::Paragraph;
    int mCurrentHeadingLevel = 0;
    bool mCurrentOrdered = false;
    int mCurrentListIndex = 0;
    bool mInOrderedList = false;
    int mListCounter = 0;

    bool mCurrentIndented = false;
    bool mCurrentPreformatted = false;
    int mIndentDepth = 0;
    int mOpenDefinitions = 0;  // <dd> not closed yet
    int mPreDepth = 0;
    bool mPreStarted = false;  // nothing of the <pre> read yet
    bool mPreLineEnded = false;  // a line of the <pre> ended: its line feed comes with the next text
    bool mPreLineStarted = false;  // the line has text from before a tag

    bool mInTable = false, mInRow = false, mInCell = false;
    HtmlTableBlock mTable;
    HtmlTableRow mRow;
    HtmlTableCell mCell;

    void step()
    {
        if (mIn[mPos] != '<') {
            const size_t next = mIn.find('<', mPos);
            const size_t end = next == std::string::npos ? mIn.size() : next;
            appendText(std::string_view(mIn).substr(mPos, end - mPos));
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
            appendText(std::string_view(mIn).substr(mPos));
            mPos = mIn.size();
            return;
        }
        const Tag tag = splitTag(mIn.substr(mPos + 1, gt - mPos - 1));
        mPos = gt + 1;
        if (!tag.name.empty())
            handleTag(tag);
    }

    void appendText(std::string_view raw)
    {
        if (mPreDepth > 0) {
            appendPreformatted(raw);
            return;
        }
        // White space alone between block tags makes no block (&nbsp; does).
        if (mActiveRuns->runs.empty() && std::all_of(raw.begin(), raw.end(), isCollapsible))
            return;
        std::string text = decodeCollapsed(raw);
        if (text.empty())
            return;
        appendRun(std::move(text));
    }

    // A run in the style in force, its text appended to the text of `into`.
    HtmlRun styledRun(HtmlRuns& into, std::string_view text) const
    {
        HtmlRun run;
        run.textStart = static_cast<uint32_t>(into.text.size());
        text = text.substr(0, HtmlRun::kLongestText);
        run.textLength = static_cast<uint32_t>(text.size());
        into.text.append(text);
        run.bold = mStyle.bold;
        run.italic = mStyle.italic;
        run.underline = mStyle.underline;
        run.look = mStyle.look;
        return run;
    }

    // Text split from the run before it only by a tag the view does not act
    // on (<span>, <code>, ...) continues that run, its white space collapsed
    // across the tag: a long document has hundreds of thousands of such pieces.
    void appendRun(std::string text)
    {
        if (mPreLineEnded) {
            mPreLineEnded = false;
            text.insert(0, 1, '\n');
        }
        if (continuesLastRun(text)) {
            HtmlRun& last = mActiveRuns->runs.back();
            std::string& all = mActiveRuns->text;
            const size_t skip = last.textLength > 0 && all.back() == ' ' && !text.empty() && text[0] == ' ' ? 1 : 0;
            all.append(text, skip, std::string::npos);
            last.textLength = static_cast<uint32_t>(all.size() - last.textStart);
            return;
        }
        // a run holds at most kLongestText bytes; longer text takes several
        for (size_t at = 0; at < text.size(); at += HtmlRun::kLongestText)
            mActiveRuns->runs.push_back(
                styledRun(*mActiveRuns, std::string_view(text).substr(at, HtmlRun::kLongestText)));
    }

    bool continuesLastRun(const std::string& text) const
    {
        if (mActiveRuns->runs.empty())
            return false;
        if (mActiveRuns == &mCellRuns && !mCell.images.empty() && mCell.images.back().beforeRun == mCellRuns.runs.size())
            return false;  // a picture lies between them
        const HtmlRun& last = mActiveRuns->runs.back();
        return last.textStart + static_cast<size_t>(last.textLength) == mActiveRuns->text.size() &&
               last.textLength + text.size() <= HtmlRun::kLongestText && last.bold == mStyle.bold &&
               last.italic == mStyle.italic && last.underline == mStyle.underline && last.look.sameAs(mStyle.look);
    }

    // Preformatted text keeps its line breaks (as line feeds in its block's
    // text, before the next line) and its spaces, as no-break spaces the
    // layout neither splits nor drops. A blank line holds one, to keep its
    // height. In a cell the lines run on.
    void appendPreformatted(std::string_view raw)
    {
        const std::string text = decodeKeepingSpace(raw);
        std::string line;
        const auto endLine = [&] {
            if (!line.empty() || !mPreLineStarted)
                appendRun(line.empty() ? std::string(kNoBreakSpace) : line);
            mPreLineStarted = false;
            if (mActiveRuns == &mCurrentRuns)
                mPreLineEnded = true;
            else
                flushBlock();
            line.clear();
        };
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\r')
                continue;
            if (c == '\n') {
                // a line feed right after <pre> is not part of the content
                if (!(mPreStarted && i == 0 && mActiveRuns->runs.empty()))
                    endLine();
            } else if (c == ' ' || c == '\t') {
                line += kNoBreakSpace;
            } else {
                line += c;
            }
        }
        mPreStarted = false;
        if (!line.empty()) {
            appendRun(line);
            mPreLineStarted = true;  // a line that goes on after a tag is not blank
        }
        mCurrentPreformatted = true;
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

    // Every tag the parser acts on; the others (span, code, ...) change nothing.
    static bool isKnownTag(const std::string& name)
    {
        static const std::unordered_set<std::string> kKnown{
            "p",  "div", "dl", "dt", "dd",  "center", "address", "blockquote", "pre",   "h1",     "h2",    "h3",
            "h4", "h5",  "h6", "ul", "ol",  "li",     "br",      "img",        "table", "tr",     "td",    "th",
            "b",  "strong", "i", "em", "u", "font",   "a",       "style",      "script", "title"};
        return kKnown.count(name) != 0;
    }

    void handleTag(const Tag& tag)
    {
        if (!isKnownTag(tag.name))
            return;
        if (!tag.closing && !tag.selfClosing && (tag.name == "style" || tag.name == "script" || tag.name == "title")) {
            skipElement(tag.name);
            return;
        }
        const InlineTag inlineTag = inlineTagOf(tag.name);
        // only these read attributes: most tags need no map built
        std::map<std::string, std::string> attrs;
        if (!tag.closing && (inlineTag == TagFont || inlineTag == TagA || tag.name == "img" || tag.name == "table"))
            GuiHtmlParseAttributes(tag.attributes, attrs);
        if (inlineTag != TagNone) {
            // "<a id=x/>" has no content: it must not style the rest of the page.
            if (tag.closing)
                popTo(inlineTag);
            else if (!tag.selfClosing)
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
            if (attrs.count("color")) {
                SDL_Color color = mStyle.look.color();
                if (GuiHtmlParseHexColor(attrs.at("color"), color))
                    mStyle.look = HtmlLook(color, mStyle.look.href());
            }
            break;
        case TagA:
            // <a name=…> is a target, not a link.
            if (attrs.count("href")) {
                mStyle.underline = true;
                mStyle.look = HtmlLook(GuiTheme::light()[GuiRole::Link], attrs.at("href"));
            }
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
        return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6' ? name[1] - '0' : 0;
    }

    // Blocks that only separate their content from what is around it.
    static bool isPlainBlock(const std::string& name)
    {
        return name == "div" || name == "dl" || name == "dt" || name == "center" || name == "address";
    }
    static bool isIndentedBlock(const std::string& name) { return name == "dd" || name == "blockquote"; }

    // A <dd> may be left open: the next <dt>, <dd> or </dl> ends it.
    void closeOpenDefinition()
    {
        if (mOpenDefinitions == 0)
            return;
        --mOpenDefinitions;
        mIndentDepth = std::max(0, mIndentDepth - 1);
        mCurrentIndented = mIndentDepth > 0;
    }

    // After a block closes, text goes on as an ordinary paragraph.
    void endBlock()
    {
        flushBlock();
        mCurrentType = HtmlBlockType::Paragraph;
        mCurrentHeadingLevel = 0;
        mCurrentIndented = mIndentDepth > 0;
    }

    void handleBlockOpen(const std::string& name, const std::map<std::string, std::string>& attrs)
    {
        if (name == "p" || isPlainBlock(name)) {
            startBlock(HtmlBlockType::Paragraph, 0);
            if (name == "dt")
                closeOpenDefinition();
        } else if (isIndentedBlock(name)) {
            startBlock(HtmlBlockType::Paragraph, 0);
            if (name == "dd")
                closeOpenDefinition();
            mOpenDefinitions += name == "dd";
            ++mIndentDepth;
            mCurrentIndented = true;
        } else if (name == "pre") {
            startBlock(HtmlBlockType::Paragraph, 0);
            ++mPreDepth;
            mPreStarted = true;
            mCurrentPreformatted = true;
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
            openRow();
        } else if (name == "td" || name == "th") {
            openCell();
        }
    }

    void handleBlockClose(const std::string& name)
    {
        if (name == "dl") {
            flushBlock();
            closeOpenDefinition();
            endBlock();
        } else if (name == "p" || name == "li" || headingLevelOf(name) || isPlainBlock(name)) {
            endBlock();
        } else if (isIndentedBlock(name)) {
            flushBlock();
            mIndentDepth = std::max(0, mIndentDepth - 1);
            mOpenDefinitions = std::max(0, mOpenDefinitions - (name == "dd"));
            endBlock();
        } else if (name == "pre") {
            flushBlock();
            mPreDepth = std::max(0, mPreDepth - 1);
            mCurrentPreformatted = false;
            endBlock();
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
        const auto src = attrs.find("src");
        if (mInCell) {
            openCellImage(src == attrs.end() ? std::string() : src->second, attrs);
            return;
        }
        flushBlock();
        if (src == attrs.end())
            return;
        HtmlBlock block;
        block.type = HtmlBlockType::Image;
        block.setImageSrc(src->second);
        mDoc.push_back(std::move(block));
    }

    // A picture in a cell stays in its place in the cell's text; without a
    // source only its alt text can be shown.
    void openCellImage(const std::string& src, const std::map<std::string, std::string>& attrs)
    {
        const auto alt = attrs.find("alt");
        if (src.empty()) {
            if (alt != attrs.end())
                appendText(alt->second);
            return;
        }
        HtmlCellImage image;
        image.beforeRun = mCellRuns.runs.size();
        image.src = src;
        image.alt = styledRun(mCellRuns, alt != attrs.end() ? GuiHtmlDecodeText(alt->second) : std::string());
        mCell.images.push_back(std::move(image));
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

    // A new row ends the open cell and row: their end tags may be left out.
    void openRow()
    {
        if (!mInTable)
            return;
        closeCell();
        closeRow();
        mInRow = true;
        mRow = HtmlTableRow();
    }

    // A new cell ends the open one; a cell before any <tr> opens a row.
    void openCell()
    {
        if (!mInTable)
            return;
        closeCell();
        if (!mInRow)
            openRow();
        mInCell = true;
        mCell = HtmlTableCell();
        mActiveRuns = &mCellRuns;
    }

    void closeCell()
    {
        if (!mInCell)
            return;
        takeRuns(mCellRuns, mCell);
        mRow.cells.push_back(std::move(mCell));
        mCell = HtmlTableCell();
        mInCell = false;
        mActiveRuns = &mCurrentRuns;
    }

    void closeRow()
    {
        if (!mInRow)
            return;
        mRow.cells.shrink_to_fit();  // the room left by growing, in every row of a long table
        mTable.rows.push_back(std::move(mRow));
        mRow = HtmlTableRow();
        mInRow = false;
    }

    void emitTable()
    {
        HtmlBlock block;
        block.type = HtmlBlockType::Table;
        mTable.rows.shrink_to_fit();
        block.setTable(std::move(mTable));
        mDoc.push_back(std::move(block));
        mTable = HtmlTableBlock();
    }

    void closeTable()
    {
        if (!mInTable)
            return;
        closeCell();
        closeRow();
        emitTable();
        mInTable = false;
    }

    // The runs and text gathered so far, moved into storage of their exact
    // size: a long document keeps hundreds of thousands of them. The
    // gathering storage keeps its room for the next block.
    static void takeRuns(HtmlRuns& gathered, HtmlRuns& into)
    {
        into.runs.reserve(gathered.runs.size());
        std::move(gathered.runs.begin(), gathered.runs.end(), std::back_inserter(into.runs));
        into.text = std::string(gathered.text);
        gathered.runs.clear();
        gathered.text.clear();
    }

    void flushBlock()
    {
        if (!mCurrentRuns.runs.empty()) {
            HtmlBlock block;
            block.type = mCurrentType;
            takeRuns(mCurrentRuns, block);
            block.headingLevel = mCurrentHeadingLevel;
            block.ordered = mCurrentOrdered;
            block.listIndex = mCurrentListIndex;
            block.indented = mCurrentIndented && block.type != HtmlBlockType::ListItem;
            block.preformatted = mCurrentPreformatted;
            if (block.type == HtmlBlockType::Heading && block.headingLevel > 3)
                for (HtmlRun& run : block.runs)
                    run.bold = true;  // h4 to h6: bold body text
            mDoc.push_back(std::move(block));
        }
        mCurrentRuns.runs.clear();
        mCurrentRuns.text.clear();
        mPreLineEnded = mPreLineStarted = false;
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

std::string GuiHtmlDecodeKeepingSpace(const std::string& raw) { return decodeKeepingSpace(raw); }

std::string GuiHtmlDecodeText(const std::string& raw) { return decodeCollapsed(raw); }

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
