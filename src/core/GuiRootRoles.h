#pragma once
// Roles that let the window root treat a few widget kinds specially
// without the core knowing those classes.
#include <SDL.h>

#include <cstddef>

struct GuiEvent;

// Alt as the menu key: not AltGr, which types characters on many layouts
// and may come as Ctrl+Alt.
inline bool GuiIsMenuAlt(Uint16 mod)
{
    return (mod & KMOD_ALT) && !(mod & (KMOD_CTRL | KMOD_MODE | KMOD_GUI));
}

// The menu bar: title switching while a menu is open, and its active title.
class IGuiMenuBarRole {
public:
    virtual ~IGuiMenuBarRole() = default;
    virtual int activeTopIndex() const = 0;
    virtual int hitTopIndex(int x, int y) const = 0;
    virtual bool openTopMenuIndex(size_t index) = 0;
    virtual void clearActive() = 0;
    // A menu accelerator (Ctrl+S): true when an item took it.
    virtual bool takeAccelerator(const SDL_Keysym& key)
    {
        (void)key;
        return false;
    }
    // F10 or Alt with a title's mnemonic: true when it opened a menu.
    virtual bool openByKey(const SDL_Keysym& key)
    {
        (void)key;
        return false;
    }
};

// A child that follows the window when the root is resized (menu bar,
// status bar, drawing panel).
class IGuiResizeFollower {
public:
    virtual ~IGuiResizeFollower() = default;
    virtual void followWindowResize(SDL_Renderer* renderer, int oldW, int oldH, int newW, int newH) = 0;
};

// A layout the window root lays over its client area (a sizer).
class IGuiClientLayout {
public:
    virtual ~IGuiClientLayout() = default;
    virtual void layout(int x, int y, int w, int h) = 0;
};

// A bar along the window's top or bottom edge (menu bar, status bar); the
// client area lies between them.
class IGuiEdgeBar {
public:
    virtual ~IGuiEdgeBar() = default;
    virtual bool atBottomEdge() const = 0;
};

// A popup that survives being closed (the persistent top menus).
class IGuiPersistentPopup {
public:
    virtual ~IGuiPersistentPopup() = default;
    virtual bool isPersistentPopup() const = 0;
};

// A window root that takes its window's events itself while it is modal
// (the dialogs: OK and Cancel ids, Return and Escape).
class IGuiModalRoot {
public:
    virtual ~IGuiModalRoot() = default;
    virtual void routeModalEvent(GuiEvent& ge) = 0;
    // The window manager's close button: a dialog ends as Escape ends it,
    // or stays where a close must not answer for the user.
    virtual void onWindowCloseRequest() = 0;
    // The dialog has just become modal (to focus its first field).
    virtual void onModalOpened() {}
    // The dialog has closed with `result`, before the program's onDialogClosed.
    virtual void runClosedCallback(int /*result*/) {}
};

// A control that carries out the standard edit commands (GUI_ID_CUT ...
// GUI_ID_REDO) handed to it by the application base while it has the focus.
class IGuiEditTarget {
public:
    virtual ~IGuiEditTarget() = default;
    // True when `id` is one of those commands (whether or not it changed anything).
    virtual bool doEditCommand(int id) = 0;
};
