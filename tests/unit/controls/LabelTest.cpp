/*
 * Checks how a label shortens text that is too wide and where it draws it. With
 * GUI_LABEL_TRUNCATE_START the front is replaced by an ellipsis and the tail is kept, starting at
 * a path separator where one is usable. displayText() gives the shortened form and getValueText()
 * the full text. Expected widths are measured with the label's own font through textWidth(), so
 * they follow the font instead of being fixed numbers. The drawing tests use inkSpan() to find the
 * columns that the text reaches.
 */
#include <string>

#include "ControlsFixture.h"
#include "controls/GuiLabel.h"

namespace {

const SDL_Color kGrey{192, 192, 192, 255};
// The single character U+2026, which takes three bytes in UTF-8; the tests cut it off by its byte
// length.
const std::string kEllipsis = "\xE2\x80\xA6";

int textWidth(const std::string& text)
{
    int w = 0, h = 0;
    TTF_SizeUTF8(GuiDefaultFont, text.c_str(), &w, &h);
    return w;
}

bool endsWith(const std::string& s, const std::string& tail)
{
    // The size is compared first, because the unsigned subtraction would wrap around for a tail
    // longer than the text.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class LabelTest : public ControlsTest {
protected:
    GuiLabel* label(const std::string& text, int width, int flags = GUI_LABEL_TRUNCATE_START)
    {
        return add(new GuiLabel(nullptr, -1, 10, 10, width, 25, kGrey, text, GuiDefaultFont, flags));
    }
    // The tail shown after the ellipsis; fails the test when there is no ellipsis.
    std::string tailOf(GuiLabel* l)
    {
        const std::string& shown = l->displayText();
        EXPECT_EQ(shown.compare(0, kEllipsis.size(), kEllipsis), 0) << shown;
        // substr() throws for a start beyond the end. The limit turns a text that is too short
        // into an empty tail, so the test fails by its checks and not by an exception.
        return shown.substr(std::min(shown.size(), kEllipsis.size()));
    }
    // First and last column holding a dark pixel within the rows; -1 when none.
    std::pair<int, int> inkSpan(int x0, int x1, int y0, int y1)
    {
        int first = -1, last = -1;
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                if (at(x, y).r < 100) {
                    // One dark pixel is enough for a column: first is set once, last moves along
                    // with each column found, and the row loop ends there.
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};

TEST_F(LabelTest, FittingTextIsShownUnchangedAndValueIsAlwaysTheFullText)
{
    GuiLabel* l = label("C:\\kurz", 200);
    EXPECT_EQ(l->displayText(), "C:\\kurz");
    const std::string longPath = "C:\\Users\\jemand\\Documents\\Projekte\\tindral\\build\\Debug";
    l->setValueText(longPath);
    // The width is assigned directly, without resize(), and displayText() has to take it into
    // account all the same.
    l->mWidth = 120;
    EXPECT_NE(l->displayText(), longPath);
    std::string value;
    ASSERT_TRUE(l->getValueText(value));
    EXPECT_EQ(value, longPath);
}

TEST_F(LabelTest, LongWindowsPathKeepsTheSeparatorAfterTheEllipsis)
{
    const std::string path = "C:\\Users\\jemand\\Documents\\Projekte\\tindral\\build\\Debug";
    GuiLabel* l = label(path, 160);
    // Cutting happens at a separator and not inside a directory name, so the tail begins with a
    // backslash and fits together with the ellipsis.
    std::string tail = tailOf(l);
    ASSERT_FALSE(tail.empty());
    EXPECT_EQ(tail[0], '\\') << tail;
    EXPECT_TRUE(endsWith(path, tail));
    EXPECT_LE(textWidth(kEllipsis + tail), 160);
    // The tail is the one after the longest fitting cut: one more directory would not fit.
    size_t previous = path.rfind('\\', path.size() - tail.size() - 1);
    ASSERT_NE(previous, std::string::npos);
    EXPECT_GT(textWidth(kEllipsis + path.substr(previous)), 160);
}

TEST_F(LabelTest, TailAlreadyStartingAtASeparatorStaysUnchanged)
{
    // Find a width where the longest fitting tail begins exactly with "/b".
    const std::string path = "/aaaa/bbbbbbbb/cc";
    // The width is exactly that of the ellipsis and this tail, so an exact fit counts as fitting.
    // Moving on to the next separator would wrongly leave "/cc".
    const int width = textWidth(kEllipsis + "/bbbbbbbb/cc");
    GuiLabel* l = label(path, width);
    EXPECT_EQ(tailOf(l), "/bbbbbbbb/cc");
}

TEST_F(LabelTest, SeparatorAtTheVeryEndIsNotUsed)
{
    // The only separator is the last character. Cutting there would leave just "/", so the longest
    // fitting tail is kept as it is.
    const std::string path = "abcdefghijklmnopqrstuvwxyz/";
    GuiLabel* l = label(path, textWidth(kEllipsis + "uvwxyz/"));
    EXPECT_EQ(tailOf(l), "uvwxyz/");
}

TEST_F(LabelTest, TextWithoutSeparatorShowsTheLongestFittingTail)
{
    const std::string text = "Donaudampfschifffahrtsgesellschaftskapitaen";
    GuiLabel* l = label(text, 150);
    std::string tail = tailOf(l);
    ASSERT_FALSE(tail.empty());
    EXPECT_TRUE(endsWith(text, tail));
    EXPECT_LE(textWidth(kEllipsis + tail), 150);
    // One character more must not fit. The text is plain ASCII, so one byte back is one character
    // back.
    EXPECT_GT(textWidth(kEllipsis + text.substr(text.size() - tail.size() - 1)), 150);
}

TEST_F(LabelTest, MultiByteCharactersAreNeverSplit)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "\xC3\xA4\xE2\x82\xAC";  // a-umlaut, euro sign
    // Several widths make the cut fall at different places in the mix of two-byte and three-byte
    // characters.
    for (int width : {40, 61, 77, 100, 133}) {
        GuiLabel* l = label(text, width);
        std::string tail = tailOf(l);
        ASSERT_FALSE(tail.empty()) << width;
        // UTF-8 continuation bytes have the form 10xxxxxx, so a tail beginning with one would have
        // lost the first part of its character.
        EXPECT_NE(static_cast<unsigned char>(tail[0]) & 0xC0, 0x80) << "cut inside a character at width " << width;
        EXPECT_TRUE(endsWith(text, tail));
    }
}

TEST_F(LabelTest, TooNarrowForAnyTailShowsTheEllipsisAlone)
{
    // No room for even one letter: the ellipsis stays, and the label does not turn empty.
    GuiLabel* l = label("abcdefWWW", 6);
    EXPECT_EQ(l->displayText(), kEllipsis);
}

TEST_F(LabelTest, TextOrWidthChangeRecomputesTheShortenedText)
{
    GuiLabel* l = label("/one/two/three/four/five/six", 90);
    // Kept as a copy, so that the later change of text cannot alter what it is compared with.
    const std::string first = l->displayText();
    l->setValueText("/seven/eight/nine/ten/eleven/twelve");
    const std::string second = l->displayText();
    EXPECT_NE(second, first);
    EXPECT_TRUE(endsWith("/seven/eight/nine/ten/eleven/twelve", tailOf(l)));
    // The full text comes back once there is room, so shortening never touches the stored text.
    // resize() must have the same effect as the direct assignment.
    l->mWidth = 1000;
    EXPECT_EQ(l->displayText(), "/seven/eight/nine/ten/eleven/twelve");
    l->resize(renderer, 60, 25);
    EXPECT_NE(l->displayText(), "/seven/eight/nine/ten/eleven/twelve");
    EXPECT_LE(textWidth(l->displayText()), 60);
}

TEST_F(LabelTest, WithoutTheFlagTextIsNeverShortened)
{
    // Flags 0 leave the text whole even at a width of 30.
    GuiLabel* l = label("/a/very/long/path/that/does/not/fit", 30, 0);
    EXPECT_EQ(l->displayText(), "/a/very/long/path/that/does/not/fit");
}

TEST_F(LabelTest, CentredTextWiderThanTheLabelOverflowsOnBothSides)
{
    // The label covers columns 120 ... 159. A text of width tw starts at 120 + (40 - tw) / 2, so
    // for tw = 120 it would start at column 80. Two pixels of tolerance allow for the empty space
    // beside the first letter.
    GuiLabel* l = add(new GuiLabel(nullptr, -1, 120, 50, 40, 25, kGrey, "Breiter Text hier", GuiDefaultFont, 0));
    drawOn(l, SDL_Color{255, 255, 255, 255});
    auto span = inkSpan(0, 319, 50, 74);
    ASSERT_GE(span.first, 0);
    EXPECT_LT(span.first, 120);
    EXPECT_GE(span.second, 160);
    const int tw = textWidth("Breiter Text hier");
    EXPECT_NEAR(span.first, 120 + (40 - tw) / 2, 2);
}

TEST_F(LabelTest, LeftAlignedTextStartsAtTheLeftEdge)
{
    GuiLabel* l = add(new GuiLabel(nullptr, -1, 100, 50, 200, 25, kGrey, "Links", GuiDefaultFont, GUI_LABEL_ALIGN_LEFT));
    drawOn(l, SDL_Color{255, 255, 255, 255});
    auto span = inkSpan(0, 319, 50, 74);
    // A first column of -1 would mean that nothing was drawn at all.
    ASSERT_GE(span.first, 0);
    EXPECT_NEAR(span.first, 100, 2);
}

TEST_F(LabelTest, EmptyTextDrawsNothing)
{
    GuiLabel* l = label("", 100, 0);
    drawOn(l, SDL_Color{255, 255, 255, 255});
    auto span = inkSpan(0, 319, 0, 60);
    EXPECT_EQ(span.first, -1);
    // Starts non-empty to show that getValueText() overwrites it even with an empty text.
    std::string value = "x";
    ASSERT_TRUE(l->getValueText(value));
    EXPECT_EQ(value, "");
}

}  // namespace
