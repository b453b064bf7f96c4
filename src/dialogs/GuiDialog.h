#pragma once
// Root widget of a dialog window: accept and cancel end the modal state
// with a result, which the engine reports as GUI_CMD_MODAL_CLOSED.
#include <functional>

#include "core/GuiRootRoles.h"
#include "core/GuiWindow.h"

// Result of a modal dialog, carried as the source id of GUI_CMD_MODAL_CLOSED.
// Scoped, because the demo's command ids use the same plain names.
enum class ModalResult : int { None = 0, Ok = 1, Cancel = 2, Yes = 3, No = 4 };

class GuiDialog : public GuiWindow, public IGuiModalRoot {
public:
    GuiDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color);

    void onAccept() override;
    void onCancel() override;
    void onCommand(GuiEvent& ge) override;

    // Hands one event of this dialog's window to the dialog the way the
    // dialogs expect while it is modal: GUI_CMD_BUTTON from the OK id
    // accepts, from the Cancel id cancels, other commands go to onCommand;
    // a key goes to the focused control first, then Return accepts and
    // Escape cancels; every other raw event goes to handleEvent.
    void routeModalEvent(GuiEvent& ge) override;
    // A close request cancels, as Escape does.
    void onWindowCloseRequest() override { onCancel(); }

    // Called once when the dialog has closed, before the program's
    // onDialogClosed; the dialog still holds what the user entered.
    using ClosedCallback = std::function<void(GuiDialog& dialog, ModalResult result)>;
    void setOnClosed(ClosedCallback done) { mOnClosed = std::move(done); }
    void runClosedCallback(int result) override;

protected:
    void endModal(int result);

    // The OK button was pressed (by click or key); accepts by default.
    virtual void onOkButton();

private:
    ClosedCallback mOnClosed;
    void routeDialogKey(GuiEvent& ge);
};
