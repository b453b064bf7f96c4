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
    GuiObject* mMouseCaptureChild;
    GuiObject* mLastHoverChild;

    GuiSizedContainer(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);
    // Deletes the children, then the sizer.
    ~GuiSizedContainer() override;

    using GuiContainer::add;
    using GuiContainer::addChild;

    // Deletes the previous sizer, takes the new one (null allowed) and lays out.
    void setSizer(GuiSizer* sizer);
    GuiSizer* getSizer() const { return mSizer; }
    GuiObject* getLastHoverChild() const { return mLastHoverChild; }

    void handleEvent(GuiEvent& ge) override;

protected:
    GuiObject** captureField() override { return &mMouseCaptureChild; }
    GuiObject** hoverField() override { return &mLastHoverChild; }
};
