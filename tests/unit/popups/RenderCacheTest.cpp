/*
 * Checks when a widget is copied from its cached texture and when it is drawn anew. Painter counts
 * its renders, so a frame that leaves the count unchanged was served from the cache, and pixels
 * read back show which picture reached the window. The cases cover invalidation, the cooldown
 * after a resize, widgets that overhang the window and the software renderer.
 */
#include "PopupsFixture.h"
#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"

namespace {

const SDL_Color kRed{220, 0, 0, 255};
const SDL_Color kGreen{0, 200, 0, 255};

// Ignores alpha, so only the visible color has to match.
bool sameRgb(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class RenderCacheTest : public PopupsTest {
protected:
    void SetUp() override
    {
        open(400, 300, true);
        // Needs the renderer of the window opened just above, so it cannot run earlier.
        skipWithoutAcceleratedRenderer(aw->renderer);
    }
};

// Stands outside the fixture, which asks for an accelerated window, and therefore creates and
// deletes its own engine.
TEST(RenderCacheSoftwareTest, SoftwareRendererNeverCreatesTextures)
{
    auto* engine = new TestEngine();
    AppWindow* aw = engine->openWindow(200, 100, false);
    ASSERT_NE(aw, nullptr);
    auto* painter = aw->main_window->add(new Painter(10, 10, 50, 20, kRed));
    auto* button = aw->main_window->add(
        new GuiButton(nullptr, 1, 80, 10, 60, 25, SDL_Color{192, 192, 192, 255}, "B", GuiDefaultFont, 0));
    for (int i = 0; i < 3; ++i)
        aw->main_window->render(aw->renderer);
    EXPECT_FALSE(aw->main_window->mRenderCacheEnabled);
    EXPECT_EQ(aw->main_window->mCacheScratch, nullptr);
    EXPECT_EQ(painter->mCacheTexture, nullptr);
    EXPECT_EQ(button->mCacheTexture, nullptr);
    EXPECT_EQ(painter->renders, 3) << "drawn directly every frame";
    delete engine;
    // Reset so that the global does not keep a pointer from the engine just deleted.
    MainAppWindow = nullptr;
}

TEST_F(RenderCacheTest, CachedWidgetKeepsItsOldPictureUntilInvalidated)
{
    auto* painter = root->add(new Painter(10, 10, 50, 40, kRed));
    frame();
    ASSERT_NE(painter->mCacheTexture, nullptr);
    EXPECT_NE(root->mCacheScratch, nullptr);
    EXPECT_EQ(painter->renders, 1);
    EXPECT_TRUE(sameRgb(pixel(30, 30), kRed));

    painter->mColor = kGreen;  // changed without invalidate()
    frame();
    EXPECT_EQ(painter->renders, 1);
    EXPECT_TRUE(sameRgb(pixel(30, 30), kRed)) << "the stale cached picture is shown";

    painter->invalidate();
    frame();
    EXPECT_EQ(painter->renders, 2);
    EXPECT_TRUE(sameRgb(pixel(30, 30), kGreen));
    EXPECT_TRUE(sameRgb(pixel(5, 5), root->mColor)) << "only the widget's rectangle is covered";
}

TEST_F(RenderCacheTest, WidgetsThatDoNotAskForTheCacheAreDrawnDirectly)
{
    auto* plain = root->add(new Painter(10, 10, 50, 40, kRed, false));
    auto* label = root->add(new GuiLabel(nullptr, -1, 100, 10, 80, 20, kRed, "Text", GuiDefaultFont, 0));
    frame();
    frame();
    EXPECT_EQ(plain->renders, 2);
    EXPECT_EQ(plain->mCacheTexture, nullptr);
    EXPECT_EQ(label->mCacheTexture, nullptr);
}

TEST_F(RenderCacheTest, DirectDrawingFor15FramesAfterAResize)
{
    auto* painter = root->add(new Painter(10, 10, 50, 40, kRed));
    frame();
    ASSERT_EQ(painter->renders, 1);
    // The size stays 400 by 300; the call alone has to start the cooldown.
    root->resize(aw->renderer, 400, 300);
    painter->mWidth = 60;  // changed during the cooldown: a new texture afterwards
    // The count goes from 1 to 16 over these frames. The 16th frame renders once more to fill the
    // new texture, giving 17, and the next one only copies it.
    for (int i = 1; i <= 15; ++i) {
        frame();
        EXPECT_EQ(painter->renders, 1 + i) << "frame " << i << " after the resize";
    }
    frame();  // 16th: the cache again, with a texture of the new size
    EXPECT_EQ(painter->renders, 17);
    int w = 0, h = 0;
    SDL_QueryTexture(painter->mCacheTexture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 60);
    EXPECT_EQ(h, 40);
    frame();
    EXPECT_EQ(painter->renders, 17) << "then copied from the cache";
}

TEST_F(RenderCacheTest, WidgetPartlyOutsideTheWindowIsDrawnDirectlyEveryFrame)
{
    // This one spans x 380 to 429 in a window 400 wide, the next starts five pixels above the top;
    // overhanging any one of these edges rules out the cache.
    auto* edge = root->add(new Painter(380, 10, 50, 20, kRed));
    auto* above = root->add(new Painter(10, -5, 50, 20, kRed));
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(edge->renders, 3);
    EXPECT_EQ(above->renders, 3);
    EXPECT_TRUE(sameRgb(pixel(395, 20), kRed));
    edge->mX = 300;  // inside again: cached from now on
    frame();
    // The frame before filled the cache as the fourth render, so this one must not add a fifth.
    frame();
    EXPECT_EQ(edge->renders, 4);
}

TEST_F(RenderCacheTest, ButtonIsCachedAndRedrawnAfterItsPress)
{
    auto* b = root->add(
        new GuiButton(nullptr, 1, 20, 20, 100, 25, SDL_Color{192, 192, 192, 255}, "Cache", GuiDefaultFont, 0));
    frame();
    ASSERT_NE(b->mCacheTexture, nullptr);
    EXPECT_TRUE(sameRgb(pixel(22, 22), SDL_Color{255, 255, 255, 255}));
    press(60, 30);
    // The press only marks the texture as outdated; the new bevel appears with the next frame.
    EXPECT_TRUE(b->mCacheDirty);
    frame();
    EXPECT_TRUE(sameRgb(pixel(22, 22), SDL_Color{192, 192, 192, 255})) << "pressed bevel after invalidate()";
    release(60, 30);
}

}  // namespace
