// Layout and drawing of the HTML view: line heights, wrapping, images
// (files and data URIs), tables with and without lines, list numbers, and
// documents taller than any texture.
#include "HtmlFixture.h"
#include "TempPath.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/GuiEngine.h"
#include "kestrim/base64.h"

namespace {

// Alpha is ignored, so this judges just the colour read back from the window.
bool isWhite(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255; }
// The exact grey that table lines are expected to have; a blended or shifted line fails the check.
bool isGrid(SDL_Color c) { return c.r == 180 && c.g == 180 && c.b == 180; }

// Width of the text when measured as one piece. Callers that want the width of a line add up its
// words measured one by one, because the view also measures and places word by word.
int measured(TTF_Font* font, const std::string& text)
{
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

// Encodes in two calls: the first has no output buffer and gives the length, the second writes the
// text. The string is one byte longer during the second call to leave room for a terminator, then
// cut back to the n characters.
std::string base64Of(const std::vector<unsigned char>& bytes)
{
    const int n = ksBase64Encode(bytes.data(), static_cast<int>(bytes.size()), nullptr);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    ksBase64Encode(bytes.data(), static_cast<int>(bytes.size()), &text[0]);
    text.resize(static_cast<size_t>(n));
    return text;
}

// A file that cannot be opened gives an empty vector and no error, so a test that depends on the
// bytes has to check for that itself. Relative paths are resolved against the working directory.
std::vector<unsigned char> fileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A w x h BMP in the temporary folder, filled with one colour; a
// translucent one fades in from left to right.
std::string writeBmp(int w, int h, bool translucent = false)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL_MapRGB sets full alpha on a format that has an alpha channel, so without the loop below
    // the picture is opaque.
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 10, 200, 10));
    // Overwrites the picture column by column with rising alpha. For a width of 40, column 0 gets
    // 0, column 20 gets 20 * 255 / 39 = 130 and column 39 gets 255. The max() keeps a one pixel
    // wide picture from dividing by zero.
    for (int x = 0; translucent && x < w; ++x) {
        SDL_Rect column{x, 0, 1, h};
        SDL_FillRect(s, &column, SDL_MapRGBA(s->format, 10, 200, 10, static_cast<Uint8>(x * 255 / std::max(1, w - 1))));
    }
    // The size goes into the name to tell a test's pictures apart. The file stays on disk until
    // the caller removes it.
    const std::string path = uniqueTempPath("html_image_" + std::to_string(w) + "x" + std::to_string(h) + ".bmp");
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

}  // namespace

// An empty document still has a content height of 1, not 0, and no runs; drawing it must leave the
// plain background.
TEST_F(HtmlTest, EmptyViewLaysOutOneRow)
{
    makeBox(0, 0, 200, 100, "");
    EXPECT_EQ(box->getContentHeight(), 1);
    EXPECT_EQ(box->getLayoutRunCount(), 0);
    frame();
    EXPECT_TRUE(isWhite(pixel(5, 5)));
}

TEST_F(HtmlTest, ParagraphHeightsAndLineSteps)
{
    makeBox(0, 0, 300, 200, "<p>one</p><p> </p><p>two</p>");
    TTF_Font* body = box->getLayout().bodyFont();
    ASSERT_NE(body, nullptr);
    // The rectangles are copied out because `box` points to another view after the second
    // makeBox() below.
    const SDL_Rect one = box->getLayoutRunRect(0);
    const SDL_Rect two = box->getLayoutRunRect(1);
    EXPECT_EQ(one.y, 0);
    // a space-only paragraph makes no block (it took one line skip)
    EXPECT_EQ(two.y, one.h + 6);
    // The paragraph with the non-breaking space takes a line skip plus its own 6 pixels of spacing
    // but adds no run, so "two" is still run 1. The last two checks pin down that an index past
    // the end gives an empty text and a negative one an empty rectangle.
    makeBox(0, 0, 300, 200, "<p>one</p><p>&nbsp;</p><p>two</p>");
    EXPECT_EQ(box->getLayoutRunRect(1).y, one.h + 6 + TTF_FontLineSkip(body) + 6) << "one of its own stays";
    EXPECT_EQ(box->getLayoutRunText(1), "two");
    EXPECT_EQ(box->getLayoutRunText(5), "");
    EXPECT_EQ(box->getLayoutRunRect(-1).w, 0);
}

TEST_F(HtmlTest, TheLastWordThatFitsEndsAtTheEdgeOnePixelMoreWraps)
{
    makeBox(0, 0, 400, 100, "x");
    TTF_Font* body = box->getLayout().bodyFont();
    // The second word is measured with its leading space, as the view keeps it in the run.
    // Measuring "aaa bbb" in one piece could differ by a pixel, which is the very margin tested
    // here.
    const int fits = measured(body, "aaa") + measured(body, " bbb");
    for (int extra : {0, -1}) {
        // The scroll bar's thickness is taken off the view's width before lines are filled, so it
        // is added here to make the content exactly `fits` wide, or one pixel less in the second
        // pass.
        box->resize(aw->renderer, fits + GuiScrollBar::THICKNESS + extra, 100);
        box->setHtml("aaa bbb");
        ASSERT_EQ(box->getLayoutRunCount(), 2);
        const auto second = box->getLayout().run(1);
        if (extra == 0) {
            EXPECT_EQ(second.rect.y, 0);
            EXPECT_EQ(second.rect.x + second.rect.w, fits);
        } else {
            EXPECT_GT(second.rect.y, 0);
            EXPECT_EQ(second.rect.x, 0);
            EXPECT_EQ(box->getLayoutRunText(1), "bbb");  // the wrap ate its leading space
            EXPECT_TRUE(second.wrappedLineStart);
        }
    }
}

// The long word does not fit behind "a", so it starts a line of its own at x 0 and keeps its full
// width past the edge. The word after it has no room left and goes to the next line.
TEST_F(HtmlTest, AWordWiderThanTheLineOverflowsUnbroken)
{
    makeBox(0, 0, 60, 100, "a Donaudampfschifffahrt b");
    ASSERT_EQ(box->getLayoutRunCount(), 3);
    EXPECT_EQ(box->getLayoutRunRect(1).x, 0);
    EXPECT_GT(box->getLayoutRunRect(1).w, 60);
    EXPECT_GT(box->getLayoutRunRect(2).y, box->getLayoutRunRect(1).y);
}

TEST_F(HtmlTest, AnImageTwiceTheContentWidthIsHalved)
{
    // Pictures are scaled to the width left beside the scroll bar, not to the full 200. A source
    // of exactly twice that width makes the factor one half.
    const int content = 200 - GuiScrollBar::THICKNESS;
    const std::string path = writeBmp(2 * content, 51);
    makeBox(0, 0, 200, 300, "<img src=\"" + path + "\">");
    ASSERT_EQ(box->getLayout().images.size(), 1u);
    const SDL_Rect r = box->getLayout().images[0].rect;
    EXPECT_EQ(r.w, content);
    EXPECT_EQ(r.h, 25);  // 51 / 2 truncated
    // The picture's 25 rows plus the 6 pixels of spacing that follow a block.
    EXPECT_EQ(box->getContentHeight(), 25 + 6);
    frame();
    // The last column and last row of the scaled picture, which shows that it is drawn in the size
    // the layout gives; row 26 already lies in the spacing below.
    const SDL_Color c = pixel(content - 1, 24);
    EXPECT_EQ(c.g, 200);
    EXPECT_TRUE(isWhite(pixel(5, 26)));
    std::remove(path.c_str());
}

TEST_F(HtmlTest, AnInlineBase64PngIsDecodedAndDrawn)
{
    // The path is relative, so the test has to run where data/ can be found. The assertion below
    // turns a missing file into a clear failure instead of an empty data URI.
    const std::vector<unsigned char> png = fileBytes("data/checkerboard.png");
    ASSERT_FALSE(png.empty());
    makeBox(0, 0, 200, 100, "<img src=\"data:image/png;base64," + base64Of(png) + "\">");
    ASSERT_EQ(box->getLayout().images.size(), 1u);
    EXPECT_EQ(box->getLayout().images[0].rect.w, 24);
    frame();
    // Steps of 6 pixels change the colour to the right and change it back diagonally, so a picture
    // with swapped channels, shifted rows or another scale would not pass.
    const SDL_Color blue = pixel(0, 0), red = pixel(6, 0), blueAgain = pixel(6, 6);
    EXPECT_EQ(blue.r, 60);
    EXPECT_EQ(blue.g, 110);
    EXPECT_EQ(blue.b, 220);
    EXPECT_EQ(red.r, 220);
    EXPECT_EQ(red.g, 60);
    EXPECT_EQ(blueAgain.b, 220);
}

// One picture source that must be refused, and the piece of the log line that must appear for it.
// The piece may end early, since the text after it can come from the image library.
struct BadImage {
    std::string src;
    std::string error;
};

// Puts a test picture into a data URI. The media type is taken as given and not derived from the
// file, so a case can claim a type that the data does not have.
std::string fixtureUri(const char* mediaType, const char* name)
{
    const std::string path = std::string(TINDRAL_TEST_FIXTURES "/images/") + name;
    return std::string("data:") + mediaType + ";base64," + base64Of(fileBytes(path.c_str()));
}

// Used both as the picture's source and inside the expected message, which quotes the path, so the
// two cannot drift apart.
const std::string kDamagedGif = TINDRAL_TEST_FIXTURES "/images/small.flip5.gif";

class HtmlBadImage : public HtmlTest, public ::testing::WithParamInterface<BadImage> {};

TEST_P(HtmlBadImage, LogsItsErrorAndTakesNoSpace)
{
    // The fixture's SetUp() sets the debug filter to 0, so errors have to be let through again
    // before the page is set. Capturing starts before makeBox() because the picture is loaded, and
    // its failure logged, while the page is laid out.
    ksSetDebugFilter(KS_LEVEL_ERROR);
    testing::internal::CaptureStdout();
    makeBox(0, 0, 200, 100, std::string("<img src=\"") + GetParam().src + "\"><p>after</p>");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(GetParam().error), std::string::npos) << out;
    EXPECT_TRUE(box->getLayout().images.empty());
    // The paragraph after the picture starts at the very top, so the refused picture left neither
    // height nor spacing behind.
    EXPECT_EQ(box->getLayoutRunRect(0).y, 0);
}

// The cases fail at successive stages: no base64 marker in the URI, a payload that is not base64,
// a payload that decodes but is no picture, and a file that does not exist. The rest use the test
// pictures, where the reason after the colon is checked as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlBadImage,
    ::testing::Values(BadImage{"data:image/png,iVBORw0KGgo", "GuiHtmlBox: unsupported data URI (no base64 payload)"},
                      BadImage{"data:image/png;base64,!!!!", "GuiHtmlBox: base64 decode failed for inline image"},
                      BadImage{"data:image/png;base64,aGVsbG8=", "GuiHtmlBox: IMG_Load_RW failed for inline image: "},
                      BadImage{"no/such/picture.png", "GuiHtmlBox: IMG_Load failed for 'no/such/picture.png': "},
                      // damaged pictures SDL_image's own loaders crash on, inline and as files
                      BadImage{fixtureUri("image/gif", "small.flip6.gif"),
                               "GuiHtmlBox: IMG_Load_RW failed for inline image: damaged GIF data"},
                      BadImage{fixtureUri("image/png", "small.flip0.xpm"),
                               "GuiHtmlBox: IMG_Load_RW failed for inline image: XPM pictures are not read"},
                      BadImage{kDamagedGif, "GuiHtmlBox: IMG_Load failed for '" + kDamagedGif + "': damaged GIF data"},
                      // a media type that disagrees with the data is refused
                      BadImage{fixtureUri("image/png", "small.gif"),
                               "GuiHtmlBox: IMG_Load_RW failed for inline image: the data is GIF, not image/png"}));

// A file shows as its text does, its pictures found beside it whatever the
// working directory, however long it is; a path that cannot be read logs
// why and leaves the page as it was.
TEST_F(HtmlTest, AFileShowsWithItsPicturesAndAnUnreadableOneLeavesThePage)
{
    const std::string picture = writeBmp(30, 20);
    const size_t slash = picture.rfind('/');
    const std::string folder = picture.substr(0, slash);
    // The source is the bare file name, so it can be found just by looking in the page's own
    // folder. This relies on the page below being written to the same folder as the picture.
    std::string html = "<p>Seite</p><img src=\"" + picture.substr(slash + 1) + "\">";
    while (html.size() < 200000)  // more than one read of the file
        html += "<p>Absatz mit <b>fettem</b> Text</p>";
    const std::string page = uniqueTempPath("html_page.html");
    std::ofstream(page, std::ios::binary) << html;
    makeBox(0, 0, 200, 100, "<p>vorher</p>");
    ASSERT_TRUE(box->loadFile(page));
    ASSERT_EQ(box->getLayout().images.size(), 1u);
    EXPECT_EQ(box->getLayout().images[0].rect.w, 30);
    EXPECT_EQ(box->getLayoutRunText(0), "Seite");
    // A second view gets the same HTML as text and serves as the yardstick: equal run count,
    // height and last word show that the long file was read to its end. It is not added to the
    // window, and its image folder is set before the HTML so that the relative picture is found.
    GuiHtmlBox fromText(nullptr, -1, 0, 0, 200, 100, kWhite, aw->renderer);
    fromText.setImageFolder(folder);
    fromText.setHtml(html);
    EXPECT_EQ(box->getLayoutRunCount(), fromText.getLayoutRunCount());
    EXPECT_EQ(box->getContentHeight(), fromText.getContentHeight());
    EXPECT_EQ(box->getLayoutRunText(box->getLayoutRunCount() - 1),
              fromText.getLayoutRunText(fromText.getLayoutRunCount() - 1));
    struct Unreadable {
        std::string path, why;
    };
    // One path that does not exist and one that exists but is a folder; both must end in false
    // with the system's reason in the log.
    for (const Unreadable& bad : {Unreadable{folder + "/no-such-page.html", "No such file or directory"},
                                  Unreadable{folder, "Is a directory"}}) {
        // Back to a page of one word, so that the checks after the failed load can tell an
        // untouched page from an emptied or half loaded one.
        box->setHtml("<p>vorher</p>");
        ksSetDebugFilter(KS_LEVEL_ERROR);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(box->loadFile(bad.path));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("GuiHtmlBox: cannot read '" + bad.path + "': " + bad.why), std::string::npos) << out;
        EXPECT_EQ(box->getLayoutRunCount(), 1);
        EXPECT_EQ(box->getLayoutRunText(0), "vorher");
    }
    std::remove(page.c_str());
    std::remove(picture.c_str());
}

// The media type is compared without regard to case: "IMAGE/GIF" agrees with GIF data. This is the
// counterpart of the refused case, where GIF data claims to be a PNG.
TEST_F(HtmlTest, AnInlineGifIsShownWhenItsMediaTypeAgrees)
{
    makeBox(0, 0, 200, 100, "<img src=\"" + fixtureUri("IMAGE/GIF", "small.gif") + "\">");
    ASSERT_EQ(box->getLayout().images.size(), 1u);
    EXPECT_EQ(box->getLayout().images[0].rect.w, 32);
    EXPECT_EQ(box->getLayout().images[0].rect.h, 24);
}

TEST_F(HtmlTest, ATableWiderThanTheContentGetsEqualColumns)
{
    // Sixty letters without a space cannot be wrapped, so the first column's natural width exceeds
    // the content and forces the even split.
    const std::string wide(60, 'w');
    // A view 214 wide leaves 200 for the content beside the scroll bar.
    makeBox(0, 0, 214, 200, "<table border=1><tr><td>" + wide + "</td><td>x</td><td>y</td></tr></table>");
    std::vector<int> verticalX;
    // Vertical lines are recognised by their width of one pixel. They keep the order in which the
    // layout lists them, which the indexes below depend on.
    for (const SDL_Rect& line : box->getLayout().gridLines)
        if (line.w == 1)
            verticalX.push_back(line.x);
    // left, right, then one line left of each column; 200 / 3 = 66 each
    ASSERT_EQ(verticalX.size(), 5u);
    // The right edge follows from the columns, not from the content: 3 * 66 - 1 = 197, so the two
    // pixels lost in the division stay free at the right.
    EXPECT_EQ(verticalX[1], 3 * 66 - 1);
    EXPECT_EQ(verticalX[3], 66);
    EXPECT_EQ(verticalX[4], 132);
}

TEST_F(HtmlTest, TableLinesArePixelWideOnlyWithABorder)
{
    for (int border : {0, 5}) {
        makeBox(0, 0, 300, 200,
                "<table border=" + std::to_string(border) + " cellpadding=4><tr><td>a</td><td>b</td></tr></table>");
        frame();
        const SDL_Rect cell = box->getLayoutRunRect(1);  // "b", inside the second cell
        EXPECT_EQ(cell.y, 4);
        // Taking the cell padding of 4 off the word's x gives the left edge of the second column,
        // where its line has to be.
        const int secondColumnX = cell.x - 4;
        if (border == 0) {
            EXPECT_TRUE(box->getLayout().gridLines.empty());
            EXPECT_TRUE(isWhite(pixel(0, 0)));
            // Row 2 is below the top line and above the text, which starts at row 4, so neither
            // can be mistaken for the column's line here and in the checks below.
            EXPECT_TRUE(isWhite(pixel(secondColumnX, 2)));
        } else {
            EXPECT_TRUE(isGrid(pixel(0, 0)));
            EXPECT_TRUE(isGrid(pixel(secondColumnX, 2)));
            EXPECT_TRUE(isWhite(pixel(1, 1))) << "lines are one pixel whatever the border";
            EXPECT_TRUE(isWhite(pixel(secondColumnX + 1, 2)));
            // The row is the text's height plus 4 pixels of padding above and below. The bottom
            // line lies on the first pixel row after it, so the row just above is still white.
            const int rowBottom = cell.h + 8;
            EXPECT_TRUE(isGrid(pixel(2, rowBottom)));
            EXPECT_TRUE(isWhite(pixel(2, rowBottom - 1)));
        }
    }
}

// A picture in a cell is drawn there, in its place in the cell's text; the
// column makes room for it, a link around it makes it a link, and a
// picture wider than its column is scaled down to the column.
TEST_F(HtmlTest, APictureInATableCellIsDrawnInItsPlace)
{
    const std::string path = writeBmp(30, 20);
    makeBox(0, 0, 400, 200,
            "<table border=1 cellpadding=4><tr><td>x <a href=\"go\"><img src=\"" + path +
                "\" alt=\"pic\"></a> y</td><td>z</td></tr></table>");
    ASSERT_EQ(box->getLayout().images.size(), 1u);
    const SDL_Rect picture = box->getLayout().images[0].rect;
    // The fixture's wordIndex() also matches a word that has a leading space, so " y" is found as
    // "y".
    const int x = wordIndex("x"), y = wordIndex("y"), z = wordIndex("z");
    for (int i = 0; i < box->getLayoutRunCount(); ++i)
        EXPECT_EQ(box->getLayoutRunText(i).find("pic"), std::string::npos) << "no alt text beside the picture";
    EXPECT_EQ(picture.w, 30);
    EXPECT_EQ(picture.h, 20);
    EXPECT_EQ(picture.y, 4);
    EXPECT_GT(picture.x, box->getLayoutRunRect(x).x + box->getLayoutRunRect(x).w) << "after 'x' and its space";
    // The run of " y" contains its leading space, so its rectangle begins directly at the
    // picture's right edge, without a gap.
    EXPECT_EQ(box->getLayoutRunRect(y).x, picture.x + picture.w) << "' y' follows on the same line";
    EXPECT_EQ(box->getLayoutRunRect(y).y, 4);
    // The 8 pixels are the right padding of the first cell plus the left padding of the second, 4
    // each. A column measured without its picture would be too narrow for this.
    EXPECT_GE(box->getLayoutRunRect(z).x, box->getLayoutRunRect(y).x + box->getLayoutRunRect(y).w + 8);
    std::string href;
    // The middle of the 30 x 20 picture. The view sits at 0,0 and is not scrolled, so layout and
    // view coordinates are the same here.
    EXPECT_TRUE(box->hitTestLink(picture.x + 15, picture.y + 10, href));
    EXPECT_EQ(href, "go");
    frame();
    // The first and the last pixel of the picture: if both have its colour, it is drawn at its
    // place and in full size.
    for (const SDL_Point p : {SDL_Point{picture.x, picture.y}, SDL_Point{picture.x + 29, picture.y + 19}}) {
        const SDL_Color c = pixel(p.x, p.y);
        EXPECT_EQ(c.g, 200) << p.x << "," << p.y;
        EXPECT_EQ(c.r, 10);
    }
    EXPECT_TRUE(isWhite(pixel(picture.x + 10, picture.y + 20))) << "the row below the picture is the cell's";
    EXPECT_TRUE(isGrid(pixel(2, picture.y + picture.h + 4))) << "the row is as tall as the picture";

    // too wide for its column: scaled to the column, shape kept
    const std::string wide = writeBmp(600, 60);
    makeBox(0, 0, 214, 200, "<table cellpadding=2><tr><td><img src=\"" + wide + "\"></td><td>b</td></tr></table>");
    ASSERT_EQ(box->getLayout().images.size(), 1u);
    // Each column is 100 wide and loses 2 pixels of padding on either side, which leaves 96 for
    // the picture. Its height is 60 * 96 / 600 = 9.6, truncated to 9.
    EXPECT_EQ(box->getLayout().images[0].rect.w, 100 - 4);  // two even columns of 200 / 2
    EXPECT_EQ(box->getLayout().images[0].rect.h, 60 * 96 / 600);
    frame();
    // Column 95 and row 8 are the last ones of the 96 x 9 picture, moved by the padding of 2. Two
    // columns further right is the cell's padding, which has to stay white.
    EXPECT_EQ(pixel(2 + 95, 2 + 8).g, 200);
    EXPECT_TRUE(isWhite(pixel(2 + 97, 2 + 8)));
    std::remove(path.c_str());
    std::remove(wide.c_str());
}

// A column's natural width is measured as its lines are filled, piece by
// piece: the whole text at once can be a pixel narrower, which wrapped the
// last word of the widest cell.
TEST_F(HtmlTest, TheWidestCellFitsOnOneLineInItsNaturalWidth)
{
    const std::string path = writeBmp(40, 30);
    // The second entry is written as a std::string because both entries of the braced list must
    // have the same type.
    for (const std::string& cell : {"<img src=\"" + path + "\"> left of text", std::string("left of text and more")}) {
        makeBox(0, 0, 400, 200, "<table cellpadding=4><tr><td>" + cell + "</td><td>b</td></tr></table>");
        const int b = wordIndex("b");
        // The runs before "b" belong to the first cell. Each must start at y 4, just below the
        // padding; a wrapped word would have a larger y. This also holds beside the picture, as
        // text starts at the top of its line.
        for (int i = 0; i < b; ++i)
            EXPECT_EQ(box->getLayoutRunRect(i).y, 4) << cell << ": " << box->getLayoutRunText(i);
    }
    std::remove(path.c_str());
}

TEST_F(HtmlTest, ListMarkersBulletAndNumberTen)
{
    std::string items;
    for (int i = 1; i <= 10; ++i)
        items += "<li>Punkt</li>";
    makeBox(0, 0, 300, 400, "<ul><li>Punkt</li></ul><ol>" + items + "</ol>");
    frame();
    const auto& markers = box->getLayout().markers;
    // One bullet and ten numbers, in document order, so index 0 is the bullet and index 10 is the
    // tenth number.
    ASSERT_EQ(markers.size(), 11u);
    // the bullet: a 6 x 6 black square 15 pixels left of the text, centred on the item
    const SDL_Rect item = markers[0].rect;
    // Half the item's height less half of the square's 6 pixels; the max() keeps the square from
    // starting above an item lower than that.
    const int bulletY = item.y + std::max(0, item.h / 2 - 3);
    // The text starts at x 24, so the square covers columns 9 to 14. Its first and last pixels are
    // black and column 15 is white again.
    EXPECT_EQ(pixel(9, bulletY).r, 0);
    EXPECT_EQ(pixel(14, bulletY + 5).r, 0);
    EXPECT_TRUE(isWhite(pixel(15, bulletY)));
    // "10." ends 4 pixels left of the item text (x 24)
    const SDL_Rect ten = markers[10].rect;
    // Searches the whole strip left of the text for the rightmost pixel that is not white. If the
    // number ends 4 pixels before x 24, its last column is 19; the lower limit of 16 allows for
    // the blank edge a glyph may have on its right.
    int rightmostInk = -1;
    for (int y = ten.y; y < ten.y + ten.h; ++y)
        for (int x = 0; x < 24; ++x)
            if (!isWhite(pixel(x, y)))
                rightmostInk = std::max(rightmostInk, x);
    EXPECT_LE(rightmostInk, 19);
    EXPECT_GE(rightmostInk, 16);
}

TEST_F(HtmlTest, AHeightChangeLaysNothingOutAWidthChangeDoes)
{
    makeBox(0, 0, 300, 100, "<p>aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk</p>");
    frame();
    // Run 10 is "kkk", the last word, so it is the first to move down when lines get shorter.
    const SDL_Rect before = box->getLayoutRunRect(10);
    box->resize(aw->renderer, 300, 50);
    // Brings the layout up to date without drawing. The word stays where it was, since line breaks
    // depend on the width and not on the height.
    box->refreshLayout();
    EXPECT_EQ(box->getLayoutRunRect(10).y, before.y);
    box->resize(aw->renderer, 120, 50);
    // After a change of width, drawing a frame is enough to get the new layout; no explicit
    // refresh is needed.
    frame();
    EXPECT_GT(box->getLayoutRunRect(10).y, before.y);
}

TEST_F(HtmlTest, ADocumentTallerThanAnyTextureShowsItsLastLine)
{
    std::string html;
    // A paragraph has at most 18 characters here, as in "<p>Zeile 99999</p>", so 1.8 million in
    // all fit without the string growing.
    html.reserve(2200000);
    for (int i = 0; i < 100000; ++i)
        html += "<p>Zeile " + std::to_string(i) + "</p>";
    makeBox(0, 0, 300, 200, "");
    // Set before the page, so that the long document is cut into tiles of at most 512 rows from
    // the start.
    box->setMaxTileHeight(512);
    box->setHtml(html);
    EXPECT_GT(box->getContentHeight(), 100000 * 17);
    int mostTiles = 0;
    // Top, middle and end. The last value lies beyond the furthest scroll position on purpose; the
    // view limits it to the content height less its own 200 rows, which is checked below.
    for (int y : {0, box->getContentHeight() / 2, box->getContentHeight()}) {
        box->setScrollY(y);
        frame();
        mostTiles = std::max(mostTiles, box->getTiles().bakedTileCount());
    }
    // only the tiles near the view live, however long the document
    EXPECT_LE(mostTiles, 3);
    ASSERT_EQ(box->getScrollY(), box->getContentHeight() - 200);
    const int last = box->getLayoutRunCount() - 1;
    // The number keeps its leading space because it follows "Zeile" on the same line.
    ASSERT_EQ(box->getLayoutRunText(last), " 99999");
    const SDL_Rect word = box->getLayoutRunRect(last);
    // From document to window coordinates; the view starts at y 0, so taking off the scroll
    // position is enough. The last line must then lie in the bottom 50 rows of the view.
    const int top = word.y - box->getScrollY();
    ASSERT_GT(top, 150);
    // Counts dark pixels within the word, so that a line which is laid out but drawn blank fails.
    int ink = 0;
    for (int y = top; y < top + word.h; ++y)
        for (int x = word.x; x < word.x + word.w; ++x)
            ink += pixel(x, y).r < 100;
    EXPECT_GT(ink, 20);
    // and a wheel notch back up draws from the same tiles
    SDL_Event wheel = makeWheel(aw->id, 10, 10, 1);
    send(wheel);
    // A notch scrolls by 40 pixels: from height - 200 at the end up to height - 240.
    EXPECT_EQ(box->getScrollY(), box->getContentHeight() - 240);
}

// The first showing of a page's rows is drawn straight into the window, a
// second copies their baked tiles: both show the same pixels, wherever the
// view lies in the window, whatever the tile height and scroll position.
TEST_F(HtmlTest, RowsDrawnStraightShowWhatTheirBakedTilesShow)
{
    // The translucent picture is the delicate part: blended into a tile first and copied to the
    // window afterwards, it must give the same colours as when blended straight into the window.
    const std::string picture = writeBmp(40, 24, true);
    std::string html = "<h1>Kopf</h1><p>Text mit <b>fett</b>, <i>schr\xC3\xA4g</i>, <a href=\"#x\">Verweis</a> und "
                       "<font color=\"#c81e3c\">Farbe</font>.</p><ul><li>eins</li><li>zwei</li></ul>"
                       "<ol><li>drei</li></ol><img src=\"" + picture + "\"><table border=1><tr><td>a</td><td>b "
                       "c</td></tr></table><pre>  code\n  mehr</pre>";
    for (int i = 0; i < 12; ++i)
        html += "<p>Absatz " + std::to_string(i) + " mit Worten, die umbrechen, weil die Zeile zu kurz ist.</p>";
    // Placed off the window's corner, so that mixing up window and view coordinates would shift
    // the pixels.
    makeBox(13, 7, 300, 200, html);
    // Reads back just the view's area, four bytes per pixel. The top byte of this format carries
    // no colour and may hold anything, so it is masked off before pixels are compared.
    const auto shown = [&] {
        std::vector<Uint32> pixels(300 * 200);
        const SDL_Rect area{13, 7, 300, 200};
        SDL_RenderReadPixels(aw->renderer, &area, SDL_PIXELFORMAT_RGB888, pixels.data(), 300 * 4);
        for (Uint32& p : pixels)
            p &= 0xffffff;
        return pixels;
    };
    struct Case {
        int tileHeight, scrollY;
    };
    // The scroll positions put the view's edges inside tiles: with tiles of 64 rows, position 37
    // shows rows 37 to 236 and so parts of tiles 0 to 3; with tiles of 50, position 301 starts one
    // row into tile 6.
    for (const Case c : {Case{0, 0}, Case{64, 0}, Case{64, 37}, Case{50, 301}}) {
        SCOPED_TRACE(testing::Message() << "tiles " << c.tileHeight << " high, scrolled " << c.scrollY);
        box->setMaxTileHeight(c.tileHeight);
        box->setScrollY(c.scrollY);
        // Taken after the tile height and position are set, so that the differences come from the
        // frame alone.
        const int straight = box->getTiles().straightCount(), bakes = box->getTiles().bakeCount();
        frame();
        ASSERT_GT(box->getTiles().straightCount(), straight);
        EXPECT_EQ(box->getTiles().bakeCount(), bakes) << "a first showing bakes nothing";
        const std::vector<Uint32> straightPixels = shown();
        const int straightAfter = box->getTiles().straightCount();
        // The same view once more, with nothing changed in between; this frame is the one that
        // bakes the tiles and copies them.
        frame();
        EXPECT_GT(box->getTiles().bakeCount(), bakes);
        EXPECT_EQ(box->getTiles().straightCount(), straightAfter) << "a second showing copies tiles";
        const std::vector<Uint32> bakedPixels = shown();
        // Counting the differing pixels, rather than comparing the vectors, keeps a failure's
        // message down to one number.
        int differ = 0;
        for (size_t i = 0; i < bakedPixels.size(); ++i)
            differ += straightPixels[i] != bakedPixels[i];
        EXPECT_EQ(differ, 0);
    }
    std::remove(picture.c_str());
}

// A link's words share the font of plain words of their size and weight
// (plain body text the program's default font): underlining is switched on
// only while one is measured or drawn, so the link still shows its line,
// sizes stay those of the plain word and the font is left plain for
// everything else that uses it.
TEST_F(HtmlTest, UnderlinedWordsShareThePlainFontAndStillShowTheirLine)
{
    // Six blocks of one word each, in pairs: the plain word at an even index, the same word as a
    // link right after it. The pairs cover body text, a heading and bold text.
    makeBox(0, 0, 300, 200, "<p>wort</p><p><a href=\"#x\">wort</a></p><h2>kopf</h2><h2><a href=\"#y\">kopf</a></h2>"
                            "<p><b>fett</b></p><p><a href=\"#z\"><b>fett</b></a></p>");
    frame();
    ASSERT_EQ(box->getLayoutRunCount(), 6);
    EXPECT_EQ(layout().wordFont(0), GuiDefaultFont) << "plain body text is the program's own default font";
    // Counts the pixel rows that have ink in every column of the rectangle. An underline fills
    // such a row from edge to edge, while the letters of these words leave gaps, so plain words
    // give 0.
    const auto fullRows = [&](const SDL_Rect& r) {
        int rows = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            int ink = 0;
            for (int x = r.x; x < r.x + r.w; ++x)
                ink += !isWhite(pixel(x, y));
            rows += ink == r.w;
        }
        return rows;
    };
    for (int plain : {0, 2, 4}) {
        const int linked = plain + 1;
        SCOPED_TRACE(box->getLayoutRunText(plain));
        ASSERT_EQ(box->getLayoutRunText(plain), box->getLayoutRunText(linked));
        // The underline is recorded with the run, while both runs point to the same font, whose
        // own style must be free of it after drawing. A style left switched on would underline
        // other text that uses this font.
        EXPECT_NE(layout().run(linked).styleFlags() & TTF_STYLE_UNDERLINE, 0);
        EXPECT_EQ(layout().wordFont(plain), layout().wordFont(linked));
        EXPECT_EQ(TTF_GetFontStyle(layout().wordFont(plain)) & TTF_STYLE_UNDERLINE, 0);
        const SDL_Rect a = box->getLayoutRunRect(plain), b = box->getLayoutRunRect(linked);
        EXPECT_EQ(a.w, b.w);
        EXPECT_EQ(a.h, b.h);
        EXPECT_EQ(layout().charX(plain), layout().charX(linked));
        EXPECT_EQ(fullRows(a), 0);
        EXPECT_GE(fullRows(b), 1) << "the underline runs under the whole word";
    }
}

TEST_F(HtmlTest, CharacterOffsetsOfShortAndLongWords)
{
    const std::string longWord = std::string(300, 'm') + "\xC3\xBC\xff";  // ü, then an invalid byte
    // The literal is split after the two bytes of the umlaut, because the "be" that follows would
    // otherwise be read as more digits of the hex escape.
    makeBox(0, 0, 300, 200, "<p>\xC3\xBC" "ber " + longWord + "</p>");
    const std::vector<int>& shortX = layout().charX(0);
    // There is one offset per code point plus a last one for the word's end, so the list begins
    // with 0 and ends with the run's width. Bytes do not count: "über" has five of them but four
    // code points.
    ASSERT_EQ(shortX.size(), 5u);  // "über": four code points
    EXPECT_EQ(shortX.front(), 0);
    EXPECT_EQ(shortX.back(), box->getLayoutRunRect(0).w);
    const std::vector<int>& longX = layout().charX(1);
    ASSERT_EQ(longX.size(), 1u + 300 + 2);  // wrapped, so no leading space: the m's, ü, the bad byte
    // Neighbouring offsets may be equal, as a character can have no width, but they must never go
    // back.
    for (size_t i = 1; i < longX.size(); ++i)
        ASSERT_LE(longX[i - 1], longX[i]) << i;
    EXPECT_EQ(longX.back(), box->getLayoutRunRect(1).w);
}

// A page as real documents are written: anchors, a definition list of links,
// a list with white space between items, preformatted code, omitted cell end
// tags. None of it may colour the page, lose text or make blank blocks.
TEST_F(HtmlTest, AManualPageFromTheWildIsLaidOutAsABrowserWould)
{
    std::ifstream in(TINDRAL_TEST_FIXTURES "/html/manual-page.html");
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(page.empty());
    makeBox(0, 0, 600, 400, page);
    const GuiHtmlLayout& layout = box->getLayout();
    std::string all;
    int underlined = 0;
    for (int i = 0; i < box->getLayoutRunCount(); ++i) {
        // Each run is followed by a line break, so a search for "a\nb\n" below demands two runs of
        // exactly that text, one directly after the other.
        all += box->getLayoutRunText(i) + "\n";
        underlined += (layout.run(i).styleFlags() & TTF_STYLE_UNDERLINE) != 0;
    }
    EXPECT_EQ(all.find("Manual"), std::string::npos) << "the title is not shown";
    EXPECT_EQ(std::count(all.begin(), all.end(), '&'), 1) << "every reference decoded, &amp; once: " << all;
    EXPECT_NE(all.find("caf\xC3\xA9"), std::string::npos);
    EXPECT_EQ(underlined, 4) << "only the two links' words: 1. One, 2. Two";
    EXPECT_EQ(layout.markers.size(), 2u) << "no blank bullets";
    EXPECT_NE(all.find("\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0return"), std::string::npos) << "code keeps its indent";
    ASSERT_FALSE(layout.gridLines.empty());
    EXPECT_NE(all.find("a\nb\n"), std::string::npos) << "a cell without its end tag keeps its text";
    EXPECT_NE(all.find("icon\nc"), std::string::npos) << "the picture of a cell is its alt text there";
    // Rectangle of the first run with exactly this text. A missing word gives x -1, which matches
    // none of the expected x positions below.
    const auto runAt = [&](const std::string& text) {
        for (int i = 0; i < box->getLayoutRunCount(); ++i)
            if (layout.wordText(i) == text)
                return layout.run(i).rect;
        return SDL_Rect{-1, -1, 0, 0};
    };
    EXPECT_EQ(runAt("The").x, GuiHtmlLayout::kListIndent) << "a definition is indented like a list item";
    EXPECT_EQ(runAt("Quoted").x, GuiHtmlLayout::kListIndent);
    EXPECT_EQ(runAt("Text").x, 0);
    const SDL_Rect brace = runAt("{"), closing = runAt("}");
    // One line of code stands between the two braces, so they are two line heights apart; any
    // spacing between the lines would add to that.
    EXPECT_EQ(closing.y - brace.y, 2 * brace.h) << "the lines of <pre> follow each other without spacing";
    EXPECT_EQ(runAt("Notes").h, runAt("Text").h) << "an h4 heading has the body size";
}

TEST_F(HtmlTest, APictureIsDecodedOnceAndRelativePathsUseTheImageFolder)
{
    const std::string path = writeBmp(30, 20);
    const size_t slash = path.rfind('/');
    const std::string folder = path.substr(0, slash), name = path.substr(slash + 1);
    makeBox(0, 0, 200, 100, "<img src=\"" + name + "\">");
    EXPECT_TRUE(box->getLayout().images.empty()) << "without a folder: the working directory";
    // No new setHtml() is needed: setting the folder is enough for the picture to be found on the
    // next look at the layout.
    box->setImageFolder(folder);
    ASSERT_EQ(box->getLayout().images.size(), 1u);
    // Kept just to compare addresses: the same surface after the changes below means that the
    // picture was not decoded anew.
    const SDL_Surface* decoded = box->getLayout().images[0].picture.get();
    ASSERT_NE(decoded, nullptr);
    // The new width forces a new layout. The tile height of 8 set afterwards spreads the 20 rows
    // of the picture over three tiles, so it has to be drawn in several parts.
    box->resize(aw->renderer, 180, 100);
    box->refreshLayout();
    frame();
    box->setMaxTileHeight(8);
    frame();
    ASSERT_EQ(box->getLayout().images.size(), 1u);
    EXPECT_EQ(box->getLayout().images[0].picture.get(), decoded) << "neither a new layout nor a tile decodes again";
    // The picture is 30 pixels wide: column 40 lies beside it and column 5 inside it.
    EXPECT_TRUE(isWhite(pixel(40, 5)));
    EXPECT_FALSE(isWhite(pixel(5, 5)));
    std::remove(path.c_str());
}
