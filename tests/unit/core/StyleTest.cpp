/*
 * Fills a rectangle with GuiFillRect over a grey window under three blend modes, then with a
 * translucent colour, and checks the resulting pixel and, for the opaque fills, the renderer's
 * mode afterwards.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/GuiStyle.h"

namespace {

using StyleTest = EngineWindowTest<>;

// Leaves the draw blend mode at NONE, so a test has to set its own mode after this call.
void clearTo(SDL_Renderer* r, Uint8 level)
{
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, level, level, level, 255);
    SDL_RenderClear(r);
}

SDL_BlendMode drawMode(SDL_Renderer* r)
{
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_GetRenderDrawBlendMode(r, &mode);
    return mode;
}

// An opaque fill skips blending; the caller's blend mode must survive it,
// and a translucent fill must still blend.
TEST_F(StyleTest, FillKeepsTheBlendModeAndBlendsOnlyTranslucentColours)
{
    SDL_Renderer* r = aw->renderer;
    const SDL_BlendMode modes[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE, SDL_BLENDMODE_ADD};
    for (SDL_BlendMode mode : modes) {
        clearTo(r, 100);
        SDL_SetRenderDrawBlendMode(r, mode);
        GuiFillRect(r, SDL_Rect{10, 10, 20, 20}, SDL_Color{200, 40, 0, 255});
        EXPECT_EQ(drawMode(r), mode);
        const SDL_Color p = pixel(15, 15);
        // An opaque colour must still be added in this mode: 100 + 200 is held at 255. The other
        // two modes give the fill colour itself.
        if (mode == SDL_BLENDMODE_ADD) {
            EXPECT_EQ(p.r, 255);
        } else {
            EXPECT_EQ(p.r, 200);
            EXPECT_EQ(p.g, 40);
            EXPECT_EQ(p.b, 0);
        }
    }
    clearTo(r, 100);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    GuiFillRect(r, SDL_Rect{10, 10, 20, 20}, SDL_Color{200, 200, 200, 128});
    // 200 * 128 / 255 + 100 * 127 / 255 is about 150; the tolerance of 1 allows for rounding.
    EXPECT_NEAR(pixel(15, 15).r, 150, 1) << "half of 200 over 100";
}

}  // namespace
