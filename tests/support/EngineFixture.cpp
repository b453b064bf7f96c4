/*
 * Feeds key and click events to the engine's hook, with the destroy queue run after each, so a
 * click takes two turns.
 */
#include "EngineFixture.h"

void AppWindowInput::send(AppWindow* w, const SDL_Event& e)
{
    GuiEngine* engine = inputEngine();
    GuiEvent ge;
    ge.raw = &e;
    ge.window_id = w->id;
    engine->onEvent(w, ge);
    engine->processDestroyRequests();
}

void AppWindowInput::key(AppWindow* w, SDL_Keycode k) { send(w, makeKey(w->id, SDL_KEYDOWN, k)); }

void AppWindowInput::click(AppWindow* w, const GuiObject* o)
{
    // Integer halves: a widget at x 10, 25 wide, is hit at 22.
    const int x = o->mX + o->mWidth / 2, y = o->mY + o->mHeight / 2;
    send(w, makeButton(w->id, SDL_MOUSEBUTTONDOWN, x, y));
    send(w, makeButton(w->id, SDL_MOUSEBUTTONUP, x, y));
}
