/*
 * Passes a container's events on to its children and does child moves and lookups for it. A press
 * stores the child it hits as the capture; until the release, motion goes to that child wherever
 * the pointer is, and the hover stays as it was. Without a capture, motion goes to the child under
 * the pointer, with enter and leave calls when that child changes. Capture, hover and child list
 * are references to the caller's variables, so the state lives there and not in the router.
 */
#include "layout/GuiChildRouter.h"

#include "core/GuiWindow.h"

GuiObject* GuiChildRouter::topmostAt(const std::vector<GuiObject*>& children, int x, int y)
{
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (*it && (*it)->containsPoint(x, y))
            return *it;
    return nullptr;
}

GuiObject* GuiChildRouter::findByName(GuiObject* container, const std::vector<GuiObject*>& children,
                                      const std::string& name)
{
    // The qualified call runs the base version directly. A virtual call would recurse without end
    // for a container whose override calls this function.
    if (GuiObject* self = container->GuiObject::findByName(name))
        return self;
    for (GuiObject* child : children)
        if (GuiObject* hit = child ? child->findByName(name) : nullptr)
            return hit;
    return nullptr;
}

bool GuiChildRouter::findPart(GuiObject* container, const std::vector<GuiObject*>& children, const std::string& name,
                              GuiObject*& owner, SDL_Rect& rect)
{
    for (GuiObject* child : children)
        if (child && child->findPart(name, owner, rect))
            return true;
    return container->GuiObject::findPart(name, owner, rect);
}

GuiObject* GuiChildRouter::objectAt(GuiObject* container, GuiObject* hit, int x, int y)
{
    return hit ? hit->objectAt(x, y) : container->GuiObject::objectAt(x, y);
}

void GuiChildRouter::update(const std::vector<GuiObject*>& children, Uint32 now)
{
    for (GuiObject* child : children)
        if (child)
            child->update(now);
}

void GuiChildRouter::moveBy(const std::vector<GuiObject*>& children, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (GuiObject* child : children) {
        child->mX += dx;
        child->mY += dy;
        child->refreshLayout();
    }
}

void GuiChildRouter::follow(const std::vector<GuiObject*>& children, int x, int y, int& placedX, int& placedY)
{
    // A container that went from (10, 20) to (15, 20) moves its children by (5, 0). The new
    // placement is stored at once, so a repeated call with the same position has a zero offset and
    // moves nothing.
    const int dx = x - placedX, dy = y - placedY;
    placedX = x;
    placedY = y;
    moveBy(children, dx, dy);
}

void GuiChildRouter::sendLeaveMotion(GuiObject* target)
{
    // The event lives only in this call, so the target must not keep ge.raw after handling it.
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = -1;
    e.motion.y = -1;
    GuiEvent ge;
    ge.raw = &e;
    target->handleEvent(ge);
}

void GuiChildRouter::deliverLocal(GuiObject* w, GuiEvent& ge, int mx, int my)
{
    // Only ge.x and ge.y become relative to the child; ge.raw keeps its coordinates, which nested
    // containers route by. ge is changed in place, so the caller sees the child's id and object
    // afterwards.
    ge.x = mx - w->mX;
    ge.y = my - w->mY;
    ge.mId = w->mId;
    ge.mEventObject = w;
    w->handleEvent(ge);
}

void GuiChildRouter::clearHover()
{
    if (!mHover)
        return;
    mHover->onMouseLeave();
    mHover->invalidate();
    mHover = nullptr;
}

void GuiChildRouter::windowEvent(GuiEvent& ge)
{
    if (ge.raw->window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        clearHover();
    // Copy first: a child may change the list while it sees the event.
    const std::vector<GuiObject*> children = mChildren;
    for (GuiObject* child : children)
        if (child)
            child->handleEvent(ge);
}

void GuiChildRouter::motion(GuiEvent& ge, GuiObject* hit)
{
    const int mx = ge.raw->motion.x, my = ge.raw->motion.y;
    if (mCapture) {
        deliverLocal(mCapture, ge, mx, my);
        return;
    }
    if (!hit) {
        clearHover();
        return;
    }
    if (hit != mHover) {
        // The old child gets its leave before the new one gets its enter.
        clearHover();
        mHover = hit;
        hit->onMouseEnter(mx - hit->mX, my - hit->mY);
        hit->invalidate();
    }
    deliverLocal(hit, ge, mx, my);
}

void GuiChildRouter::press(GuiEvent& ge, GuiObject* hit, GuiWindow* owner)
{
    // A press that hits no child also clears an older capture. Otherwise focus moves before the
    // child sees the press.
    mCapture = hit;
    if (!hit)
        return;
    if (owner)
        owner->setFocus(hit);
    deliverLocal(hit, ge, ge.raw->button.x, ge.raw->button.y);
}

void GuiChildRouter::release(GuiEvent& ge)
{
    // The capture is dropped before delivery, so the child's handler finds it free and nothing
    // here overwrites one it may start.
    GuiObject* capture = mCapture;
    mCapture = nullptr;
    if (capture)
        deliverLocal(capture, ge, ge.raw->button.x, ge.raw->button.y);
}
