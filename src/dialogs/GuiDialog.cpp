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

static bool isKeyDown(const SDL_Event& e, SDL_Keycode key)
{
    return e.type == SDL_KEYDOWN && e.key.keysym.sym == key;
}

void GuiDialog::routeModalEvent(GuiEvent& ge)
{
    if (ge.type == GE_Command) {
        if (ge.cmd.cmd_id == GUI_CMD_BUTTON && ge.cmd.source_id == GUI_ID_MODAL_OK)
            onAccept();
        else if (ge.cmd.cmd_id == GUI_CMD_BUTTON && ge.cmd.source_id == GUI_ID_MODAL_CANCEL)
            onCancel();
        else
            onCommand(ge);
        return;
    }
    if (!ge.raw)
        return;
    if (isKeyDown(*ge.raw, SDLK_RETURN))
        onAccept();
    else if (isKeyDown(*ge.raw, SDLK_ESCAPE))
        onCancel();
    else
        handleEvent(ge);
}
