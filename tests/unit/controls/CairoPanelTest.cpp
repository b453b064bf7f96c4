/*
 * Checks when the pixels an application draws with cairo reach the window, and how much of the
 * window is redrawn for them. A test draws into the panel's surface, may announce it with
 * contentChanged() or let update() look for it, and then either draws the panel directly or
 * renders the root's damage. Upload mode, target rate and size changes decide whether the new
 * picture or the last one shown appears. Several tests set mLastUpdateTicks or pass ticks to
 * update() to move time on without waiting.
 */
#include <cairo.h>

#include "ControlsFixture.h"
#include "controls/GuiCairoPanel.h"
#include "core/GuiEngine.h"
#include "core/GuiSoftwareCanvas.h"

namespace {

const SDL_Color kWhite{255, 255, 255, 255};
const SDL_Color kGrey{128, 128, 128, 255};

class CairoPanelTest : public ControlsTest {
protected:
    GuiCairoPanel* panel = nullptr;
    void SetUp() override
    {
        ControlsTest::SetUp();
        // The panel covers x 10..49 and y 10..39 of the window, so a surface point is 10 less than
        // its window point in both directions.
        panel = add(new GuiCairoPanel(nullptr, -1, 10, 10, 40, 30, kWhite, renderer));
    }
    // Fills the surface only and tells the panel nothing. Whether the new colour is shown then
    // depends on the mode and on a call of contentChanged().
    void paint(double r, double g, double b)
    {
        cairo_set_source_rgb(panel->mCr, r, g, b);
        cairo_paint(panel->mCr);
    }
    // Draws the panel over grey and reads a window point inside it, (15, 15) on the surface. The
    // draw may also upload a new picture, so calling this can change the panel's state.
    SDL_Color shown()
    {
        drawOn(panel, kGrey);
        return at(25, 25);
    }
    // Draws and shows what the window holds, so that later damage stands alone.
    void settle()
    {
        // The second round takes up damage that the first one may have raised, so that nothing old
        // mixes with what a test does next.
        for (int i = 0; i < 2; ++i) {
            root->renderDamage(renderer);
            root->presentDamage();
        }
    }
    // Renders the pending damage and returns the areas drawn, in window coordinates. It does not
    // present them: a test that goes on to another round calls presentDamage() itself.
    std::vector<SDL_Rect> damageDrawn()
    {
        root->renderDamage(renderer);
        return root->drawnAreas();
    }
};

::testing::AssertionResult sameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    // Returns an assertion result instead of a bool, so that a failure prints both rectangles.
    if (SDL_RectEquals(&a, &b) == SDL_TRUE)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.x << "," << a.y << " " << a.w << "x" << a.h << " is not " << b.x << ","
                                         << b.y << " " << b.w << "x" << b.h;
}

TEST_F(CairoPanelTest, TargetRateGivesTheUploadInterval)
{
    // The interval is 1000 divided by the rate, rounded down: 60 gives 16. Zero and negative rates
    // give 0, which means no limit, and so does 2000, where the division itself yields 0.
    const int cases[][2] = {{30, 33}, {60, 16}, {1, 1000}, {0, 0}, {-5, 0}, {2000, 0}};
    for (const auto& c : cases) {
        panel->setTargetFPS(c[0]);
        EXPECT_EQ(panel->mUpdateIntervalMs, Uint32(c[1])) << c[0] << " fps";
    }
}

TEST_F(CairoPanelTest, CreatesItsSurfaceAndTextureForItsSize)
{
    ASSERT_NE(panel->mCr, nullptr);
    EXPECT_EQ(panel->mTexture != nullptr, !GuiSoftwareCanvas::drawsToWindowSurface(renderer))
        << "a window surface takes the pixels without a texture";
    EXPECT_EQ(cairo_image_surface_get_format(panel->mCSurface), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(cairo_image_surface_get_width(panel->mCSurface), 40);
    EXPECT_EQ(cairo_image_surface_get_height(panel->mCSurface), 30);
    // Cairo draws straight into the panel's own pixel buffer. The buffer must therefore keep its
    // address for as long as the surface is in use.
    EXPECT_EQ(cairo_image_surface_get_data(panel->mCSurface), panel->mPixels.data());
    // Sized by the stride and not by width times four, since a row may be padded.
    EXPECT_EQ(panel->mPixels.size(), size_t(panel->mStride) * 30);
    EXPECT_FALSE(panel->wantsRenderCache());
    EXPECT_TRUE(panel->mContentChanged);
    EXPECT_TRUE(panel->mFollowWindowWidth && panel->mFollowWindowHeight);
}

TEST_F(CairoPanelTest, ShowsWhatTheApplicationDrew)
{
    paint(1, 0, 0);
    EXPECT_RGB(shown(), 255, 0, 0);
    EXPECT_RGB(at(9, 25), 128, 128, 128) << "only its own rectangle";
    paint(0, 0, 1);
    EXPECT_RGB(shown(), 0, 0, 255) << "without a rate limit every draw uploads";
}

// Where SDL has to draw the panel (here into a target texture) its texture
// is made then, with the last picture shown, and kept up to date after.
TEST_F(CairoPanelTest, ATextureMadeLateHoldsTheShownPicture)
{
    // The rest makes sense only if the window is drawn without a texture. Otherwise the texture
    // would exist from the start.
    ASSERT_TRUE(GuiSoftwareCanvas::drawsToWindowSurface(renderer));
    panel->setUploadOnlyWhenChanged(true);
    paint(1, 0, 0);
    EXPECT_RGB(shown(), 255, 0, 0);
    EXPECT_EQ(panel->mTexture, nullptr);
    // Green now sits in the surface while red is on the window. A texture filled from the surface
    // would show green, so the checks below prove that it is filled from the picture last shown.
    paint(0, 1, 0);  // not announced: stays unseen
    // 64 x 48 is just large enough for the panel, which ends at x 49 and y 39, and the points read
    // from it.
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 48);
    ASSERT_NE(target, nullptr);
    SDL_SetRenderTarget(renderer, target);
    EXPECT_RGB(shown(), 255, 0, 0);
    EXPECT_NE(panel->mTexture, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    paint(0, 0, 1);
    // The surface is blue all over, but only its left half, x 10..29 in the window, is announced.
    // Point (15, 15) lies in it and (45, 25) does not.
    panel->contentChanged({SDL_Rect{0, 0, 20, 30}});
    SDL_SetRenderTarget(renderer, target);
    drawOn(panel, kGrey);
    EXPECT_RGB(at(15, 15), 0, 0, 255) << "the announced left half";
    EXPECT_RGB(at(45, 25), 255, 0, 0) << "the right half is still the last picture shown";
    SDL_SetRenderTarget(renderer, nullptr);
    drawOn(panel, kGrey);
    EXPECT_RGB(at(15, 15), 0, 0, 255);
    EXPECT_RGB(at(45, 25), 255, 0, 0) << "the window surface shows the same";
    // Destroyed only after the render target has been set back to the window.
    SDL_DestroyTexture(target);
}

TEST_F(CairoPanelTest, RedrawsOnlyTheRectangleThatChanged)
{
    paint(1, 1, 1);
    panel->contentChanged();
    // Clears the damage of the white picture, so that the areas returned below come from the red
    // spots alone.
    settle();
    cairo_set_source_rgb(panel->mCr, 1, 0, 0);
    cairo_rectangle(panel->mCr, 5, 6, 4, 3);
    cairo_rectangle(panel->mCr, 20, 7, 1, 1);
    cairo_fill(panel->mCr);
    panel->contentChanged();
    const std::vector<SDL_Rect> drawn = damageDrawn();
    ASSERT_EQ(drawn.size(), 1u);
    // The box around both spots: x 5..20 and y 6..8 on the surface, so 16 x 3, moved by the
    // panel's position to (15, 16).
    EXPECT_TRUE(sameRect(drawn[0], SDL_Rect{15, 16, 16, 3})) << "both red spots, in window coordinates";
    drawOn(panel, kGrey);
    EXPECT_RGB(at(15, 16), 255, 0, 0);
    EXPECT_RGB(at(30, 17), 255, 0, 0);
    EXPECT_RGB(at(25, 25), 255, 255, 255) << "the rest of the upload stays";
}

TEST_F(CairoPanelTest, TheSamePictureAgainRedrawsNothing)
{
    paint(0, 1, 0);
    panel->contentChanged();
    settle();
    paint(0, 1, 0);
    // Called without areas, contentChanged() compares the surface with the last picture. Painting
    // the same green again finds no difference and raises no damage.
    panel->contentChanged();
    EXPECT_TRUE(damageDrawn().empty());
    EXPECT_RGB(shown(), 0, 255, 0);
}

TEST_F(CairoPanelTest, NamedAreasAreUploadedWithoutLooking)
{
    paint(1, 1, 1);
    panel->contentChanged();
    settle();
    paint(0, 0, 1);  // all of it, but only one corner is named
    // Named areas are taken as they are, with no comparison, so the rest of the blue stays unseen.
    // The second one sticks out of the 40 x 30 surface, and only the 5 x 5 from (35, 25) remains.
    panel->contentChanged({SDL_Rect{0, 0, 10, 10}, SDL_Rect{35, 25, 10, 10}});
    const std::vector<SDL_Rect> drawn = damageDrawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(sameRect(drawn[0], SDL_Rect{10, 10, 10, 10}));
    EXPECT_TRUE(sameRect(drawn[1], SDL_Rect{45, 35, 5, 5})) << "cut to the surface";
    drawOn(panel, kGrey);
    EXPECT_RGB(at(12, 12), 0, 0, 255);
    EXPECT_RGB(at(25, 25), 255, 255, 255);
    EXPECT_RGB(at(48, 38), 0, 0, 255);
}

TEST_F(CairoPanelTest, UploadOnlyWhenChangedKeepsTheOldPicture)
{
    panel->setUploadOnlyWhenChanged(true);
    paint(1, 0, 0);
    // This draw also uses up the change that a new panel starts with. The green painted next stays
    // hidden until it is announced.
    EXPECT_RGB(shown(), 255, 0, 0) << "a new panel counts as changed";
    paint(0, 1, 0);
    EXPECT_RGB(shown(), 255, 0, 0);
    panel->contentChanged();
    EXPECT_RGB(shown(), 0, 255, 0);
}

// Shown at once, the panel keeps no copy: named areas are redrawn as
// before, and a rate set later holds pictures back with a copy again.
TEST_F(CairoPanelTest, DrawingShownAtOnceKeepsNoCopyUnlessARateHoldsPicturesBack)
{
    panel->setUploadOnlyWhenChanged(true);
    panel->setShowsDrawingAtOnce(true);
    paint(1, 0, 0);
    EXPECT_RGB(shown(), 255, 0, 0) << "a new panel counts as changed";
    // Bytes of one picture: the stride times the 30 rows.
    const size_t surface = size_t(panel->mStride) * 30;
    EXPECT_EQ(panel->pictureBytes(), surface) << "no copy of the picture";
    settle();
    cairo_set_source_rgb(panel->mCr, 0, 0, 1);
    cairo_rectangle(panel->mCr, 0, 0, 20, 30);
    cairo_fill(panel->mCr);
    panel->contentChanged({SDL_Rect{0, 0, 20, 30}});
    const std::vector<SDL_Rect> drawn = damageDrawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(sameRect(drawn[0], SDL_Rect{10, 10, 20, 30}));
    EXPECT_RGB(at(15, 15), 0, 0, 255);
    EXPECT_RGB(at(45, 25), 255, 0, 0);
    EXPECT_EQ(panel->pictureBytes(), surface);
    root->presentDamage();

    // With a rate, the surface can be ahead of the window, so the picture shown has to be kept
    // apart from it. That doubles the memory used.
    panel->setTargetFPS(30);
    EXPECT_EQ(panel->pictureBytes(), 2 * surface) << "a copy holds the picture shown";
    // Starts the 33 ms interval now, so that the green below arrives too early.
    panel->mLastUpdateTicks = SDL_GetTicks();
    paint(0, 1, 0);
    panel->contentChanged({SDL_Rect{0, 0, 40, 30}});
    // (25, 25) is in the left half painted blue above and (45, 25) in the red half: both parts of
    // the old picture are still there.
    EXPECT_RGB(shown(), 0, 0, 255) << "held back";
    EXPECT_RGB(at(45, 25), 255, 0, 0);
    // 34 ms is just over the interval of 1000 / 30 = 33, so the next update() finds the held-back
    // picture due.
    panel->mLastUpdateTicks -= 34;
    panel->update(SDL_GetTicks());
    EXPECT_RGB(shown(), 0, 255, 0);
    panel->setTargetFPS(0);
    EXPECT_EQ(panel->pictureBytes(), surface) << "the copy goes with the rate";
}

TEST_F(CairoPanelTest, UploadRateHoldsBackNewPictures)
{
    panel->setTargetFPS(30);
    paint(1, 0, 0);
    EXPECT_RGB(shown(), 255, 0, 0);
    EXPECT_FALSE(panel->needsRedraw());
    paint(0, 0, 1);
    panel->contentChanged();
    EXPECT_RGB(shown(), 255, 0, 0) << "frames in between show the last upload";
    // Cleared by hand, so that the flag found set further down can only come from an update() in
    // between.
    panel->mCacheDirty = false;
    panel->update(SDL_GetTicks());
    // Moves the last upload 34 ms into the past, one more than the interval of 33.
    panel->mLastUpdateTicks -= 34;
    EXPECT_TRUE(panel->needsRedraw());
    panel->update(SDL_GetTicks());
    EXPECT_TRUE(panel->mCacheDirty) << "a held-back picture asks to be drawn once it is due";
    EXPECT_RGB(shown(), 0, 0, 255);
}

TEST_F(CairoPanelTest, ResizeDropsTheDrawingAndUploadsTheNextOne)
{
    panel->setUploadOnlyWhenChanged(true);
    paint(1, 0, 0);
    EXPECT_RGB(shown(), 255, 0, 0);
    panel->resize(renderer, 60, 50);
    EXPECT_TRUE(panel->mContentChanged);
    EXPECT_EQ(cairo_image_surface_get_width(panel->mCSurface), 60);
    EXPECT_EQ(cairo_image_surface_get_height(panel->mCSurface), 50);
    paint(0, 1, 0);  // no contentChanged(): the resize already counts as one
    drawOn(panel, kGrey);
    // Surface point (55, 45), which exists only since the resize, as the old surface ended at 40 x
    // 30.
    EXPECT_RGB(at(65, 55), 0, 255, 0);
    // Drawing used up the change that the resize had set.
    EXPECT_FALSE(panel->mContentChanged);
}

// The rate holds back pictures after the first: a surface made just now
// (at start or by a resize) is shown at once, never its empty texture.
TEST_F(CairoPanelTest, ANewSurfaceIsShownAtOnceWhateverTheRate)
{
    panel->setTargetFPS(30);
    paint(1, 0, 0);
    EXPECT_RGB(shown(), 255, 0, 0);
    // The 33 ms have only just begun, so a panel that applied the rate to the new surface would
    // hold its first picture back.
    panel->mLastUpdateTicks = SDL_GetTicks();  // uploaded just now
    panel->resize(renderer, 60, 50);
    EXPECT_TRUE(panel->needsRedraw());
    paint(0, 1, 0);
    panel->contentChanged();
    drawOn(panel, kGrey);
    EXPECT_RGB(at(65, 55), 0, 255, 0);
    EXPECT_FALSE(panel->needsRedraw()) << "the next picture waits for the rate again";

    auto* fresh = add(new GuiCairoPanel(nullptr, -1, 100, 10, 20, 20, kWhite, renderer));
    // One picture a second gives an interval of 1000 ms, which cannot have passed when
    // needsRedraw() is asked.
    fresh->setTargetFPS(1);
    fresh->mLastUpdateTicks = SDL_GetTicks();  // as for a panel made right at the program's start
    EXPECT_TRUE(fresh->needsRedraw());
}

TEST_F(CairoPanelTest, FollowsTheWindowKeepingItsMargins)
{
    // Window 320 x 200: right margin 270, bottom margin 160.
    panel->setFollowWindowSize(false, true);
    // The height becomes 260 - 10 - 160 = 90: window height less the panel's top and its bottom
    // margin.
    root->resize(renderer, 400, 260);
    EXPECT_EQ(panel->mWidth, 40) << "width does not follow";
    EXPECT_EQ(panel->mHeight, 90);
    EXPECT_EQ(cairo_image_surface_get_height(panel->mCSurface), 90);
    panel->setFollowWindowSize(true, true);
    // 100 - 10 - 270 is negative, as is 100 - 10 - 160, so both sizes stop at 1.
    root->resize(renderer, 100, 100);
    EXPECT_EQ(panel->mWidth, 1) << "never smaller than one pixel";
    EXPECT_EQ(panel->mHeight, 1);
    // 500 - 10 - 270 = 220 and 300 - 10 - 160 = 130. Margins worked out from the 1 x 1 panel would
    // give other sizes.
    root->resize(renderer, 500, 300);
    EXPECT_EQ(panel->mWidth, 220) << "the margins of the start, not those left by the clamp";
    EXPECT_EQ(panel->mHeight, 130);
}

TEST_F(CairoPanelTest, ShrinkingAndRestoringTheWindowRestoresThePanel)
{
    // Two rounds, because a margin spoilt by the first shrink would show at the latest after the
    // second.
    for (int round = 0; round < 2; ++round) {
        root->resize(renderer, 30, 12);  // clamps the panel to 1 x 1
        ASSERT_EQ(panel->mHeight, 1);
        root->resize(renderer, 320, 200);
        EXPECT_EQ(panel->mWidth, 40);
        EXPECT_EQ(panel->mHeight, 30);
    }
    // The new margins are 320 - 10 - 60 = 250 and 200 - 10 - 20 = 170, so a 340 x 210 window gives
    // 80 x 30.
    panel->resize(renderer, 60, 20);  // sized by the program: margins taken anew
    root->resize(renderer, 340, 210);
    EXPECT_EQ(panel->mWidth, 80);
    EXPECT_EQ(panel->mHeight, 30);
}

// The default mode: drawing the program did not announce is looked for at
// most ten times a second and shown whole; an unchanged surface costs nothing.
TEST_F(CairoPanelTest, UnannouncedDrawingIsShownWithinATenthOfASecond)
{
    paint(1, 1, 1);
    panel->contentChanged();
    settle();
    // One second ahead, so that the first look is due whatever looks were made before.
    const Uint32 t = SDL_GetTicks() + 1000;
    panel->update(t);
    EXPECT_TRUE(damageDrawn().empty()) << "nothing new: no damage";
    paint(1, 0, 0);
    // These engine fields are static and may still hold values from earlier steps, so they are
    // reset before the check.
    GuiEngine::sHasFrameDeadline = false;
    panel->update(t + 50);
    EXPECT_TRUE(damageDrawn().empty()) << "not yet looked at again";
    EXPECT_TRUE(GuiEngine::sHasFrameDeadline);
    EXPECT_EQ(GuiEngine::sFrameDeadline, t + 100) << "the next look is a deadline, not a frame now";
    // Exactly 100 after the look at t. Drawing found this way is redrawn over the whole panel, not
    // just where it changed.
    panel->update(t + 100);
    const std::vector<SDL_Rect> drawn = damageDrawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(sameRect(drawn[0], SDL_Rect{10, 10, 40, 30}));
    EXPECT_RGB(at(45, 35), 255, 0, 0);
    root->presentDamage();
    // Cleared so that a request found after the next look can only come from that look. The
    // surface is unchanged by then, and there must be none.
    GuiEngine::sFrameRequested = GuiEngine::sFrameRequestedNext = false;
    panel->update(t + 200);
    EXPECT_FALSE(GuiEngine::sFrameRequested);
    EXPECT_TRUE(damageDrawn().empty());
}

// Another widget's damage over a corner of the panel draws that corner only:
// it must not take the new picture, or the rest would keep the old one.
TEST_F(CairoPanelTest, AForeignPartialRedrawLeavesTheUploadToTheWholePanel)
{
    // Runs once with the new picture announced and once with it left for update() to find.
    for (bool told : {true, false}) {
        paint(1, 1, 1);
        panel->contentChanged();
        settle();
        paint(0, 0, 1);
        // Damage that the panel did not raise, over its top left 8 x 8 pixels only. Rendering it
        // draws part of the panel while the surface already holds the new blue.
        root->addDamage(SDL_Rect{10, 10, 8, 8});
        root->renderDamage(renderer);
        root->presentDamage();
        if (told)
            panel->contentChanged();
        else
            panel->update(SDL_GetTicks() + 10000);
        const std::vector<SDL_Rect> drawn = damageDrawn();
        ASSERT_EQ(drawn.size(), 1u) << told;
        EXPECT_TRUE(sameRect(drawn[0], SDL_Rect{10, 10, 40, 30})) << told;
        EXPECT_RGB(at(45, 35), 0, 0, 255) << "the far corner shows the new picture too";
        root->presentDamage();
    }
}

TEST_F(CairoPanelTest, APanelOfNoSizeStillHasAContext)
{
    // Cairo calls on a panel of size 0 must find a valid context, so an application need not check
    // the size before it draws.
    auto* empty = add(new GuiCairoPanel(nullptr, -1, 0, 0, 0, 0, kWhite, renderer));
    ASSERT_NE(empty->mCr, nullptr);
    cairo_paint(empty->mCr);
    drawOn(empty, kGrey);
    // Nothing is drawn for it: the grey background stays, even at the panel's own corner.
    EXPECT_RGB(at(0, 0), 128, 128, 128);
}

}  // namespace
