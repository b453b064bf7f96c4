/*
 * Checks a panel that shows a scrolled view of larger content: when its bars appear, how wheel,
 * track and thumb change the position, and what this does to children, hit tests, focus and
 * drawing. Most tests set a virtual size, scroll by call or by pointer input, then compare the
 * position with the children's window coordinates. A child's window position is the panel origin
 * plus its content position minus the scroll position. Bars are 14 pixels thick and take that
 * space from the viewport, which in turn sets the scroll range.
 */
#include "LayoutFixture.h"
#include "layout/GuiBoxSizer.h"
#include "layout/GuiPanel.h"
#include "layout/GuiScrolledPanel.h"

namespace {
const SDL_Color kWhite{255, 255, 255, 255};
const SDL_Color kTrack{230, 230, 230, 255};
const SDL_Color kThumb{160, 160, 160, 255};
}  // namespace

class ScrolledPanelTest : public LayoutTest {
protected:
    GuiScrolledPanel* panel = nullptr;

    // A 200 x 400 panel at (10, 10) in a window tall enough for it.
    void SetUp() override
    {
        // Opens the window itself instead of calling the base SetUp. A fatal assertion inside
        // open() would leave only open(), so the wrapper stops SetUp before root is used.
        ASSERT_NO_FATAL_FAILURE(open(400, 500));
        panel = root->add(new GuiScrolledPanel(nullptr, 9, 10, 10, 200, 400, kWhite));
    }
};

TEST_F(ScrolledPanelTest, BarsAppearOnlyWhenNeeded)
{
    struct Case {
        int w, h;
        bool vertical, horizontal;
        int viewportW, viewportH;
    };
    // One panel runs through all cases, so bars must also vanish again. Content that fits exactly,
    // 200 x 400, needs no bar, and negative sizes count as empty.
    const Case cases[] = {
        {150, 500, true, false, 186, 400},
        {190, 500, true, true, 186, 386},   // horizontal only because the vertical takes 14
        {190, 395, false, false, 200, 400},
        {210, 395, true, true, 186, 386},   // vertical only because the horizontal takes 14
        {210, 300, false, true, 200, 386},
        {200, 400, false, false, 200, 400},
        {-5, -5, false, false, 200, 400},
    };
    for (const Case& k : cases) {
        panel->setVirtualSize(k.w, k.h);
        EXPECT_EQ(panel->isVScrollVisible(), k.vertical) << k.w << "x" << k.h;
        EXPECT_EQ(panel->isHScrollVisible(), k.horizontal) << k.w << "x" << k.h;
        EXPECT_EQ(panel->viewportWidth(), k.viewportW) << k.w << "x" << k.h;
        EXPECT_EQ(panel->viewportHeight(), k.viewportH) << k.w << "x" << k.h;
    }
    panel->setVirtualSize(-5, -5);
    EXPECT_EQ(panel->getVirtualWidth(), 0);
    EXPECT_EQ(panel->getVirtualHeight(), 0);
}

TEST_F(ScrolledPanelTest, ScrollToClampsAndMovesTheChildren)
{
    Box* child = panel->add(box(10, 450, 20, 20));
    panel->setVirtualSize(150, 500);
    // The range is content minus viewport, 500 - 400 = 100, so 1000 is cut to 100.
    panel->scrollTo(0, 1000);
    EXPECT_EQ(panel->getScrollY(), 100);
    EXPECT_EQ(child->mY, 10 + 450 - 100);
    EXPECT_GE(child->refreshCount, 2);
    panel->scrollTo(50, -20);
    EXPECT_EQ(panel->getScrollX(), 0);  // content narrower than the viewport
    EXPECT_EQ(panel->getScrollY(), 0);
    EXPECT_EQ(child->mY, 460);

    panel->scrollTo(0, 100);
    // The range drops to 450 - 400 = 50, and the child has to follow the corrected position: 10 +
    // 450 - 50 = 410.
    panel->setVirtualSize(150, 450);  // shrinking content re-clamps the position
    EXPECT_EQ(panel->getScrollY(), 50);
    EXPECT_EQ(child->mY, 410);
}

TEST_F(ScrolledPanelTest, WheelNotchScrollsFortyPixelsClampedAtTheEnd)
{
    panel->setVirtualSize(150, 500);
    send(makeWheel(aw->id, 50, 50, -1));
    EXPECT_EQ(panel->getScrollY(), 40);
    send(makeWheel(aw->id, 50, 50, -1));
    // The third notch would reach 120 and stops at the range of 100.
    send(makeWheel(aw->id, 50, 50, -1));
    EXPECT_EQ(panel->getScrollY(), 100);
    send(makeWheel(aw->id, 50, 50, 1));
    EXPECT_EQ(panel->getScrollY(), 60);
    // At 40 pixels a notch this amount does not fit into a 32-bit int, yet the result must still
    // land at the correct end.
    send(makeWheel(aw->id, 50, 50, 2000000000));  // no overflow on absurd amounts
    EXPECT_EQ(panel->getScrollY(), 0);
    send(makeWheel(aw->id, 50, 50, -2000000000));
    EXPECT_EQ(panel->getScrollY(), 100);
}

TEST_F(ScrolledPanelTest, TrackPressPagesAndThumbPressOnlyStartsADrag)
{
    // The thumb is 400 * 400 / 1200 = 133 high, which leaves it 400 - 133 = 267 pixels of travel.
    panel->setVirtualSize(150, 1200);  // thumb 133 of 400, range 800
    const SDL_Rect thumb = panel->getVScrollThumbRect();
    ASSERT_EQ(thumb.x, 196);
    ASSERT_EQ(thumb.y, 10);
    ASSERT_EQ(thumb.h, 133);

    click(200, 300);  // below the thumb: one viewport height down
    EXPECT_EQ(panel->getScrollY(), 400);
    // Half the range puts the thumb at half its travel: 10 + 267 * 400 / 800, rounded to 144.
    ASSERT_EQ(panel->getVScrollThumbRect().y, 144);
    click(200, 200);  // on the thumb: no change
    EXPECT_EQ(panel->getScrollY(), 400);
    click(200, 20);   // above it: one page up
    EXPECT_EQ(panel->getScrollY(), 0);

    press(200, 50);   // on the thumb
    EXPECT_EQ(panel->getScrollY(), 0);
    EXPECT_TRUE(panel->mVScroll.isDragging());
    // Moving by the whole travel of 267 pixels reaches the end of the range.
    moveTo(200, 50 + 267);
    EXPECT_EQ(panel->getScrollY(), 800);
    moveTo(200, 50 + 89);
    EXPECT_EQ(panel->getScrollY(), 267);  // 800 * 89 / 267, rounded
    // The pointer is above the window here, but the captured drag goes on and clamps at the start.
    moveTo(200, -100);
    EXPECT_EQ(panel->getScrollY(), 0);
    release(200, -100);
    EXPECT_FALSE(panel->mVScroll.isDragging());
    moveTo(200, 300);
    EXPECT_EQ(panel->getScrollY(), 0);
}

TEST_F(ScrolledPanelTest, HorizontalBarDragsAndPages)
{
    panel->setVirtualSize(600, 300);
    ASSERT_TRUE(panel->isHScrollVisible());
    ASSERT_FALSE(panel->isVScrollVisible());
    // The bar covers y 396..409. The thumb is about 200 * 200 / 600 = 67 wide and ends near x 76,
    // so this click pages by the viewport width of 200.
    click(150, 400);  // track right of the thumb
    EXPECT_EQ(panel->getScrollX(), 200);
    const SDL_Rect thumb = panel->getHScrollThumbRect();
    press(thumb.x + 2, 400);
    // Far beyond the track, so the position stops at 600 - 200 = 400.
    moveTo(thumb.x + 500, 400);
    EXPECT_EQ(panel->getScrollX(), 400);
    release(thumb.x + 500, 400);
}

TEST_F(ScrolledPanelTest, PressOnABarFocusesThePanelItself)
{
    Box* child = panel->add(box(0, 0, 180, 30));
    panel->setVirtualSize(150, 1200);
    click(20, 20);
    ASSERT_EQ(root->mFocused, child);
    // x 200 lies on the bar, which starts at 10 + 186 = 196. The child must neither see this press
    // nor keep the focus.
    click(200, 300);
    EXPECT_EQ(root->mFocused, panel);
    EXPECT_FALSE(child->mHasFocus);
    EXPECT_EQ(child->count(SDL_MOUSEBUTTONDOWN), 1);
}

TEST_F(ScrolledPanelTest, PressOnABarFocusesTheNestedScrolledPanel)
{
    auto* outer = root->add(new GuiPanel(nullptr, -1, 220, 10, 150, 150, kWhite));
    auto* inner = outer->add(new GuiScrolledPanel(nullptr, -1, 0, 0, 100, 100, kWhite));
    Box* child = inner->add(box(0, 0, 50, 30));
    inner->setVirtualSize(80, 400);
    click(230, 20);
    ASSERT_EQ(root->mFocused, child);
    // The inner bar covers x 306..319 and its thumb y 10..34, so (314, 90) hits the track below
    // the thumb and pages down by 100.
    click(225 + 86 + 3, 90);  // the vertical bar of the inner panel
    EXPECT_EQ(root->mFocused, inner);
    EXPECT_EQ(inner->getScrollY(), 100);
}

TEST_F(ScrolledPanelTest, ChildAddedWhileScrolledLandsRelativeToTheContent)
{
    panel->setVirtualSize(150, 500);
    panel->scrollTo(0, 100);
    Box* child = panel->add(box(10, 10, 20, 20));
    EXPECT_EQ(child->mX, 20);
    // The given position counts from the content's origin, not from the visible corner: 10 + 10 -
    // 100 = -80.
    EXPECT_EQ(child->mY, 10 - 90);
    EXPECT_EQ(child->mParent, panel);
    EXPECT_EQ(child->mOwner, root);
}

TEST_F(ScrolledPanelTest, HitTestsStopAtTheViewport)
{
    Box* wide = panel->add(box(0, 0, 200, 30));  // runs under the vertical bar
    wide->wheel = true;
    Box* below = panel->add(box(0, 420, 50, 30));  // scrolled out of view
    panel->setVirtualSize(150, 600);
    EXPECT_EQ(root->objectAt(20, 20), wide);
    EXPECT_EQ(root->objectAt(200, 20), panel);  // on the bar
    EXPECT_EQ(panel->wheelTargetAt(20, 20), wide);
    EXPECT_EQ(panel->wheelTargetAt(200, 20), panel);
    wide->wheel = false;
    EXPECT_EQ(panel->wheelTargetAt(20, 20), panel);  // a child without wheel: the panel scrolls
    EXPECT_NE(root->objectAt(20, 440), below);  // outside the panel

    panel->scrollTo(0, 200);
    EXPECT_EQ(root->objectAt(20, 240), below);
    EXPECT_EQ(root->objectAt(20, 10), panel);  // wide now lies above the viewport
    // This press on the track above the thumb pages back to 0, which brings wide under the bar
    // again. It still must not receive the press.
    press(200, 10);
    release(200, 10);
    EXPECT_EQ(wide->count(SDL_MOUSEBUTTONDOWN), 0);
}

TEST_F(ScrolledPanelTest, SizerRowsScrollIntoReach)
{
    // Resized before the rows are added, so that the ten rows cannot fit into the height of 150.
    panel->resize(aw->renderer, 280, 150);
    std::vector<Box*> rows;
    auto* sizer = new GuiBoxSizer(GUI_SIZER_VERTICAL, 4);
    for (int i = 0; i < 10; ++i) {
        rows.push_back(panel->add(box(0, 0, 254, 25)));
        sizer->add(rows.back(), 0, GUI_SIZER_ALL, 4);
    }
    panel->setSizer(sizer);
    // The sizer sets the virtual size without a setVirtualSize call. Each row needs 254 + 2 * 4 =
    // 262 across and 25 + 2 * 4 = 33 down, so ten rows with nine gaps of 4 make 366.
    EXPECT_EQ(panel->getVirtualWidth(), 262);
    EXPECT_EQ(panel->getVirtualHeight(), 366);
    EXPECT_TRUE(panel->isVScrollVisible());
    EXPECT_FALSE(panel->isHScrollVisible());
    // Nine rows with their gaps take 9 * 37 = 333, and the border of the last row adds 4.
    EXPECT_EQ(rows[9]->mY, 10 + 337);
    EXPECT_EQ(rows[0]->mX, 10 + 6);  // centred across the 266-pixel viewport

    GuiLocation where;
    EXPECT_FALSE(root->locate(rows[9], where));
    panel->scrollTo(0, 1000);
    // 366 - 150 = 216. The last row then starts at 337 - 216 = 121 and ends at 146, inside the
    // viewport.
    EXPECT_EQ(panel->getScrollY(), 216);
    EXPECT_EQ(rows[9]->mY, 10 + 121);
    EXPECT_TRUE(root->locate(rows[9], where));
    EXPECT_EQ(root->objectAt(where.click.x, where.click.y), rows[9]);
}

TEST_F(ScrolledPanelTest, NestedPanelScrollsWithItsContent)
{
    auto* inner = panel->add(new GuiPanel(nullptr, -1, 0, 300, 100, 100, kWhite));
    Box* deep = inner->add(box(10, 10, 20, 20));
    panel->setVirtualSize(150, 800);
    // Within the range of 800 - 400 = 400, so nothing is clamped. The box inside the nested panel
    // must move by the same 250 pixels.
    panel->scrollTo(0, 250);
    EXPECT_EQ(inner->mY, 10 + 300 - 250);
    EXPECT_EQ(deep->mY, inner->mY + 10);
    EXPECT_EQ(root->objectAt(25, inner->mY + 15), deep);
}

TEST_F(ScrolledPanelTest, HidingADraggedBarEndsTheDrag)
{
    panel->setVirtualSize(150, 1200);
    press(200, 50);
    ASSERT_TRUE(panel->mVScroll.isDragging());
    // Content of 300 fits into 400, so the bar goes away while the button is still down.
    panel->setVirtualSize(150, 300);
    EXPECT_FALSE(panel->mVScroll.isDragging());
    release(200, 50);
}

TEST_F(ScrolledPanelTest, DrawsBarsAndCornerAndClipsToTheViewport)
{
    Box* child = panel->add(box(0, 0, 400, 500));
    child->mColor = SDL_Color{0, 0, 255, 255};
    panel->setVirtualSize(400, 500);
    frame();
    // The child's colour differs from bars and window background, so a missing clip would show at
    // any of the points below.
    const SDL_Color blue{0, 0, 255, 255};
    EXPECT_COLOR(pixel(100, 100), blue);
    EXPECT_COLOR(pixel(203, 15), kThumb);  // vertical thumb at the top
    EXPECT_COLOR(pixel(203, 380), kTrack);
    EXPECT_COLOR(pixel(15, 403), kThumb);  // horizontal thumb at the left
    EXPECT_COLOR(pixel(150, 403), kTrack);
    EXPECT_COLOR(pixel(203, 403), kTrack); // corner square
    // The panel's last column is 209. The child reaches on to 409 and would paint here if it were
    // not clipped.
    EXPECT_COLOR(pixel(211, 100), (SDL_Color{200, 200, 200, 255}));  // clipped
}
