#pragma once
// The engine a program derives from: window focus and activation, the
// close and quit rules, modal dialog routing and the frame of every
// window. A program adds only what is its own through the hooks below.
#include <string>

#include "core/GuiEngine.h"

// The command source id that ends the program from the main window and
// closes any other window (a "Quit" menu item, for example).
enum { GUI_ID_QUIT = 65534 };

class GuiApplication : public GuiEngine {
public:
    // Frames on demand: the loop sleeps until an event or a widget's deadline.
    GuiApplication() { setFramesOnDemand(true); }
    void onEvent(AppWindow* aw, GuiEvent& ge) override;
    void onFrame(AppWindow* aw) override;
    // A dialog's close button cancels it (see IGuiModalRoot); a close of a
    // deaf window hands the user to the modal dialog; any other window asks
    // onCloseRequest.
    void windowCloseRequested(AppWindow* aw) override;

    // Opens the main window (centred, shown, resizable) and makes it
    // MainAppWindow; null when the window could not be finished.
    AppWindow* openMainWindow(const std::string& title, int w, int h, SDL_Color background);

    // Stops what the program animates, so that an idle program sleeps (on
    // battery, or to measure true idle); onAnimate keeps its still picture.
    void setAnimationsStill(bool still);
    bool animationsStill() const { return mAnimationsStill; }

protected:
    // A command while no dialog is modal; true when the program handled it,
    // so the quit rule does not apply.
    virtual bool onCommand(AppWindow* /*aw*/, GuiEvent& /*ge*/) { return false; }
    // A dialog has closed (GUI_CMD_MODAL_CLOSED, its ModalResult as source
    // id); its window goes at the end of the turn.
    virtual void onDialogClosed(AppWindow* /*aw*/, GuiEvent& /*ge*/) {}
    // The user closes the main window (its close button, GUI_ID_QUIT, the
    // last window closing); false keeps the program running, for example to
    // ask about unsaved changes first. Signals and a screenplay's quit do not ask.
    virtual bool onCloseRequest(AppWindow* /*aw*/) { return true; }
    // A raw event while no dialog is modal, before the window gets it.
    virtual void onRawEvent(AppWindow* /*aw*/, GuiEvent& /*ge*/) {}
    // Between update and render, for what the program animates.
    virtual void onAnimate(AppWindow* /*aw*/) {}

    // Hands a standard edit command (GUI_ID_CUT ... GUI_ID_REDO) to the
    // focused control of the window; false when none takes it.
    bool editFocused(AppWindow* aw, int id);

    bool isMainWindow(Uint32 windowId) const { return MainAppWindow && MainAppWindow->id == windowId; }

private:
    bool mAnimationsStill = false;

    void handleCommand(AppWindow* aw, GuiEvent& ge);
    void finishDialog(AppWindow* aw, GuiEvent& ge);
    void applyQuitRule(const GuiEvent& ge);
    void closeUnlessVetoed(AppWindow* aw);
    void routeModalEvent(AppWindow* aw, GuiEvent& ge);
    void handleRawEvent(AppWindow* aw, GuiEvent& ge);
    bool trackWindowFocus(const SDL_Event& e);

    void updateWindow(AppWindow* aw);
    void renderWindow(AppWindow* aw);
    void presentWindow(AppWindow* aw);
};
