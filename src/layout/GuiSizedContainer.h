#pragma once
// The common part of the panels: a container that routes the mouse to its
// children by the shared rules, keeps the child under the pointer and the
// one that got the last press, and may have its children arranged by a
// sizer, which it owns.
#include "core/GuiContainer.h"

class GuiSizer;

class GuiSizedContainer : public GuiContainer {
public:
    GuiSizer* mSizer;  // owned, may be null
    // Onto the window's one capture and hover.
    GuiCaptureChild<> mMouseCaptureChild{this};
    GuiHoverChild<> mLastHoverChild{this};

    GuiSizedContainer(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);
    // Deletes the children, then the sizer.
    ~GuiSizedContainer() override;

    using GuiContainer::add;
    using GuiContainer::addChild;

    // Deletes the previous sizer, takes the new one (null allowed) and lays out.
    void setSizer(GuiSizer* sizer);
    GuiSizer* getSizer() const { return mSizer; }
    GuiObject* getLastHoverChild() const { return mLastHoverChild; }

    // Window events, motion, presses and releases go to the children by the
    // shared rules; other events stay here.
    void onWindowEvent(const SDL_WindowEvent&, GuiEvent& ge) override { windowEventToChildren(ge); }
    void onMotion(const SDL_MouseMotionEvent&, GuiEvent& ge) override { motionToChildren(ge); }
    void onMouseDown(const SDL_MouseButtonEvent&, GuiEvent& ge) override { pressToChildren(ge); }
    void onMouseUp(const SDL_MouseButtonEvent&, GuiEvent& ge) override { releaseToCapture(ge); }
    // Its hovered child leaves with it.
    void onMouseLeave() override;
};
