/*
 * Checks a text cache that holds one texture per text and colour, when it drops them, and how a
 * list control blends. A run of draw() calls is closed by endDraw(), which ends one pass for
 * deciding what is unused.
 */
#include <string>

#include "ItemsFixture.h"
#include "core/GuiStyle.h"
#include "core/GuiTextCache.h"
#include "items/GuiListCtrl.h"

namespace {

class TextCache : public ItemsTest {
protected:
    GuiTextCache cache;
    bool draw(const std::string& text, SDL_Color c = SDL_Color{0, 0, 0, 255}, TTF_Font* font = GuiDefaultFont)
    {
        return cache.draw(aw->renderer, font, text, c, [](int, int) { return SDL_Point{0, 0}; });
    }
};

TEST_F(TextCache, KeepsOneTexturePerTextAndColour)
{
    EXPECT_TRUE(draw("Kiwi"));
    EXPECT_TRUE(draw("Kiwi"));
    EXPECT_TRUE(draw("Kiwi", SDL_Color{255, 255, 255, 255}));
    EXPECT_FALSE(draw(""));
    EXPECT_FALSE(draw("Kiwi", SDL_Color{0, 0, 0, 255}, nullptr));
    cache.endDraw();
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(TextCache, LetsGoOfUnusedTextsPastItsLimitAndOnAFontChange)
{
    for (size_t i = 0; i < GuiTextCache::kKeep + 10; ++i)
        draw("Eintrag " + std::to_string(i));
    cache.endDraw();  // all used in this draw: kept
    EXPECT_EQ(cache.size(), GuiTextCache::kKeep + 10);
    // Only this text is used in the second pass. The cache is over kKeep, so all the others go.
    draw("Eintrag 1");
    cache.endDraw();
    EXPECT_EQ(cache.size(), 1u);
    TTF_Font* big = GuiOpenFontAtSize(20);
    ASSERT_NE(big, nullptr);
    draw("Eintrag 1", SDL_Color{0, 0, 0, 255}, big);
    // A new font drops the entries made with the old one at once, without waiting for endDraw().
    EXPECT_EQ(cache.size(), 1u);
    cache.clear();
    TTF_CloseFont(big);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextCache, OpaqueDrawingLeavesTheBlendModeAsItFoundIt)
{
    auto* list = root->add(new GuiListCtrl(nullptr, 1, 10, 10, 200, 100, SDL_Color{240, 240, 240, 255},
                                           GuiDefaultFont));
    list->addItem(1, "Kiwi");
    SDL_SetRenderDrawBlendMode(aw->renderer, SDL_BLENDMODE_BLEND);
    frame();
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(aw->renderer, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    // A translucent background is still blended over what lies below.
    list->mBgColor = SDL_Color{255, 0, 0, 128};
    GuiFillRect(aw->renderer, SDL_Rect{0, 0, 400, 300}, SDL_Color{0, 0, 255, 255});
    list->render(aw->renderer);
    const SDL_Color p = pixel(150, 90);
    // Red at alpha 128 over blue gives about 128 red and 127 blue. An opaque fill would leave no
    // blue, a skipped one no red.
    EXPECT_GT(p.r, 100);
    EXPECT_GT(p.b, 100);
}

}  // namespace
