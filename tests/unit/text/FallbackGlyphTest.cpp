#include <vector>

#include "TextFixture.h"
#include "core/GuiFontFallback.h"
#include "text/GuiGlyphCache.h"

namespace {

// The fallback face's advance for a code point the default face lacks; 0
// when no installed face has it.
int fallbackAdvance(FT_ULong cp)
{
    FT_UInt index = 0;
    FT_Face face = GuiGlyphCache::faceFor(GuiDefaultFace, cp, index);
    if (face == GuiDefaultFace || index == 0)
        return 0;
    return GuiGlyphCache::of(face)->glyph(index).advance;
}

}  // namespace

// Cyrillic in a field: each glyph takes the fallback face's advance, a
// click in a glyph's right half puts the caret after it, in its left half
// before it, and the caret moves one code point at a time.
TEST_F(TextTest, FallbackGlyphsAreMeasuredHitAndSteppedOver)
{
    const int advance = fallbackAdvance(0x0416);
    if (advance == 0)
        GTEST_SKIP() << "no installed font has Cyrillic";
    GuiTextCtrl* t = field(0, "\xD0\x96\xD0\x96\xD0\x96");
    ASSERT_EQ(t->m_mCharMetrics.size(), 3u);
    EXPECT_EQ(t->m_mCharMetrics[1].x - t->m_mCharMetrics[0].x, advance);
    EXPECT_EQ(t->m_mCharMetrics[2].x - t->m_mCharMetrics[1].x, advance);

    const CharMetrics second = t->m_mCharMetrics[1];
    click(second.x + advance - 2 - t->mScrollX, second.y - ascent() / 2);
    EXPECT_EQ(t->mCursorIndex, 2);
    click(second.x + 2 - t->mScrollX, second.y - ascent() / 2);
    EXPECT_EQ(t->mCursorIndex, 1);
    key(SDLK_HOME);
    keys(SDLK_RIGHT, 3);
    EXPECT_EQ(t->mCursorIndex, 3);
}

// A combining acute takes no room: the caret still steps over it as one
// code point, its place is the cluster's right edge, and its ink is drawn
// over the e, not beside it.
TEST_F(TextTest, CombiningMarkSitsOnItsLetter)
{
    GuiTextCtrl* t = field(0, "e\xCC\x81 ", 20, 30, 200, 22);
    ASSERT_EQ(t->m_mCharMetrics.size(), 3u);
    const CharMetrics e = t->m_mCharMetrics[0], mark = t->m_mCharMetrics[1], after = t->m_mCharMetrics[2];
    EXPECT_EQ(mark.width, 0);
    EXPECT_EQ(after.x, mark.x);
    key(SDLK_HOME);
    keys(SDLK_RIGHT, 2);
    EXPECT_EQ(t->mCursorIndex, 2);

    FT_UInt index = 0;
    if (GuiGlyphCache::faceFor(GuiDefaultFace, 0x0301, index) == GuiDefaultFace && index == 0)
        GTEST_SKIP() << "no installed font has U+0301";
    t->cursorVisible = false;
    root->render(aw->renderer);
    const SDL_Rect above{e.x - 3, e.y - ascent(), e.width + 6, ascent() / 2};
    std::vector<Uint32> px((size_t)above.w * above.h);
    SDL_RenderReadPixels(aw->renderer, &above, SDL_PIXELFORMAT_ARGB8888, px.data(), above.w * 4);
    int inkLeft = above.w, inkRight = -1;
    for (int y = 0; y < above.h; ++y)
        for (int col = 0; col < above.w; ++col)
            if ((px[(size_t)(y * above.w + col)] & 0xFF) < 128) {
                inkLeft = std::min(inkLeft, col);
                inkRight = std::max(inkRight, col);
            }
    ASSERT_GE(inkRight, 0) << "the accent shows above the e";
    EXPECT_GE(inkLeft, 2);
    EXPECT_LE(inkRight, e.width + 4);
}

// On a capital the accent stands above the capital's top, where the face's
// mark positioning puts it, not at the height it has over a small letter.
TEST_F(TextTest, AccentOnACapitalStandsAboveIt)
{
    FT_UInt index = 0;
    if (GuiGlyphCache::faceFor(GuiDefaultFace, 0x0301, index) == GuiDefaultFace && index == 0)
        GTEST_SKIP() << "no installed font has U+0301";
    GuiTextCtrl* plain = field(0, "E", 20, 30, 100, 26);
    GuiTextCtrl* accented = field(0, "E\xCC\x81", 20, 80, 100, 26);
    plain->cursorVisible = accented->cursorVisible = false;
    root->render(aw->renderer);
    auto topInk = [&](const GuiTextCtrl* t) {
        const SDL_Rect r{t->mX, t->mY, 30, t->mHeight};
        std::vector<Uint32> px((size_t)r.w * r.h);
        SDL_RenderReadPixels(aw->renderer, &r, SDL_PIXELFORMAT_ARGB8888, px.data(), r.w * 4);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                if ((px[(size_t)(y * r.w + x)] & 0xFF) < 128)
                    return y;
        return -1;
    };
    const int capital = topInk(plain);
    ASSERT_GE(capital, 0);
    EXPECT_GE(topInk(accented), 0);
    EXPECT_LT(topInk(accented), capital - 1);
}

// A virama joins the next letter to its cluster: "स्त" draws as the
// conjunct HarfBuzz makes (a half sa joined to ta), narrower than sa with
// its virama beside a ta.
TEST_F(TextTest, ViramaJoinsTheNextLetterIntoAConjunct)
{
    FT_UInt index = 0;
    if (GuiGlyphCache::faceFor(GuiDefaultFace, 0x0938, index) == GuiDefaultFace && index == 0)
        GTEST_SKIP() << "no installed font has Devanagari";
    const std::string sa = "\xE0\xA4\xB8\xE0\xA5\x8D", ta = "\xE0\xA4\xA4";
    std::vector<GuiTextCtrl*> fields;
    for (const std::string& text : {sa + ta, sa, ta})
        fields.push_back(field(0, text, 20, 30 + 40 * (int)fields.size(), 100, 30));
    for (GuiTextCtrl* t : fields)
        t->cursorVisible = false;
    root->render(aw->renderer);
    auto inkWidth = [&](const GuiTextCtrl* t) {
        const SDL_Rect r{t->mX + 2, t->mY, 60, t->mHeight};
        std::vector<Uint32> px((size_t)r.w * r.h);
        SDL_RenderReadPixels(aw->renderer, &r, SDL_PIXELFORMAT_ARGB8888, px.data(), r.w * 4);
        int left = r.w, right = -1;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                if ((px[(size_t)(y * r.w + x)] & 0xFF) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right < 0 ? 0 : right - left + 1;
    };
    const int conjunct = inkWidth(fields[0]), apart = inkWidth(fields[1]) + inkWidth(fields[2]);
    ASSERT_GT(conjunct, 0);
    EXPECT_LT(conjunct, apart - 2);
}
