#pragma once
// A headless engine for tests: passes raw events to the window root,
// records commands, and makes frames on request.
#include <SDL.h>

#include <string>
#include <vector>

#include "core/GuiEngine.h"

// Picks SDL's video driver before the engine starts SDL: "dummy" (software
// renderer only, no display, fast, no system GL libraries) unless the test
// needs a real X display (clipboard, window positions, the OpenGL renderer
// that the render cache works with), which it asks for with needsDisplay.
struct TestVideoDriver {
    explicit TestVideoDriver(bool needsDisplay);
    bool display;
};

class TestEngine : private TestVideoDriver, public GuiEngine {
public:
    explicit TestEngine(bool needsDisplay = false) : TestVideoDriver(needsDisplay) {}
    // True when this engine runs on a real display (x11 under Xvfb).
    bool hasDisplay() const { return display; }

    std::vector<GuiEvent> commands;
    std::vector<GuiEvent> rawEvents;  // every raw event seen by onEvent (raw pointer cleared)
    std::vector<SDL_Event> rawCopies; // the SDL events themselves, in the same order
    int frames = 0;

    void onFrame(AppWindow* aw) override;
    void onEvent(AppWindow* aw, GuiEvent& ge) override;

    // A window with a software renderer unless `accelerated`.
    AppWindow* openWindow(int w = 400, int h = 300, bool accelerated = false, const std::string& title = "Test");
};

// Forces the renderer choice for windows created afterwards.
void useSoftwareRenderer(bool software);

// Called from SetUp: skips the test where the window got the software
// renderer (no display for the accelerated one).
void skipWithoutAcceleratedRenderer(SDL_Renderer* r);

// Reads one pixel of the renderer's current target.
SDL_Color readPixel(SDL_Renderer* r, int x, int y);
// Reads one pixel of a target texture; the renderer's target is kept.
SDL_Color readTexturePixel(SDL_Renderer* r, SDL_Texture* texture, int x, int y);

// Builders for raw events in window coordinates.
SDL_Event makeMotion(Uint32 windowId, int x, int y);
SDL_Event makeButton(Uint32 windowId, Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
SDL_Event makeKey(Uint32 windowId, Uint32 type, SDL_Keycode key, Uint16 mod = 0);
SDL_Event makeText(Uint32 windowId, const char* text);
SDL_Event makeWheel(Uint32 windowId, int x, int y, int dy);

// Delivers a raw event to a window root as the application would.
void deliver(AppWindow* aw, const SDL_Event& e);
