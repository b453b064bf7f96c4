#include "menus/GuiMenuItem.h"

#include <utility>

GuiMenuItem::GuiMenuItem(int id, std::string label, bool hasSub, std::function<void(GuiMenu&)> builder)
    : mId(id), mLabel(std::move(label)), mHasSubmenu(hasSub), mBuildSubmenu(std::move(builder))
{
}

GuiMenuItem* GuiMenuItem::setName(const std::string& name)
{
    mName = name;
    return this;
}
