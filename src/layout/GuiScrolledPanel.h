#pragma once
// A container whose content may be larger than itself: keeps a virtual
// content size and a scroll position, shows scroll bars only when the
// content does not fit, and scrolls by moving its children.
#include "layout/GuiScrollBar.h"
#include "layout/GuiSizedContainer.h"

class GuiScrolledPanel : public GuiSizedContainer {
public:
    static constexpr int SCROLLBAR_THICKNESS = kGuiLightMetrics.scrollBar;  // the light theme's
    static constexpr int WHEEL_STEP = 40;

    int mVirtualWidth, mVirtualHeight;
    int mScrollX, mScrollY;
    GuiScrollBar mVScroll, mHScroll;

    GuiScrolledPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);

    // addChild: the child's position is taken relative to the content's top left corner.
    void setVirtualSize(int w, int h);
    int getVirtualWidth() const { return mVirtualWidth; }
    int getVirtualHeight() const { return mVirtualHeight; }
    int getScrollX() const { return mScrollX; }
    int getScrollY() const { return mScrollY; }
    void scrollTo(int x, int y);
    // Scrolls as little as it takes to show `area` (window coordinates) in the viewport.
    void bringIntoView(const SDL_Rect& area) override;

    bool isVScrollVisible() const { return mVScroll.visible; }
    bool isHScrollVisible() const { return mHScroll.visible; }
    SDL_Rect getVScrollThumbRect() const { return mVScroll.thumbRect(); }
    SDL_Rect getHScrollThumbRect() const { return mHScroll.thumbRect(); }
    int viewportWidth() const { return mWidth - (mVScroll.visible ? GuiCurrentMetrics().scrollBar : 0); }
    int viewportHeight() const { return mHeight - (mHScroll.visible ? GuiCurrentMetrics().scrollBar : 0); }
    SDL_Rect viewportRect() const { return SDL_Rect{mX, mY, viewportWidth(), viewportHeight()}; }

    void layout() override;

    const char* className() const override { return "GuiScrolledPanel"; }
    void render(SDL_Renderer* renderer) override;
    bool isOpaque() const override { return GuiResolveColor(mColor).a == 255; }
    // The bars take drags, presses on them and the wheel; the rest goes on to the children.
    void onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onWheel(const SDL_MouseWheelEvent& e, GuiEvent&) override { wheel(e); }
    bool wantsMouseWheel() const override { return true; }
    // Only inside the viewport: the bars and the corner hit no child.
    GuiObject* childAt(int x, int y) const override;

protected:
    SDL_Point childOrigin() const override { return SDL_Point{mX - mScrollX, mY - mScrollY}; }

private:
    void clampAndApplyScroll(int desiredX, int desiredY);
    void updateScrollbars();
    void layoutBars();
    bool pressOnBars(int mx, int my);
    bool dragBars(int mx, int my);
    void wheel(const SDL_MouseWheelEvent& wheel);
};
