#pragma once
// A headless engine with one software-rendered window, and helpers that send
// raw events to that window the way the application hook does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "core/GuiEngine.h"
#include "core/GuiWindow.h"

// A window event such as SDL_WINDOWEVENT_FOCUS_LOST for one window.
inline SDL_Event makeWindowEvent(Uint32 windowId, Uint8 event)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = windowId;
    return e;
}

// A widget that writes "enter TAG" and "leave TAG" into a journal, if it has one.
class JournalWidget : public GuiObject {
public:
    std::vector<std::string>* journal;
    std::string tag;

    JournalWidget(std::vector<std::string>* j, const std::string& t, int id, int x, int y, int w, int h, SDL_Color c)
        : GuiObject(nullptr, id, x, y, w, h, c), journal(j), tag(t)
    {
    }
    void onMouseEnter(int, int) override { note("enter "); }
    void onMouseLeave() override { note("leave "); }

protected:
    void note(const char* what)
    {
        if (journal)
            journal->push_back(what + tag);
    }
};

// E is the engine class: TestEngine or a subclass that is constructible
// from TestEngine's needsDisplay flag.
template <class E = TestEngine>
class EngineWindowTest : public ::testing::Test {
protected:
    E* engine = nullptr;
    AppWindow* aw = nullptr;
    GuiWindow* root = nullptr;

    void SetUp() override { open(400, 300); }
    void TearDown() override { closeEngine(); }

    // Starts a fresh engine (ending an earlier one first: only one may live)
    // and opens its window; `accelerated` asks for a real display and renderer.
    void open(int w, int h, bool accelerated = false, const std::string& title = "Test")
    {
        closeEngine();
        engine = new E(accelerated);
        aw = engine->openWindow(w, h, accelerated, title);
        ASSERT_NE(aw, nullptr);
        root = aw->main_window;
    }
    void closeEngine()
    {
        delete engine;
        engine = nullptr;
        aw = nullptr;
        root = nullptr;
        MainAppWindow = nullptr;
    }

    void send(const SDL_Event& e) { deliver(aw, e); }
    void press(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, x, y, button));
    }
    void release(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        send(makeButton(aw->id, SDL_MOUSEBUTTONUP, x, y, button));
    }
    void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        press(x, y, button);
        release(x, y, button);
    }
    void moveTo(int x, int y) { send(makeMotion(aw->id, x, y)); }
    // A key press without its release.
    void key(SDL_Keycode k, Uint16 mod = 0) { send(makeKey(aw->id, SDL_KEYDOWN, k, mod)); }

    // Draws the whole window into the renderer's target, without presenting.
    void frame() { root->render(aw->renderer); }
    SDL_Color pixel(int x, int y) { return readPixel(aw->renderer, x, y); }
};

// Input for any window of an engine, one main-loop turn per event: the
// application hook, then the windows that asked to go are destroyed.
class AppWindowInput {
protected:
    virtual ~AppWindowInput() = default;
    // The engine whose hook and destroy queue the events go through.
    virtual GuiEngine* inputEngine() const = 0;

    void send(AppWindow* w, const SDL_Event& e);
    void key(AppWindow* w, SDL_Keycode k);
    // A left click in the middle of the widget.
    void click(AppWindow* w, const GuiObject* o);
};
