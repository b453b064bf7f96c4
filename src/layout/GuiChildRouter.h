#pragma once
// Mouse routing shared by the panels: capture, hover and focus for the
// children of one container, with the same rules as the window root; and
// the child handling and lookups the layout containers have in common.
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
    // A container's lookups: findByName asks the container itself, then its
    // children in order, depth first; findPart the children first, then the
    // container's own parts; objectAt the child `hit` under the point, else
    // the container when the point is inside it.
    static GuiObject* findByName(GuiObject* container, const std::vector<GuiObject*>& children,
                                 const std::string& name);
    static bool findPart(GuiObject* container, const std::vector<GuiObject*>& children, const std::string& name,
                         GuiObject*& owner, SDL_Rect& rect);
    static GuiObject* objectAt(GuiObject* container, GuiObject* hit, int x, int y);
    static void update(const std::vector<GuiObject*>& children, Uint32 now);
    // Moves every child by (dx, dy) and lets it lay itself out again.
    static void moveBy(const std::vector<GuiObject*>& children, int dx, int dy);
    // Children placed when their container stood at (placedX, placedY)
    // follow it to (x, y); the placement is updated.
    static void follow(const std::vector<GuiObject*>& children, int x, int y, int& placedX, int& placedY);
    // A motion to (-1, -1), so that the target's hovered child sees the pointer leave.
    static void sendLeaveMotion(GuiObject* target);

    // Window events and mouse motion, presses and releases; other events are
    // left alone. hitAt(x, y) is the child under a point as the container sees it.
    template <class HitAt>
    void route(GuiEvent& ge, GuiWindow* owner, HitAt hitAt)
    {
        const SDL_Event& e = *ge.raw;
        switch (e.type) {
        case SDL_WINDOWEVENT: windowEvent(ge); break;
        case SDL_MOUSEMOTION: motion(ge, hitAt(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN: press(ge, hitAt(e.button.x, e.button.y), owner); break;
        case SDL_MOUSEBUTTONUP: release(ge); break;
        default: break;
        }
    }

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
