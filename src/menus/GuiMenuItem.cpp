/*
 * Builds menu entries through setters that return the entry, and compares and prints their
 * accelerators. Modifiers are reduced to Ctrl, Shift and Alt both when an accelerator is set and
 * when a key press is compared, so the two can be tested for plain equality. The displayed text is
 * made from the same stored key and modifiers.
 */
#include "menus/GuiMenuItem.h"

#include <cctype>
#include <utility>

#include "i18n/GuiTranslation.h"

namespace {

// The modifiers an accelerator compares, either side counting as the same.
Uint16 acceleratorMods(Uint16 mod)
{
    // KMOD_LCTRL alone becomes KMOD_CTRL, the mask of both sides. Num Lock, Caps Lock and the GUI
    // keys are dropped and so never prevent a match.
    Uint16 out = KMOD_NONE;
    if (mod & KMOD_CTRL)
        out |= KMOD_CTRL;
    if (mod & KMOD_SHIFT)
        out |= KMOD_SHIFT;
    if (mod & KMOD_ALT)
        out |= KMOD_ALT;
    return out;
}

// The key's own name; a few keys are named in the toolkit's language.
std::string keyName(SDL_Keycode key)
{
    // Letter keycodes are lower case in SDL, so SDLK_s is shown as "S". The range test also keeps
    // std::isalpha within the arguments it is defined for.
    if (key > 0 && key < 128 && std::isalpha(key))
        return std::string(1, (char)std::toupper(key));
    const char* name = SDL_GetKeyName(key);
    if (!name || !*name)
        return std::string();
    switch (key) {
    case SDLK_DELETE:
    case SDLK_INSERT:
    case SDLK_HOME:
    case SDLK_END:
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
    case SDLK_BACKSPACE:
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_ESCAPE:
        return GuiTr(name);
    default:
        return name;
    }
}

}  // namespace

GuiMenuItem::GuiMenuItem(int id, std::string label, bool hasSub, std::function<void(GuiMenu&)> builder)
    : mId(id), mLabel(std::move(label)), mHasSubmenu(hasSub), mBuildSubmenu(std::move(builder))
{
}

GuiMenuItem* GuiMenuItem::separator()
{
    auto* item = new GuiMenuItem(0, std::string());
    item->mKind = GUI_MENU_ITEM_SEPARATOR;
    return item;
}

GuiMenuItem* GuiMenuItem::setName(const std::string& name)
{
    mName = name;
    return this;
}

GuiMenuItem* GuiMenuItem::setEnabled(bool enabled)
{
    mEnabled = enabled;
    return this;
}

GuiMenuItem* GuiMenuItem::setCheck(bool checked)
{
    mKind = GUI_MENU_ITEM_CHECK;
    mChecked = checked;
    return this;
}

GuiMenuItem* GuiMenuItem::setRadio(int group, bool checked)
{
    mKind = GUI_MENU_ITEM_RADIO;
    mRadioGroup = group;
    mChecked = checked;
    return this;
}

GuiMenuItem* GuiMenuItem::setAccelerator(SDL_Keycode key, Uint16 mod)
{
    mAccelKey = key;
    mAccelMod = acceleratorMods(mod);
    return this;
}

bool GuiMenuItem::matchesAccelerator(const SDL_Keysym& key) const
{
    // A key press that SDL cannot name also carries SDLK_UNKNOWN and would otherwise match an item
    // without an accelerator.
    if (mAccelKey == SDLK_UNKNOWN || mHasSubmenu)
        return false;
    return key.sym == mAccelKey && acceleratorMods(key.mod) == mAccelMod;
}

std::string GuiMenuItem::acceleratorText() const
{
    return mAccelKey == SDLK_UNKNOWN ? std::string() : GuiAcceleratorText(mAccelKey, mAccelMod);
}

std::string GuiAcceleratorText(SDL_Keycode key, Uint16 mod)
{
    // The order is fixed, whatever order the modifiers were given in: Ctrl, Alt, Shift, then the
    // key.
    std::string text;
    if (mod & KMOD_CTRL)
        text += std::string(GuiTr("Ctrl")) + "+";
    if (mod & KMOD_ALT)
        text += std::string(GuiTr("Alt")) + "+";
    if (mod & KMOD_SHIFT)
        text += std::string(GuiTr("Shift")) + "+";
    return text + keyName(key);
}
