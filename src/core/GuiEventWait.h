#pragma once
// The main loop's wait for the next event. On X11 it sleeps on the
// connection itself and reads the window system's queue once per wake:
// SDL's own wait sends itself a message through the X server for each
// event that arrives while it waits, and reads the queue twice per wake.
// Elsewhere (or before a window exists) it is SDL's wait.
#include <SDL.h>

class GuiEventWait {
public:
    GuiEventWait() = default;
    ~GuiEventWait();
    GuiEventWait(const GuiEventWait&) = delete;
    GuiEventWait& operator=(const GuiEventWait&) = delete;

    // Until an event is queued (true) or `timeoutMs` has passed (-1: no
    // limit). SDL's queue then holds what the window system had sent.
    bool wait(int timeoutMs);
    // Reads what the window system has sent into SDL's queue.
    void read();
    // Whether the own wait is used (X11 with a window).
    bool ownWait();

    // How often the loop slept and read the window system's queue.
    struct Counts {
        unsigned long sleeps = 0;
        unsigned long reads = 0;
    };
    const Counts& counts() const { return mCounts; }

private:
    bool openConnection();
    bool sleepOnConnection(int timeoutMs);
    void drainWakeups();
    static int SDLCALL wakeFromOtherThread(void* self, SDL_Event* e);

    Counts mCounts;
    bool mTried = false;
    bool mWoken = false;
    void* mDisplay = nullptr;
    void* mX11 = nullptr;
    int (*mPending)(void*) = nullptr;
    int mFd = -1;
    unsigned long mCheckedRequest = 0;
    int mWake[2] = {-1, -1};
    SDL_threadID mThread = 0;
};
