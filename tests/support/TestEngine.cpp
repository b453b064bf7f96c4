/*
 * Lets tests run the GUI engine with or without a display: it picks SDL's video driver and
 * renderer, builds raw events, hands them to the engine's hook and reads pixels back. TestEngine
 * inherits TestVideoDriver ahead of GuiEngine, so the driver is chosen before the engine's
 * constructor runs. The hook records raw events before passing them to the window's root, while
 * commands are only recorded.
 */
#include "TestEngine.h"

#include <gtest/gtest.h>
// After the others: Xlib defines macros such as None and Bool.
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

// An X server resets when its last client leaves and refuses connections
// meanwhile: tests that follow each other on the display would fail to start.
// One connection held for the whole test program keeps the server up.
static void holdDisplay()
{
    // Static and not closed here, so it lasts as long as the process. Fifty tries, 20 ms apart,
    // wait about a second for a server that is resetting.
    static Display* held = nullptr;
    for (int attempt = 0; !held && attempt < 50; ++attempt)
        if (!(held = XOpenDisplay(nullptr)))
            SDL_Delay(20);
}

TestVideoDriver::TestVideoDriver(bool needsDisplay)
{
    const char* x = std::getenv("DISPLAY");
    // Without DISPLAY even a test that asked for a display gets the dummy driver, and this flag
    // tells it so.
    display = needsDisplay && x && *x;
    if (display)
        holdDisplay();
    setenv("SDL_VIDEODRIVER", display ? "x11" : "dummy", 1);
    // Pixel tests are at scale 1 whatever the caller's desktop asks for.
    unsetenv("GUI_SCALE");
}

void TestEngine::onFrame(AppWindow* aw)
{
    ++frames;
    if (!aw->main_window)
        return;
    aw->main_window->update(SDL_GetTicks());
    aw->main_window->render(aw->renderer);
    SDL_RenderPresent(aw->renderer);
}

void TestEngine::onEvent(AppWindow* aw, GuiEvent& ge)
{
    if (ge.type == GE_Command) {
        commands.push_back(ge);
        return;
    }
    if (!ge.raw)
        return;
    GuiEvent copy = ge;
    // The pointer may not outlive this call, so the stored copy drops it; rawCopies keeps the
    // event itself at the same index.
    copy.raw = nullptr;
    rawEvents.push_back(copy);
    rawCopies.push_back(*ge.raw);
    // A close request is recorded but doesn't reach the root.
    if (ge.raw->type == SDL_WINDOWEVENT && ge.raw->window.event == SDL_WINDOWEVENT_CLOSE)
        return;
    if (aw && aw->main_window)
        aw->main_window->handleEvent(ge);
}

AppWindow* TestEngine::openWindow(int w, int h, bool accelerated, const std::string& title)
{
    // SDL reads this hint when it creates a renderer, so it must be set before the window is made.
    useSoftwareRenderer(!accelerated);
    AppWindow* aw = createAppWindow(this, title, 0, 0, w, h, SDL_WINDOW_HIDDEN, SDL_Color{200, 200, 200, 255});
    if (!MainAppWindow)
        MainAppWindow = aw;
    return aw;
}

void useSoftwareRenderer(bool software)
{
    // Named either way: without a GPU the engine would pick the window surface.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, software ? "software" : "opengl");
}

void skipWithoutAcceleratedRenderer(SDL_Renderer* r)
{
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(r, &info), 0);
    // GTEST_SKIP returns only from this function: the rest of the calling SetUp still runs, then
    // the test body is left out.
    if (info.flags & SDL_RENDERER_SOFTWARE)
        GTEST_SKIP() << "no accelerated renderer here (it needs a display)";
}

SDL_Color readPixel(SDL_Renderer* r, int x, int y)
{
    Uint32 pixel = 0;
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    // 0xFF102030 gives red 0x10, green 0x20, blue 0x30 and alpha 0xFF.
    return SDL_Color{Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), Uint8(pixel >> 24)};
}

SDL_Color readTexturePixel(SDL_Renderer* r, SDL_Texture* texture, int x, int y)
{
    // Null here means the window itself, and setting null again restores that.
    SDL_Texture* target = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, texture);
    const SDL_Color c = readPixel(r, x, y);
    SDL_SetRenderTarget(r, target);
    return c;
}

SDL_Event makeMotion(Uint32 windowId, int x, int y)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event makeButton(Uint32 windowId, Uint32 type, int x, int y, Uint8 button)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.button.windowID = windowId;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event makeKey(Uint32 windowId, Uint32 type, SDL_Keycode key, Uint16 mod)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.key.windowID = windowId;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event makeText(Uint32 windowId, const char* text)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId;
    // One byte is left out so that the zeroed field always ends in a NUL; longer text is cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

SDL_Event makeWheel(Uint32 windowId, int x, int y, int dy)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowId;
    e.wheel.y = dy;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}

// Runs the hook alone: destroy requests stay pending until the caller processes them, as
// ScreenplayTest::turn does.
void deliver(AppWindow* aw, const SDL_Event& e)
{
    GuiEvent ge;
    ge.raw = &e;
    ge.window_id = aw->id;
    aw->gui_engine->onEvent(aw, ge);
}
