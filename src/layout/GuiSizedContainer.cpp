/*
 * Manages the sizer's lifetime and lays out again whenever one is set.
 */
#include "layout/GuiSizedContainer.h"

#include "layout/GuiSizer.h"

GuiSizedContainer::GuiSizedContainer(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color)
    : GuiContainer(parent, id, x, y, width, height, color), mSizer(nullptr)
{
}

GuiSizedContainer::~GuiSizedContainer()
{
    // Done here because the base destructor runs after the capture and hover members are gone.
    deleteChildren();
    delete mSizer;
}

void GuiSizedContainer::setSizer(GuiSizer* sizer)
{
    // Setting the current sizer again keeps it and just repeats the layout.
    if (sizer != mSizer)
        delete mSizer;
    mSizer = sizer;
    layout();
}

void GuiSizedContainer::onMouseLeave()
{
    clearHover();
    GuiContainer::onMouseLeave();
}
