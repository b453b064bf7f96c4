#include <gtest/gtest.h>

#include "layout/GuiScrollBar.h"

namespace {

struct ThumbCase {
    int track, content, viewport, pos, range;
    int thumbOffset, thumbExtent;
};

}  // namespace

TEST(ScrollBar, ThumbGeometry)
{
    const ThumbCase cases[] = {
        {100, 1000, 100, 450, -1, 42, 16},   // minimum thumb, half way
        {200, 400, 200, 100, -1, 50, 100},   // half the content visible
        {200, 400, 200, 0, -1, 0, 100},
        {200, 400, 200, 200, -1, 100, 100},  // at the end
        {100, 100, 100, 0, -1, 0, 100},      // content fits: full track
        {100, 50, 100, 0, -1, 0, 200},       // smaller content: longer than the track
        {100, 0, 100, 0, -1, 0, 100},        // no content: full thumb
        {10, 1000, 100, 500, -1, 0, 16},     // track shorter than the minimum thumb
        {100, 1000, 100, -900, -1, -84, 16}, // positions are not clamped
        {100, 1000, 100, 1800, -1, 168, 16},
        {100, 1000, 100, 100, 200, 42, 16},  // explicit range
    };
    for (const ThumbCase& k : cases) {
        GuiScrollBar v(GuiScrollBar::Vertical, 16);
        v.layout(5, 20, 14, k.track, k.content, k.viewport, k.pos, k.range);
        const SDL_Rect t = v.thumbRect();
        EXPECT_EQ(t.y, 20 + k.thumbOffset) << "track " << k.track << " content " << k.content << " pos " << k.pos;
        EXPECT_EQ(t.h, k.thumbExtent) << "track " << k.track << " content " << k.content;
        EXPECT_EQ(t.x, 5);
        EXPECT_EQ(t.w, 14);

        GuiScrollBar h(GuiScrollBar::Horizontal, 16);
        h.layout(20, 5, k.track, 14, k.content, k.viewport, k.pos, k.range);
        EXPECT_EQ(h.thumbRect().x, 20 + k.thumbOffset);
        EXPECT_EQ(h.thumbRect().w, k.thumbExtent);
        EXPECT_EQ(h.thumbRect().h, 14);
    }
}

TEST(ScrollBar, DragKeepsTheGrabOffsetAndClampsAtBothEnds)
{
    GuiScrollBar bar(GuiScrollBar::Vertical, 16);
    bar.layout(0, 0, 14, 100, 1000, 100, 450, -1);
    ASSERT_EQ(bar.thumbRect().y, 42);
    bar.beginDrag(50);
    EXPECT_TRUE(bar.isDragging());
    EXPECT_EQ(bar.dragTo(50, 1000, 100, -1), 450);
    EXPECT_EQ(bar.dragTo(92, 1000, 100, -1), 900);  // thumb clamps at 84
    EXPECT_EQ(bar.dragTo(500, 1000, 100, -1), 900);
    EXPECT_EQ(bar.dragTo(0, 1000, 100, -1), 0);     // clamps at the track start
    EXPECT_EQ(bar.dragTo(-500, 1000, 100, -1), 0);
    EXPECT_EQ(bar.dragTo(29, 1000, 100, -1), 225);  // thumb at 21: a quarter
    // dragTo never moves the thumb itself.
    EXPECT_EQ(bar.thumbRect().y, 42);
    bar.endDrag();
    EXPECT_FALSE(bar.isDragging());
}

TEST(ScrollBar, DragOnFullThumbAlwaysGivesZero)
{
    GuiScrollBar bar(GuiScrollBar::Horizontal, 16);
    bar.layout(10, 0, 100, 14, 100, 100, 0, -1);
    bar.beginDrag(40);
    for (int mouse : {-100, 0, 40, 70, 300})
        EXPECT_EQ(bar.dragTo(mouse, 100, 100, -1), 0) << mouse;
    bar.beginDrag(40);
    EXPECT_EQ(bar.dragTo(80, 50, 100, -1), 0);  // negative range counts as 0
}

TEST(ScrollBar, PageClickAroundTheThumb)
{
    GuiScrollBar bar(GuiScrollBar::Vertical, 16);
    bar.layout(0, 0, 14, 200, 400, 200, 100, -1);  // thumb 50 .. 149
    ASSERT_EQ(bar.thumbRect().y, 50);
    EXPECT_EQ(bar.pageClick(49, 100, 200), 0);    // above: max(0, 100 - 200)
    EXPECT_EQ(bar.pageClick(49, 300, 200), 100);
    EXPECT_EQ(bar.pageClick(50, 100, 200), 100);  // on the thumb
    EXPECT_EQ(bar.pageClick(150, 100, 200), 100); // the pixel after the thumb's end
    EXPECT_EQ(bar.pageClick(151, 100, 200), 300); // not limited at the top end
}

TEST(ScrollBar, HitTestsAreHalfOpen)
{
    GuiScrollBar bar(GuiScrollBar::Vertical, 16);
    bar.layout(100, 10, 14, 200, 400, 200, 0, -1);  // thumb 10 .. 109
    EXPECT_TRUE(bar.hitTestThumb(100, 10));
    EXPECT_TRUE(bar.hitTestThumb(113, 109));
    EXPECT_FALSE(bar.hitTestThumb(114, 50));
    EXPECT_FALSE(bar.hitTestThumb(105, 110));
    EXPECT_TRUE(bar.hitTestTrack(105, 110));  // the thumb lies on the track
    EXPECT_TRUE(bar.hitTestTrack(105, 50));
    EXPECT_FALSE(bar.hitTestTrack(105, 210));
    EXPECT_EQ(bar.primaryCoord(3, 7), 7);
    GuiScrollBar h(GuiScrollBar::Horizontal, 16);
    EXPECT_EQ(h.primaryCoord(3, 7), 3);
}

TEST(ScrollBar, AbsurdSizesStayInIntegerRange)
{
    GuiScrollBar bar(GuiScrollBar::Vertical, 16);
    bar.layout(0, 0, 14, 2000000000, 1, 2000000000, 2000000000, -1);
    EXPECT_GE(bar.thumbRect().h, 16);
    bar.beginDrag(-2000000000);
    EXPECT_GE(bar.dragTo(2000000000, 2000000000, 1, -1), 0);
}
