#include "core/GuiProcessGuards.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#ifdef __linux__
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace {

#ifdef __linux__
bool sHangupTaken = false;
struct sigaction sHangupBefore {};

// Xlib ends the process once its handler returns: this one never returns.
// Only the C library is touched, the connection is gone.
int displayLost(void*)
{
    SDL_Log("Verbindung zum X-Server verloren");
    fflush(nullptr);
    _exit(GUI_EXIT_DISPLAY_LOST);
}

// Through the libX11 that SDL loaded, so the toolkit needs no link of its own.
void takeDisplayLoss()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11)
        return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    auto setHandler = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"));
    if (setHandler)
        setHandler(displayLost);
    dlclose(x11);
}

// SDL turns SIGTERM into a quit request but leaves SIGHUP (the terminal or
// session gone) to its default, which kills: it is passed on as SIGTERM,
// unless someone chose otherwise for it (nohup).
void hangUp(int)
{
    raise(SIGTERM);
}

void takeHangup()
{
    struct sigaction term {};
    if (sigaction(SIGTERM, nullptr, &term) != 0 || term.sa_handler == SIG_DFL || term.sa_handler == SIG_IGN)
        return;
    if (sigaction(SIGHUP, nullptr, &sHangupBefore) != 0 || sHangupBefore.sa_handler != SIG_DFL)
        return;
    struct sigaction hup {};
    hup.sa_handler = hangUp;
    sigemptyset(&hup.sa_mask);
    sHangupTaken = sigaction(SIGHUP, &hup, nullptr) == 0;
}
#endif

}  // namespace

void GuiInstallProcessGuards()
{
#ifdef __linux__
    takeDisplayLoss();
    takeHangup();
#endif
}

void GuiRemoveProcessGuards()
{
#ifdef __linux__
    if (sHangupTaken)
        sigaction(SIGHUP, &sHangupBefore, nullptr);
    sHangupTaken = false;
#endif
}
