// The HTML subset parser: blocks, runs, styles, lists, tables, images and
// the forgiving rules for malformed input.
#include <gtest/gtest.h>

#include <string>

#include "html/GuiHtmlParser.h"

namespace {

std::string textOf(const HtmlBlock& block)
{
    std::string s;
    for (const HtmlRun& r : block.runs)
        s += r.text;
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
    EXPECT_EQ(doc[0].runs[3].href, "x");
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
                      TextCase{"&#8364; &euro; &unknownlong;", "&#8364; &euro; &unknownlong;"},
                      TextCase{"a &amp b", "a &amp b"}, TextCase{"one\n\t two", "one two"},
                      TextCase{"  lead and trail  ", " lead and trail "},
                      TextCase{"a < b", "a < b"},  // no '>' after '<': the rest is text
                      TextCase{"x<!-- never closed <p>y</p>", "x"},
                      TextCase{"\xff\xfe\xc3 bytes", "\xff\xfe\xc3 bytes"}));

TEST(HtmlParser, TwoParagraphsSeparatedByALineFeedGiveThreeBlocks)
{
    const HtmlDocument doc = GuiParseHtml("<p>one</p>\n<p>two</p>");
    ASSERT_EQ(doc.size(), 3u);
    EXPECT_EQ(textOf(doc[0]), "one");
    EXPECT_EQ(textOf(doc[1]), " ");
    EXPECT_EQ(textOf(doc[2]), "two");
}

TEST(HtmlParser, ClosingBoldPopsTheItalicFrameAboveIt)
{
    const HtmlDocument doc = GuiParseHtml("<b>b<i>bi</b>after</i>plain");
    ASSERT_EQ(doc.size(), 1u);
    const auto& runs = doc[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[1].bold && runs[1].italic);
    EXPECT_FALSE(runs[2].bold || runs[2].italic);  // both frames went with </b>
    EXPECT_FALSE(runs[3].italic);                   // the stray </i> changed nothing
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
    EXPECT_TRUE(sameColor(doc[0].runs[0].color, SDL_Color{0, 255, 0, 128}));
    EXPECT_TRUE(sameColor(doc[0].runs[1].color, SDL_Color{0, 0, 0, 255}));
    EXPECT_TRUE(sameColor(doc[0].runs[2].color, SDL_Color{204, 0, 0, 255}));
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
    EXPECT_EQ(run.href, "https://example.com/x");
    EXPECT_TRUE(run.underline);
    EXPECT_TRUE(sameColor(run.color, SDL_Color{0, 0, 238, 255}));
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
    // a closing heading only flushes: the text after it is another heading
    EXPECT_EQ(doc[1].type, HtmlBlockType::Heading);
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
    const HtmlTableBlock& t = doc[0].table;
    ASSERT_EQ(t.rows.size(), 1u);
    ASSERT_EQ(t.rows[0].cells.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[1].runs[0].text, "b");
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
    ASSERT_EQ(doc[0].table.rows.size(), 1u);
    EXPECT_EQ(doc[0].table.rows[0].cells.size(), 1u);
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
    EXPECT_EQ(doc[1].imageSrc, "p.png");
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

TEST(HtmlParser, AnUnclosedCellIsDroppedByTheNextOne)
{
    const HtmlDocument doc = GuiParseHtml("<table><tr><td>a<td>b</td></tr></table>");
    ASSERT_EQ(doc.size(), 1u);
    ASSERT_EQ(doc[0].table.rows[0].cells.size(), 1u);
    EXPECT_EQ(doc[0].table.rows[0].cells[0].runs[0].text, "b");
}
