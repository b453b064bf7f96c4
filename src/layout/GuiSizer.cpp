/*
 * Stores widgets and nested sizers as items in the order added, leaving their arrangement to
 * derived classes.
 */
#include "layout/GuiSizer.h"

GuiSizer::~GuiSizer()
{
    // Null for widget items, where delete does nothing. A sizer added twice would be deleted
    // twice.
    for (GuiSizerItem& item : mItems)
        delete item.sizer;
}

void GuiSizer::add(GuiObject* widget, int proportion, unsigned flags, int border)
{
    GuiSizerItem item;
    item.widget = widget;
    item.proportion = proportion;
    item.border = border;
    item.flags = flags;
    mItems.push_back(item);
}

void GuiSizer::add(GuiSizer* sizer, int proportion, unsigned flags, int border)
{
    GuiSizerItem item;
    item.sizer = sizer;
    item.proportion = proportion;
    item.border = border;
    item.flags = flags;
    mItems.push_back(item);
}
