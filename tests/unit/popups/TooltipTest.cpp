/*
 * Checks when the root window shows a widget's tooltip, where it puts the box, and which mouse
 * motions request a frame. The time is passed to updateTooltip as a tick value, so the tests step
 * through the 500 ms delay without sleeping. A typical test hovers a widget with restAt, which
 * also starts the delay, then calls updateTooltip with a later tick and looks at mTooltipVisible
 * or at rendered pixels. Ticks must be given in rising order within a test.
 */
#include "PopupsFixture.h"
#include "controls/GuiButton.h"

namespace {

const SDL_Color kTipFill{255, 255, 225, 255};

class TooltipTest : public PopupsTest {
protected:
    Painter* spot = nullptr;
    void SetUp() override
    {
        PopupsTest::SetUp();
        spot = root->add(new Painter(50, 50, 100, 60, SDL_Color{10, 20, 30, 255}, false));
        spot->setTooltip("Ein Hinweis");
    }
    // Hovers the point and starts the delay at `start`.
    void restAt(int x, int y, Uint32 start)
    {
        moveTo(x, y);
        root->updateTooltip(start);
    }
    // Gives the expected outer size, the text plus 12 pixels in width and 6 in height. A text of
    // 70 by 15 makes a box of 82 by 21.
    SDL_Point boxSize(const char* text) const
    {
        int tw = 0, th = 0;
        TTF_SizeUTF8(GuiDefaultFont, text, &tw, &th);
        return SDL_Point{tw + 12, th + 6};
    }
    // Renders a frame and probes single pixels instead of comparing a picture. The last fill pixel
    // lies at size minus 2, because the outline takes the final column and row; a box one pixel
    // too small shows its outline there and fails.
    void expectBoxAt(int x, int y, SDL_Point size)
    {
        root->render(aw->renderer);
        auto is = [&](int px, int py, SDL_Color c) {
            SDL_Color p = readPixel(aw->renderer, px, py);
            return p.r == c.r && p.g == c.g && p.b == c.b;
        };
        EXPECT_TRUE(is(x, y, SDL_Color{0, 0, 0, 255})) << "outline corner at " << x << "," << y;
        EXPECT_TRUE(is(x + 1, y + 1, kTipFill));
        EXPECT_TRUE(is(x + size.x - 2, y + size.y - 2, kTipFill));
        // At x 0 there is no pixel to the left to read.
        if (x > 0) {
            EXPECT_FALSE(is(x - 1, y + 1, kTipFill) || is(x - 1, y + 1, SDL_Color{0, 0, 0, 255}));
        }
    }
};

TEST_F(TooltipTest, ShownAfterExactly500MsWithAFrameRequest)
{
    ASSERT_NE(GuiDefaultFont, nullptr);
    restAt(60, 60, 10000);
    EXPECT_EQ(root->mTooltipTarget, spot);
    // Drops requests made by the hover itself, so the flag below reflects only updateTooltip.
    clearFrameRequests();
    // 499 ms after the start nothing may happen; at 500 ms the tooltip is due, so the limit is
    // inclusive.
    root->updateTooltip(10499);
    EXPECT_FALSE(root->mTooltipVisible);
    EXPECT_FALSE(GuiEngine::sFrameRequested);
    root->updateTooltip(10500);
    EXPECT_TRUE(root->mTooltipVisible);
    EXPECT_TRUE(GuiEngine::sFrameRequested);
}

TEST_F(TooltipTest, PressHidesItAndRestartsTheDelay)
{
    restAt(60, 60, 1000);
    root->updateTooltip(1500);
    ASSERT_TRUE(root->mTooltipVisible);
    press(60, 60);
    EXPECT_FALSE(root->mTooltipVisible);
    release(60, 60);
    // The press set this start time, not the test, so it is read back instead of assumed.
    const Uint32 pressTicks = root->mHoverStartTicks;
    root->updateTooltip(pressTicks + 499);
    EXPECT_FALSE(root->mTooltipVisible);
    root->updateTooltip(pressTicks + 500);
    EXPECT_TRUE(root->mTooltipVisible);
}

TEST_F(TooltipTest, NeverWhileAPopupIsOpen)
{
    int deaths = 0;
    restAt(60, 60, 1000);
    root->openPopup(new TestPopup(&deaths, 300, 200, 50, 50));
    for (Uint32 t : {1500u, 3000u, 9000u}) {
        root->updateTooltip(t);
        EXPECT_FALSE(root->mTooltipVisible) << t;
    }
    root->closeAllPopups(true);
    // Deletes the popup while the local counter it points to still exists.
    root->processDestroyQueue();
    // The first update after closing begins a new wait, so 9100 shows nothing and 9600 does,
    // although the mouse has rested since 1000.
    root->updateTooltip(9100);
    EXPECT_FALSE(root->mTooltipVisible) << "the delay starts again";
    root->updateTooltip(9600);
    EXPECT_TRUE(root->mTooltipVisible);
}

TEST_F(TooltipTest, NeverWhileAButtonIsHeld)
{
    auto* b = root->add(new GuiButton(nullptr, 1, 200, 150, 100, 25, SDL_Color{192, 192, 192, 255}, "Halten",
                                      GuiDefaultFont, GUI_BUTTON_FLAG_AUTOREPEAT));
    b->setTooltip("Gedrückt halten");
    restAt(210, 160, 1000);
    press(210, 160);
    // Both ticks are past the 500 ms counted from 1000, so only the held button keeps the tooltip
    // away.
    for (Uint32 t : {1600u, 5000u}) {
        root->updateTooltip(t);
        EXPECT_FALSE(root->mTooltipVisible) << t;
    }
    release(210, 160);
    root->updateTooltip(5001);
    root->updateTooltip(5501);
    EXPECT_TRUE(root->mTooltipVisible);
    EXPECT_EQ(root->mTooltipTarget, b);
}

TEST_F(TooltipTest, WidgetWithoutTextShowsNothing)
{
    spot->setTooltip("");
    restAt(60, 60, 1000);
    root->updateTooltip(5000);
    EXPECT_FALSE(root->mTooltipVisible);
}

TEST_F(TooltipTest, BoxFollowsTheMouseWithItsOffset)
{
    restAt(60, 60, 1000);
    root->updateTooltip(1500);
    // With the mouse at 60,60 the box starts at 74,78.
    expectBoxAt(60 + 14, 60 + 18, boxSize("Ein Hinweis"));
}

TEST_F(TooltipTest, BoxIsShiftedInsideAtTheCorners)
{
    // The expected corners depend on the font, so they are computed from the measured size. At
    // mouse x 399 the box would start at 413, beyond the 400 pixel window, and is moved to 400
    // minus its width.
    const SDL_Point size = boxSize("Ecke");
    struct Corner {
        SDL_Rect widget;
        SDL_Point mouse, box;
    } corners[] = {
        {{300, 250, 100, 50}, {399, 299}, {400 - size.x, 300 - size.y}},  // bottom right: left and up
        {{0, 250, 40, 50}, {5, 299}, {5 + 14, 300 - size.y}},             // bottom left: up only
        {{360, 0, 40, 40}, {399, 2}, {400 - size.x, 2 + 18}},             // top right: left only
    };
    Uint32 t = 1000;
    for (const Corner& c : corners) {
        auto* w = root->add(new Painter(c.widget.x, c.widget.y, c.widget.w, c.widget.h, SDL_Color{10, 20, 30, 255},
                                        false));
        w->setTooltip("Ecke");
        restAt(c.mouse.x, c.mouse.y, t);
        root->updateTooltip(t + 500);
        ASSERT_TRUE(root->mTooltipVisible);
        expectBoxAt(c.box.x, c.box.y, size);
        // Keeps the ticks rising, so every corner gets a delay of its own.
        t += 10000;
    }
}

TEST_F(TooltipTest, BoxStartsAtTheOriginInAWindowSmallerThanIt)
{
    // A box wider than the window cannot be shifted until it fits. Aligning its right edge would
    // give a negative x, so the position has to stop at 0.
    open(40, 20, false);
    auto* tiny = root->add(new Painter(0, 0, 40, 20, SDL_Color{10, 20, 30, 255}, false));
    tiny->setTooltip("Ein langer Hinweis");
    restAt(30, 10, 1000);
    root->updateTooltip(1500);
    ASSERT_TRUE(root->mTooltipVisible);
    root->render(aw->renderer);
    SDL_Color corner = readPixel(aw->renderer, 0, 0), inside = readPixel(aw->renderer, 1, 1);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0) << "outline corner at the origin";
    EXPECT_TRUE(inside.r == kTipFill.r && inside.g == kTipFill.g && inside.b == kTipFill.b);
}

// A motion asks for a frame only where a frame has something to do: a new
// tooltip to time, a shown one to move, a held button (drags).
TEST_F(TooltipTest, OnlyMotionsThatChangeSomethingAskForAFrame)
{
    struct Case {
        const char* what;
        SDL_Point from, to;
        bool tooltipShown, buttonHeld, frame;
    } cases[] = {
        {"within the widget, tooltip waiting", {60, 60}, {70, 65}, false, false, false},
        {"over bare window", {300, 300}, {310, 305}, false, false, false},
        {"onto the widget: its tooltip's wait starts", {300, 300}, {60, 60}, false, false, true},
        {"off the widget: its tooltip goes", {60, 60}, {300, 300}, false, false, true},
        {"within the widget, tooltip shown: it follows", {60, 60}, {70, 65}, true, false, true},
        {"with a button held", {300, 300}, {310, 305}, false, true, true},
    };
    for (const Case& c : cases) {
        restAt(c.from.x, c.from.y, 1000);
        // 1500 is 500 ms after the start and shows the tooltip; 1001 leaves it waiting.
        root->updateTooltip(c.tooltipShown ? 1500 : 1001);
        ASSERT_EQ(root->mTooltipVisible, c.tooltipShown && root->mTooltipTarget) << c.what;
        // Cleared after the setup motion and update, so only the motion under test can set the
        // flag.
        clearFrameRequests();
        SDL_Event e = makeMotion(aw->id, c.to.x, c.to.y);
        // SDL carries the held buttons as a bit mask in each motion event. Setting it here tests
        // the drag case without the side effects of a real press.
        e.motion.state = c.buttonHeld ? SDL_BUTTON_LMASK : 0;
        send(e);
        EXPECT_EQ(GuiEngine::sFrameRequested, c.frame) << c.what;
    }
}

}  // namespace
