#pragma once
// Mouse routing shared by the panels: capture, hover and focus for the
// children of one container, with the same rules as the window root.
#include <string>
#include <vector>

#include "core/GuiObject.h"

class GuiChildRouter {
public:
    GuiChildRouter(std::vector<GuiObject*>& children, GuiObject*& capture, GuiObject*& hover)
        : mChildren(children), mCapture(capture), mHover(hover)
    {
    }

    // Topmost (last added) child whose rectangle holds the point, or null.
    static GuiObject* topmostAt(const std::vector<GuiObject*>& children, int x, int y);
    static void deliverLocal(GuiObject* w, GuiEvent& ge, int mx, int my);
    // Depth-first lookups over the children, in order.
    static GuiObject* findByName(const std::vector<GuiObject*>& children, const std::string& name);
    static bool findPart(const std::vector<GuiObject*>& children, const std::string& name, GuiObject*& owner,
                         SDL_Rect& rect);
    static void update(const std::vector<GuiObject*>& children, Uint32 now);

    void windowEvent(GuiEvent& ge);
    // `hit` is the child under the pointer as the container sees it.
    void motion(GuiEvent& ge, GuiObject* hit);
    void press(GuiEvent& ge, GuiObject* hit, GuiWindow* owner);
    void release(GuiEvent& ge);
    void clearHover();

private:
    std::vector<GuiObject*>& mChildren;
    GuiObject*& mCapture;
    GuiObject*& mHover;
};
