#include "core/GuiApplication.h"

#include "core/GuiRootRoles.h"
#include "kestrim/debug.h"

AppWindow* GuiApplication::openMainWindow(const std::string& title, int w, int h, SDL_Color background)
{
    AppWindow* aw = createAppWindow(this, title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE, background);
    if (aw)
        MainAppWindow = aw;
    return aw;
}

void GuiApplication::onEvent(AppWindow* aw, GuiEvent& ge)
{
    if (ge.type == GE_Command) {
        handleCommand(aw, ge);
        return;
    }
    if (!ge.raw)
        return;
    // Ctrl+C, SIGTERM or the session ending: leave like the window's close button.
    if (ge.raw->type == SDL_QUIT) {
        shutdown();
        return;
    }
    if (hasModal())
        routeModalEvent(aw, ge);
    else
        handleRawEvent(aw, ge);
}

// --- commands ----------------------------------------------------------------

void GuiApplication::handleCommand(AppWindow* aw, GuiEvent& ge)
{
    if (ge.cmd.cmd_id == GUI_CMD_MODAL_CLOSED) {
        finishDialog(aw, ge);
        return;
    }
    if (hasModal()) {
        routeModalEvent(aw, ge);
        return;
    }
    if (onCommand(aw, ge) || editFocused(aw, ge.cmd.source_id))
        return;
    applyQuitRule(ge);
}

bool GuiApplication::editFocused(AppWindow* aw, int id)
{
    if (id < GUI_ID_CUT || id > GUI_ID_REDO || !aw || !aw->main_window)
        return false;
    auto* target = dynamic_cast<IGuiEditTarget*>(aw->main_window->mFocused);
    return target && target->doEditCommand(id);
}

// The program reads the result first; then the modality ends if the dialog
// still holds it, and its window goes at the end of the turn.
void GuiApplication::finishDialog(AppWindow* aw, GuiEvent& ge)
{
    if (auto* closed = dynamic_cast<IGuiModalRoot*>(ge.cmd.source))
        closed->runClosedCallback(ge.cmd.source_id);
    onDialogClosed(aw, ge);
    AppWindow* dialog = byId(ge.window_id);
    if (dialog && dialog->main_window && dialog->main_window == modalWindow())
        closeModal(dialog->main_window, 4711);
    requestDestroy(ge.window_id);
}

void GuiApplication::applyQuitRule(const GuiEvent& ge)
{
    if (ge.cmd.source_id != GUI_ID_QUIT)
        return;
    if (isMainWindow(ge.window_id))
        closeUnlessVetoed(MainAppWindow);
    else
        requestDestroy(ge.window_id);
}

void GuiApplication::closeUnlessVetoed(AppWindow* aw)
{
    if (onCloseRequest(aw))
        shutdown();
}

void GuiApplication::windowCloseRequested(AppWindow* aw)
{
    if (auto* dialog = dynamic_cast<IGuiModalRoot*>(aw->main_window)) {
        // A dialog below the modal one is deaf, to its close button too.
        if (aw->main_window == modalWindow())
            dialog->onWindowCloseRequest();
        return;
    }
    if (hasModal())
        focusModalDialog();
    else
        closeUnlessVetoed(aw);
}

// --- raw events ----------------------------------------------------------------

// While a dialog is modal every other window is deaf; the modal dialog gets
// its own events, other dialog windows nothing.
void GuiApplication::routeModalEvent(AppWindow* aw, GuiEvent& ge)
{
    if (ge.type == GE_RawSDL && trackWindowFocus(*ge.raw))
        return;
    if (ge.type == GE_RawSDL && ge.raw->type == SDL_MOUSEBUTTONDOWN && aw && aw->main_window != modalWindow()) {
        focusModalDialog();
        return;
    }
    auto* dialog = dynamic_cast<IGuiModalRoot*>(aw ? aw->main_window : nullptr);
    if (!dialog)
        return;
    if (ge.type == GE_RawSDL) {
        if (aw->main_window != modalWindow())
            return;
        KS_INFO("onEvent: window-id:%d", (int)ge.window_id);
    }
    dialog->routeModalEvent(ge);
}

void GuiApplication::handleRawEvent(AppWindow* aw, GuiEvent& ge)
{
    onRawEvent(aw, ge);
    if (trackWindowFocus(*ge.raw))
        return;
    if (aw && aw->main_window)
        aw->main_window->handleEvent(ge);
}

// Focus and activation for every path; true for a close notification, which
// the engine has already turned into a quit request.
bool GuiApplication::trackWindowFocus(const SDL_Event& e)
{
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        setActive(e.button.windowID);
        return false;
    }
    if (e.type != SDL_WINDOWEVENT)
        return false;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        KS_INFO("Gained focus");
        setActive(e.window.windowID);
        mEngineFocus = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        KS_INFO("Lost focus");
        if (e.window.windowID == m_activeId) {
            m_activeId = 0;
            mEngineFocus = false;
        }
        break;
    case SDL_WINDOWEVENT_CLOSE:
        return true;
    default:
        break;
    }
    return false;
}

// --- frames ----------------------------------------------------------------------

void GuiApplication::onFrame(AppWindow* aw)
{
    if (!aw || !aw->main_window)
        return;
    updateWindow(aw);
    onAnimate(aw);
    renderWindow(aw);
    presentWindow(aw);
}

void GuiApplication::updateWindow(AppWindow* aw) { aw->main_window->update(SDL_GetTicks()); }

void GuiApplication::renderWindow(AppWindow* aw) { aw->main_window->renderDamage(aw->renderer); }

void GuiApplication::presentWindow(AppWindow* aw) { aw->main_window->presentDamage(); }

void GuiApplication::setAnimationsStill(bool still)
{
    mAnimationsStill = still;
    requestFrame();
}
