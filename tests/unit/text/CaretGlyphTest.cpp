#include <vector>

#include "TextFixture.h"

// Where the caret stands on a narrow glyph, the glyph's ink shows inside the
// caret in the light colour instead of vanishing under it.
TEST_F(TextTest, CaretLeavesTheGlyphBesideItVisible)
{
    GuiTextCtrl* t = field(0, "illi", 20, 30, 200, 22);
    t->mCursorIndex = 1;
    t->update(sNow);
    sNow += 50;
    t->update(sNow);
    ASSERT_TRUE(t->mCaretShown);
    const CharMetrics& l = t->m_mCharMetrics[1];
    const SDL_Rect caret{l.x, l.y - ascent() - 3, 2, lineH()};
    auto grab = [&] {
        root->render(aw->renderer);
        std::vector<Uint32> px((size_t)caret.w * caret.h);
        SDL_RenderReadPixels(aw->renderer, &caret, SDL_PIXELFORMAT_ARGB8888, px.data(), caret.w * 4);
        return px;
    };
    t->cursorVisible = false;
    sNow += 10000;  // past the solid time: the blink keeps its phase for this frame
    t->cursorBlinkStartTime = sNow;
    t->cursorLastActionTime = sNow - 5000;
    const std::vector<Uint32> without = grab();
    t->cursorVisible = true;
    const std::vector<Uint32> with = grab();
    int ink = 0, shown = 0, black = 0;
    for (size_t i = 0; i < with.size(); ++i) {
        const bool inked = (without[i] & 0xFF) < 128;  // dark in the plain text
        const bool light = (with[i] & 0xFF) >= 128;
        ink += inked;
        shown += inked && light;
        black += (with[i] & 0xFFFFFF) == 0;
    }
    ASSERT_GT(ink, 3) << "the glyph reaches into the caret";
    EXPECT_EQ(shown, ink);
    EXPECT_GT(black, 0) << "the caret itself still shows";
}
