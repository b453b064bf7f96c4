// The HTML subset parser: blocks, runs, styles, lists, tables, images and
// the forgiving rules for malformed input.
#include <gtest/gtest.h>

#include <string>

#include "html/GuiHtmlEntities.h"
#include "html/GuiHtmlParser.h"

namespace {

std::string textOf(const HtmlBlock& block)
{
    std::string s;
    for (const HtmlRun& r : block.runs)
        s += block.textOf(r);
    return s;
}

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

TEST(HtmlParser, CapitalTagsAndAttributesWorkLikeLowerCase)
{
    const HtmlDocument doc = GuiParseHtml("<P>a <B>b</b> <A HREF=\"x\">l</A></p>");
    ASSERT_EQ(doc.size(), 1u);
    ASSERT_EQ(doc[0].runs.size(), 4u);
    EXPECT_TRUE(doc[0].runs[1].bold);
    EXPECT_FALSE(doc[0].runs[2].bold);
    EXPECT_EQ(doc[0].runs[3].href(), "x");
}

struct TextCase {
    const char* html;
    const char* text;
};

class HtmlParserText : public ::testing::TestWithParam<TextCase> {};

TEST_P(HtmlParserText, DecodesAndCollapses)
{
    const HtmlDocument doc = GuiParseHtml(GetParam().html);
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_EQ(textOf(doc[0]), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlParserText,
    ::testing::Values(TextCase{"a &lt;b&gt; &amp; c", "a <b> & c"}, TextCase{"&quot;&apos;x&nbsp;&nbsp;y", "\"'x y"},
                      // numeric references (decimal, hex, invalid ones as U+FFFD) and the named ones
                      TextCase{"&#8364; &euro; &unknownlong;", "\xE2\x82\xAC \xE2\x82\xAC &unknownlong;"},
                      TextCase{"&mdash;&eacute;&#8230;&#x2014;&#X41;", "\xE2\x80\x94\xC3\xA9\xE2\x80\xA6\xE2\x80\x94" "A"},
                      TextCase{"&#0;&#xD800;&#1114112;&#99999999999999;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      TextCase{"&#; &#x; &#12a; &;", "&#; &#x; &#12a; &;"},
                      TextCase{"&CounterClockwiseContourIntegral;", "\xE2\x88\xB3"},  // the longest name
                      TextCase{"&Eacute; &eacute; &EACUTE;", "\xC3\x89 \xC3\xA9 &EACUTE;"},
                      TextCase{"a &amp b", "a &amp b"}, TextCase{"one\n\t two", "one two"},
                      TextCase{"  lead and trail  ", " lead and trail "},
                      TextCase{"a < b", "a < b"},  // no '>' after '<': the rest is text
                      TextCase{"x<!-- never closed <p>y</p>", "x"},
                      TextCase{"\xff\xfe\xc3 bytes", "\xff\xfe\xc3 bytes"}));

// A NUL byte inside a reference's name ended the name comparisons early and
// read past the shorter entity name (found by the fuzzer).
TEST(HtmlParser, ANulInsideAnEntityNameMatchesNoEntity)
{
    const char name[] = {'l', 't', '\0', 'x', 'y'};
    EXPECT_EQ(GuiHtmlNamedEntity(name, sizeof name), nullptr);
    EXPECT_STREQ(GuiHtmlNamedEntity("lt", 2), "<");
    const std::string html("a&lt\0" "8amureop&;b", 16);
    const HtmlDocument doc = GuiParseHtml(html);
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_EQ(textOf(doc[0]).find('<'), std::string::npos) << "not decoded as &lt;";
}

// White space alone between block tags makes no block (it made a blank one).
TEST(HtmlParser, TwoParagraphsSeparatedByALineFeedGiveTwoBlocks)
{
    const HtmlDocument doc = GuiParseHtml("<p>one</p>\n<p>two</p>");
    ASSERT_EQ(doc.size(), 2u);
    EXPECT_EQ(textOf(doc[0]), "one");
    EXPECT_EQ(textOf(doc[1]), "two");
}

TEST(HtmlParser, ClosingBoldPopsTheItalicFrameAboveIt)
{
    const HtmlDocument doc = GuiParseHtml("<b>b<i>bi</b>after</i>plain");
    ASSERT_EQ(doc.size(), 1u);
    const auto& runs = doc[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[1].bold && runs[1].italic);
    EXPECT_FALSE(runs[2].bold || runs[2].italic);  // both frames went with </b>
    EXPECT_EQ(doc[0].textOf(runs[2]), "afterplain");          // the stray </i> changed nothing: one style, one run
}

TEST(HtmlParser, TextSplitOnlyByTagsWithoutMeaningStaysOneRun)
{
    const HtmlDocument doc =
        GuiParseHtml("<p>a<span>b</span> c <code> d</code><b>e</b>f <a href=x>g</a><a href=x>h</a></p>"
                     "<table><tr><td>x<img src=p.png>y</table>");
    ASSERT_EQ(doc.size(), 2u);
    const auto& runs = doc[0].runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(doc[0].textOf(runs[0]), "ab c d") << "the space on both sides of the tag collapses to one";
    EXPECT_EQ(doc[0].textOf(runs[1]), "e");
    EXPECT_EQ(doc[0].textOf(runs[2]), "f ");
    EXPECT_EQ(doc[0].textOf(runs[3]), "g") << "two links stay two";
    const auto& cell = doc[1].table().rows[0].cells[0];
    ASSERT_EQ(cell.runs.size(), 2u) << "a picture lies between them";
    EXPECT_EQ(cell.images[0].beforeRun, 1u);
}

TEST(HtmlParser, InlineStyleCarriesIntoFollowingBlocks)
{
    const HtmlDocument doc = GuiParseHtml("<p><b>a</p><p>b</b></p><p>c</p>");
    ASSERT_EQ(doc.size(), 3u);
    EXPECT_TRUE(doc[1].runs[0].bold);
    EXPECT_FALSE(doc[2].runs[0].bold);
}

TEST(HtmlParser, FontColours)
{
    const HtmlDocument doc = GuiParseHtml("<font color='#00ff0080'>g</font><font color=red>r</font>"
                                          "<FONT COLOR=\"cc0000\">c</FONT>");
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_TRUE(sameColor(doc[0].runs[0].color(), SDL_Color{0, 255, 0, 128}));
    EXPECT_TRUE(sameColor(doc[0].runs[1].color(), SDL_Color{0, 0, 0, 255}));
    EXPECT_TRUE(sameColor(doc[0].runs[2].color(), SDL_Color{204, 0, 0, 255}));
}

TEST(HtmlParser, HexColourNeedsSixOrEightDigits)
{
    SDL_Color c{1, 2, 3, 4};
    for (const char* bad : {"#fff", "#12345", "#1234567", "#12345g", "", "#", "##123456"})
        EXPECT_FALSE(GuiHtmlParseHexColor(bad, c)) << bad;
    EXPECT_TRUE(sameColor(c, SDL_Color{1, 2, 3, 4}));
    ASSERT_TRUE(GuiHtmlParseHexColor("AbCdEf", c));
    EXPECT_TRUE(sameColor(c, SDL_Color{0xab, 0xcd, 0xef, 255}));
}

TEST(HtmlParser, UnquotedHrefGivesAnUnderlinedBlueLink)
{
    const HtmlDocument doc = GuiParseHtml("<a href=https://example.com/x>link</a>");
    ASSERT_EQ(doc.size(), 1u);
    const HtmlRun& run = doc[0].runs[0];
    EXPECT_EQ(run.href(), "https://example.com/x");
    EXPECT_TRUE(run.underline);
    EXPECT_TRUE(sameColor(run.color(), SDL_Color{0, 0, 238, 255}));
}

TEST(HtmlParser, AttributesQuotedUnquotedRepeatedAndBare)
{
    std::map<std::string, std::string> a;
    GuiHtmlParseAttributes(" SRC = 'a b' alt=x  alt=\"y\" checked title=\"open", a);
    EXPECT_EQ(a["src"], "a b");
    EXPECT_EQ(a["alt"], "y");
    EXPECT_EQ(a.count("checked"), 1u);
    EXPECT_EQ(a["checked"], "");
    EXPECT_EQ(a["title"], "open");
}

TEST(HtmlParser, ListsNumberTheirItemsAndRestart)
{
    const HtmlDocument doc = GuiParseHtml("<ol><li>a<li>b</ol><ul><li>c</ul>");
    ASSERT_EQ(doc.size(), 3u);
    EXPECT_EQ(doc[0].type, HtmlBlockType::ListItem);
    EXPECT_TRUE(doc[0].ordered);
    EXPECT_EQ(doc[0].listIndex, 1);
    EXPECT_EQ(doc[1].listIndex, 2);
    EXPECT_FALSE(doc[2].ordered);
    EXPECT_EQ(doc[2].listIndex, 1);
}

TEST(HtmlParser, HeadingsAndLineBreaks)
{
    const HtmlDocument doc = GuiParseHtml("<h2>T</h2>after<br/>x<br />y");
    ASSERT_EQ(doc.size(), 4u);
    EXPECT_EQ(doc[0].type, HtmlBlockType::Heading);
    EXPECT_EQ(doc[0].headingLevel, 2);
    // the text after a closing heading is body text again (it kept the heading's size)
    EXPECT_EQ(doc[1].type, HtmlBlockType::Paragraph);
    EXPECT_EQ(doc[1].headingLevel, 0);
    EXPECT_EQ(textOf(doc[3]), "y");
}

struct TableCase {
    const char* html;
    int border;
    int padding;
};

class HtmlParserTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(HtmlParserTable, OneRowOfTwoCells)
{
    const HtmlDocument doc = GuiParseHtml(GetParam().html);
    ASSERT_EQ(doc.size(), 1u);
    ASSERT_EQ(doc[0].type, HtmlBlockType::Table);
    const HtmlTableBlock& t = doc[0].table();
    ASSERT_EQ(t.rows.size(), 1u);
    ASSERT_EQ(t.rows[0].cells.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[1].textOf(t.rows[0].cells[1].runs[0]), "b");
    EXPECT_EQ(t.border, GetParam().border);
    EXPECT_EQ(t.cellPadding, GetParam().padding);
}

INSTANTIATE_TEST_SUITE_P(Cases, HtmlParserTable,
                         ::testing::Values(TableCase{"<table><tr><td>a</td><td>b</td></tr></table>", 0, 2},
                                           TableCase{"<TABLE BORDER=1 cellpadding='6'><tr><th>a</th><td>b</td></tr></table>", 1, 6},
                                           TableCase{"<table border=x cellpadding=99999999999><tr><td>a</td><td>b</td></tr></table>", 0, 2147483647}));

TEST(HtmlParser, UnclosedTableRowAndCellAreKeptAtTheEnd)
{
    const HtmlDocument doc = GuiParseHtml("<table><tr><td>a");
    ASSERT_EQ(doc.size(), 1u);
    ASSERT_EQ(doc[0].table().rows.size(), 1u);
    EXPECT_EQ(doc[0].table().rows[0].cells.size(), 1u);
}

TEST(HtmlParser, TextOutsideCellsBecomesAnOrdinaryBlock)
{
    const HtmlDocument doc = GuiParseHtml("<table>x<tr><td>a</td></tr></table>");
    ASSERT_EQ(doc.size(), 2u);
    EXPECT_EQ(doc[0].type, HtmlBlockType::Table);
    EXPECT_EQ(textOf(doc[1]), "x");
}

TEST(HtmlParser, Images)
{
    EXPECT_TRUE(GuiParseHtml("<img alt=x>").empty());
    const HtmlDocument doc = GuiParseHtml("<p>before<img SRC=\"p.png\">after</p>");
    ASSERT_EQ(doc.size(), 3u);
    EXPECT_EQ(textOf(doc[0]), "before");
    EXPECT_EQ(doc[1].type, HtmlBlockType::Image);
    EXPECT_EQ(doc[1].imageSrc(), "p.png");
    EXPECT_EQ(textOf(doc[2]), "after");
}

TEST(HtmlParser, ScriptAndStyleAreSkipped)
{
    const HtmlDocument upper = GuiParseHtml("<SCRIPT>var a = 1;</Script>x");
    ASSERT_EQ(upper.size(), 1u);
    EXPECT_EQ(textOf(upper[0]), "x");
    EXPECT_TRUE(GuiParseHtml("<script>a</script >x").empty()) << "the closing content must match exactly";
    const HtmlDocument doc = GuiParseHtml("<style>p {}</style>after");
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_EQ(textOf(doc[0]), "after");
    // a '<' in the content pairs with the closing tag's '>': the rest is gone
    EXPECT_TRUE(GuiParseHtml("<script>if (a < b) x();</script>after").empty());
}

TEST(HtmlParser, EmptyTagNamesAndStrayClosersAreIgnored)
{
    const HtmlDocument doc = GuiParseHtml("< p>a</>b</td></tr></table></a>c");
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_EQ(textOf(doc[0]), "abc");
}

// HTML allows the end tags of cells and rows to be left out (the cell's text was dropped).
TEST(HtmlParser, AnUnclosedCellIsClosedByTheNextOne)
{
    const HtmlDocument doc = GuiParseHtml("<table><tr><td>a<td>b</td></tr></table>");
    ASSERT_EQ(doc.size(), 1u);
    ASSERT_EQ(doc[0].table().rows[0].cells.size(), 2u);
    const auto& cells = doc[0].table().rows[0].cells;
    EXPECT_EQ(cells[0].textOf(cells[0].runs[0]), "a");
    EXPECT_EQ(cells[1].textOf(cells[1].runs[0]), "b");
}

// A document in one line: each block as type, heading level, '>' when
// indented, "pre" for a line of preformatted text, then its runs, bold as
// *x* and links (underlined) as _x_; table rows as [cell|cell], a picture
// in a cell as {source/alt text}.
std::string describe(const HtmlDocument& doc)
{
    const auto runOf = [](const HtmlRuns& in, const HtmlRun& r) {
        std::string t(in.textOf(r));
        if (r.underline)
            t = "_" + t + "_";
        if (r.bold)
            t = "*" + t + "*";
        return t;
    };
    const auto runsOf = [&](const HtmlRuns& in, const std::vector<HtmlCellImage>& pictures = {}) {
        std::string s;
        size_t picture = 0;
        for (size_t i = 0; i <= in.runs.size(); ++i) {
            for (; picture < pictures.size() && pictures[picture].beforeRun == i; ++picture)
                s += "{" + pictures[picture].src + "/" + runOf(in, pictures[picture].alt) + "}";
            if (i < in.runs.size())
                s += runOf(in, in.runs[i]);
        }
        return s;
    };
    static const char* const kTypes[] = {"P", "H", "LI", "IMG", "TABLE"};
    std::string out;
    for (const HtmlBlock& b : doc) {
        out += out.empty() ? "" : " | ";
        out += kTypes[static_cast<int>(b.type)];
        if (b.type == HtmlBlockType::Heading)
            out += std::to_string(b.headingLevel);
        out += b.indented ? ">" : "";
        out += b.preformatted ? "pre" : "";
        out += ":";
        if (b.type == HtmlBlockType::Image)
            out += b.imageSrc();
        for (const HtmlTableRow& row : b.table().rows) {
            out += "[";
            for (size_t c = 0; c < row.cells.size(); ++c)
                out += (c ? "|" : "") + runsOf(row.cells[c], row.cells[c].images);
            out += "]";
        }
        out += runsOf(b);
    }
    return out;
}

struct PageCase {
    const char* html;
    const char* blocks;
};

class HtmlParserPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(HtmlParserPage, BehavesAsABrowserForTheSubset)
{
    EXPECT_EQ(describe(GuiParseHtml(GetParam().html)), GetParam().blocks) << GetParam().html;
}

#define NBSP "\xC2\xA0"

// Faults found on real documents, one group per fault.
INSTANTIATE_TEST_SUITE_P(
    RealPages, HtmlParserPage,
    ::testing::Values(
        // a start tag ending in "/>" holds nothing: the rest is no link
        PageCase{"<p><a id=\"x\"/>text</p><p>more</p>", "P:text | P:more"},
        PageCase{"<a name=top/><b/>plain <i/>text", "P:plain text"},
        // white space alone between block tags makes no block
        PageCase{"<ul>\n  <li>a</li>\n  <li>b</li>\n</ul>\n", "LI:a | LI:b"},
        PageCase{"<li> </li><p>\t</p>", ""},
        PageCase{"<p>a <b>b</b> <i>c</i></p>", "P:a *b* c"},
        // text after a heading is body text again
        PageCase{"<h2>Head</h2>after<p>p</p>", "H2:Head | P:after | P:p"},
        PageCase{"<li>item</li>after", "LI:item | P:after"},
        // <pre> keeps its line breaks and spaces
        PageCase{"<pre>\na  b\n\tc\n\nd</pre>x", "Ppre:a" NBSP NBSP "b\n" NBSP "c\n" NBSP "\nd | P:x"},
        PageCase{"<pre><b>if</b> (x)\n  y;</pre>", "Ppre:*if*" NBSP "(x)\n" NBSP NBSP "y;"},
        PageCase{"<pre>a\n</pre><pre>b\n\n</pre>", "Ppre:a | Ppre:b\n" NBSP},
        // div, dl/dt/dd, h4 to h6 and blockquote each start a block
        PageCase{"<div>a</div><div>b<div>c</div>d</div>", "P:a | P:b | P:c | P:d"},
        PageCase{"<dl><dt>term</dt><dd>meaning</dd><dt>t2<dd>m2</dl>end", "P:term | P>:meaning | P:t2 | P>:m2 | P:end"},
        PageCase{"<h4>four</h4><h5>five</h5><h6>six</h6>", "H4:*four* | H5:*five* | H6:*six*"},
        PageCase{"<blockquote><p>q1</p><p>q2</p></blockquote>after", "P>:q1 | P>:q2 | P:after"},
        // <title> is not shown
        PageCase{"<html><head><title>Title</title></head><body><p>body</p></body></html>", "P:body"},
        // <a name> without href is no link; with href it is
        PageCase{"<a name=\"s1\">Section</a> <a href=\"#s1\">go</a>", "P:Section _go_"},
        // a picture in a cell stays in its place in the cell
        PageCase{"<table><tr><td><img src=\"a.png\" alt=\"pic\"> x</td></tr></table>", "TABLE:[{a.png/pic} x]"},
        PageCase{"<p>a</p><img src=\"b.png\"><table><tr><td><img src=c.png></td></tr></table>",
                 "P:a | IMG:b.png | TABLE:[{c.png/}]"},
        PageCase{"<table><tr><td>a <a href=x><img src=\"d.png\" alt=\"&lt;d&gt;\"></a> b<img alt=e></td></tr></table>",
                 "TABLE:[a {d.png/_<d>_} be]"},
        // omitted </td> and </tr> end the cell and the row
        PageCase{"<table><tr><td>a<td>b</table>", "TABLE:[a|b]"},
        PageCase{"<table><tr><td>a<tr><td>b<td>c</table>after", "TABLE:[a][b|c] | P:after"},
        PageCase{"<table><td>a</td></table>", "TABLE:[a]"}));
