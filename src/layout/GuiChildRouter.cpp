#include "layout/GuiChildRouter.h"

#include "core/GuiWindow.h"

GuiObject* GuiChildRouter::topmostAt(const std::vector<GuiObject*>& children, int x, int y)
{
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (*it && (*it)->containsPoint(x, y))
            return *it;
    return nullptr;
}

GuiObject* GuiChildRouter::findByName(const std::vector<GuiObject*>& children, const std::string& name)
{
    for (GuiObject* child : children)
        if (GuiObject* hit = child ? child->findByName(name) : nullptr)
            return hit;
    return nullptr;
}

bool GuiChildRouter::findPart(const std::vector<GuiObject*>& children, const std::string& name, GuiObject*& owner,
                              SDL_Rect& rect)
{
    for (GuiObject* child : children)
        if (child && child->findPart(name, owner, rect))
            return true;
    return false;
}

void GuiChildRouter::update(const std::vector<GuiObject*>& children, Uint32 now)
{
    for (GuiObject* child : children)
        if (child)
            child->update(now);
}

void GuiChildRouter::deliverLocal(GuiObject* w, GuiEvent& ge, int mx, int my)
{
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
        clearHover();
        mHover = hit;
        hit->onMouseEnter(mx - hit->mX, my - hit->mY);
        hit->invalidate();
    }
    deliverLocal(hit, ge, mx, my);
}

void GuiChildRouter::press(GuiEvent& ge, GuiObject* hit, GuiWindow* owner)
{
    mCapture = hit;
    if (!hit)
        return;
    if (owner)
        owner->setFocus(hit);
    deliverLocal(hit, ge, ge.raw->button.x, ge.raw->button.y);
}

void GuiChildRouter::release(GuiEvent& ge)
{
    GuiObject* capture = mCapture;
    mCapture = nullptr;
    if (capture)
        deliverLocal(capture, ge, ge.raw->button.x, ge.raw->button.y);
}
