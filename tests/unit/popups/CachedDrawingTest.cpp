// Every widget kind of the demo main window drawn through the render cache
// and drawn directly gives the same picture (accelerated renderer, on X).
#include <gtest/gtest.h>

#include <vector>

#include "DemoWindowFixture.h"
#include "menus/GuiMenuBar.h"

namespace {

class CachedDrawingTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        accelerated = true;
        DemoWindowTest::SetUp();
        skipWithoutAcceleratedRenderer(aw->renderer);
        root->mResizeCooldownFrames = 0;
    }

    std::vector<Uint32> frame(bool cached)
    {
        root->mRenderCacheEnabled = cached;
        root->render(aw->renderer);
        std::vector<Uint32> pixels((size_t)aw->w * (size_t)aw->h);
        SDL_RenderReadPixels(aw->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), aw->w * 4);
        SDL_RenderPresent(aw->renderer);
        return pixels;
    }

    static int channelDistance(Uint32 a, Uint32 b)
    {
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
        return most;
    }

    // Blending a glyph's edge into the cache and the cache into the window
    // rounds twice: one step per channel is allowed, nothing more.
    void expectSamePicture(const char* what)
    {
        const std::vector<Uint32> cached = frame(true);
        const std::vector<Uint32> direct = frame(false);
        size_t differing = 0, first = 0;
        int worst = 0;
        for (size_t i = 0; i < cached.size(); ++i) {
            const int d = channelDistance(cached[i], direct[i]);
            if (d > 1 && differing++ == 0)
                first = i;
            worst = std::max(worst, d);
        }
        EXPECT_EQ(differing, 0u) << what << ": first at x=" << first % (size_t)aw->w
                                 << " y=" << first / (size_t)aw->w << ", worst channel step " << worst;
    }
};

TEST_F(CachedDrawingTest, EveryWidgetLooksTheSameCachedAndDirect)
{
    expectSamePicture("main window");
    ASSERT_TRUE(menubar1->openTopMenuLabel("&Datei"));
    expectSamePicture("with the file menu open");
}

}  // namespace
