#pragma once
// Two panes separated by a draggable sash, side by side or one above the
// other; each pane keeps at least MIN_PANE_SIZE pixels. The sash position
// is the value text.
#include "core/GuiContainer.h"

class GuiPanel;

enum { GUI_SPLITTER_VERTICAL = 0, GUI_SPLITTER_HORIZONTAL = 1 };

class GuiSplitterWindow : public GuiContainer {
public:
    static constexpr int SASH_THICKNESS = kGuiLightMetrics.sash;  // the light theme's
    static constexpr int MIN_PANE_SIZE = 20;

    GuiPanel* mPane1;  // owned, as a child: left or top
    GuiPanel* mPane2;  // owned, as a child: right or bottom
    int mOrientation;
    int mSashPosition;  // also the size of pane 1
    bool mSashInitialized;
    bool mSashDragging;
    int mDragStartMouse;
    int mDragStartSashPos;
    // Onto the window's one capture and hover.
    GuiCaptureChild<GuiPanel> mMouseCaptureChild{this};
    GuiHoverChild<GuiPanel> mLastHoverPane{this};

    GuiSplitterWindow(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                      int orientation);
    ~GuiSplitterWindow() override;

    GuiPanel* getPane1() const { return mPane1; }
    GuiPanel* getPane2() const { return mPane2; }
    int getOrientation() const { return mOrientation; }
    int getSashPosition() const { return mSashPosition; }
    void setSashPosition(int pos);

    int totalExtent() const { return isVertical() ? mWidth : mHeight; }
    SDL_Rect sashRect() const;
    bool hitTestSash(int mx, int my) const;
    GuiPanel* paneAt(int mx, int my) const;

    const char* className() const override { return "GuiSplitterWindow"; }
    void render(SDL_Renderer* renderer) override;
    void onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void refreshLayout() override;
    void onMouseLeave() override;
    GuiObject* tooltipTarget() override;
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& value) override;

private:
    bool isVertical() const { return mOrientation != GUI_SPLITTER_HORIZONTAL; }
    int axisCoord(int x, int y) const { return isVertical() ? x : y; }
    void clampSashPosition();
};
