#pragma once
// One entry of a drop-down menu: a command id, a label with an optional
// mnemonic, and optionally a builder that fills its submenu on demand. An
// entry may be a separator, disabled, a check or radio item, and carry an
// accelerator key shown in a right-aligned column.
#include <SDL.h>

#include <functional>
#include <string>

class GuiMenu;

enum GuiMenuItemKind {
    GUI_MENU_ITEM_NORMAL = 0,
    GUI_MENU_ITEM_SEPARATOR = 1,  // a line: no command, skipped by the keys
    GUI_MENU_ITEM_CHECK = 2,      // choosing it toggles mChecked
    GUI_MENU_ITEM_RADIO = 3       // choosing it checks it and clears the others of its group
};

class GuiMenuItem {
public:
    int mId;
    std::string mLabel;  // UTF-8, "&" marks the mnemonic, "&&" is a literal ampersand
    bool mHasSubmenu;
    std::function<void(GuiMenu&)> mBuildSubmenu;
    std::string mName;   // part name for partRect; empty means none
    GuiMenuItemKind mKind = GUI_MENU_ITEM_NORMAL;
    bool mEnabled = true;
    bool mChecked = false;
    int mRadioGroup = 0;                 // radio items of one menu with the same group exclude each other
    SDL_Keycode mAccelKey = SDLK_UNKNOWN;
    Uint16 mAccelMod = KMOD_NONE;        // any of KMOD_CTRL, KMOD_SHIFT, KMOD_ALT (either side)

    GuiMenuItem(int id, std::string label, bool hasSub = false, std::function<void(GuiMenu&)> builder = {});

    // A separator line.
    static GuiMenuItem* separator();

    // Each returns the item so that construction and naming chain.
    GuiMenuItem* setName(const std::string& name);
    GuiMenuItem* setEnabled(bool enabled);
    GuiMenuItem* setCheck(bool checked);
    GuiMenuItem* setRadio(int group, bool checked);
    // Pressing `key` with exactly the modifiers `mod` in the window chooses
    // the item (Ctrl+S: SDLK_s, KMOD_CTRL).
    GuiMenuItem* setAccelerator(SDL_Keycode key, Uint16 mod);

    bool isSeparator() const { return mKind == GUI_MENU_ITEM_SEPARATOR; }
    bool isMarkable() const { return mKind == GUI_MENU_ITEM_CHECK || mKind == GUI_MENU_ITEM_RADIO; }
    // Hover, keys, mnemonic, click and accelerator reach it.
    bool isSelectable() const { return !isSeparator() && mEnabled; }
    bool matchesAccelerator(const SDL_Keysym& key) const;
    // The accelerator as shown, in the toolkit's language ("Strg+S"); empty without one.
    std::string acceleratorText() const;
};

// "Ctrl+Shift+S" for the key and modifiers, names in the toolkit's language.
std::string GuiAcceleratorText(SDL_Keycode key, Uint16 mod);
