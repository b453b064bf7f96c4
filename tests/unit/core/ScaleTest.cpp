/*
 * Checks how a scale factor is read from text, derived from a DPI value and applied to rectangles,
 * windows, captions, pointer events and line marks. The factor is global state: the fixtures set
 * it before they open a window, which takes its device size from it, and put 1 back when they tear
 * down. The picture tests render, read the device pixels back and compare them with logical
 * coordinates times the factor, with a caption rasterised separately, or with the same mark drawn
 * at factor 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "controls/GuiButton.h"
#include "core/GuiEngine.h"
#include "core/GuiScale.h"
#include "core/GuiStyle.h"
#include "core/GuiWindow.h"

namespace {

// The scale is compared only where ok is true; rows that must be refused carry 0 as a filler.
struct ParseCase {
    const char* text;
    bool ok;
    float scale;
};

TEST(ScaleFactor, GuiScaleTakesFactorsBetweenAHalfAndFour)
{
    // Both ends of the range, 0.5 and 4, are accepted. "2x" starts with a good number but has text
    // after it. "nan" and "inf" are texts the C library's number parsers accept, and NaN compares
    // false with both limits, so a plain test for too small or too large would let it through.
    const ParseCase cases[] = {{"1", true, 1.0f},   {"2", true, 2.0f}, {"1.25", true, 1.25f}, {"1.5", true, 1.5f},
                               {"0.5", true, 0.5f}, {"4", true, 4.0f}, {"0", false, 0},       {"-2", false, 0},
                               {"4.5", false, 0},   {"2x", false, 0},  {"abc", false, 0},     {"", false, 0},
                               {"nan", false, 0},   {"inf", false, 0}};
    for (const ParseCase& c : cases) {
        float scale = 0.0f;
        std::string error;
        EXPECT_EQ(GuiParseScale(c.text, scale, error), c.ok) << c.text;
        // The message is compared whole, with the refused text in quotes, so a change to its
        // wording has to be made here too.
        if (c.ok)
            EXPECT_FLOAT_EQ(scale, c.scale) << c.text;
        else
            EXPECT_EQ(error, std::string("GUI_SCALE \"") + c.text + "\" is no scale factor between 0.5 and 4");
    }
}

TEST(ScaleFactor, XftDpiGivesQuarterSteps)
{
    // 96 DPI is factor 1, and other values go to the nearest quarter. 110 / 96 is about 1.15,
    // nearer to 1.25 than to 1, while 100 / 96 is about 1.04 and falls back to 1. 1000 / 96 is
    // more than 10 and is held at the upper limit of 4, not refused.
    const ParseCase cases[] = {{"96", true, 1.0f},   {"120", true, 1.25f}, {"144", true, 1.5f},  {"192", true, 2.0f},
                               {"110", true, 1.25f}, {"100", true, 1.0f},  {"1000", true, 4.0f}, {"0", false, 0},
                               {"x", false, 0},      {"", false, 0}};
    for (const ParseCase& c : cases) {
        float scale = 0.0f;
        EXPECT_EQ(GuiScaleFromDpi(c.text, scale), c.ok) << c.text;
        if (c.ok)
            EXPECT_FLOAT_EQ(scale, c.scale) << c.text;
    }
}

TEST(ScaleFactor, NeighbouringRectanglesMeetInDevicePixels)
{
    // At 1.25 a rectangle 3 wide would be 3.75 device pixels, so the device widths have to vary.
    // Neighbours meet if the edges are rounded and the width follows from them; rounding x and
    // width on their own would leave gaps or overlaps.
    for (float scale : {1.0f, 1.25f, 1.5f, 2.0f}) {
        int right = 0;
        for (int x = 0; x < 40; x += 3) {
            const SDL_Rect d = GuiDeviceRect(SDL_Rect{x, 0, 3, 3}, scale);
            EXPECT_EQ(d.x, right) << scale << " at " << x;
            right = d.x + d.w;
        }
        // The last rectangle starts at 39 and is 3 wide, so the row ends at logical 42.
        EXPECT_EQ(right, GuiToDevice(42, scale));
    }
}

// A window at scale 2: twice as many device pixels, widgets in logical ones.
class ScaledWindow : public ::testing::Test {
protected:
    TestEngine* engine = nullptr;
    AppWindow* aw = nullptr;
    GuiButton* button = nullptr;
    // Logical pixels. The tests multiply by 2 where they look at device pixels.
    static constexpr int kX = 10, kY = 10, kW = 80, kH = 24;

    void SetUp() override
    {
        // The factor has to be in place before openWindow, since the tests expect 200 by 100
        // logical pixels to become a window of 400 by 200.
        engine = new TestEngine(false);
        GuiSetScaleFactor(2.0f);
        aw = engine->openWindow(200, 100);
        ASSERT_NE(aw, nullptr);
        button = aw->main_window->add(
            new GuiButton(nullptr, 5, kX, kY, kW, kH, SDL_Color{192, 192, 192, 255}, "Hg", GuiDefaultFont, 0));
    }
    void TearDown() override
    {
        // The engine pointer, the main window and the factor outlive a test unless they are reset
        // here; a factor left at 2 would scale the windows of later tests in the same process.
        delete engine;
        MainAppWindow = nullptr;
        GuiSetScaleFactor(1.0f);
    }
    // The window's device pixels, RGB.
    std::vector<Uint32> devicePixels(int& w, int& h)
    {
        SDL_GetRendererOutputSize(aw->renderer, &w, &h);
        std::vector<Uint32> px((size_t)w * h);
        SDL_RenderReadPixels(aw->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
        // The top byte is dropped so that comparisons look at the colour alone.
        for (Uint32& p : px)
            p &= 0xFFFFFF;
        return px;
    }
};

TEST_F(ScaledWindow, WindowHasTheScaledSizeAndTheRootTheLogicalOne)
{
    int w = 0, h = 0;
    SDL_GetWindowSize(aw->window, &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(aw->main_window->mWidth, 200);
    EXPECT_EQ(aw->main_window->mHeight, 100);
}

TEST_F(ScaledWindow, ButtonCoversTwiceTheWidthAndHeight)
{
    aw->main_window->render(aw->renderer);
    int w = 0, h = 0;
    const std::vector<Uint32> px = devicePixels(w, h);
    ASSERT_EQ(w, 400);
    // The corner pixel lies outside the button, whose first device pixel is at (20, 20), so it
    // gives the background colour.
    const Uint32 background = px[0];
    // The box starts inside out, so the first pixel that differs sets all four sides. If nothing
    // is drawn, left stays at w and the checks below fail.
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(size_t)y * w + x] != background) {
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x), bottom = std::max(bottom, y);
            }
    EXPECT_EQ(left, 2 * kX);
    EXPECT_EQ(top, 2 * kY);
    // The outline reaches one logical pixel past the right and bottom edges.
    EXPECT_EQ(right + 1, 2 * (kX + kW + 1));
    // bottom is the last row drawn, hence the + 1: 2 * (10 + 24 + 1) is 70, so the last row is 69.
    EXPECT_EQ(bottom + 1, 2 * (kY + kH + 1));
}

// Dark pixels of an image, cut to their bounding box.
struct Ink {
    // The size of the bounding box, with one flag per pixel, row by row. Both stay 0 and the flags
    // empty when the area has no dark pixel.
    int w = 0, h = 0;
    std::vector<bool> dark;
};

// Goes over the area twice: first to find the bounds of the dark pixels, then to record a flag for
// each pixel within them. Cutting to the bounds makes two images comparable wherever their text
// stands. The area must lie inside the image, as nothing here clips it.
Ink inkOf(const std::vector<Uint32>& px, int w, int h, const SDL_Rect& area)
{
    int left = w, top = h, right = -1, bottom = -1;
    auto isDark = [&](int x, int y) {
        const Uint32 p = px[(size_t)y * w + x];
        // Dark means a channel average below 110: a grey of 109 sums to 327 and counts, a grey of
        // 110 sums to 330 and does not.
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 110;
    };
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (isDark(x, y)) {
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x), bottom = std::max(bottom, y);
            }
    Ink ink;
    // right is still -1 if nothing dark was found; going on would compute a size from the
    // inside-out box.
    if (right < left)
        return ink;
    ink.w = right - left + 1;
    ink.h = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            ink.dark.push_back(isDark(x, y));
    return ink;
}

// The caption on the button's face as the font rasterises it at 28 pixels.
Ink referenceCaption(SDL_Color face)
{
    TTF_Font* big = GuiOpenFontAtSize(28);
    // Hinting moves the edges of glyphs, so the reference must use the setting of the default font
    // or the flags would differ.
    TTF_SetFontHinting(big, TTF_GetFontHinting(GuiDefaultFont));
    SDL_Surface* text = TTF_RenderUTF8_Blended(big, "Hg", SDL_Color{0, 0, 0, 255});
    // The blended text carries its coverage as alpha. Blitting it onto a canvas of the face colour
    // gives its edges the same kind of mixed shades as on the button, so the threshold in inkOf
    // cuts both alike.
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, text->w, text->h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, face.r, face.g, face.b));
    SDL_BlitSurface(text, nullptr, canvas, nullptr);
    std::vector<Uint32> px((size_t)canvas->w * canvas->h);
    // The surface may pad its rows, so the source is stepped by pitch, which is in bytes, while px
    // is packed without gaps.
    for (int y = 0; y < canvas->h; ++y)
        for (int x = 0; x < canvas->w; ++x)
            px[(size_t)y * canvas->w + x] = static_cast<Uint32*>(canvas->pixels)[y * canvas->pitch / 4 + x] & 0xFFFFFF;
    const Ink ink = inkOf(px, canvas->w, canvas->h, SDL_Rect{0, 0, canvas->w, canvas->h});
    // The ink holds its own copy of the flags, so the surfaces and the font can go before it is
    // returned.
    SDL_FreeSurface(canvas);
    SDL_FreeSurface(text);
    TTF_CloseFont(big);
    return ink;
}

TEST_F(ScaledWindow, CaptionIsRasterisedAtTheScaledSizeNotStretched)
{
    aw->main_window->render(aw->renderer);
    int w = 0, h = 0;
    const std::vector<Uint32> px = devicePixels(w, h);
    // Inside the outline: the caption only.
    const SDL_Rect face{2 * kX + 6, 2 * kY + 6, 2 * kW - 12, 2 * kH - 12};
    // The most frequent colour within the outline is taken as the face. The reference is then
    // drawn on the colour really on the screen, not on the one passed to the button.
    std::map<Uint32, int> seen;
    for (int y = face.y; y < face.y + face.h; ++y)
        for (int x = face.x; x < face.x + face.w; ++x)
            ++seen[px[(size_t)y * w + x]];
    const Uint32 facePixel =
        std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const Ink drawn = inkOf(px, w, h, face);
    const Ink reference =
        referenceCaption(SDL_Color{Uint8(facePixel >> 16), Uint8(facePixel >> 8), Uint8(facePixel), 255});
    // Two empty inks would agree on everything below, so the reference must have a real width
    // first.
    ASSERT_GT(reference.w, 10);
    EXPECT_EQ(drawn.w, reference.w);
    EXPECT_EQ(drawn.h, reference.h);
    // The size checks do not stop the test, so the loop is bounded by both lists. A caption drawn
    // small and stretched would differ from the reference in its flags even if its box had the
    // same size.
    int differ = 0;
    for (size_t i = 0; i < drawn.dark.size() && i < reference.dark.size(); ++i)
        differ += drawn.dark[i] != reference.dark[i];
    EXPECT_EQ(differ, 0);
}

TEST_F(ScaledWindow, PointerInDevicePixelsReachesWidgetsInLogicalOnes)
{
    // Through SDL's queue, as the window system's events come.
    SDL_Event down = makeButton(aw->id, SDL_MOUSEBUTTONDOWN, 2 * (kX + 40), 2 * (kY + 12));
    // Device position (100, 44) goes into the queue and logical (50, 22) must come out, so the
    // conversion has to happen before the event is read and handed to deliver.
    SDL_PushEvent(&down);
    SDL_Event got;
    ASSERT_EQ(SDL_PeepEvents(&got, 1, SDL_GETEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN), 1);
    EXPECT_EQ(got.button.x, kX + 40);
    EXPECT_EQ(got.button.y, kY + 12);
    deliver(aw, got);
    EXPECT_TRUE(button->mIsPressed);
}

TEST_F(ScaledWindow, ClickAtLogicalCoordinatesPressesTheButton)
{
    // A screenplay's click, injected in logical coordinates.
    deliver(aw, makeButton(aw->id, SDL_MOUSEBUTTONDOWN, kX + kW - 2, kY + kH - 2));
    // These events go straight to deliver, not through the queue, so their coordinates are taken
    // as they stand. The point (88, 32) is close to the button's far corner; doubled, it would
    // miss the button.
    deliver(aw, makeButton(aw->id, SDL_MOUSEBUTTONUP, kX + kW - 2, kY + kH - 2));
    int pressed = 0;
    // Counts the commands that come from the button's id 5; the press and release together must
    // give exactly one.
    for (const GuiEvent& e : engine->commands)
        pressed += e.cmd.cmd_id == GUI_CMD_BUTTON && e.cmd.source_id == 5;
    EXPECT_EQ(pressed, 1);
}

// Marks drawn with lines and points (a check mark's cross, a focus cue's
// dots, outlines, a slanted arrow) look at a factor as they do at 1, each
// logical pixel as the device pixels it covers: no line one device pixel
// thin, no dot or step lost between them.
struct Mark {
    // The name goes into the failure message. The drawing function works in logical coordinates,
    // so the same call serves at different factors.
    const char* what;
    std::function<void(SDL_Renderer*)> draw;
};

// The rectangles and the line stay within the 24 by 24 logical pixels of the windows these are
// drawn in; the focus cue reaches furthest, to x = 23.
const Mark kMarks[] = {
    {"check mark", [](SDL_Renderer* r) { GuiDrawCheckMark(r, 3, 3, true); }},
    {"focus cue",
     [](SDL_Renderer* r) {
         GuiDrawFocusCue(r, SDL_Rect{2, 4, 21, 9});
     }},
    {"focus frame",
     [](SDL_Renderer* r) {
         GuiDrawFocusFrame(r, SDL_Rect{6, 6, 12, 8});
     }},
    {"outline",
     [](SDL_Renderer* r) {
         GuiDrawOutline(r, SDL_Rect{1, 2, 20, 15}, GuiPalette::kText);
     }},
    {"slanted line",
     [](SDL_Renderer* r) {
         GuiSetDrawColor(r, GuiPalette::kText);
         GuiRenderDrawLine(r, 2, 3, 20, 12);
     }},
};

// The parameter is the factor to compare with 1. SetUp opens no window because drawn opens a fresh
// one for each picture, after setting the factor.
class ScaledMarks : public ::testing::TestWithParam<float> {
protected:
    static constexpr int kSide = 24;
    TestEngine* engine = nullptr;
    void SetUp() override { engine = new TestEngine(false); }
    void TearDown() override
    {
        delete engine;
        MainAppWindow = nullptr;
        GuiSetScaleFactor(1.0f);
    }
    // The mark on white in a window of its own at `scale`, device pixels.
    std::vector<Uint32> drawn(const Mark& mark, float scale, int& side)
    {
        GuiSetScaleFactor(scale);
        AppWindow* aw = engine->openWindow(kSide, kSide);
        // A fatal ASSERT needs a function that returns void, so a missing window is reported with
        // EXPECT here.
        EXPECT_NE(aw, nullptr);
        SDL_Renderer* r = aw->renderer;
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderClear(r);
        mark.draw(r);
        int h = 0;
        SDL_GetRendererOutputSize(r, &side, &h);
        std::vector<Uint32> px((size_t)side * h);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), side * 4);
        return px;
    }
};

TEST_P(ScaledMarks, EveryDevicePixelShowsItsLogicalPixel)
{
    const float scale = GetParam();
    // The logical pixel a device coordinate lies in, as GuiDeviceRect covers them.
    std::vector<int> logicalOf;
    // Lists, for each device coordinate, the logical pixel that covers it. At factor 2 the list
    // runs 0, 0, 1, 1 and so on up to 48 entries; at 1.5 it has 36, with pixels covering unequal
    // numbers of device pixels.
    for (int p = 0; p < kSide; ++p)
        for (int d = GuiToDevice(p, scale); d < GuiToDevice(p + 1, scale); ++d)
            logicalOf.push_back(p);
    for (const Mark& mark : kMarks) {
        int one = 0, side = 0;
        const std::vector<Uint32> logical = drawn(mark, 1.0f, one);
        const std::vector<Uint32> device = drawn(mark, scale, side);
        ASSERT_EQ(one, kSide);
        // The table is indexed with device coordinates below, so its length has to match the side
        // of the picture.
        ASSERT_EQ(side, (int)logicalOf.size());
        int wrong = 0;
        // The picture at factor 1 is the reference: a device pixel must have the colour of the
        // logical pixel found through the table, in both directions.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                wrong += device[(size_t)y * side + x] != logical[(size_t)logicalOf[y] * kSide + logicalOf[x]];
        EXPECT_EQ(wrong, 0) << mark.what << " at " << scale;
    }
}

INSTANTIATE_TEST_SUITE_P(Factors, ScaledMarks, ::testing::Values(1.5f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so 1.5 is spelled out. A further factor needs a name of its
                             // own here, because names within a suite must be unique.
                             return info.param == 2.0f ? std::string("Two") : std::string("OneAndAHalf");
                         });

}  // namespace
