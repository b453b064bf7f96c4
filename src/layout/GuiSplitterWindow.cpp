/*
 * Lays out two panes around a sash and routes mouse input to the sash or to the pane under the
 * pointer. A sash position set by program, value text or drag goes through refreshLayout, which
 * clamps it and then places both panes from it. A press on the sash starts a drag that takes all
 * motion until a release; a press elsewhere captures the pane it hit, which then receives motion
 * and the release. Positions are compared along one axis, x for a vertical splitter and y for a
 * horizontal one.
 */
#include "layout/GuiSplitterWindow.h"

#include <algorithm>
#include <cmath>

#include "layout/GuiPanel.h"

GuiSplitterWindow::GuiSplitterWindow(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                                     int orientation)
    : GuiContainer(parent, id, x, y, width, height, color), mPane1(nullptr), mPane2(nullptr), mOrientation(orientation),
      mSashPosition(0), mSashInitialized(false), mSashDragging(false), mDragStartMouse(0), mDragStartSashPos(0)
{
    mPane1 = new GuiPanel(this, -1, x, y, width, height, color);
    mPane2 = new GuiPanel(this, -1, x, y, width, height, color);
    mChildren = {mPane1, mPane2};  // placed by refreshLayout, not by addChild
    refreshLayout();
}

GuiSplitterWindow::~GuiSplitterWindow() = default;

void GuiSplitterWindow::setSashPosition(int pos)
{
    mSashPosition = pos;
    refreshLayout();
}

void GuiSplitterWindow::clampSashPosition()
{
    // With a sash of 6, an extent of 200 gives an upper limit of 174, which leaves pane 2 its 20
    // pixels. At an extent of 40 the limit would be 14, so the outer max raises it to 20 and pane
    // 1 keeps its minimum at the expense of pane 2.
    const int upper = std::max(MIN_PANE_SIZE, totalExtent() - GuiCurrentMetrics().sash - MIN_PANE_SIZE);
    mSashPosition = std::min(std::max(mSashPosition, MIN_PANE_SIZE), upper);
}

SDL_Rect GuiSplitterWindow::sashRect() const
{
    if (isVertical())
        return SDL_Rect{mX + mSashPosition, mY, GuiCurrentMetrics().sash, mHeight};
    return SDL_Rect{mX, mY + mSashPosition, mWidth, GuiCurrentMetrics().sash};
}

bool GuiSplitterWindow::hitTestSash(int mx, int my) const
{
    const SDL_Rect r = sashRect();
    const SDL_Point p{mx, my};
    return SDL_PointInRect(&p, &r) == SDL_TRUE;
}

GuiPanel* GuiSplitterWindow::paneAt(int mx, int my) const
{
    // The sash itself counts as pane 2.
    const int edge = (isVertical() ? mX : mY) + mSashPosition;
    return axisCoord(mx, my) < edge ? mPane1 : mPane2;
}

void GuiSplitterWindow::refreshLayout()
{
    // A splitter built before it was added passes its owner on here.
    for (GuiPanel* pane : {mPane1, mPane2}) {
        pane->mOwner = mOwner;
        pane->mParent = this;
    }
    // Centres on the first layout only, which the constructor runs. Later resizes keep the pixel
    // position, and the clamped value is stored, so shrinking the splitter can move the sash for
    // good.
    if (!mSashInitialized) {
        mSashPosition = totalExtent() / 2;
        mSashInitialized = true;
    }
    clampSashPosition();
    const int pos = mSashPosition, rest = GuiCurrentMetrics().sash + mSashPosition;
    if (isVertical()) {
        mPane1->reposition(mX, mY, pos, mHeight);
        mPane2->reposition(mX + rest, mY, std::max(1, mWidth - rest), mHeight);
    } else {
        mPane1->reposition(mX, mY, mWidth, pos);
        mPane2->reposition(mX, mY + rest, mWidth, std::max(1, mHeight - rest));
    }
    invalidate();
}

void GuiSplitterWindow::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    mPane1->render(renderer);
    mPane2->render(renderer);
    GuiDrawFramedRect(renderer, sashRect(), GuiPalette::kSash, GuiPalette::kFrame);
}

void GuiSplitterWindow::onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge)
{
    const int mx = e.x, my = e.y;
    if (mSashDragging) {
        // Measured from the press rather than from the previous motion, so clamping at a limit
        // adds no drift: pressed at 150 with the sash at 148, a pointer at 170 gives 168.
        mSashPosition = mDragStartSashPos + (axisCoord(mx, my) - mDragStartMouse);
        refreshLayout();
        return;
    }
    if (mMouseCaptureChild) {
        mMouseCaptureChild->handleEvent(ge);
        return;
    }
    // The other pane first, so its hovered child is left before the new one is entered.
    GuiPanel* over = paneAt(mx, my);
    GuiPanel* other = over == mPane1 ? mPane2 : mPane1;
    other->handleEvent(ge);
    over->handleEvent(ge);
    mLastHoverPane = over;
}

void GuiSplitterWindow::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge)
{
    if (e.button != SDL_BUTTON_LEFT)
        return;
    const int mx = e.x, my = e.y;
    if (hitTestSash(mx, my)) {
        mSashDragging = true;
        mDragStartMouse = axisCoord(mx, my);
        mDragStartSashPos = mSashPosition;
        return;
    }
    mMouseCaptureChild = paneAt(mx, my);
    mMouseCaptureChild->handleEvent(ge);
}

void GuiSplitterWindow::onMouseUp(const SDL_MouseButtonEvent&, GuiEvent& ge)
{
    if (mSashDragging) {
        mSashDragging = false;
        return;
    }
    GuiPanel* capture = mMouseCaptureChild;
    if (!capture)
        return;
    capture->handleEvent(ge);
    // Handling the release may already have changed the capture, so it is cleared only while it
    // still names the same pane.
    if (mMouseCaptureChild == capture)
        mMouseCaptureChild = nullptr;
}

void GuiSplitterWindow::onMouseLeave()
{
    if (!mLastHoverPane)
        return;
    // The pane's hovered child leaves first, while it is still the hovered one.
    sendLeaveMotion(mLastHoverPane);
    mLastHoverPane = nullptr;
}

GuiObject* GuiSplitterWindow::tooltipTarget() { return mLastHoverPane ? mLastHoverPane->tooltipTarget() : this; }

bool GuiSplitterWindow::getValueText(std::string& out) const
{
    out = formatValue(mSashPosition);
    return true;
}

bool GuiSplitterWindow::setValueText(const std::string& value)
{
    double v = 0;
    // NaN is refused here because rounding it to an integer has no defined result.
    if (!parseValue(value, v) || std::isnan(v))
        return false;
    // Out-of-range positions are clamped later; keep the rounding in int range.
    v = std::max(-1.0e9, std::min(v, 1.0e9));
    setSashPosition(static_cast<int>(std::lround(v)));
    return true;
}
