#pragma once
// Records what the user does in a running program as a screenplay that the
// runner plays back: the window, moves to the named control under the
// pointer (or to a point) and clicks, typed text, keys, wheel turns and
// pauses, and with Ctrl+Shift+E an expect line for the control's value.
#include <SDL.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GuiEventObserver.h"

class GuiEngine;
class GuiObject;
class GuiWindow;
struct AppWindow;

class GuiScreenplayRecorder : public GuiEventObserver {
public:
    // The chord that writes an expect line for the control under the pointer.
    static constexpr SDL_Keycode EXPECT_KEY = SDLK_e;
    static constexpr Uint16 EXPECT_MODS = KMOD_CTRL | KMOD_SHIFT;
    // Pauses longer than this become wait steps.
    static constexpr Uint32 PAUSE_MS = 500;
    // A press and release this close together are a click, not a drag.
    static constexpr int CLICK_SLOP = 3;

    explicit GuiScreenplayRecorder(GuiEngine* engine);
    ~GuiScreenplayRecorder() override;
    GuiScreenplayRecorder(const GuiScreenplayRecorder&) = delete;
    GuiScreenplayRecorder& operator=(const GuiScreenplayRecorder&) = delete;

    // Starts recording into the file (written as the user goes, so a crash
    // keeps what was done); false, after logging why, when it cannot be created.
    bool start(const std::string& path);
    // Writes what is pending and `finish`, and lets go of the engine.
    void stop();
    bool recording() const { return mRecording; }
    // The screenplay lines written so far.
    const std::vector<std::string>& lines() const { return mLines; }

    bool observeEvent(const SDL_Event& e) override;

    // A token the runner reads back as `text` (quoted where needed); false
    // where the tokenizer cannot give it back exactly.
    static bool quoteToken(const std::string& text, std::string& token);
    // The text split into type steps of at most 31 bytes that the runner reads back exactly.
    static std::vector<std::string> typeLines(const std::string& text);

    void setAttached(bool on) override;

private:
    struct Press {
        bool down = false;
        Uint8 button = 0;
        Uint32 windowId = 0;
        int x = 0, y = 0;
        std::string move;  // the move line to where it pressed
    };

    GuiEngine* mEngine;
    bool mAttached = false;
    bool mRecording = false;
    bool mWriteFailed = false;
    // Made by start(): a stream made with every program would set up the
    // C++ library's locale machinery at each start for nothing.
    std::unique_ptr<std::ofstream> mFile;
    std::string mPath;
    std::vector<std::string> mLines;
    Uint32 mWindowId = 0;        // window of the last window line
    Uint32 mPointerWindow = 0;   // where the real pointer is
    int mPointerX = 0, mPointerY = 0;
    std::string mLastMove;       // the last move line: a repeat is left out
    Uint32 mLastTicks = 0;       // time of the last recorded input
    bool mHasTicks = false;
    std::string mText;           // typed text not yet written
    int mWheel = 0;              // wheel steps not yet written
    Press mPress;
    bool mChordKeyDown = false;

    void write(const std::string& line);
    void flushText();
    void flushWheel();
    void flushPending();
    void noteTime(const SDL_Event& e);
    void useWindow(Uint32 windowId);
    void moveTo(const std::string& line);
    std::string moveLine(Uint32 windowId, int x, int y) const;

    void mouseDown(const SDL_MouseButtonEvent& b, const SDL_Event& e);
    void mouseUp(const SDL_MouseButtonEvent& b);
    void wheel(const SDL_MouseWheelEvent& w, const SDL_Event& e);
    bool keyDown(const SDL_KeyboardEvent& k, const SDL_Event& e);
    void textInput(const SDL_TextInputEvent& t, const SDL_Event& e);
    void expectUnderPointer();

    GuiWindow* rootOf(Uint32 windowId) const;
    static std::string buttonSuffix(Uint8 button);
    static std::string keyToken(const SDL_Keysym& key, std::string& leftOut);
    static bool makesText(const SDL_Keysym& key);
};
