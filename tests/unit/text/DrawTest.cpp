/*
 * Renders text fields and checks the pixels that come out: background, caret, selection, clipping
 * and scroll bars. A test builds a field, often settles its caret by moving the clock, draws the
 * whole root and then reads pixels back from the renderer. Expected places are not fixed numbers
 * where the font matters; they are worked out from the field's character metrics, in which y is
 * the baseline, and from ascent and line height.
 */
#include <vector>

#include "TextFixture.h"
#include "text/GuiGlyphCache.h"

namespace {

// Alpha is left out, so only the visible colour is compared.
bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

const SDL_Color kWhite{255, 255, 255, 255};
const SDL_Color kBlack{0, 0, 0, 255};
const SDL_Color kBlue{0, 0, 255, 255};

class Draw : public TextTest {
protected:
    SDL_Renderer* r() const { return aw->renderer; }

    void draw()
    {
        root->render(r());
    }
    // Shows the caret: ownership settled and the blink in its on phase.
    void settleCaret(GuiTextCtrl* t)
    {
        // The first update notices the owner and starts the 50 ms, the second completes them. No
        // time passes after that, so the next drawing finds the blink in its on phase.
        t->update(sNow);
        sNow += 50;
        t->update(sNow);
        ASSERT_TRUE(t->mCaretShown);
    }
    std::vector<Uint32> grab(const SDL_Rect& rect)
    {
        // The rows are packed without padding, which is why the pitch passed below is exactly four
        // bytes per pixel of width.
        std::vector<Uint32> px((size_t)rect.w * rect.h);
        SDL_RenderReadPixels(r(), &rect, SDL_PIXELFORMAT_ARGB8888, px.data(), rect.w * 4);
        return px;
    }
    int count(const SDL_Rect& rect, SDL_Color c)
    {
        int n = 0;
        // Only exact matches count. Pixels blended at the edge of a glyph are neither colour, so
        // the tests ask for more than ten hits instead of a full area.
        for (Uint32 p : grab(rect))
            n += (p & 0xFFFFFF) == ((Uint32)c.r << 16 | (Uint32)c.g << 8 | c.b);
        return n;
    }
};

TEST_F(Draw, EmptyFieldIsWhiteWithTheCaretAtItsStart)
{
    GuiTextCtrl* t = field(0, "", 20, 30, 200, 22);
    settleCaret(t);
    draw();
    EXPECT_TRUE(same(readPixel(r(), 20, 30), kWhite));
    // The last pixel of the field: 20 + 200 - 1 = 219 and 30 + 22 - 1 = 51.
    EXPECT_TRUE(same(readPixel(r(), 219, 51), kWhite));
    EXPECT_TRUE(same(readPixel(r(), 19, 30), SDL_Color{200, 200, 200, 255}));  // no border around it
    const int top = 30 + 2;
    // The caret is two pixels wide, at x 25 and 26, and one line high. The four checks after the
    // black ones look just past each of its sides.
    EXPECT_TRUE(same(readPixel(r(), 25, top), kBlack));
    EXPECT_TRUE(same(readPixel(r(), 26, top + lineH() - 1), kBlack));
    EXPECT_TRUE(same(readPixel(r(), 27, top), kWhite));
    EXPECT_TRUE(same(readPixel(r(), 24, top), kWhite));
    EXPECT_TRUE(same(readPixel(r(), 25, top - 1), kWhite));
    EXPECT_TRUE(same(readPixel(r(), 25, top + lineH()), kWhite));
}

TEST_F(Draw, CaretOffPhaseAndNoOwnerDrawNoCaret)
{
    GuiTextCtrl* t = field(0, "", 20, 30, 200, 22);
    draw();  // not settled yet
    EXPECT_EQ(count(SDL_Rect{20, 30, 200, 22}, kBlack), 0);
    settleCaret(t);
    // The clock has not moved since the blink was started, so drawing does not flip the phase
    // back.
    t->cursorVisible = false;
    draw();
    EXPECT_EQ(count(SDL_Rect{20, 30, 200, 22}, kBlack), 0);
}

TEST_F(Draw, TextIsBlackAndSelectionIsWhiteOnBlue)
{
    GuiTextCtrl* t = field(0, "HHHH HHHH", 20, 30, 300, 22);
    settleCaret(t);
    draw();
    const CharMetrics& h = t->m_mCharMetrics[0];
    const int lineTop = h.y - ascent() - 3;
    // Character 4 is the space, so the area ends exactly where the four letters do.
    const SDL_Rect firstWord{h.x, lineTop, t->m_mCharMetrics[4].x - h.x, lineH()};
    EXPECT_GT(count(firstWord, kBlack), 10);
    EXPECT_EQ(count(firstWord, kBlue), 0);
    // Select the first word by keyboard.
    t->mCursorIndex = 0;
    keys(SDLK_RIGHT, 4, KMOD_LSHIFT);
    draw();
    EXPECT_TRUE(same(readPixel(r(), h.x, lineTop), kBlue));
    // Top left and bottom right corner together show that the blue fills the full height of the
    // line, not just the glyphs.
    EXPECT_TRUE(same(readPixel(r(), firstWord.x + firstWord.w - 1, lineTop + lineH() - 1), kBlue));
    EXPECT_GT(count(firstWord, kWhite), 10);
    EXPECT_EQ(count(firstWord, kBlack), 0);  // and no caret inside a selection
    // The unselected second word stays black on white.
    const CharMetrics& second = t->m_mCharMetrics[5];
    const SDL_Rect secondWord{second.x, lineTop, 40, lineH()};
    EXPECT_GT(count(secondWord, kBlack), 10);
    EXPECT_EQ(count(secondWord, kBlue), 0);
}

TEST_F(Draw, SelectionOnlyWithFocus)
{
    GuiTextCtrl* t = field(0, "HHHH", 20, 30, 300, 22);
    ctrl(SDLK_a);
    // The flag is cleared directly because a real change of focus would also drop the selection,
    // and then there would be nothing left to hide.
    t->mHasFocus = false;
    draw();
    EXPECT_EQ(count(t->rect(), kBlue), 0);
}

TEST_F(Draw, CaretAfterTheLastCharacter)
{
    GuiTextCtrl* t = field(0, "HH", 20, 30, 300, 22);
    t->mCursorIndex = 2;
    settleCaret(t);
    draw();
    const CharMetrics& last = t->m_mCharMetrics[1];
    // No character stands after the last one, so the caret's place has to come from the end of the
    // last glyph.
    const int x = last.x + last.width;
    const int top = last.y - ascent() - 3;
    EXPECT_TRUE(same(readPixel(r(), x, top), kBlack));
    EXPECT_TRUE(same(readPixel(r(), x + 1, top + lineH() - 1), kBlack));
    EXPECT_TRUE(same(readPixel(r(), x + 2, top), kWhite));
}

TEST_F(Draw, PartlyVisibleLineIsLeftBlank)
{
    // Two whole lines and half of a third fit.
    const int h = 2 + 2 * lineH() + lineH() / 2;
    GuiTextCtrl* t = multi("HHH\nHHH\nHHH", 300, h);
    t->mScrollY = 0;
    draw();
    // Line breaks have metrics of their own: indices 3 and 7 are breaks, so 8 is the first letter
    // of the third line.
    const int third = t->m_mCharMetrics[8].y - ascent() - 3;
    ASSERT_LT(third, t->mY + h);
    EXPECT_EQ(count(SDL_Rect{t->mX, third, 200, t->mY + h - third}, kBlack), 0);
    // The line above is drawn as usual, so the blank strip is not due to a drawing that failed
    // altogether.
    EXPECT_GT(count(SDL_Rect{t->mX, third - lineH(), 200, lineH()}, kBlack), 10);
}

TEST_F(Draw, ScrollBarsInTheirColours)
{
    std::string text;
    // Sixty wide letters and thirty lines overflow the field both ways, so both bars are needed.
    for (int i = 0; i < 30; ++i)
        text += std::string(60, 'W') + "\n";
    GuiTextCtrl* t = multi(text, 300, 100);
    ASSERT_TRUE(t->mVScroll.visible);
    ASSERT_TRUE(t->mHScroll.visible);
    draw();
    const SDL_Rect vt = t->mVScroll.trackRect();
    const SDL_Rect vthumb = t->mVScroll.thumbRect();
    EXPECT_EQ(vt.x, t->mX + 300 - 12);
    EXPECT_TRUE(same(readPixel(r(), vthumb.x + 5, vthumb.y + 2), SDL_Color{160, 160, 160, 255}));
    // Near the lower end of the track, below the thumb, the bare track colour shows.
    EXPECT_TRUE(same(readPixel(r(), vt.x + 5, vt.y + vt.h - 2), SDL_Color{230, 230, 230, 255}));
    const SDL_Rect ht = t->mHScroll.trackRect();
    EXPECT_TRUE(same(readPixel(r(), vt.x + 6, ht.y + 6), SDL_Color{230, 230, 230, 255}));  // corner
    EXPECT_EQ(count(SDL_Rect{vt.x, vt.y, 12, vt.h}, kBlack), 0);  // glyphs are clipped off the bar
}

TEST_F(Draw, GlyphCacheDrawsExactlyTheSamePixels)
{
    // Umlauts, the euro sign, kerning pairs, a tab and a selection starting at index 2 put
    // different glyphs and colours through both paths.
    GuiTextCtrl* t = multi("Glyphen: \xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC AVTo\tWy\nzweite Zeile", 400, 80);
    t->mCursorIndex = 2;
    keys(SDLK_RIGHT, 6, KMOD_LSHIFT);
    const SDL_Rect area = t->rect();
    draw();
    const std::vector<Uint32> cached = grab(area);
    GuiGlyphCache::setEnabled(false);
    // Without this the field could show its stored picture again, and the comparison would test
    // the cached drawing against itself.
    t->invalidate();
    draw();
    const std::vector<Uint32> direct = grab(area);
    // The switch is shared by all fields, so it is turned back on before the result is checked.
    GuiGlyphCache::setEnabled(true);
    EXPECT_TRUE(cached == direct);
}

TEST_F(Draw, NestedClipIsGivenBack)
{
    GuiTextCtrl* t = field(0, "abc", 20, 30, 200, 22);
    // The outer clip ends at x 99 while the field reaches to 219, so the field's own clip differs
    // from it and has to be undone.
    SDL_Rect outer{0, 0, 100, 100};
    SDL_RenderSetClipRect(r(), &outer);
    t->render(r());
    SDL_Rect after{0, 0, 0, 0};
    SDL_RenderGetClipRect(r(), &after);
    EXPECT_TRUE(SDL_RectEquals(&outer, &after));
    // Clears the clip from the renderer, or later drawing would stay confined to it.
    SDL_RenderSetClipRect(r(), nullptr);
}

}  // namespace
