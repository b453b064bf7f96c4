#pragma once
// What the engine shows an observer of input (a screenplay recorder) before
// the windows get it.
#include <SDL.h>

class GuiEventObserver {
public:
    virtual ~GuiEventObserver() = default;
    // False keeps the event from the windows (the observer's own keys).
    virtual bool observeEvent(const SDL_Event& e) = 0;
    // The engine tells when it holds the observer and when it lets go (also
    // when the engine ends), so that an observer that goes first can detach.
    virtual void setAttached(bool /*on*/) {}
};
