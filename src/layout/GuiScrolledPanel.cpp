/*
 * Scrolls by shifting the children themselves, so their coordinates stay window coordinates at any
 * offset. Bars, wheel, bringIntoView() and scrollTo() all end in clampAndApplyScroll(), which
 * limits the offset, moves the children by the difference and places the thumbs again. layout()
 * settles content size, bar visibility and offset, in that order, before the sizer places
 * anything. Mouse events go to the bars first and reach the children only if no bar takes them.
 */
#include "layout/GuiScrolledPanel.h"

#include <algorithm>

#include "core/GuiWindow.h"
#include "layout/GuiSizer.h"

namespace {
// Scroll targets computed from wheel amounts must not overflow an int.
int clampedOffset(int pos, long long delta)
{
    // Widened before adding, so the sum cannot overflow; the scroll limits proper are applied
    // later in clampAndApplyScroll().
    const long long v = static_cast<long long>(pos) + delta;
    return static_cast<int>(std::max<long long>(-1000000000LL, std::min<long long>(v, 1000000000LL)));
}
}  // namespace

// The virtual size starts as the panel's own size, so nothing scrolls until it grows.
GuiScrolledPanel::GuiScrolledPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color)
    : GuiSizedContainer(parent, id, x, y, width, height, color), mVirtualWidth(width), mVirtualHeight(height),
      mScrollX(0), mScrollY(0), mVScroll(GuiScrollBar::Vertical, 16), mHScroll(GuiScrollBar::Horizontal, 16)
{
}

// With a sizer set, layout() replaces these values by the sizer's minimum size.
void GuiScrolledPanel::setVirtualSize(int w, int h)
{
    mVirtualWidth = std::max(0, w);
    mVirtualHeight = std::max(0, h);
    layout();
}

void GuiScrolledPanel::scrollTo(int x, int y) { clampAndApplyScroll(x, y); }

// One axis: the new offset that shows [lo, lo + size) within a view of `view` pixels.
static int revealOffset(int offset, int lo, int size, int view)
{
    if (lo < 0)
        return offset + lo;
    // For lo 90, size 30 and view 100 the end sticks out by 20, so the offset grows by 20. An area
    // larger than the view is aligned at its start instead: lo 10, size 150 gives 10, not 60.
    if (lo + size > view)
        return offset + std::min(lo, lo + size - view);
    return offset;
}

void GuiScrolledPanel::bringIntoView(const SDL_Rect& area)
{
    // Children already sit at scrolled positions, so subtracting mX gives the place within the
    // viewport, not within the content.
    const int x = revealOffset(mScrollX, area.x - mX, area.w, viewportWidth());
    const int y = revealOffset(mScrollY, area.y - mY, area.h, viewportHeight());
    clampAndApplyScroll(x, y);
}

void GuiScrolledPanel::clampAndApplyScroll(int desiredX, int desiredY)
{
    // Zero when the content fits, which forces the offset back to 0.
    const int maxX = std::max(0, mVirtualWidth - viewportWidth());
    const int maxY = std::max(0, mVirtualHeight - viewportHeight());
    const int x = std::min(std::max(desiredX, 0), maxX);
    const int y = std::min(std::max(desiredY, 0), maxY);
    const int dx = x - mScrollX, dy = y - mScrollY;
    if (dx != 0 || dy != 0) {
        mScrollX = x;
        mScrollY = y;
        // Children move against the scroll: going from offset 0 to 40 shifts them by -40.
        moveChildrenBy(-dx, -dy);
        invalidate();
    }
    // Also needed when the offset is unchanged, since the panel, the content or a bar's visibility
    // may have changed.
    layoutBars();
}

void GuiScrolledPanel::layoutBars()
{
    const int vw = viewportWidth(), vh = viewportHeight();
    if (mVScroll.visible)
        mVScroll.layout(mX + vw, mY, GuiCurrentMetrics().scrollBar, vh, mVirtualHeight, vh, mScrollY, -1);
    if (mHScroll.visible)
        mHScroll.layout(mX, mY + vh, vw, GuiCurrentMetrics().scrollBar, mVirtualWidth, vw, mScrollX, -1);
}

void GuiScrolledPanel::updateScrollbars()
{
    // With a 100 x 100 panel, bars 12 thick and content 95 x 150, the vertical bar leaves 88
    // pixels of width, so the horizontal bar is shown as well.
    const bool wide = mVirtualWidth > mWidth;
    const bool tall = mVirtualHeight > mHeight;
    // A bar needed only because the other one takes its thickness is shown too.
    mVScroll.visible = mVirtualHeight > mHeight - (wide ? GuiCurrentMetrics().scrollBar : 0);
    mHScroll.visible = mVirtualWidth > mWidth - (tall ? GuiCurrentMetrics().scrollBar : 0);
    // dragBars() does not check visibility, so a hidden bar left dragging would go on taking the
    // motion.
    if (!mVScroll.visible)
        mVScroll.endDrag();
    if (!mHScroll.visible)
        mHScroll.endDrag();
    // The viewport may have changed size, so the old offset can now lie past the end.
    clampAndApplyScroll(mScrollX, mScrollY);
}

void GuiScrolledPanel::layout()
{
    if (mSizer)
        mSizer->getMinSize(mVirtualWidth, mVirtualHeight);
    updateScrollbars();
    // The sizer sets positions from the scrolled origin, so it needs the offset already clamped.
    // Content smaller than the viewport is stretched to fill it.
    if (mSizer)
        mSizer->layout(mX - mScrollX, mY - mScrollY, std::max(mVirtualWidth, viewportWidth()),
                       std::max(mVirtualHeight, viewportHeight()));
}

void GuiScrolledPanel::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    fillAroundOpaqueChildren(renderer, rect(), mColor, viewportRect());
    // Clipped to the viewport rather than the whole panel, so children cannot paint where the bars
    // go.
    renderChildrenClipped(renderer, viewportRect());
    GuiScrollBar::renderPair(renderer, mVScroll, mHScroll, GuiCurrentMetrics().scrollBar);
}

GuiObject* GuiScrolledPanel::childAt(int x, int y) const
{
    const SDL_Rect vp = viewportRect();
    const SDL_Point p{x, y};
    if (!SDL_PointInRect(&p, &vp))
        return nullptr;
    return GuiContainer::childAt(x, y);
}

// Tests only the drag state, not the pointer's place, so a drag goes on when the pointer leaves
// the bar.
bool GuiScrolledPanel::dragBars(int mx, int my)
{
    if (mVScroll.isDragging()) {
        scrollTo(mScrollX, mVScroll.dragTo(my, mVirtualHeight, viewportHeight(), -1));
        return true;
    }
    if (mHScroll.isDragging()) {
        scrollTo(mHScroll.dragTo(mx, mVirtualWidth, viewportWidth(), -1), mScrollY);
        return true;
    }
    return false;
}

bool GuiScrolledPanel::pressOnBars(int mx, int my)
{
    // The thumb is tested before the track because it lies on the track; the other way round a
    // press on it would page instead of starting a drag.
    if (mVScroll.visible && mVScroll.hitTestThumb(mx, my)) {
        mVScroll.beginDrag(my);
    } else if (mVScroll.visible && mVScroll.hitTestTrack(mx, my)) {
        // A page is one viewport, but at least 1 so that a click still moves in a collapsed panel;
        // scrollTo() limits the far end.
        scrollTo(mScrollX, mVScroll.pageClick(my, mScrollY, std::max(1, viewportHeight())));
    } else if (mHScroll.visible && mHScroll.hitTestThumb(mx, my)) {
        mHScroll.beginDrag(mx);
    } else if (mHScroll.visible && mHScroll.hitTestTrack(mx, my)) {
        scrollTo(mHScroll.pageClick(mx, mScrollX, std::max(1, viewportWidth())), mScrollY);
    } else {
        return false;
    }
    return true;
}

void GuiScrolledPanel::wheel(const SDL_MouseWheelEvent& w)
{
    // Positive amounts scroll toward the top and the left.
    if (w.y != 0)
        scrollTo(mScrollX, clampedOffset(mScrollY, -static_cast<long long>(w.y) * WHEEL_STEP));
    // Reads mScrollY after the vertical step has changed it, so an event with both amounts scrolls
    // on both axes.
    if (w.x != 0)
        scrollTo(clampedOffset(mScrollX, -static_cast<long long>(w.x) * WHEEL_STEP), mScrollY);
}

void GuiScrolledPanel::onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge)
{
    if (!dragBars(e.x, e.y))
        GuiSizedContainer::onMotion(e, ge);
}

void GuiScrolledPanel::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge)
{
    if (!pressOnBars(e.x, e.y))
        GuiSizedContainer::onMouseDown(e, ge);
}

void GuiScrolledPanel::onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge)
{
    // A release ends any drag and still reaches the capture child.
    mVScroll.endDrag();
    mHScroll.endDrag();
    GuiSizedContainer::onMouseUp(e, ge);
}
