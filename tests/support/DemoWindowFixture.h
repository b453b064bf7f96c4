#pragma once
// The demo's real main window on the dummy video driver, driven through the
// demo's own event hook.
#include <gtest/gtest.h>

#include <string>

#include "Demo.h"
#include "DemoWindow.h"
#include "EngineFixture.h"
#include "TestEngine.h"

class DemoWindowTest : public ::testing::Test, protected AppWindowInput {
protected:
    TestVideoDriver* driver = nullptr;
    Demo* demo = nullptr;
    AppWindow* aw = nullptr;  // the main window
    GuiWindow* root = nullptr;
    // Set before SetUp: a real display and the accelerated renderer.
    bool accelerated = false;

    void SetUp() override;
    void TearDown() override;
    GuiEngine* inputEngine() const override { return demo; }

    using AppWindowInput::key;
    using AppWindowInput::send;
    // To the main window.
    void send(const SDL_Event& e) { send(aw, e); }
    void key(SDL_Keycode k, Uint16 mod = 0) { send(makeKey(aw->id, SDL_KEYDOWN, k, mod)); }

    // The event log's whole text, and its last line.
    std::string logText() const;
    std::string lastLogLine() const;
};
