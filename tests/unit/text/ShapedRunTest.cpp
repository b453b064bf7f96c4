#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TextFixture.h"
#include "core/GuiDeviceFont.h"
#include "core/GuiScale.h"
#include "core/GuiStyle.h"
#include "text/GuiGlyphCache.h"

namespace {

const std::string kSalam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";    // سلام: sin joins lam, lam and alef a ligature
const std::string kSta = "\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4";  // स्त: one conjunct

// The face a field draws `cp` with, or null when no installed font has it.
FT_Face faceWith(FT_ULong cp)
{
    FT_UInt index = 0;
    FT_Face face = GuiGlyphCache::faceFor(GuiDefaultFace, cp, index);
    return index == 0 ? nullptr : face;
}

struct Placed {
    FT_UInt index;
    int x;  // pen + offset, pixels
};

// HarfBuzz's glyphs for `text` alone, in visual order.
std::vector<Placed> shapeAlone(FT_Face face, const std::u32string& text, hb_direction_t direction, int* advance)
{
    hb_font_t* font = hb_ft_font_create(face, nullptr);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), (int)text.size(), 0, (int)text.size());
    hb_buffer_set_direction(buffer, direction);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<Placed> out;
    hb_position_t pen = 0;
    for (unsigned i = 0; i < count; ++i) {
        out.push_back(Placed{info[i].codepoint, (int)((pen + pos[i].x_offset + 32) >> 6)});
        pen += pos[i].x_advance;
    }
    if (advance)
        *advance = (int)((pen + 32) >> 6);
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    return out;
}

// Which columns the glyphs ink, from the leftmost inked one.
std::vector<bool> inkOf(FT_Face face, const std::vector<Placed>& glyphs)
{
    std::vector<std::pair<int, bool>> columns;
    for (const Placed& p : glyphs) {
        const GuiGlyph g = GuiGlyphCache::loadGlyph(face, p.index);
        for (int x = 0; x < g.width; ++x) {
            bool ink = false;
            for (int y = 0; y < g.rows && !ink; ++y)
                ink = g.coverage[(size_t)(y * g.width + x)] >= 128;
            columns.emplace_back(p.x + g.bitmapLeft + x, ink);
        }
    }
    int left = 1 << 20, right = -(1 << 20);
    for (const auto& c : columns)
        if (c.second) {
            left = std::min(left, c.first);
            right = std::max(right, c.first);
        }
    std::vector<bool> out(right >= left ? (size_t)(right - left + 1) : 0, false);
    for (const auto& c : columns)
        if (c.second)
            out[(size_t)(c.first - left)] = true;
    return out;
}

// Columns in which more than one of the two differ.
int differingColumns(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int differ = 0;
    for (size_t x = 0; x < std::max(a.size(), b.size()); ++x)
        differ += (x < a.size() && a[x]) != (x < b.size() && b[x]);
    return differ;
}

// Columns of an image w wide with a dark pixel, from the leftmost to the rightmost.
std::vector<bool> darkColumns(const std::vector<Uint32>& px, int w, int h)
{
    std::vector<bool> ink((size_t)w, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((px[(size_t)(y * w + x)] & 0xFF) < 128)
                ink[(size_t)x] = true;
    const auto first = std::find(ink.begin(), ink.end(), true);
    const auto last = std::find(ink.rbegin(), ink.rend(), true).base();
    return first < last ? std::vector<bool>(first, last) : std::vector<bool>();
}

}  // namespace

class ShapedRunTest : public TextTest {
protected:
    // The inked columns of the field's text (dark on the field's light
    // background), from the leftmost inked one.
    std::vector<bool> fieldInk(GuiTextCtrl* t)
    {
        t->cursorVisible = false;
        GuiTextCtrl::setCaretsHidden(true);
        root->render(aw->renderer);
        GuiTextCtrl::setCaretsHidden(false);
        const SDL_Rect r{t->mX + 1, t->mY + 1, t->mWidth - 2, t->mHeight - 2};
        std::vector<Uint32> px((size_t)r.w * r.h);
        SDL_RenderReadPixels(aw->renderer, &r, SDL_PIXELFORMAT_ARGB8888, px.data(), r.w * 4);
        return darkColumns(px, r.w, r.h);
    }
    Uint32 pixel(int x, int y)
    {
        Uint32 p = 0;
        const SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(aw->renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return p & 0xFFFFFF;
    }
};

// An Arabic word is drawn as HarfBuzz shapes the whole word right to left
// (joining forms, the lam-alef ligature), not as isolated letters in
// logical order; its first letter stands rightmost.
TEST_F(ShapedRunTest, ArabicWordDrawsInItsJoiningFormsRightToLeft)
{
    FT_Face face = faceWith(0x0633);
    if (!face)
        GTEST_SKIP() << "no installed font has Arabic";
    const std::u32string word = U"\u0633\u0644\u0627\u0645";
    int advance = 0;
    const std::vector<bool> shaped = inkOf(face, shapeAlone(face, word, HB_DIRECTION_RTL, &advance));
    std::vector<Placed> isolated;
    int pen = 0;
    for (const char32_t letter : word) {
        int letterAdvance = 0;
        for (const Placed& p : shapeAlone(face, std::u32string(1, letter), HB_DIRECTION_RTL, &letterAdvance))
            isolated.push_back(Placed{p.index, pen + p.x});
        pen += letterAdvance;
    }
    ASSERT_GT(differingColumns(shaped, inkOf(face, isolated)), 3) << "the word must look different when joined";

    GuiTextCtrl* t = field(0, kSalam, 20, 30, 200, 30);
    const std::vector<bool> drawn = fieldInk(t);
    EXPECT_LE(differingColumns(drawn, shaped), 2);
    EXPECT_EQ(t->caretX(4) - t->caretX(0), advance);
    const CharMetrics sin = t->m_mCharMetrics[0];
    EXPECT_EQ(sin.x + sin.width, t->caretX(4)) << "the first letter stands rightmost";
}

// A conjunct takes HarfBuzz's advance for the whole cluster: what follows
// starts right after it (no gap of its letters' own advances), and two of
// them in a row are drawn with their headlines joined.
TEST_F(ShapedRunTest, ConjunctTakesItsShapedAdvanceWithNoGapAfterIt)
{
    FT_Face face = faceWith(0x0938);
    if (!face)
        GTEST_SKIP() << "no installed font has Devanagari";
    int advance = 0;
    shapeAlone(face, U"\u0938\u094D\u0924", HB_DIRECTION_LTR, &advance);
    int apart = 0;
    for (const char32_t letter : U"\u0938\u094D\u0924") {
        int letterAdvance = 0;
        shapeAlone(face, std::u32string(1, letter), HB_DIRECTION_LTR, &letterAdvance);
        apart += letterAdvance;
    }
    ASSERT_LT(advance, apart);

    GuiTextCtrl* t = field(0, kSta + "a", 20, 30, 200, 30);
    ASSERT_EQ(t->m_mCharMetrics.size(), 4u);
    EXPECT_EQ(t->caretX(3) - t->caretX(0), advance);
    EXPECT_EQ(t->m_mCharMetrics[3].x - t->caretX(3),
              GuiGlyphCache::of(GuiDefaultFace)->glyph(GuiGlyphCache::of(GuiDefaultFace)->glyphIndex('a')).bitmapLeft);

    GuiTextCtrl* twice = field(0, kSta + kSta, 20, 80, 200, 30);
    const std::vector<bool> ink = fieldInk(twice);
    EXPECT_EQ(std::count(ink.begin(), ink.end(), false), 0) << "a gap between the conjuncts";
    EXPECT_LE(differingColumns(ink, inkOf(face, shapeAlone(face, U"\u0938\u094D\u0924\u0938\u094D\u0924",
                                                           HB_DIRECTION_LTR, nullptr))),
              2);
}

// Over a Devanagari word the caret moves by code point; a place inside a
// cluster HarfBuzz made (a letter and its virama or vowel sign) is drawn at
// the cluster's edge, and clicks land between clusters.
TEST_F(ShapedRunTest, CaretInsideAClusterStandsAtItsEdgeAndClicksLandBetweenClusters)
{
    if (!faceWith(0x0928))
        GTEST_SKIP() << "no installed font has Devanagari";
    // न म स् ते: virama and vowel sign inside the last two clusters.
    GuiTextCtrl* t = field(0, "\xE0\xA4\xA8\xE0\xA4\xAE" + kSta + "\xE0\xA5\x87", 20, 30, 200, 30);
    ASSERT_EQ(t->codepointCount(), 6);
    EXPECT_EQ(t->caretX(3), t->caretX(4));
    EXPECT_EQ(t->caretX(5), t->caretX(6));
    EXPECT_LT(t->caretX(2), t->caretX(4));
    EXPECT_LT(t->caretX(4), t->caretX(6));
    key(SDLK_HOME);
    for (int i = 1; i <= 6; ++i) {
        key(SDLK_RIGHT);
        EXPECT_EQ(t->getCursor(), i);
    }
    const int y = t->m_mCharMetrics[0].y - ascent() / 2;
    click(t->caretX(2) + 1 - t->mScrollX, y);
    EXPECT_EQ(t->getCursor(), 2);
    click(t->caretX(4) - 1 - t->mScrollX, y);
    EXPECT_EQ(t->getCursor(), 4);
    click(t->caretX(6) - 1 - t->mScrollX, y);
    EXPECT_EQ(t->getCursor(), 6);
}

// An Arabic word between Latin letters: caret places inside it go right to
// left over its cluster edges, its ends meet the Latin text on either side;
// clicks find those places, and a selection of its first letter covers
// that letter's box at the word's right end.
TEST_F(ShapedRunTest, CaretHitTestingAndSelectionOverARightToLeftWord)
{
    if (!faceWith(0x0633))
        GTEST_SKIP() << "no installed font has Arabic";
    GuiTextCtrl* t = field(0, "x" + kSalam + "y", 20, 30, 200, 30);
    ASSERT_EQ(t->codepointCount(), 6);
    const CharMetrics x = t->m_mCharMetrics[0], y = t->m_mCharMetrics[5], sin = t->m_mCharMetrics[1];
    const int left = t->caretX(1), right = t->caretX(5);
    EXPECT_GT(left, x.x);
    EXPECT_EQ(right, y.x);
    EXPECT_EQ(sin.x + sin.width, right) << "the first letter stands rightmost";
    EXPECT_EQ(t->caretX(2), sin.x);
    EXPECT_LT(t->caretX(4), t->caretX(2));
    EXPECT_GT(t->caretX(4), left);

    const int lineY = sin.y - ascent() / 2;
    click(right - 1 - t->mScrollX, lineY);
    EXPECT_EQ(t->getCursor(), 5);
    click(sin.x + 1 - t->mScrollX, lineY);
    EXPECT_EQ(t->getCursor(), 2);
    click(left + 1 - t->mScrollX, lineY);
    EXPECT_EQ(t->getCursor(), 1);
    key(SDLK_HOME);
    keys(SDLK_RIGHT, 3);
    EXPECT_EQ(t->getCursor(), 3);

    t->setSelection(1, 2);
    root->render(aw->renderer);
    const SDL_Color selection = GuiResolveColor(GuiPalette::kTextSelection);
    const Uint32 selected = (Uint32)selection.r << 16 | (Uint32)selection.g << 8 | selection.b;
    const int top = sin.y - ascent() - 2;
    EXPECT_EQ(pixel(right - 1 - t->mScrollX, top), selected);
    EXPECT_NE(pixel(left + 1 - t->mScrollX, top), selected);
}

// Latin text around a shaped run keeps its glyph-by-glyph layout.
TEST_F(ShapedRunTest, LatinBesideAShapedRunKeepsItsPlaces)
{
    GuiTextCtrl* plain = field(0, "Wave", 20, 30, 200, 30);
    GuiTextCtrl* mixed = field(0, "Wave " + kSta, 20, 80, 200, 30);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mixed->m_mCharMetrics[i].x, plain->m_mCharMetrics[i].x) << i;
        EXPECT_EQ(mixed->m_mCharMetrics[i].width, plain->m_mCharMetrics[i].width) << i;
    }
}

// At scale 2 a shaped run comes from the device-size twin face: as wide as
// the word shaped at the doubled size, and sharp, not the 2x2 blocks of a
// stretched logical drawing.
TEST(ShapedRunScaled, ArabicWordIsDrawnFromTheDeviceSizeFace)
{
    TestEngine* engine = new TestEngine(false);
    GuiSetScaleFactor(2.0f);
    AppWindow* aw = engine->openWindow(200, 60);
    ASSERT_NE(aw, nullptr);
    FT_UInt index = 0;
    FT_Face twin = GuiDeviceFace(GuiDefaultFace, 2.0f);
    FT_Face face = GuiGlyphCache::faceFor(twin, 0x0633, index);
    if (index == 0 || twin == GuiDefaultFace) {
        delete engine;
        GuiSetScaleFactor(1.0f);
        GTEST_SKIP() << "no installed font has Arabic";
    }
    auto* t = new GuiTextCtrl(nullptr, -1, 10, 10, 180, 30, SDL_Color{255, 255, 255, 255}, GuiDefaultFace, 0);
    aw->main_window->addChild(t);
    t->setText(kSalam);
    GuiTextCtrl::setCaretsHidden(true);
    aw->main_window->render(aw->renderer);
    GuiTextCtrl::setCaretsHidden(false);
    const SDL_Rect r{2 * t->mX + 2, 2 * t->mY + 2, 2 * t->mWidth - 4, 2 * t->mHeight - 4};
    std::vector<Uint32> px((size_t)r.w * r.h);
    SDL_RenderReadPixels(aw->renderer, &r, SDL_PIXELFORMAT_ARGB8888, px.data(), r.w * 4);
    const Uint32 background = px[0] & 0xFFFFFF;
    int inked = 0, uniform = 0;
    for (int y = 0; y + 1 < r.h; y += 2)
        for (int x = 0; x + 1 < r.w; x += 2) {
            const Uint32 a = px[(size_t)(y * r.w + x)] & 0xFFFFFF, b = px[(size_t)(y * r.w + x + 1)] & 0xFFFFFF;
            const Uint32 c = px[(size_t)((y + 1) * r.w + x)] & 0xFFFFFF,
                         d = px[(size_t)((y + 1) * r.w + x + 1)] & 0xFFFFFF;
            if (a == background && b == background && c == background && d == background)
                continue;
            ++inked;
            uniform += a == b && a == c && a == d;
        }
    const std::vector<bool> drawn = darkColumns(px, r.w, r.h);
    const std::vector<bool> shaped =
        inkOf(face, shapeAlone(face, U"\u0633\u0644\u0627\u0645", HB_DIRECTION_RTL, nullptr));
    delete engine;
    MainAppWindow = nullptr;
    GuiSetScaleFactor(1.0f);
    ASSERT_GT(inked, 20);
    EXPECT_LE(differingColumns(drawn, shaped), 3);
    EXPECT_LT(uniform * 2, inked) << uniform << " of " << inked << " inked 2x2 blocks are one colour";
}

// A right-to-left word at the end of a long line: the line's width (what
// the scroll range follows) reaches its first letter's right edge, and End
// scrolls it fully into view.
TEST_F(ShapedRunTest, EndScrollsARightToLeftWordAtTheLineEndIntoView)
{
    if (!faceWith(0x0633))
        GTEST_SKIP() << "no installed font has Arabic";
    GuiTextCtrl* t = field(0, "abcdefghijklmnopqrstuvwxyz " + kSalam, 20, 30, 120, 30);
    key(SDLK_END);
    const long end = t->codepointCount();
    const CharMetrics sin = t->m_mCharMetrics[(size_t)end - 4];
    EXPECT_EQ(t->caretX((size_t)end), sin.x + sin.width);
    EXPECT_LE(sin.x + sin.width - t->mScrollX, t->mX + t->mWidth);
    EXPECT_GE(t->contentWidth(), sin.x + sin.width - t->mX);
}
