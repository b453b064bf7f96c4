/*
 * Checks how pictures are fitted, loaded, blended and dropped by the image panel and the image
 * button. The fitting arithmetic is tested alone with GuiFitInto; the other tests load a picture,
 * draw the control on a known background and read pixels back. Pictures come from PNG files that
 * TempPng and TranslucentPng write and delete again, from fixture files, or from the button's
 * built-in default. A failed load has to leave the control without a picture but still usable, so
 * those tests go on to draw it or click it.
 */
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "ControlsFixture.h"
#include "TempPath.h"
#include "controls/GuiImageButton.h"
#include "controls/GuiImagePanel.h"

namespace {

const SDL_Color kWhite{255, 255, 255, 255};
const SDL_Color kBlue{0, 0, 255, 255};

// px, py, pw and ph are the box to fit into, iw and ih the picture's size. An empty or negative
// box, or a picture without width, gives a 0 x 0 rectangle at the box's own corner.
struct FitCase {
    int px, py, pw, ph, iw, ih;
    SDL_Rect expected;
};

class FitIntoTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitIntoTest, KeepsTheAspectRatioAndCentres)
{
    const FitCase& c = GetParam();
    // For 300 x 150 in a box of 150 x 150 the scale is 0.5, which gives 150 x 75, and y = (150 -
    // 75) / 2 = 37 after rounding down. For 1000 x 1 in 10 x 10 the height would round to 0, so it
    // is raised to 1 and y becomes (10 - 1) / 2 = 4.
    SDL_Rect r = GuiFitInto(c.px, c.py, c.pw, c.ph, c.iw, c.ih);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.h, c.expected.h);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitIntoTest,
    ::testing::Values(FitCase{0, 0, 150, 150, 300, 150, {0, 37, 150, 75}},   // wide picture, scaled down
                      FitCase{10, 20, 100, 100, 10, 20, {35, 20, 50, 100}},  // tall picture, scaled up
                      FitCase{14, 14, 42, 42, 48, 48, {14, 14, 42, 42}},     // the image button's default
                      FitCase{0, 0, 10, 10, 1000, 1, {0, 4, 10, 1}},         // never thinner than a pixel
                      FitCase{5, 6, 0, 50, 48, 48, {5, 6, 0, 0}}, FitCase{5, 6, 50, -3, 48, 48, {5, 6, 0, 0}},
                      FitCase{5, 6, 50, 50, 0, 48, {5, 6, 0, 0}}));

// Writes a one-colour PNG and removes it again.
class TempPng {
public:
    // A relative name made from the size, such as tindral_test_300x150.png. Two objects of the
    // same size alive at once would share one file, and the first destroyed would delete it for
    // both.
    std::string path;
    TempPng(int w, int h, SDL_Color c) : path("tindral_test_" + std::to_string(w) + "x" + std::to_string(h) + ".png")
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }
    ~TempPng() { std::remove(path.c_str()); }
};

// A PNG with every alpha value and varied colours, removed again.
class TranslucentPng {
public:
    std::string path = uniqueTempPath("translucent.png");
    TranslucentPng(int w, int h)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Alpha rises from 0 in the first column to 255 in the last, so w must be at least
                // 2 or this divides by zero.
                const Uint8 alpha = Uint8((x * 255) / (w - 1));
                // The pitch is in bytes and may include padding, so a row starts pitch / 4 pixels
                // after the one before, not w.
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                    SDL_MapRGBA(s->format, Uint8(x * 7 + y), Uint8(200 - y * 3), Uint8(x ^ y), alpha);
            }
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }
    ~TranslucentPng() { std::remove(path.c_str()); }
};

class ImageTest : public ControlsTest {};

TEST_F(ImageTest, PanelDrawsAWidePictureFittedAndCentred)
{
    // Fitted into 150 x 150 the picture covers 150 x 75 pixels from row 37 to row 111 of the
    // panel. The probes sit on both sides of its upper and lower edge and on its first and last
    // column.
    TempPng png(300, 150, SDL_Color{220, 30, 30, 255});
    auto* panel = add(new GuiImagePanel(nullptr, -1, 100, 20, 150, 150, kWhite));
    ASSERT_TRUE(panel->loadPNG(renderer, png.path));
    EXPECT_EQ(panel->mImgW, 300);
    EXPECT_EQ(panel->mImgH, 150);
    EXPECT_EQ(panel->mPath, png.path);
    drawOn(panel, kBlue);
    EXPECT_RGB(at(175, 20 + 36), 0, 0, 255) << "no background: alpha of the colour is 0";
    EXPECT_RGB(at(175, 20 + 37), 220, 30, 30);
    EXPECT_RGB(at(100, 20 + 111), 220, 30, 30);
    EXPECT_RGB(at(249, 20 + 111), 220, 30, 30);
    EXPECT_RGB(at(175, 20 + 112), 0, 0, 255);
}

// The window surface blends a picture itself: the same pixels as SDL's copy
// of the picture's texture, at its own size and scaled (from the picture
// scaled once, without blending). Its texture is made only when SDL draws
// it: an RGBA picture at its own size, not one the canvas blends scaled.
TEST_F(ImageTest, ATranslucentPictureBlendsAsSdlBlendsItsTexture)
{
    TranslucentPng png(64, 40);
    const SDL_Color background{90, 140, 210, 255};
    // Width 64 shows the 64 x 40 picture at its own size; width 100 makes it grow to the panel's
    // full width.
    for (int width : {64, 100}) {
        auto* panel = add(new GuiImagePanel(nullptr, -1, 3, 5, width, 100, kWhite));
        ASSERT_TRUE(panel->loadPNG(renderer, png.path));
        EXPECT_EQ(panel->mTexture, nullptr) << "the canvas blends its pixels";
        // Drawing comes before the texture check, since loading alone leaves mTexture null.
        drawOn(panel, background);
        EXPECT_EQ(panel->mTexture != nullptr, width == 64) << "width " << width;
        const std::vector<Uint32> drawn = block(0, 0, 110, 110);

        SDL_Surface* loaded = IMG_Load(png.path.c_str());
        ASSERT_NE(loaded, nullptr);
        // The reference picture goes where the panel should have put its own. Within this loop the
        // name hides the fixture's at().
        const SDL_Rect at = GuiFitInto(3, 5, width, 100, 64, 40);
        SDL_Surface* picture = loaded;
        // The scaled reference is resampled first and blended once afterwards, in the order the
        // panel is expected to follow.
        if (at.w != 64) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            picture = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_ARGB8888);
            // Without this the scaled blit would blend with the empty target surface and change
            // the colour and alpha values that the texture needs.
            SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(argb, nullptr, picture, nullptr);
            SDL_FreeSurface(argb);
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (picture != loaded)
            SDL_FreeSurface(picture);
        SDL_FreeSurface(loaded);
        // The reference starts from the same background as the panel did; otherwise the
        // translucent pixels would differ for a reason that has nothing to do with the blending.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        SDL_DestroyTexture(texture);
        EXPECT_TRUE(drawn == block(0, 0, 110, 110)) << "width " << width;
        // Guards against two equally empty windows. drawn[0] lies outside the panel, which starts
        // at (3, 5), so it is background; the smaller picture has 64 * 40 = 2560 pixels, and the
        // margin allows for those too transparent to change it.
        EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [&](Uint32 p) { return p != drawn[0]; }), 2000)
            << "the picture was drawn";
    }
}

TEST_F(ImageTest, PanelFillsItsBackgroundOnlyWithAnOpaqueColour)
{
    // The constructor takes kWhite but stores it with alpha 0, so the blue behind shows through.
    // Setting mColor with alpha 255 turns the fill on.
    auto* panel = add(new GuiImagePanel(nullptr, -1, 100, 20, 50, 50, kWhite));
    EXPECT_EQ(panel->mColor.a, 0);
    drawOn(panel, kBlue);
    EXPECT_RGB(at(120, 40), 0, 0, 255);
    panel->mColor = SDL_Color{0, 200, 0, 255};
    drawOn(panel, kBlue);
    EXPECT_RGB(at(120, 40), 0, 200, 0);
}

TEST_F(ImageTest, PanelSendsItsCommandOnEveryPressOfAnyButton)
{
    auto* panel = add(new GuiImagePanel(nullptr, 77, 100, 20, 50, 50, kWhite));
    // Three press and release pairs must give three commands, so a pair never counts twice, and
    // the right and middle buttons count like the left one.
    for (Uint8 button : {Uint8(SDL_BUTTON_LEFT), Uint8(SDL_BUTTON_RIGHT), Uint8(SDL_BUTTON_MIDDLE)}) {
        press(120, 40, button);
        release(120, 40, button);
    }
    ASSERT_EQ(engine->commands.size(), 3u);
    for (const GuiEvent& e : engine->commands) {
        EXPECT_EQ(e.cmd.cmd_id, GUI_CMD_IMAGE_PANEL);
        EXPECT_EQ(e.cmd.source_id, 77);
        EXPECT_EQ(e.cmd.param, 0);
        EXPECT_EQ(e.cmd.source, panel);
    }
}

TEST_F(ImageTest, FailedLoadLogsAndLeavesNoPicture)
{
    // The button begins with its default picture, which makes it visible that a failed load drops
    // the old picture instead of keeping it.
    auto* button = add(new GuiImageButton(nullptr, 5, 10, 10, 50, 50, kWhite, renderer, 0));
    ASSERT_TRUE(button->hasPicture());
    std::string lines = captureDebugLines([&] { EXPECT_FALSE(button->loadPNG(renderer, "no/such/picture.png")); });
    EXPECT_NE(lines.find("error: IMG_Load failed for 'no/such/picture.png': "), std::string::npos) << lines;
    EXPECT_FALSE(button->hasPicture()) << "the default picture is gone too";
    EXPECT_EQ(button->mImgW, 0);
    EXPECT_EQ(button->mImgH, 0);
    press(30, 30);
    release(30, 30);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 1) << "still a working button";
}

// Damaged copies that crash SDL_image's own GIF and XPM loaders, under their
// own names and renamed to .png (IMG_Load picks its loader by content).
class DamagedImage : public ControlsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedImage, IsRefusedWithTheErrorLineAndNoCrash)
{
    const std::string fixture = std::string(TINDRAL_TEST_FIXTURES "/images/") + GetParam();
    const std::string renamed = uniqueTempPath(std::string(GetParam()) + ".png");
    {
        // The inner block closes both streams, so the copy is completely written before it is
        // loaded.
        std::ifstream in(fixture, std::ios::binary);
        std::ofstream out(renamed, std::ios::binary);
        out << in.rdbuf();
    }
    auto* panel = add(new GuiImagePanel(nullptr, -1, 0, 0, 50, 50, kWhite));
    // Both names must be refused alike. The checks in this loop are not fatal, so the copy is
    // removed even when one of them fails.
    for (const std::string& path : {fixture, renamed}) {
        std::string lines = captureDebugLines([&] { EXPECT_FALSE(panel->loadPNG(renderer, path)); });
        EXPECT_NE(lines.find("error: IMG_Load failed for '" + path + "': "), std::string::npos) << lines;
        EXPECT_FALSE(panel->hasPicture());
        drawOn(panel, kBlue);
        EXPECT_RGB(at(25, 25), 0, 0, 255);
    }
    std::remove(renamed.c_str());
}

// small.xpm is refused as well, because XPM is not among the formats that are read.
INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedImage,
                         ::testing::Values("small.flip5.gif", "small.flip6.gif", "small.flip0.xpm", "small.zero0.xpm",
                                           "small.xpm"));

TEST_F(ImageTest, AGifIsDecodedWithItsColoursAndAnXpmIsRefusedByName)
{
    // The panel has the picture's size of 32 x 24, so nothing is scaled and rows 0 and 23 are the
    // picture's own first and last rows.
    auto* panel = add(new GuiImagePanel(nullptr, -1, 0, 0, 32, 24, kWhite));
    ASSERT_TRUE(panel->loadPNG(renderer, TINDRAL_TEST_FIXTURES "/images/small.gif"));
    EXPECT_EQ(panel->mImgW, 32);
    EXPECT_EQ(panel->mImgH, 24);
    drawOn(panel, kBlue);
    SDL_Color top = at(16, 0), bottom = at(16, 23);
    EXPECT_GT(top.r, 200) << "yellow at the top";
    EXPECT_LT(bottom.r, 100) << "green at the bottom";
    EXPECT_GT(bottom.g, 100);
    std::string lines =
        captureDebugLines([&] { EXPECT_FALSE(panel->loadPNG(renderer, TINDRAL_TEST_FIXTURES "/images/small.xpm")); });
    EXPECT_NE(lines.find("XPM pictures are not read (PNG, JPEG, GIF, BMP, WebP and TIFF are)"), std::string::npos)
        << lines;
}

TEST_F(ImageTest, ClearImageForgetsPictureAndPathAndIsHarmlessWithout)
{
    TempPng png(8, 4, SDL_Color{1, 2, 3, 255});
    auto* panel = add(new GuiImagePanel(nullptr, -1, 0, 0, 50, 50, kWhite));
    // The first call has nothing to clear; the second must also reset the size and the path.
    panel->clearImage();
    EXPECT_FALSE(panel->hasPicture());
    ASSERT_TRUE(panel->loadPNG(renderer, png.path));
    panel->clearImage();
    EXPECT_FALSE(panel->hasPicture());
    EXPECT_EQ(panel->mImgW, 0);
    EXPECT_TRUE(panel->mPath.empty());
}

TEST_F(ImageTest, ImageButtonShowsItsDefaultPictureInsideTheMarginAndShiftsItWhilePressed)
{
    // The default picture is 48 x 48, and a margin of 4 on each side of the 50 x 50 button leaves
    // 42 x 42 at (14, 14). It has no path because no file was loaded.
    auto* button = add(new GuiImageButton(nullptr, 5, 10, 10, 50, 50, kWhite, renderer, 0));
    EXPECT_EQ(button->mImgW, 48);
    EXPECT_EQ(button->mImgH, 48);
    EXPECT_TRUE(button->mPath.empty());
    EXPECT_FALSE(button->wantsRenderCache());
    drawOn(button, kBlue);
    // The picture fills (14, 14, 42, 42); its rounded corners are transparent.
    std::vector<Uint32> released = block(14, 14, 42, 41);
    EXPECT_FALSE(sameRgb(at(35, 35), kBlue)) << "picture drawn in the middle";
    press(35, 35);
    ASSERT_TRUE(button->mIsPressed);
    drawOn(button, kBlue);
    // A pressed button draws its picture one pixel lower, so the block taken one row further down
    // must equal the released one. 41 of the 42 rows are compared.
    std::vector<Uint32> pressed = block(14, 15, 42, 41);
    EXPECT_EQ(released, pressed);
    release(35, 35);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 1);
}

TEST_F(ImageTest, ImageButtonKeepsTheFrameAndItsBackgroundColour)
{
    // Without a picture the background colour fills the middle, while the black frame is still
    // drawn.
    auto* button = add(new GuiImageButton(nullptr, 5, 10, 10, 50, 50, kWhite, renderer, 0));
    button->clearImage();
    button->setBackgroundColor(SDL_Color{0, 150, 0, 255});
    drawOn(button, kBlue);
    EXPECT_RGB(at(11, 10), 0, 0, 0);
    EXPECT_RGB(at(35, 35), 0, 150, 0);
}

}  // namespace
