/*
 * Stores one widget for each role and finds a container's child by climbing mParent links, so
 * those links must still be intact when forget runs.
 */
#include "core/GuiPointerState.h"

#include "core/GuiObject.h"

bool GuiPointerState::within(const GuiObject* w, const GuiObject* obj)
{
    for (const GuiObject* p = w; p; p = p->mParent)
        if (p == obj)
            return true;
    return false;
}

GuiObject* GuiPointerState::childOf(const GuiObject* container, Role role) const
{
    for (GuiObject* p = mWidget[role]; p; p = p->mParent)
        if (p->mParent == container)
            return p;
    return nullptr;
}

void GuiPointerState::setChildOf(GuiObject* container, Role role, GuiObject* child)
{
    GuiObject*& w = mWidget[role];
    if (!child) {
        if (childOf(container, role))
            w = container == mRoot ? nullptr : container;
        return;
    }
    if (!within(w, child))
        w = child;
}

void GuiPointerState::forget(const GuiObject* obj)
{
    // With hover on a button inside a panel under the root, forgetting the panel clears the hover,
    // since null stands for the root.
    for (GuiObject*& w : mWidget)
        if (obj && within(w, obj))
            w = obj->mParent == mRoot ? nullptr : obj->mParent;
}
