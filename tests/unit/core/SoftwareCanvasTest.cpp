/*
 * Makes the same drawing twice on the same background, once through SDL and once through the
 * toolkit, and compares the whole window surface. expectSame paints the pattern, runs one callback
 * and reads the pixels, then does the same with the other; expectSameAsCopy builds on it for
 * textures. Colour, blend mode, clip and viewport are renderer state, set before the comparison so
 * that both sides share them. SDL queues its drawing, so the helpers flush it before they touch
 * the surface directly. The last tests cover drawing where no canvas is available.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineFixture.h"
#include "core/GuiScale.h"
#include "core/GuiSoftwareCanvas.h"
#include "core/GuiStyle.h"
#include "text/GuiGlyphCache.h"

// What the toolkit draws straight into the window surface must be, to the
// bit, what SDL's software renderer draws for the same call: damage frames,
// full frames and the accelerated path's fallbacks mix both.
namespace {

class SoftwareCanvasTest : public EngineWindowTest<> {
protected:
    // Asked for afresh at each use, as SDL owns the surface and replaces it when the window is
    // resized.
    SDL_Surface* surface() { return SDL_GetWindowSurface(aw->window); }

    // A background with every byte varied, the unused fourth one included.
    void paintPattern()
    {
        // Commands still queued would otherwise be carried out later, on top of the pattern.
        SDL_RenderFlush(aw->renderer);
        SDL_Surface* s = surface();
        for (int y = 0; y < s->h; ++y) {
            // The pitch is in bytes and may exceed the width times 4, so the row address is
            // computed on bytes before the cast.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            // The products are unsigned and wrap around. The value depends on x and y alone, so
            // both sides of a comparison start from identical pixels.
            for (int x = 0; x < s->w; ++x)
                row[x] = Uint32(x * 2654435761u) ^ Uint32(y * 40503u);
        }
    }
    std::vector<Uint32> pixels()
    {
        // Without the flush SDL's drawing might not have reached the surface yet and the pattern
        // alone would be read.
        SDL_RenderFlush(aw->renderer);
        SDL_Surface* s = surface();
        std::vector<Uint32> all;
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            // Whole 32-bit words are kept, so a difference in the unused byte fails a comparison
            // too.
            all.insert(all.end(), row, row + s->w);
        }
        return all;
    }
    // The same call made by SDL and by the canvas, on the same background.
    template <class BySdl, class ByCanvas>
    void expectSame(BySdl bySdl, ByCanvas byCanvas, const char* what)
    {
        // The pattern is painted again before the second callback, because blended results depend
        // on what lies beneath and the first drawing would show through.
        paintPattern();
        bySdl();
        const std::vector<Uint32> expected = pixels();
        paintPattern();
        byCanvas();
        EXPECT_TRUE(expected == pixels()) << what;
    }
    // Returns null if SDL cannot create the texture, which callers check; they also destroy it.
    // The blend mode is set on the texture since SDL_RenderCopy goes by that one, not by the
    // renderer's draw mode.
    SDL_Texture* argbTexture(const std::vector<Uint32>& argb, int w, int h, SDL_BlendMode mode)
    {
        SDL_Texture* texture = SDL_CreateTexture(aw->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (texture) {
            SDL_SetTextureBlendMode(texture, mode);
            SDL_UpdateTexture(texture, nullptr, argb.data(), w * 4);
        }
        return texture;
    }
    // SDL's copy of the texture to `at`, against the canvas's drawing there.
    template <class ByCanvas>
    void expectSameAsCopy(SDL_Texture* texture, const SDL_Rect& at, ByCanvas byCanvas, const char* what)
    {
        expectSame([&] { SDL_RenderCopy(aw->renderer, texture, nullptr, &at); },
                   [&] {
                       // The canvas is taken inside the callback, after the pattern has been
                       // painted and the queue flushed. A failed ASSERT_TRUE leaves just this
                       // lambda, so the comparison still runs.
                       GuiSoftwareCanvas canvas;
                       ASSERT_TRUE(GuiSoftwareCanvas::of(aw->renderer, canvas));
                       byCanvas(canvas);
                   },
                   what);
    }
};

// The flag tells no clipping from clipping to an empty rectangle, which the coordinates alone
// cannot: both rows in the table below have zeros.
struct Clip {
    const char* name;
    bool on;
    SDL_Rect rect;
};

const Clip kClips[] = {
    {"no clip", false, {0, 0, 0, 0}},
    {"clipped", true, {15, 12, 50, 40}},
    {"empty clip", true, {0, 0, 0, 0}},
};

void setClip(SDL_Renderer* r, const Clip& clip) { SDL_RenderSetClipRect(r, clip.on ? &clip.rect : nullptr); }

TEST_F(SoftwareCanvasTest, FillsAsSdlFillsEvenEmptyAndOutlyingRectangles)
{
    SDL_Renderer* r = aw->renderer;
    // Besides a plain rectangle there are zero widths and heights, a negative width, and positions
    // that begin left of and above the window.
    const SDL_Rect rects[] = {{10, 10, 40, 30}, {20, 5, 0, 20}, {30, 30, -4, 6}, {5, 40, 25, 0},
                              {-10, -10, 30, 30}, {390, 290, 30, 30}, {500, 10, 10, 10}};
    SDL_SetRenderDrawColor(r, 200, 40, 7, 255);
    for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND})
        for (const Clip& clip : kClips)
            for (const SDL_Rect& rect : rects) {
                SDL_SetRenderDrawBlendMode(r, mode);
                setClip(r, clip);
                // This canvas is not drawn with. Asking for it proves that one is available in
                // this state; where there is none, drawing is left to SDL and the comparison would
                // say little.
                GuiSoftwareCanvas canvas;
                ASSERT_TRUE(GuiSoftwareCanvas::of(r, canvas));
                expectSame([&] { SDL_RenderFillRect(r, &rect); }, [&] { GuiRenderFillRect(r, rect); }, clip.name);
            }
    SDL_RenderSetClipRect(r, nullptr);
}

// Straight lines are filled; slanted ones and translucent colours stay SDL's.
TEST_F(SoftwareCanvasTest, LinesDrawAsSdlDrawsThem)
{
    SDL_Renderer* r = aw->renderer;
    struct Line {
        int x1, y1, x2, y2;
    };
    // Horizontal and vertical lines in both directions, a single point, lines that start outside
    // the window and run far across it, and two slanted ones at the end.
    const Line lines[] = {{10, 10, 60, 10}, {60, 20, 10, 20}, {12, 5, 12, 70}, {14, 70, 14, 5}, {30, 30, 30, 30},
                          {-5, 25, 500, 25}, {40, -9, 40, 400}, {5, 5, 70, 33}, {80, 60, 20, 50}};
    // Coordinates count from the viewport's corner, so a line from (10, 10) begins at (17, 15) in
    // the window, and drawing is cut off at the viewport's edges.
    const SDL_Rect viewport{7, 5, 100, 80};
    // Alpha 140 mixes with the background under BLEND but not under NONE, so both settings are
    // crossed.
    for (Uint8 alpha : {Uint8(255), Uint8(140)})
        for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND})
            for (const Clip& clip : kClips)
                for (bool inViewport : {false, true})
                    for (const Line& l : lines) {
                        SDL_SetRenderDrawColor(r, 30, 220, 90, alpha);
                        SDL_SetRenderDrawBlendMode(r, mode);
                        SDL_RenderSetViewport(r, inViewport ? &viewport : nullptr);
                        setClip(r, clip);
                        expectSame([&] { SDL_RenderDrawLine(r, l.x1, l.y1, l.x2, l.y2); },
                                   [&] { GuiRenderDrawLine(r, l.x1, l.y1, l.x2, l.y2); }, clip.name);
                    }
    // In one go: the straight ones alone, and with slanted ones among them.
    std::vector<GuiLine> straight, all;
    // A line with equal x or equal y is straight, and so the single point counts as well.
    for (const Line& l : lines) {
        all.push_back(GuiLine{l.x1, l.y1, l.x2, l.y2});
        if (l.x1 == l.x2 || l.y1 == l.y2)
            straight.push_back(all.back());
    }
    for (const std::vector<GuiLine>* list : {&straight, &all})
        for (const Clip& clip : kClips) {
            // Opaque and unblended, so pixels where lines cross come out the same whatever order
            // the list is drawn in.
            SDL_SetRenderDrawColor(r, 30, 220, 90, 255);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_RenderSetViewport(r, &viewport);
            setClip(r, clip);
            expectSame(
                [&] {
                    // SDL draws the lines one by one, while the toolkit gets the list in one call.
                    for (const GuiLine& l : *list)
                        SDL_RenderDrawLine(r, l.x1, l.y1, l.x2, l.y2);
                },
                [&] { GuiRenderDrawLineList(r, list->data(), int(list->size())); }, clip.name);
        }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderSetViewport(r, nullptr);
}

TEST_F(SoftwareCanvasTest, OutlinesDrawAsSdlDrawsThem)
{
    SDL_Renderer* r = aw->renderer;
    // Includes outlines one pixel wide or high and a single pixel, where opposite sides fall
    // together. Under blending a pixel drawn twice is mixed twice, so the translucent colour shows
    // whether corners and such sides are hit as often as SDL hits them.
    const SDL_Rect rects[] = {{10, 10, 40, 30}, {20, 5, 1, 20}, {5, 40, 25, 1}, {33, 33, 1, 1},
                              {-10, -10, 30, 30}, {390, 290, 30, 30}, {30, 30, 0, 6}, {30, 30, 6, -3}};
    for (Uint8 alpha : {Uint8(255), Uint8(140)})
        for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND})
            for (const Clip& clip : kClips)
                for (const SDL_Rect& rect : rects) {
                    SDL_SetRenderDrawColor(r, 120, 20, 240, alpha);
                    SDL_SetRenderDrawBlendMode(r, mode);
                    setClip(r, clip);
                    expectSame([&] { SDL_RenderDrawRect(r, &rect); }, [&] { GuiRenderDrawRect(r, rect); }, clip.name);
                }
    SDL_RenderSetClipRect(r, nullptr);
}

TEST_F(SoftwareCanvasTest, CoverageBlendsAsSdlBlendsTheRenderedText)
{
    SDL_Renderer* r = aw->renderer;
    // Every coverage value, in rows of odd lengths, empty and full runs among
    // them, short and as long as the widest blocks the blend takes at once.
    const int w = 77, h = 9;
    std::vector<Uint8> coverage(size_t(w) * h);
    // Rows 0, 3 and 6 begin with 40 empty pixels, and rows 1, 4 and 7 have 16 full ones from
    // column 8. Elsewhere short empty and full runs break up the values of i * 7 modulo 256. For
    // example, i = 50 is row 0, column 50, matches none of the runs and gets 350 - 256 = 94.
    for (size_t i = 0; i < coverage.size(); ++i) {
        const size_t x = i % size_t(w), y = i / size_t(w);
        coverage[i] = y % 3 == 0 && x < 40 ? 0 : y % 3 == 1 && x >= 8 && x < 24 ? 255
                      : i % 11 < 3         ? 0
                      : i % 13 < 2         ? 255
                                           : Uint8(i * 7);
    }
    for (SDL_Color color : {SDL_Color{0, 0, 0, 255}, SDL_Color{200, 17, 255, 255}, SDL_Color{90, 160, 30, 255}})
        for (const Clip& clip : kClips) {
            setClip(r, clip);
            // SDL's side gets a surface made from the same coverage bytes. The colour is part of
            // that surface, so a texture is made anew for each colour; it has its own copy of the
            // pixels, and the surface can be freed at once.
            SDL_Surface* text = GuiSoftwareCanvas::surfaceOf(coverage, w, h, color);
            ASSERT_NE(text, nullptr);
            SDL_Texture* texture = SDL_CreateTextureFromSurface(r, text);
            SDL_FreeSurface(text);
            const SDL_Rect at{11, 13, w, h};
            expectSameAsCopy(
                texture, at,
                [&](GuiSoftwareCanvas& canvas) { canvas.blendCoverage(coverage.data(), w, h, w, at.x, at.y, color); },
                clip.name);
            SDL_DestroyTexture(texture);
        }
    SDL_RenderSetClipRect(r, nullptr);
}

// The text control's glyphs: one white coverage texture per glyph, tinted.
TEST_F(SoftwareCanvasTest, TintedCoverageBlendsAsSdlBlendsAModulatedGlyph)
{
    SDL_Renderer* r = aw->renderer;
    // Every coverage value on every background value of each channel (the pattern's bytes).
    const int w = 256, h = 23;
    std::vector<Uint8> coverage(size_t(w) * h);
    // A row of 256 holds each byte value once, and the next row is shifted by 97: column 0 has 0,
    // 97, 194, then 291 - 256 = 35. So a value meets different background bytes from row to row.
    for (size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = Uint8(i % w + i / w * 97);
    // Filled in by hand instead of loaded from a font, so that the texture and the canvas work
    // from the same coverage.
    GuiGlyph glyph;
    glyph.gray = true;
    glyph.width = w;
    glyph.rows = h;
    glyph.coverage.assign(coverage.begin(), coverage.end());
    SDL_Texture* white = GuiGlyphCache::makeTexture(r, glyph, SDL_Color{255, 255, 255, 255});
    ASSERT_NE(white, nullptr);
    for (SDL_Color color : {SDL_Color{0, 0, 0, 255}, SDL_Color{254, 1, 128, 255}, SDL_Color{255, 255, 17, 255},
                            SDL_Color{90, 160, 30, 255}})
        for (const Clip& clip : kClips) {
            setClip(r, clip);
            // One white texture serves for the different colours: modulation multiplies the
            // channels by the tint, and 255 times the tint over 255 is the tint itself.
            SDL_SetTextureColorMod(white, color.r, color.g, color.b);
            // Five columns lie left of the window, so the canvas has to skip the same number of
            // coverage bytes at the start of a row.
            const SDL_Rect at{-5, 9, w, h};
            expectSameAsCopy(
                white, at,
                [&](GuiSoftwareCanvas& canvas) {
                    // The result must be true as well: a canvas that turned the drawing down fails
                    // here, whatever the pixels show.
                    EXPECT_TRUE(canvas.blendTintedCoverage(coverage.data(), w, h, w, at.x, at.y, color));
                },
                clip.name);
        }
    SDL_DestroyTexture(white);
    SDL_RenderSetClipRect(r, nullptr);
}

TEST_F(SoftwareCanvasTest, ArgbPixelsCopyAsSdlCopiesThemWithoutBlending)
{
    SDL_Renderer* r = aw->renderer;
    const int w = 23, h = 7;
    std::vector<Uint32> argb(size_t(w) * h);
    // The alpha bytes vary along with the colours, but without blending they must not change how
    // the colours come out.
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = Uint32(i * 2246822519u);
    SDL_Texture* texture = argbTexture(argb, w, h, SDL_BLENDMODE_NONE);
    ASSERT_NE(texture, nullptr);
    for (const Clip& clip : kClips) {
        setClip(r, clip);
        // Starts three pixels left of the window, so the copy has to begin in the fourth source
        // column.
        const SDL_Rect at{-3, 20, w, h};
        expectSameAsCopy(
            texture, at,
            [&](GuiSoftwareCanvas& canvas) { canvas.copyArgb(argb.data(), w * 4, SDL_Rect{0, 0, w, h}, at.x, at.y); },
            clip.name);
    }
    SDL_DestroyTexture(texture);
    SDL_RenderSetClipRect(r, nullptr);
}

TEST_F(SoftwareCanvasTest, ArgbPixelsBlendAsSdlBlendsTheTexture)
{
    SDL_Renderer* r = aw->renderer;
    // Every alpha value with varied colours, in rows of odd lengths, with
    // transparent and opaque runs of four among them.
    const int w = 37, h = 29;
    std::vector<Uint32> argb(size_t(w) * h);
    // Indices 0 to 3 are transparent, 38 to 41 opaque, and 50 falls in neither run and gets alpha
    // 50. Transparent pixels have random colours too, which must leave no trace in the result.
    for (size_t i = 0; i < argb.size(); ++i) {
        const Uint32 alpha = i % 17 < 4 ? 0 : i % 19 < 4 ? 255 : Uint32(i % 256);
        argb[i] = (alpha << 24) | (Uint32(i * 2654435761u) & 0xffffff);
    }
    SDL_Texture* texture = argbTexture(argb, w, h, SDL_BLENDMODE_BLEND);
    ASSERT_NE(texture, nullptr);
    for (const Clip& clip : kClips) {
        setClip(r, clip);
        // The first two rows lie above the window and must be skipped in the source.
        const SDL_Rect at{9, -2, w, h};
        expectSameAsCopy(
            texture, at,
            [&](GuiSoftwareCanvas& canvas) {
                EXPECT_TRUE(canvas.blendArgb(argb.data(), w * 4, SDL_Rect{0, 0, w, h}, at.x, at.y));
            },
            clip.name);
    }
    SDL_DestroyTexture(texture);
    SDL_RenderSetClipRect(r, nullptr);
}

// Elsewhere SDL draws: into a target texture, or scaled.
TEST_F(SoftwareCanvasTest, NoCanvasOnATargetTextureOrAtAnotherScale)
{
    SDL_Renderer* r = aw->renderer;
    GuiSoftwareCanvas canvas;
    // Shows first that the plain window does give a canvas, so that the refusals below come from
    // the target texture and the scale.
    EXPECT_TRUE(GuiSoftwareCanvas::of(r, canvas));
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 8, 8);
    ASSERT_NE(target, nullptr);
    SDL_SetRenderTarget(r, target);
    EXPECT_FALSE(GuiSoftwareCanvas::of(r, canvas));
    // Drawing goes back to the window before the texture is destroyed, and before the scale is
    // tried on its own.
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);
    SDL_RenderSetScale(r, 2.0f, 2.0f);
    EXPECT_FALSE(GuiSoftwareCanvas::of(r, canvas));
    SDL_RenderSetScale(r, 1.0f, 1.0f);
}

// A text kept as coverage for the window surface still draws through SDL
// where there is no canvas, the same as a text rendered for SDL at once.
TEST_F(SoftwareCanvasTest, AKeptTextDrawsAlikeOnATargetTexture)
{
    SDL_Renderer* r = aw->renderer;
    ASSERT_NE(GuiDefaultFont, nullptr);
    const SDL_Color ink{20, 60, 120, 255};
    // Ignores its two arguments and puts the text at the same place in both pictures.
    const auto at = [](int, int) { return SDL_Point{2, 1}; };
    ASSERT_TRUE(GuiDrawText(r, GuiDefaultFont, "Kept text", ink, at));  // kept for the window surface
    std::vector<Uint32> kept(64 * 24), fresh(64 * 24);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 24);
    ASSERT_NE(target, nullptr);
    SDL_SetRenderTarget(r, target);
    // The two passes make the same call on the same cleared target and differ in the release
    // argument alone, so a difference in the pictures comes from how the text was held.
    for (auto [release, out] : {std::pair{GuiTextTexture::Retire, &kept}, std::pair{GuiTextTexture::Destroy, &fresh}}) {
        SDL_SetRenderDrawColor(r, 250, 240, 230, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        ASSERT_TRUE(GuiDrawText(r, GuiDefaultFont, "Kept text", ink, at, release));
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out->data(), 64 * 4);
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);
    EXPECT_TRUE(kept == fresh);
    // Two blank pictures would be equal as well. The first pixel is background, as the text starts
    // at (2, 1), so more than 20 others must differ from it.
    EXPECT_GT(std::count_if(kept.begin(), kept.end(), [&](Uint32 p) { return p != kept.front(); }), 20)
        << "the text was drawn";
}

}  // namespace
