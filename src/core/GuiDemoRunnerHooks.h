#pragma once
// What the engine and the window root call on an attached screenplay runner.
#include <SDL.h>

struct AppWindow;
struct GuiEvent;

class GuiDemoRunnerHooks {
public:
    virtual ~GuiDemoRunnerHooks() = default;
    virtual void update(Uint32 now) = 0;
    virtual bool acceptRealEvent(const SDL_Event& e) = 0;
    virtual void observeCommand(const GuiEvent& ge) = 0;
    virtual void drawOverlay(AppWindow* aw, SDL_Renderer* renderer) = 0;
    virtual bool running() const = 0;
    virtual void releaseFonts() = 0;
    // The engine tells the runner when it attaches and when it lets go (also
    // when the engine ends), so that a runner that goes first can detach itself.
    virtual void setAttached(bool /*on*/) {}
};
