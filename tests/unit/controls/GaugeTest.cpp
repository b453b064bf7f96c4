/*
 * Draws gauges through the ControlsTest fixture and compares their pixels with counts and colours
 * worked out by hand. gauge() puts one at (10, 10), and filled() counts the green pixels inside
 * its one-pixel border. A test sets the value first and draws afterwards, because block() and at()
 * read what the last drawing left in the window. The last test works on the damage path instead:
 * it steps the value, checks the size of the redrawn areas and compares the result with a full
 * redraw.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/GuiGauge.h"

namespace {

const SDL_Color kGrey{200, 200, 200, 255};
const SDL_Color kGreen{80, 180, 80, 255};
const SDL_Color kBlack{0, 0, 0, 255};

class GaugeTest : public ControlsTest {
protected:
    GuiGauge* gauge(GuiGaugeOrientation o, int w, int h, TTF_Font* font = nullptr)
    {
        return add(new GuiGauge(nullptr, 1001, 10, 10, w, h, kGrey, kGreen, kBlack, font, o));
    }
    // Green pixels in the gauge's inner area.
    int filled(const GuiGauge* g)
    {
        // 0x50B450 is kGreen as RGB (80 = 0x50, 180 = 0xB4), so a new fill colour has to be
        // changed in both places.
        int n = 0;
        for (Uint32 p : block(g->mX + 1, g->mY + 1, g->mWidth - 2, g->mHeight - 2))
            n += p == 0x50B450u;
        return n;
    }
};

TEST_F(GaugeTest, ProgressAndFractionMapIntoTheRange)
{
    // 25 percent of the span 200 ... 400 is 200 + 0.25 * 200 = 250. Progress outside 0 ... 100 is
    // clamped to the nearer end.
    GuiGauge* g = gauge(GUI_GAUGE_HORIZONTAL, 100, 20);
    g->setRange(200, 400);
    g->setProgress(25);
    EXPECT_EQ(g->getValue(), 250);
    EXPECT_EQ(g->getProgressPercent(), 25);
    g->setProgress(150);
    EXPECT_EQ(g->getValue(), 400);
    g->setProgress(-5);
    EXPECT_EQ(g->getValue(), 200);
    g->setFraction(0.5);
    EXPECT_EQ(g->getFraction(), 0.5);
    // NaN is ignored by both setters: the value stays at the 300 that the fraction 0.5 gave.
    g->setFraction(std::nan(""));
    g->setProgress(std::nan(""));
    EXPECT_EQ(g->getValue(), 300);
}

TEST_F(GaugeTest, ShowsTheRoundedPercentage)
{
    // Both gauges occupy the same rectangle, so their blocks can be compared pixel by pixel. The
    // second has no font and therefore draws no text of its own.
    GuiGauge* withText = gauge(GUI_GAUGE_HORIZONTAL, 120, 24, GuiDefaultFont);
    withText->setValue(42.4);
    drawOn(withText, kGrey);
    // Same picture as the text "42%" drawn by hand at the centre.
    std::vector<Uint32> shown = block(10, 10, 120, 24);
    GuiGauge* plain = gauge(GUI_GAUGE_HORIZONTAL, 120, 24);
    plain->setValue(42.4);
    drawOn(plain, kGrey);
    SDL_Surface* s = TTF_RenderUTF8_Blended(GuiDefaultFont, "42%", kBlack);
    ASSERT_NE(s, nullptr);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_Rect dst{10 + (120 - s->w) / 2, 10 + (24 - s->h) / 2, s->w, s->h};
    SDL_RenderCopy(renderer, t, nullptr, &dst);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
    EXPECT_EQ(block(10, 10, 120, 24), shown);
    withText->setShowText(false);
    drawOn(withText, kGrey);
    plain->setValue(42.4);
    EXPECT_NE(block(10, 10, 120, 24), shown);
}

TEST_F(GaugeTest, HorizontalFillGrowsFromTheLeft)
{
    GuiGauge* g = gauge(GUI_GAUGE_HORIZONTAL, 102, 22);
    g->setProgress(150);
    drawOn(g, kGrey);
    EXPECT_EQ(filled(g), 100 * 20) << "full";
    EXPECT_RGB(at(10, 10), 0, 0, 0) << "border stays";
    // The inner area starts at x = 11 and is 100 wide, so 30 percent fills columns 11 ... 40 and
    // column 41 is the first empty one.
    g->setValue(30);
    drawOn(g, kGrey);
    EXPECT_RGB(at(11 + 29, 20), 80, 180, 80);
    EXPECT_RGB(at(11 + 30, 20), 200, 200, 200);
    g->setValue(0);
    drawOn(g, kGrey);
    EXPECT_EQ(filled(g), 0);
}

TEST_F(GaugeTest, VerticalGaugeAtHalfFillsTheLowerHalf)
{
    GuiGauge* g = gauge(GUI_GAUGE_VERTICAL, 40, 90);
    g->setProgress(50);
    drawOn(g, kGrey);
    // Inner area 38 x 88: rows 10+1+44 ... 10+88 are filled.
    EXPECT_EQ(filled(g), 38 * 44);
    EXPECT_RGB(at(30, 11 + 44), 80, 180, 80) << "first filled row";
    EXPECT_RGB(at(30, 11 + 43), 200, 200, 200) << "last empty row";
    EXPECT_RGB(at(30, 10 + 88), 80, 180, 80) << "bottom inner row";
    EXPECT_RGB(at(30, 10 + 89), 0, 0, 0) << "border";
}

// A step of the value redraws the strip of the fill that moved and the
// percentage; the window then shows what a full redraw shows.
TEST_F(GaugeTest, AStepRedrawsOnlyTheMovedFillAndTheText)
{
    const struct {
        GuiGaugeOrientation orientation;
        int x, y, w, h;
        double from, to;
    } cases[] = {
        {GUI_GAUGE_HORIZONTAL, 10, 10, 280, 24, 40, 41},
        {GUI_GAUGE_HORIZONTAL, 10, 40, 280, 24, 100, 0},
        {GUI_GAUGE_VERTICAL, 10, 70, 40, 90, 57, 58},
        {GUI_GAUGE_VERTICAL, 60, 70, 40, 90, 3, 96},
    };
    for (const auto& c : cases) {
        GuiGauge* g =
            add(new GuiGauge(nullptr, 1001, c.x, c.y, c.w, c.h, kGrey, kGreen, kBlack, GuiDefaultFont, c.orientation));
        g->setProgress(c.from);
        for (int i = 0; i < 2; ++i) {
            // Gets the gauge's first drawing out of the way, so that the areas read after the step
            // belong to the step.
            root->renderDamage(renderer);
            root->presentDamage();
        }
        g->setProgress(c.to);
        root->renderDamage(renderer);
        long area = 0;
        for (const SDL_Rect& r : root->drawnAreas()) {
            SDL_Rect inside;
            const SDL_Rect bounds = g->rect();
            EXPECT_TRUE(SDL_IntersectRect(&r, &bounds, &inside) && SDL_RectEquals(&inside, &r)) << "within the gauge";
            // Overlapping areas count twice, which makes the limit below stricter, not looser.
            area += long(r.w) * r.h;
        }
        // Just the one-percent steps have a limit: 280 * 24 / 3 = 2240 pixels for the horizontal
        // gauge. The jumps 100 to 0 and 3 to 96 move nearly the whole fill.
        if (std::abs(c.to - c.from) < 2) {
            EXPECT_GT(area, 0);
            EXPECT_LT(area, long(c.w) * c.h / 3) << c.from << " -> " << c.to;
        }
        // Copied before the full redraw below paints over the same window.
        const std::vector<Uint32> damaged = block(0, 0, 320, 200);
        root->presentDamage();
        root->render(renderer);
        EXPECT_EQ(block(0, 0, 320, 200), damaged) << c.from << " -> " << c.to;
        root->presentDamage();
    }
}

}  // namespace
