#pragma once
// One entry of a drop-down menu: a command id, a label with an optional
// mnemonic, and optionally a builder that fills its submenu on demand.
#include <functional>
#include <string>

class GuiMenu;

class GuiMenuItem {
public:
    int mId;
    std::string mLabel;  // UTF-8, "&" marks the mnemonic, "&&" is a literal ampersand
    bool mHasSubmenu;
    std::function<void(GuiMenu&)> mBuildSubmenu;
    std::string mName;   // part name for partRect; empty means none

    GuiMenuItem(int id, std::string label, bool hasSub = false, std::function<void(GuiMenu&)> builder = {});

    // Returns the item so that construction and naming chain.
    GuiMenuItem* setName(const std::string& name);
};
