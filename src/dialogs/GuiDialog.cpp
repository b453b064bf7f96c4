/*
 * Routes the events of a modal dialog to accept, cancel, command or key handling, and ends the
 * modal state through the engine. Both endings pass through endModal, which hands the engine a
 * ModalResult as a plain int; runClosedCallback turns that int back into the enum. Routing calls
 * the virtual handlers and not endModal, so a derived dialog can hold back or change an ending by
 * overriding them.
 */
#include "dialogs/GuiDialog.h"

#include "core/GuiEngine.h"

GuiDialog::GuiDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color)
    : GuiWindow(aw, id, x, y, width, height, color)
{
}

void GuiDialog::endModal(int result)
{
    if (mEngine)
        mEngine->closeModal(this, result);
}

void GuiDialog::onAccept() { endModal(int(ModalResult::Ok)); }

void GuiDialog::onCancel() { endModal(int(ModalResult::Cancel)); }

void GuiDialog::onCommand(GuiEvent&) {}

void GuiDialog::runClosedCallback(int result)
{
    // Moved out and cleared before the call, so one setOnClosed gives at most one call, and a
    // callback that installs a new one does not have it wiped afterwards.
    ClosedCallback done = std::move(mOnClosed);
    mOnClosed = nullptr;
    if (done)
        done(*this, ModalResult(result));
}

AppWindow* GuiEngine::createAppDialog(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                      Uint32 flags, SDL_Color color)
{
    resolveDialogPosition(x, y, w, h);
    AppWindow* aw = createBareDialogWindow(ge, title, x, y, w, h, flags);
    aw->main_window = new GuiDialog(aw, -1, 0, 0, w, h, color);
    return finishDialogWindow(aw, title, w, h);
}

void GuiDialog::routeModalEvent(GuiEvent& ge)
{
    if (ge.type == GE_Command) {
        if (ge.cmd.cmd_id == GUI_CMD_BUTTON && ge.cmd.source_id == GUI_ID_MODAL_OK)
            onOkButton();
        else if (ge.cmd.cmd_id == GUI_CMD_BUTTON && ge.cmd.source_id == GUI_ID_MODAL_CANCEL)
            onCancel();
        else
            onCommand(ge);
        return;
    }
    // Both branches below read ge.raw, so an event without one ends here.
    if (!ge.raw)
        return;
    if (ge.raw->type == SDL_KEYDOWN)
        routeDialogKey(ge);
    else
        handleEvent(ge);
}

void GuiDialog::onOkButton()
{
    onAccept();
}

// The sign carries the direction: -1 makes the moveFocus argument true, 1 makes it false, and 0
// means no arrow key.
static int arrowStep(SDL_Keycode key)
{
    if (key == SDLK_RIGHT || key == SDLK_DOWN)
        return 1;
    return key == SDLK_LEFT || key == SDLK_UP ? -1 : 0;
}

// The focused control first (a focused button takes Return itself); what
// it leaves, Return accepts, Escape cancels and the arrows move the focus.
void GuiDialog::routeDialogKey(GuiEvent& ge)
{
    if (routeKeyDown(ge)) {
        processDestroyQueue();
        return;
    }
    const SDL_Keycode key = ge.raw->key.keysym.sym;
    if (key == SDLK_RETURN)
        onAccept();
    else if (key == SDLK_ESCAPE)
        onCancel();
    else if (arrowStep(key) && !(ge.raw->key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)))
        moveFocus(arrowStep(key) < 0);
    processDestroyQueue();
}
