#include "core/GuiEventWait.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(__linux__)
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#define GUI_OWN_EVENT_WAIT 1
#endif

namespace {

bool eventQueued() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0; }

// A wait without limit still wakes now and then: a signal that came just
// before the sleep is then seen (SDL turns SIGTERM into a quit when it reads).
constexpr int kLongestSleepMs = 1000;

}  // namespace

GuiEventWait::~GuiEventWait()
{
#ifdef GUI_OWN_EVENT_WAIT
    if (mWake[0] >= 0) {
        SDL_DelEventWatch(wakeFromOtherThread, this);
        close(mWake[0]);
        close(mWake[1]);
    }
    if (mX11)
        dlclose(mX11);
#endif
}

bool GuiEventWait::wait(int timeoutMs)
{
    if (!ownWait()) {
        ++mCounts.sleeps;
        return SDL_WaitEventTimeout(nullptr, timeoutMs) == 1;
    }
    const Uint64 start = SDL_GetTicks64();
    for (;;) {
        if (eventQueued())
            return true;
        int left = kLongestSleepMs;
        if (timeoutMs >= 0) {
            const Uint64 spent = SDL_GetTicks64() - start;
            if (spent >= (Uint64)timeoutMs)
                return false;
            left = std::min(left, timeoutMs - (int)spent);
        }
        if (mWoken)  // the other thread's event may be queued just after its wakeup
            left = std::min(left, 1);
        if (sleepOnConnection(left))
            read();
    }
}

void GuiEventWait::read()
{
    ++mCounts.reads;
    SDL_PumpEvents();
}

bool GuiEventWait::ownWait()
{
    if (!mTried)
        mTried = openConnection();
    return mFd >= 0;
}

#ifdef GUI_OWN_EVENT_WAIT

bool GuiEventWait::openConnection()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return true;  // decided: SDL's wait
    SDL_Window* window = SDL_GetKeyboardFocus();
    for (Uint32 id = 1; !window && id < 64; ++id)
        window = SDL_GetWindowFromID(id);
    if (!window)
        return false;  // try again once a window exists
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    // Through the libX11 that SDL loaded, so the toolkit needs no link of its own.
    mX11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (mX11)
        mPending = reinterpret_cast<int (*)(void*)>(dlsym(mX11, "XPending"));
    if (!mPending || pipe(mWake) != 0) {
        mWake[0] = mWake[1] = -1;
        return true;
    }
    for (int fd : mWake)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    mThread = SDL_ThreadID();
    SDL_AddEventWatch(wakeFromOtherThread, this);
    mDisplay = info.info.x11.display;
    mFd = ConnectionNumber(info.info.x11.display);
    return true;
}

// True when the connection has something to read (or a signal came).
bool GuiEventWait::sleepOnConnection(int timeoutMs)
{
    // A request made since the last look may wait in the output buffer,
    // and waiting for its reply may have read events that the socket no
    // longer shows. Looking costs reads of the socket: only then.
    auto* display = static_cast<_XPrivDisplay>(mDisplay);
    if (display->request != mCheckedRequest) {
        const int pending = mPending(mDisplay);
        mCheckedRequest = display->request;
        if (pending > 0)
            return true;
    }
    if (display->qlen > 0)
        return true;
    ++mCounts.sleeps;
    pollfd fds[2] = {{mFd, POLLIN, 0}, {mWake[0], POLLIN, 0}};
    const int n = poll(fds, 2, timeoutMs);
    mWoken = fds[1].revents != 0;
    if (mWoken)
        drainWakeups();
    return n < 0 ? errno == EINTR : (fds[0].revents != 0);
}

void GuiEventWait::drainWakeups()
{
    char bytes[64];
    while (::read(mWake[0], bytes, sizeof bytes) > 0) {
    }
}

// SDL_PushEvent from another thread (a worker, a timer) wakes the loop.
int SDLCALL GuiEventWait::wakeFromOtherThread(void* self, SDL_Event*)
{
    auto* wait = static_cast<GuiEventWait*>(self);
    if (SDL_ThreadID() != wait->mThread) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(wait->mWake[1], &byte, 1);
    }
    return 1;
}

#else

bool GuiEventWait::openConnection() { return true; }
bool GuiEventWait::sleepOnConnection(int) { return false; }
void GuiEventWait::drainWakeups() {}
int SDLCALL GuiEventWait::wakeFromOtherThread(void*, SDL_Event*) { return 1; }

#endif
