// The overlay of a running screenplay, read back from a software renderer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScreenplayFixture.h"
#include "core/GuiWindow.h"
#include "screenplay/GuiDemoOverlay.h"

using Runner = GuiDemoRunner;

namespace {

// The colour expected wherever the overlay draws nothing. It is compared with tolerance 0, so even
// a faint remainder of a pulse or title would show.
const SDL_Color kBackground{200, 200, 200, 255};

// Compares red, green and blue one by one and leaves out alpha. A tolerance of 0 asks for an exact
// match.
void expectColor(SDL_Color got, SDL_Color want, int tolerance, const char* what)
{
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST(ScreenplayOverlay, TitleFontSizeAndFade)
{
    // The result for 400 by 300, the size of the test window, is the 16 that the scene title test
    // opens its font with.
    EXPECT_EQ(GuiDemoOverlay::titleFontSize(1900, 960), 44);
    EXPECT_EQ(GuiDemoOverlay::titleFontSize(400, 300), 16);
    EXPECT_EQ(GuiDemoOverlay::titleFontSize(3600, 2200), 100);
    // A title of 2500 ms with 300 ms fades: at 150 it is 150 / 300 = 0.5, and at 2350 it is (2500
    // - 2350) / 300 = 0.5. After the end it stays 0 and does not go negative.
    struct {
        Uint32 age;
        double opacity;
    } fades[] = {{0, 0}, {150, 0.5}, {300, 1}, {1000, 1}, {2200, 1}, {2350, 0.5}, {2500, 0}, {4000, 0}};
    for (const auto& f : fades)
        EXPECT_DOUBLE_EQ(GuiDemoOverlay::titleOpacity(f.age, 2500, 300), f.opacity) << f.age;
}

class OverlayTest : public ScreenplayTest {
protected:
    SDL_Color at(int x, int y) { return readPixel(aw->renderer, x, y); }
    void render() { root->render(aw->renderer); }
};

TEST_F(OverlayTest, PointerIsDrawnAtDoubleSizeWithItsHotSpotOnTheCursor)
{
    // The overlay is drawn only while the runner plays, so a long wait keeps it there for the
    // read-back.
    play("wait 5");
    render();
    // Cursor at (200, 150): image pixel (c, r) covers (200 + 2c, 150 + 2r).
    expectColor(at(200, 150), GuiDemoOverlay::OUTLINE, 0, "row 0 col 0");
    expectColor(at(201, 151), GuiDemoOverlay::OUTLINE, 0, "row 0 col 0, second pixel");
    expectColor(at(202, 150), kBackground, 0, "row 0 col 1 transparent");
    expectColor(at(202, 154), GuiDemoOverlay::FILL, 0, "row 2 col 1");
    expectColor(at(218, 168), GuiDemoOverlay::OUTLINE, 0, "row 9 col 9");
    expectColor(at(212, 178), GuiDemoOverlay::OUTLINE, 0, "row 14 col 6");
    expectColor(at(200, 178), kBackground, 0, "row 14 col 0 transparent");
    // Row 14 covers y 178 and 179, so y 180 is the first line under the pointer.
    expectColor(at(200, 180), kBackground, 0, "below the image");
}

TEST_F(OverlayTest, ClickPulseStartsAsA24PixelSquareAndFades)
{
    play("mouse_down\nwait 5");
    turn(now);  // the press restarts the pulse
    render();
    // The square spans x 188 to 211, which is 24 pixels with the cursor at 200. The checks stay to
    // the left of or above the pointer image, or in a transparent part of it.
    expectColor(at(188, 150), GuiDemoOverlay::PULSE, 0, "left edge at x - 12");
    expectColor(at(211, 150), GuiDemoOverlay::PULSE, 0, "right edge at x + 11");
    expectColor(at(195, 138), GuiDemoOverlay::PULSE, 0, "top edge at y - 12");
    expectColor(at(187, 150), kBackground, 0, "outside the square");
    for (int i = 0; i < 8; ++i)
        turn(now + 50);  // 0.4 s: the pulse is over
    render();
    // Stops before x 200, where the pointer itself is still drawn.
    for (int x = 150; x < 200; ++x)
        expectColor(at(x, 150), kBackground, 0, "no pulse left");
}

TEST_F(OverlayTest, SceneTitleShowsInADarkBoxAndDisappearsAfterItsTime)
{
    play("scene Hallo\nwait 100");
    turn(now);
    EXPECT_EQ(runner->sceneTitle(), "Hallo");
    // The box depends on the size of the text, so the test measures it with the same font size to
    // know where to look.
    TTF_Font* font = GuiOpenFontAtSize(16);
    ASSERT_NE(font, nullptr);
    int tw = 0, th = 0;
    TTF_SizeUTF8(font, "Hallo", &tw, &th);
    TTF_CloseFont(font);
    // The text is centred, and its lower edge lies at 85 % of the height: 300 * 0.85 = 255.
    const int textX = (400 - tw) / 2, textY = (int)(300 * 0.85) - th;
    const int boxX = textX - 4, boxY = textY + th / 2;  // inside the 8-pixel margin of the box

    for (int i = 0; i < 20; ++i)
        turn(now + 50);  // age 1000 ms: fully faded in
    render();
    // Black at 60 % leaves 40 % of the background, 200 * 0.4 = 80. The tolerance of 1 allows for
    // rounding in the blend.
    expectColor(at(boxX, boxY), SDL_Color{80, 80, 80, 255}, 1, "black at 60 % over the background");
    // One pixel beyond the 8-pixel margin.
    expectColor(at(textX - 9, boxY), kBackground, 0, "left of the box");

    for (int i = 0; i < 30; ++i)
        turn(now + 50);  // age 2500 ms
    render();
    EXPECT_EQ(runner->sceneTitle(), "");
    expectColor(at(boxX, boxY), kBackground, 0, "title gone");
}

TEST_F(OverlayTest, NothingIsDrawnOnceTheRunnerHasStopped)
{
    play("wait 0");
    runUntilDone();
    ASSERT_EQ(runner->state(), Runner::Finished);
    render();
    expectColor(at(200, 150), kBackground, 0, "no pointer");
}

// On an accelerated renderer the overlay lies above the window picture: it
// is shown every frame while the runner plays, without damaging the picture.
class OverlayOverPictureTest : public OverlayTest {
protected:
    void SetUp() override
    {
        // The flag is set before the base set-up runs, while the renderer can be checked only
        // after it.
        accelerated = true;
        OverlayTest::SetUp();
        skipWithoutAcceleratedRenderer(aw->renderer);
    }
    // Reads the kept window picture, while at() reads the frame about to be shown. Comparing the
    // two tells whether the overlay was painted into the picture.
    SDL_Color inPicture(int x, int y) { return readTexturePixel(aw->renderer, root->windowPicture(), x, y); }
    // Leaves presentDamage to the test, which reads pixels before it and checks what it returns.
    void frame()
    {
        root->update(now);
        root->renderDamage(aw->renderer);
    }
};

TEST_F(OverlayOverPictureTest, ThePointerIsShownEachFrameAndGoesWithTheRunner)
{
    play("wait 5");
    frame();
    ASSERT_NE(root->windowPicture(), nullptr);
    expectColor(at(200, 150), GuiDemoOverlay::OUTLINE, 0, "pointer shown");
    expectColor(inPicture(200, 150), kBackground, 0, "not in the picture");
    EXPECT_TRUE(root->presentDamage());

    frame();
    EXPECT_TRUE(root->drawnAreas().empty()) << "nothing damaged";
    expectColor(at(200, 150), GuiDemoOverlay::OUTLINE, 0, "pointer shown again");
    EXPECT_TRUE(root->presentDamage());

    // Without a runner nothing in the window is damaged, yet one more frame must be shown to take
    // the pointer off the screen. Only the frame after that has nothing to present.
    engine->setDemoRunner(nullptr);
    frame();
    EXPECT_TRUE(root->drawnAreas().empty());
    expectColor(at(200, 150), kBackground, 0, "pointer gone");
    EXPECT_TRUE(root->presentDamage()) << "the frame without the pointer";
    frame();
    EXPECT_FALSE(root->presentDamage()) << "then nothing";
}

}  // namespace
