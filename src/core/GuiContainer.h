#pragma once
// A widget that owns children and routes to them: the one place for the
// child list, hit testing, hover and capture routing, focus of a pressed
// child, clipped drawing and the name, part, hit and wheel lookups. The
// window root, the panels, the notebook and the splitter derive from it.
// Capture and hover are kept once per window (GuiPointerState); a container
// asks its window for its capture and hover child.
#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "core/GuiPointerState.h"

class GuiContainer : public GuiObject {
public:
    std::vector<GuiObject*> mChildren;  // owned, drawing order: later entries lie on top

    GuiContainer(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);
    ~GuiContainer() override;

    // Arranges the children again (a panel runs its sizer); nothing by default.
    virtual void layout() {}
    // Children follow a moved container, then it lays them out again.
    void refreshLayout() override;
    // Base resize, then refreshLayout.
    void resize(SDL_Renderer* renderer, int w, int h) override;

    // Topmost (last added) child whose rectangle holds the point, or null.
    virtual GuiObject* childAt(int x, int y) const;
    // Fills `area` with `color` except where an opaque child drawn inside
    // `childClip` covers it anyway.
    void fillAroundOpaqueChildren(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Color color,
                                  const SDL_Rect& childClip) const;
    // What the opaque children cover inside `childClip`.
    std::vector<SDL_Rect> opaqueCovers(const SDL_Rect& childClip) const;
    // Fills `area` with `color` except the rectangles in `covers`.
    static void fillAround(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Color color,
                           const std::vector<SDL_Rect>& covers);
    // The child the pointer is over, as far as this container keeps track.
    GuiObject* hoveredChild();

    // Itself, then its children in order, depth first.
    GuiObject* findByName(const std::string& name) override;
    // The children in order first, then its own parts.
    bool findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) override;
    // The child under the point asked in turn, else itself when the point is inside.
    GuiObject* objectAt(int x, int y) override;
    // The child under the point asked in turn, else the base answer.
    GuiObject* wheelTargetAt(int x, int y) override;
    // The hovered child's target, else itself.
    GuiObject* tooltipTarget() override;
    // Every child; an update may change the list.
    void update(Uint32 now) override;
    // Itself, then each child's order.
    void collectFocusOrder(std::vector<GuiObject*>& out) override;
    // Scrolls so that `area` (window coordinates) shows; nothing where nothing scrolls.
    virtual void bringIntoView(const SDL_Rect& area) { (void)area; }

    // Forgets a child that is being destroyed elsewhere (capture, hover, list).
    void forgetChild(GuiObject* child);

    // This container's capture or hover child, as its window keeps them;
    // null outside a window.
    GuiObject* pointerChild(GuiPointerState::Role role) const;
    void setPointerChild(GuiPointerState::Role role, GuiObject* child);

protected:
    // Takes `child`: this container becomes its parent, `childOwner()` its
    // window root and its position is taken relative to `childOrigin()`.
    GuiObject* addChild(GuiObject* child);
    template <class T>
    T* add(T* child)
    {
        addChild(child);
        return child;
    }
    virtual SDL_Point childOrigin() const { return SDL_Point{mX, mY}; }
    virtual GuiWindow* childOwner() { return mOwner; }
    GuiObject* captureChild() const { return pointerChild(GuiPointerState::Capture); }
    void setCaptureChild(GuiObject* child) { setPointerChild(GuiPointerState::Capture, child); }

    void deleteChildren();

    // Delivering sets the receiver's id and pointer in the event; the local
    // form also the position relative to the receiver.
    static void deliver(GuiObject* w, GuiEvent& ge);
    static void deliverLocal(GuiObject* w, GuiEvent& ge, int mx, int my);
    // A motion to (-1, -1), so that the target's hovered child sees the pointer leave.
    static void sendLeaveMotion(GuiObject* target);

    // The shared routing rules over the capture and hover fields.
    void setHover(GuiObject* child, int lx, int ly);
    void clearHover();
    // Focus lost ends the hover; then every child sees the window event.
    void windowEventToChildren(GuiEvent& ge);
    // To the capture, else to the child under the pointer, which becomes the hovered one.
    void motionToChildren(GuiEvent& ge);
    // The child under the pointer gets the window's focus, the capture and the press.
    void pressOnChild(GuiEvent& ge, GuiObject* hit);
    // As a panel routes a press: one on no child forgets the capture.
    void pressToChildren(GuiEvent& ge);
    // As a panel routes a release: to the capture, which is forgotten then.
    void releaseToCapture(GuiEvent& ge);

    // Draws every child, clipped to `area` within the clipping already set.
    void renderChildrenClipped(SDL_Renderer* renderer, const SDL_Rect& area);
    // Moves every child by (dx, dy) and lets it lay itself out again.
    void moveChildrenBy(int dx, int dy);
    // Children placed when the container stood elsewhere follow it to its position.
    void followPosition();

private:
    int mPlacedX, mPlacedY;  // where the children were last placed
};

// The capture and hover child fields of a container, onto its window's state.
template <class T = GuiObject>
using GuiCaptureChild = GuiPointerChild<T, GuiPointerState::Capture, GuiContainer>;
template <class T = GuiObject>
using GuiHoverChild = GuiPointerChild<T, GuiPointerState::Hover, GuiContainer>;
