#pragma once
// The engine: SDL start-up, application windows, main loop, fonts,
// injected events and texture retirement.
#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/GuiCaretManager.h"
#include "core/GuiEventWait.h"
#include "core/GuiWindow.h"
#include "core/GuiZeroPageAllocator.h"

class GuiEngine;
class GuiDemoRunnerHooks;
class GuiEventObserver;

struct AppWindow {
    Uint32 id = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    GuiWindow* main_window = nullptr;
    GuiEngine* gui_engine = nullptr;
    int w = 0, h = 0;    // logical size
    float scale = 1.0f;  // device pixels per logical one
    std::string title;
    SDL_Color background{20, 20, 20, 255};
    // Zeroed, and resident only where a program draws into the canvas.
    std::vector<unsigned char, GuiZeroPageAllocator<unsigned char>> pixels;
    cairo_surface_t* csurface = nullptr;
    cairo_t* cr = nullptr;
    SDL_Surface* sdl_surface = nullptr;
    SDL_Texture* texture = nullptr;
    // A dialog: the window it was opened over, which gets the focus back.
    Uint32 opened_over = 0;
};

struct RetireBins {
    static constexpr int kDefaultDelay = 3;
    int delay = kDefaultDelay;
    std::array<std::vector<SDL_Texture*>, kDefaultDelay> bins;
    int idx = 0;
};

extern AppWindow* MainAppWindow;
extern std::vector<AppWindow*> GuiGlobalWindowList;
extern TTF_Font* GuiDefaultFont;  // the default font at kGuiDefaultFontSize pixels, plain
constexpr int kGuiDefaultFontSize = 14;
extern FT_Face GuiDefaultFace;
extern FT_Library ft;
extern const unsigned char* GuiDefaultFontMemory;
extern unsigned GuiDefaultFontMemorySize;
extern Uint32 GuiGlobalStartTime;

// Texture retirement: a texture handed over during frame N is destroyed at
// the end of frame N + 2 of its renderer.
std::map<SDL_Renderer*, RetireBins>& _retireMap();
void EnqueueTextureForDestruction(SDL_Renderer* r, SDL_Texture* t);
void AfterPresentDestroyOld(SDL_Renderer* r);
void OnRendererDestroyed(SDL_Renderer* r);
// Caches that keep textures per renderer register here; every hook runs
// before a renderer is destroyed (OnRendererDestroyed).
void GuiAddRendererReleaseHook(void (*hook)(SDL_Renderer*));
void DestroyAllRetired();

// The default font at another size, from the memory font or the file the
// engine found.
TTF_Font* GuiOpenFontAtSize(int pixelSize);
// A FreeType face of the default font (the text control's) at the size.
FT_Face GuiOpenDefaultFaceAtSize(int pixelSize);
// A font file of the program's own for the default font, named before the
// engine is created; empty goes back to the search.
void GuiSetDefaultFontFile(const std::string& path);
// The default font file: the first of GuiDefaultFontCandidates that exists,
// else "data/fonts/Vera.ttf" (which then fails to open).
std::string GuiFindDefaultFont();
// Where the default font is looked for, in order: the program's own file
// alone when it named one; else the files listed in the environment
// variable TINDRAL_FONT_PATH (separated by ':'), when it is set; else
// "fonts/Vera.ttf" among the data files (GuiDataFileCandidates) and the
// distribution's Bitstream Vera.
std::vector<std::string> GuiDefaultFontCandidates();
void GuiSetDefaultFontMemory(const unsigned char* data, unsigned size);
void GuiSetWindowsDpiAware(bool enable);
bool GuiWindowsDpiAware();
void GuiApplyWindowsDpiHint();
AppWindow* GuiFindWindowById(Uint32 id);
// True when windows draw with the software renderer into their window
// surface (no GPU, or SDL_RENDER_DRIVER=software), else accelerated.
bool GuiUseWindowSurface();
// True when a GL_RENDERER string names a software rasteriser (llvmpipe,
// softpipe, swrast): such a "GPU" is left for the window surface.
bool GuiIsSoftwareRasteriser(const char* glRenderer);
// True when a program should tear everything down before it ends, so that
// leak checks see a clean exit: sanitizer builds, and GUI_FULL_CLEANUP=1.
bool GuiFullCleanupWanted();
// Ends the process with code at once: standard output and error are
// flushed; windows, textures, fonts and the display connection are left to
// the operating system, which frees them anyway.
[[noreturn]] void GuiEndProcess(int code);
// Centres a w x h box over parent, kept inside bounds when they are known
// (both sides at least 1).
void GuiCenterOver(const SDL_Rect& parent, const SDL_Rect& bounds, int w, int h, int& x, int& y);

class GuiEngine {
public:
    class Error {
    public:
        // What could not start; the message carries SDL's error text.
        // FONT_NOT_FOUND: no candidate font opens (or fontconfig, which cairo's
        // text needs, cannot load); nothing could show text.
        enum { TTF_INIT_FAILED = 0, SDL_INIT_FAILED = 1, FONT_NOT_FOUND = 2 };
        int mErrCode;
        std::string mMessage;
        Error() : mErrCode(0) {}
        explicit Error(int code) : mErrCode(code) {}
        Error(int code, std::string message) : mErrCode(code), mMessage(std::move(message)) {}
    };

    bool mQuitRequest = false;
    bool mQuit = false;
    bool mEngineFocus = false;
    Uint32 m_activeId = 0;
    Uint32 m_prevActiveId = 0;
    IEditable* m_prevEditable = nullptr;
    std::unordered_map<Uint32, AppWindow*> m_byId;
    std::vector<Uint32> m_toDestroy;
    std::deque<SDL_Event> m_injected;
    GuiDemoRunnerHooks* mDemoRunner = nullptr;
    GuiEventObserver* mEventObserver = nullptr;  // sees every event before the windows
    GuiWindow* m_modal = nullptr;
    Uint32 m_modalId = 0;
    GuiCaretManager mCaretManager;
    int mTargetFPS = 60;
    bool mFramesOnDemand = false;
    int mStartW = 0, mStartH = 0;
    bool mStartFullscreen = false;
    bool mStartSizeApplied = false;
    SDL_Keycode mFullscreenKey = SDLK_F11;

    static bool sFrameRequested;
    static bool sFrameRequestedNext;
    static bool sHasFrameDeadline;
    static Uint32 sFrameDeadline;

    GuiEngine();
    GuiEngine(const GuiEngine&) = delete;
    GuiEngine& operator=(const GuiEngine&) = delete;
    virtual ~GuiEngine();
    virtual void onFrame(AppWindow* aw) = 0;
    virtual void onEvent(AppWindow* aw, GuiEvent& ge) = 0;
    virtual void run();
    // Whether the window has the keyboard focus now (SDL's window flags).
    virtual bool windowHasInputFocus(const AppWindow* aw) const;
    // The window manager asked to close the window; the engine alone quits.
    virtual void windowCloseRequested(AppWindow* /*aw*/) { mQuitRequest = true; }

    void shutdown() { mQuitRequest = true; }

    AppWindow* createAppWindow(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                               Uint32 flags, SDL_Color color);
    AppWindow* createBareAppWindow(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                   Uint32 flags);
    bool finishAppWindow(AppWindow* aw, const std::string& title, int w, int h);
    void resizeAppWindow(AppWindow* aw, int w, int h);
    bool destroyWindow(Uint32 id);
    void requestDestroy(Uint32 id) { m_toDestroy.push_back(id); }
    void processDestroyRequests();
    AppWindow* byId(Uint32 id) const;
    void setActive(Uint32 id) { m_activeId = id; }
    // The title bar and the name screenplays find the window by ("window ...").
    void setWindowTitle(AppWindow* aw, const std::string& title);
    AppWindow* active() { return byId(m_activeId); }
    AppWindow* activeAppWindow() const { return byId(m_activeId); }

    // Dialog windows: placed centred over the main window, tied to it,
    // and shown modally.
    AppWindow* createAppDialog(GuiEngine* ge, const std::string& title, int x, int y, int w, int h, Uint32 flags,
                               SDL_Color color);
    // The root is a T built from (aw, -1, 0, 0, w, h, grey, extra...).
    template <class T, class... Extra>
    AppWindow* createAppDialogAs(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                 Extra&&... extra)
    {
        resolveDialogPosition(x, y, w, h);
        AppWindow* aw = createBareDialogWindow(ge, title, x, y, w, h, SDL_WINDOW_SHOWN);
        // The root's colour is a plain one (programs read it); a theme switch retints it.
        aw->main_window =
            new T(aw, -1, 0, 0, w, h, GuiCurrentTheme()[GuiRole::WindowBackground], std::forward<Extra>(extra)...);
        return finishDialogWindow(aw, title, w, h);
    }
    void resolveDialogPosition(int& x, int& y, int w, int h) const;
    // A bare window that window managers treat as a dialog (no minimise button).
    AppWindow* createBareDialogWindow(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                      Uint32 flags);
    // Raises the modal dialog and gives it the keyboard focus.
    void focusModalDialog();
    void attachDialog(AppWindow* aw) const;
    void openModal(GuiWindow* w);
    void closeModal(GuiWindow* w, int result);
    bool hasModal() const { return m_modal != nullptr; }
    GuiWindow* modalWindow() const { return m_modal; }
    // The window a raw event belongs to, 0 for none.
    static Uint32 eventWindowId(const SDL_Event& e);

    static void requestFrame()
    {
        sFrameRequested = true;
        sFrameRequestedNext = true;
    }
    // A frame at `ticks` at the latest (caret blink, tooltip delay, auto-repeat);
    // the earliest request wins. Frames clear the deadline: widgets name
    // their next one while they update.
    static void requestFrameAt(Uint32 ticks)
    {
        if (!sHasFrameDeadline || SDL_TICKS_PASSED(sFrameDeadline, ticks))
            sFrameDeadline = ticks;
        sHasFrameDeadline = true;
    }
    void finishFrame()
    {
        sFrameRequested = sFrameRequestedNext;
        sFrameRequestedNext = false;
    }
    bool frameNeeded() const;
    // Frames a second at most; unset, the display's refresh rate when SDL
    // knows it, else 60.
    void setTargetFPS(int fps)
    {
        mTargetFPS = fps;
        mTargetFPSSet = true;
    }
    void setFramesOnDemand(bool on) { mFramesOnDemand = on; }
    bool framesOnDemand() const { return mFramesOnDemand; }

    // Routed in a later turn; the text of an SDL_TEXTEDITING_EXT is freed
    // with SDL_free afterwards, as for one from SDL's queue.
    void injectEvent(const SDL_Event& e) { m_injected.push_back(e); }
    bool hasInjectedEvents() const { return !m_injected.empty(); }
    // The next event: an injected one first, else a real one; directly
    // following motions of the same window collapse into the newest.
    bool pollEvent(SDL_Event& e);
    // Every real event waiting now, in order, consecutive motions collapsed.
    void takeWaitingEvents(std::vector<SDL_Event>& out);
    // Until an event is queued or the time is up (-1: no limit).
    void waitForEvents(int timeoutMs);
    void setDemoRunner(GuiDemoRunnerHooks* runner);
    // A screenplay recorder (or another observer) sees every event first.
    void setEventObserver(GuiEventObserver* observer);
    GuiDemoRunnerHooks* demoRunner() const { return mDemoRunner; }

    bool takeCommandLineOptions(int& argc, char** argv);
    static bool parseWindowSize(const std::string& text, int& w, int& h, bool& fullscreen);
    void setStartWindowSize(int w, int h)
    {
        mStartW = w;
        mStartH = h;
    }
    void setStartFullscreen(bool on) { mStartFullscreen = on; }
    void applyStartWindowSize();
    void toggleFullscreen();
    void setFullscreenKey(SDL_Keycode key) { mFullscreenKey = key; }
    bool handleFullscreenKey(const SDL_Event& e);

    GuiCaretManager& getCaretManager() { return mCaretManager; }

    // One turn of the main loop without the sleep; run() repeats it.
    void runTurn();
    // After a turn that began at `start`: the rest of the frame budget while
    // frames are wanted, else (frames on demand) sleep until an event or the
    // next frame deadline.
    void waitForNextTurn(Uint32 start);
    const GuiEventWait& eventWait() const { return mEventWait; }
    void beginRun();
    void endRun();

private:
    Uint64 frameInterval();
    void waitForFrameSlot();
    bool mTargetFPSSet = false;
    bool mPaced = false;           // run() holds one frame per refresh
    bool mEventsJustRead = false;  // the last wait read the window system's queue
    GuiEventWait mEventWait;
    bool waitForEventUntil(Uint64 until);
    void waitForSlotUnlessClosing(Uint64 until);
    Uint64 mFrameInterval = 0;     // one refresh, in performance-counter ticks
    Uint64 mLastFrameCounter = 0;  // when the last frame began
    AppWindow* finishDialogWindow(AppWindow* aw, const std::string& title, int w, int h);
    Uint32 windowBelowNewDialog() const;
    void returnFocusTo(Uint32 id);
    Uint32 focusHeirOf(const AppWindow* aw) const;
    bool mClosingAll = false;
    bool isStaleFocusLoss(const SDL_Event& e) const;
    void discardUnfinishedWindow(AppWindow* aw);
    void routeLoopEvent(SDL_Event& e);
    void routeTurnEvents();
    bool pollRealEvent(SDL_Event& e);
    bool peekRealEvent(SDL_Event& e);
    void releaseUnroutedEvents();
    static bool continuesMotion(const SDL_Event& motion, const SDL_Event& next);
    void notifyQuit();
    void frameAllWindows();
    bool takeDueDeadline(Uint32 now);
    void resizeWindowAndRoot(AppWindow* aw, int w, int h);
};
