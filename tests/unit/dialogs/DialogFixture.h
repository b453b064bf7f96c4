/*
 * Shared base for the dialog tests. The engine records commands and decides which window may
 * receive an event while a modal is open, and the fixture supplies a main window, input helpers
 * and the language reset. Closing runs in a fixed order: the command is recorded, onClosed runs
 * while the dialog still exists, and then its window is put up for destruction.
 */
#pragma once
// An engine that routes a modal dialog's events the way applications do,
// and a fixture with a main window to put dialogs over.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "TestEngine.h"
#include "controls/GuiButton.h"
#include "dialogs/GuiDialog.h"
#include "dialogs/GuiMessageBox.h"
#include "i18n/GuiTranslation.h"

class DialogEngine : public TestEngine {
public:
    using TestEngine::TestEngine;
    // Last chance to read the closing dialog through ge.cmd.source. Tests usually capture locals
    // by reference here, so those must outlive the close.
    std::function<void(const GuiEvent&)> onClosed;

    void onEvent(AppWindow* aw, GuiEvent& ge) override
    {
        if (ge.type == GE_Command) {
            commands.push_back(ge);
            if (ge.cmd.cmd_id == GUI_CMD_MODAL_CLOSED) {
                if (onClosed)
                    onClosed(ge);
                requestDestroy(ge.window_id);
                return;
            }
        }
        // With a modal open, events for windows that are not dialogs are dropped. Raw SDL input is
        // accepted only by the current modal, while commands and other events still reach a dialog
        // that lies beneath it.
        if (hasModal()) {
            auto* dialog = dynamic_cast<GuiDialog*>(aw ? aw->main_window : nullptr);
            if (!dialog || (ge.type == GE_RawSDL && dialog != modalWindow()))
                return;
            dialog->routeModalEvent(ge);
            return;
        }
        if (ge.type == GE_RawSDL && aw && aw->main_window)
            aw->main_window->handleEvent(ge);
    }

    int closedCount() const
    {
        int n = 0;
        for (const auto& c : commands)
            n += c.cmd.cmd_id == GUI_CMD_MODAL_CLOSED;
        return n;
    }
    // Searches from the newest command backwards; null if nothing was closed. The pointer leads
    // into the commands list, so clearing that list makes it invalid.
    const GuiEvent* lastClosed() const
    {
        for (auto it = commands.rbegin(); it != commands.rend(); ++it)
            if (it->cmd.cmd_id == GUI_CMD_MODAL_CLOSED)
                return &*it;
        return nullptr;
    }
};

class DialogTest : public EngineWindowTest<DialogEngine>, protected AppWindowInput {
protected:
    // A reference and not a copy, so it follows aw when open assigns the window later.
    AppWindow*& mainAw = aw;  // the window the dialogs open over

    void SetUp() override
    {
        GuiSetLanguage("C");
        // Stops SetUp if the window could not be opened, since the next line dereferences it.
        ASSERT_NO_FATAL_FAILURE(open(800, 600, false, "Main"));
        SDL_SetWindowPosition(mainAw->window, 100, 100);
    }
    GuiEngine* inputEngine() const override { return engine; }
    // Each event names its window and is one main-loop turn.
    using AppWindowInput::click;
    using AppWindowInput::key;
    using AppWindowInput::send;
    GuiMessageBoxDialog* box(long style, const std::string& message = "Hello")
    {
        useSoftwareRenderer(true);
        return GuiMessageBox(message, "Box", style, -1, -1);
    }
    static AppWindow* windowOf(GuiWindow* root) { return root->mAppWindow; }
    static GuiButton* button(GuiWindow* root, const char* name)
    {
        return dynamic_cast<GuiButton*>(root->findByName(name));
    }
};
