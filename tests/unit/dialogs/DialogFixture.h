#pragma once
// An engine that routes a modal dialog's events the way applications do,
// and a fixture with a main window to put dialogs over.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TestEngine.h"
#include "controls/GuiButton.h"
#include "dialogs/GuiDialog.h"
#include "dialogs/GuiMessageBox.h"
#include "i18n/GuiTranslation.h"

class DialogEngine : public TestEngine {
public:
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
    const GuiEvent* lastClosed() const
    {
        for (auto it = commands.rbegin(); it != commands.rend(); ++it)
            if (it->cmd.cmd_id == GUI_CMD_MODAL_CLOSED)
                return &*it;
        return nullptr;
    }
};

class DialogTest : public ::testing::Test {
protected:
    DialogEngine* engine = nullptr;
    AppWindow* mainAw = nullptr;

    void SetUp() override
    {
        GuiSetLanguage("C");
        engine = new DialogEngine();
        mainAw = engine->openWindow(800, 600, false, "Main");
        ASSERT_NE(mainAw, nullptr);
        SDL_SetWindowPosition(mainAw->window, 100, 100);
    }
    void TearDown() override
    {
        delete engine;
        MainAppWindow = nullptr;
    }

    // Goes through the application hook like a real event, then lets the
    // engine destroy what was asked for.
    void send(AppWindow* aw, const SDL_Event& e)
    {
        GuiEvent ge;
        ge.raw = &e;
        ge.window_id = aw->id;
        engine->onEvent(aw, ge);
        engine->processDestroyRequests();
    }
    void key(AppWindow* aw, SDL_Keycode k) { send(aw, makeKey(aw->id, SDL_KEYDOWN, k)); }
    void click(AppWindow* aw, const GuiObject* w)
    {
        const int x = w->mX + w->mWidth / 2, y = w->mY + w->mHeight / 2;
        send(aw, makeButton(aw->id, SDL_MOUSEBUTTONDOWN, x, y));
        send(aw, makeButton(aw->id, SDL_MOUSEBUTTONUP, x, y));
    }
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
