// Index (the '// ---' sections, in file order):
//   Loading; Playback; Windows, cursor and injected input; Moves; Picture
//   checks; Values and commands; Overlay, trace, scenes file, window id.
#include "screenplay/GuiDemoRunner.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <new>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

#include "core/GuiEngine.h"
#include "core/GuiObject.h"
#include "core/GuiWindow.h"
#include "items/GuiListCtrl.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuItem.h"
#include "text/GuiTextCtrl.h"

// getenv gives null for an unset variable, from which no std::string may be built; unset and empty
// therefore come out the same.
static std::string envOrEmpty(const char* name)
{
    const char* value = getenv(name);
    return value ? value : "";
}

GuiDemoRunnerSettings GuiDemoRunnerSettings::fromEnvironment()
{
    GuiDemoRunnerSettings s;
    // Tracing is on as soon as the variable exists, even with an empty value, whereas the paths
    // below have an effect only when they are not empty.
    s.trace = getenv("GUI_DEMO_TRACE") != nullptr;
    s.scenesPath = envOrEmpty("GUI_DEMO_SCENES");
    s.startGate = envOrEmpty("GUI_DEMO_START_GATE");
    s.windowIdPath = envOrEmpty("GUI_DEMO_WINDOW_ID_FILE");
    return s;
}

GuiDemoRunner::GuiDemoRunner(GuiEngine* engine) : GuiDemoRunner(engine, GuiDemoRunnerSettings::fromEnvironment()) {}

GuiDemoRunner::GuiDemoRunner(GuiEngine* engine, const GuiDemoRunnerSettings& settings) : mEngine(engine)
{
    mTrace = settings.trace;
    mScenesPath = settings.scenesPath;
    mStartGate = settings.startGate;
    mWindowIdPath = settings.windowIdPath;
}

// Either may go first: a runner on the stack below its engine leaves it
// first; an engine that ends first has let go of the runner already.
GuiDemoRunner::~GuiDemoRunner()
{
    // Out of memory (a start that failed short of it) the report is lost,
    // not the exit code: an exception leaving a destructor would abort.
    try {
        finishReport();
    } catch (const std::bad_alloc&) {
    }
    // Makes the engine drop its pointer to this object. When the runner is no longer attached,
    // mEngine may already be destroyed and must not be touched.
    if (mAttached)
        mEngine->setDemoRunner(nullptr);
}

void GuiDemoRunner::setAttached(bool on) { mAttached = on; }

// ---------------------------------------------------------------------------
// Loading

bool GuiDemoRunner::load(const std::string& path)
{
    // Cleared before reading, so that a failed load leaves no earlier screenplay to be played. The
    // suite name is also set first because reportLoadFailure needs it, and the folder later serves
    // picturePath as the base for relative picture files.
    mSteps.clear();
    mSuite = std::filesystem::u8path(path).filename().u8string();
    mFolder = std::filesystem::u8path(path).parent_path().u8string();
    std::string text;
    if (!readBounded(path, text)) {
        reportLoadFailure();
        return false;
    }
    return loadFromString(text);
}

// Read in pieces up to the bound, so an endless stream (/dev/zero, a pipe
// that never ends) costs no more than the bound.
bool GuiDemoRunner::readBounded(const std::string& path, std::string& text)
{
    // A directory opens like a file here but has no text to read.
    std::error_code ec;
    // The overload with an error code does not throw for a missing path; it returns false, and
    // fopen then reports the failure.
    const bool isDirectory = std::filesystem::is_directory(std::filesystem::u8path(path), ec);
    FILE* file = isDirectory ? nullptr : fopen(path.c_str(), "rb");
    if (!file) {
        mError = "Drehbuch nicht lesbar: " + path;
        return false;
    }
    char chunk[64 * 1024];
    bool tooLarge = false;
    size_t n = 0;
    // The size is tested before appending, so text never grows past the bound. A file of exactly
    // MAX_SCREENPLAY_BYTES still passes, since the next fread returns 0 and ends the loop.
    while (!tooLarge && (n = fread(chunk, 1, sizeof chunk, file)) > 0) {
        tooLarge = text.size() + n > MAX_SCREENPLAY_BYTES;
        if (!tooLarge)
            text.append(chunk, n);
    }
    // fread returns 0 both at the end and on an error. Only ferror tells them apart, and it has to
    // be asked before the file is closed.
    const bool readError = ferror(file) != 0;
    fclose(file);
    if (tooLarge) {
        text.clear();
        // Shifting by 20 divides by 1048576 and turns the bytes into whole megabytes.
        mError = "Drehbuch zu groß: " + path + " (mehr als " + std::to_string(MAX_SCREENPLAY_BYTES >> 20) + " MB)";
        return false;
    }
    if (readError) {
        text.clear();
        mError = "Drehbuch nicht lesbar: " + path;
        return false;
    }
    return true;
}

bool GuiDemoRunner::loadFromString(const std::string& text)
{
    if (!GuiScreenplayParser::parse(text, mSteps, mError)) {
        reportLoadFailure();
        return false;
    }
    planReport();
    return true;
}

void GuiDemoRunner::planReport()
{
    // Announces the scenes to the report before anything is played. Steps ahead of the first scene
    // count as a part of their own with number 0. For Wait, Scene A, Scene B, `leading` is true
    // and mScenesEntered starts at 1, so A is entered as 1 and B as 2; without the Wait they are 0
    // and 1.
    std::vector<std::string> scenes;
    bool leading = false;
    for (const Step& step : mSteps) {
        if (step.command == Scene)
            scenes.push_back(step.args[0]);
        else if (scenes.empty())
            leading = true;
    }
    mReport.plan(mSuite, leading, scenes);
    mScenesEntered = leading ? 1 : 0;
    mReportWritten = false;
}

void GuiDemoRunner::finishReport()
{
    // Covers a run that was loaded but never started as well as one cut off midway. The other
    // states are reached through stop(), which has ended the report already.
    if (mState == Idle || mState == Running)
        endReport("nicht zu Ende gespielt");
}

void GuiDemoRunner::reportLoadFailure()
{
    if (mReportPath.empty())
        return;
    mReport.loadFailed(mSuite, mError);
    if (!mReport.write(mReportPath))
        mRecordIncomplete = true;
    // Keeps endReport, which the destructor can still reach in the Idle state, from overwriting
    // the load failure.
    mReportWritten = true;
}

// Once per run, when it stops or when the runner goes before that.
void GuiDemoRunner::endReport(const std::string& unfinished)
{
    if (mReportPath.empty() || mReportWritten)
        return;
    // Set before writing, so a failed write is noted in mRecordIncomplete but not tried again.
    mReportWritten = true;
    mReport.end(mLastTicks, unfinished);
    if (!mReport.write(mReportPath))
        mRecordIncomplete = true;
}

// ---------------------------------------------------------------------------
// Playback

void GuiDemoRunner::update(Uint32 now)
{
    // The frame that starts playback plays no step yet; the first one comes with the next call.
    // After the run has stopped, calls do nothing.
    if (mState == Idle) {
        updateIdle(now);
        return;
    }
    if (mState != Running)
        return;
    // Comes before the steps so that they see the pointer already moved along with its window.
    followWindow();
    ++mFrames;
    // The unsigned difference survives the wrap of the tick counter: from 0xFFFFFFFB to 5 it is 10
    // ms. The cap keeps one slow frame from using up a whole move or wait at once.
    const double dt = std::min((Uint32)(now - mLastTicks) / 1000.0, MAX_FRAME_STEP);
    mLastTicks = now;
    mClickPulse = std::max(0.0, mClickPulse - dt);
    // Time counts for a step only once it has started, not while it waits for earlier events to be
    // delivered.
    if (mStarted)
        mElapsed += dt;
    playSteps();
}

void GuiDemoRunner::updateIdle(Uint32 now)
{
    // Done even while the gate is closed, so an outside program can already find the window before
    // playback begins.
    writeWindowId();
    if (startGateClosed())
        return;
    startPlayback(now);
}

bool GuiDemoRunner::startGateClosed() const
{
    if (mStartGate.empty())
        return false;
    // The gate is closed as long as this file can be opened; removing it lets playback start on
    // the next update.
    FILE* gate = fopen(mStartGate.c_str(), "r");
    if (!gate)
        return false;
    fclose(gate);
    return true;
}

void GuiDemoRunner::startPlayback(Uint32 now)
{
    mState = Running;
    mStartTicks = mLastTicks = now;
    // Empties the file left by an earlier run, because logScene only appends.
    if (!mScenesPath.empty())
        std::ofstream(mScenesPath, std::ios::out | std::ios::trunc);
    // The main window becomes the first target, with the pointer at its centre in desktop
    // coordinates: a window at 100,50 of size 800x600 puts it at 500,350. Without a window no
    // target is chosen until a Window step names one.
    AppWindow* aw = mainWindow();
    if (aw && aw->window) {
        mWindowId = aw->id;
        int wx = 0, wy = 0, ww = 0, wh = 0;
        SDL_GetWindowPosition(aw->window, &wx, &wy);
        SDL_GetWindowSize(aw->window, &ww, &wh);
        mCursorX = (float)(wx + ww / 2);
        mCursorY = (float)(wy + wh / 2);
    }
    // Hides the system's pointer in favour of the drawn one; stop() shows it again.
    SDL_ShowCursor(0);
}

void GuiDemoRunner::playSteps()
{
    // Several steps can pass in one frame. The loop ends when events are still to be delivered,
    // when a step has to wait for a later frame, or when the run stops.
    while (mState == Running) {
        if (!mStarted && mEngine->hasInjectedEvents())
            return;  // the previous steps' events go out first
        if (mIndex >= mSteps.size()) {
            endOfSteps();
            return;
        }
        const Step& step = mSteps[mIndex];
        if (!mStarted) {
            // Scene times count from the first step, not from before the
            // first (slow) frame.
            if (mIndex == 0) {
                mStartTicks = mLastTicks;
                mReport.enter(0, mLastTicks);
            }
            // Has to be set before startStep: steps that finish at once call advance(), which
            // clears it again. Set afterwards, it would mark the next step as started although its
            // startStep never ran.
            mStarted = true;
            mElapsed = 0;
            startStep(step);
            continue;
        }
        // A step without a duration counts as complete right away, which also avoids a division by
        // zero.
        const double progress = mDuration <= 0 ? 1.0 : std::min(mElapsed / mDuration, 1.0);
        if (!checkStep(step, progress))
            return;
    }
}

// Script time runs at most one frame step per frame, but the widgets see
// real time: with slow frames a click held for its script time would last
// long enough to auto-repeat. It ends once its hold has passed in either.
bool GuiDemoRunner::clickHeldLongEnough() const
{
    // At double speed the hold is halved in real time too, as it is in script time.
    return (mLastTicks - mClickPressTicks) >= CLICK_HOLD / mSpeed * 1000.0;
}

void GuiDemoRunner::advance()
{
    ++mIndex;
    // The next step is started by playSteps, in the same frame unless injected events are waiting.
    mStarted = false;
}

bool GuiDemoRunner::playTest(const std::string& path)
{
    // A screenplay that fails to load is never attached to the engine. The caller has to go by the
    // return value, since the state is still Idle.
    if (!load(path)) {
        SDL_Log("%s", mError.c_str());
        return false;
    }
    setTestMode(true);
    mEngine->setDemoRunner(this);
    return true;
}

// Idle gives 0 like a finished run, so a runner that never played reports no failure; running,
// failed and interrupted ones give 1.
int GuiDemoRunner::testExitCode() const { return mState == Idle || mState == Finished ? 0 : 1; }

// A test run must end by itself; a demonstration leaves the program open.
void GuiDemoRunner::endOfSteps()
{
    if (mTestMode)
        SDL_Log("Testmodus: Drehbuch endet ohne finish");
    stop(Finished);
    if (mTestMode)
        mEngine->shutdown();
}

void GuiDemoRunner::startStep(const Step& step)
{
    if (mTrace)
        trace(step);
    // Steps that set no duration must not inherit that of the step before.
    mDuration = 0;
    const std::vector<std::string>& a = step.args;
    switch (step.command) {
    case Scene:
        // Passes the current number and then counts on, following the order planReport announced.
        mReport.enter(mScenesEntered++, mLastTicks);
        SDL_Log("Demo-Szene: %s", escapeControlBytes(a[0]).c_str());
        // A title is either drawn or logged: with a scenes file the picture stays free of it and
        // the file records when the scene began.
        if (mScenesPath.empty()) {
            mSceneTitle = a[0];
            mSceneTicks = mLastTicks;
        } else {
            logScene(a[0]);
        }
        advance();
        break;
    case Wait:
        // Waits shrink with the playback speed. The time limits of the WaitWindow group below do
        // not, as the program needs its real time however fast the script runs.
        mDuration = step.seconds / mSpeed;
        break;
    case Window:
        if (AppWindow* aw = findWindow(a[0])) {
            mWindowId = aw->id;
            // Records the position of the newly chosen window as the base for later shifts. The
            // pointer itself stays where it is on the desktop.
            followWindow();
            advance();
        } else {
            fail("Fenster \"" + a[0] + "\" nicht gefunden");
        }
        break;
    case Move:
    case MoveTo:
        startMove(step);
        break;
    case MouseSpeed:
        mMouseSpeed = step.speed;
        advance();
        break;
    case Click:
        // A later WaitCommand should match only what this input causes, so earlier commands are
        // forgotten before the event goes out. MouseUp keeps the list, and commands from the press
        // before it still count.
        mSeenCommands.clear();
        pushButton(step.button, true);
        // The button stays down until checkStep releases it.
        mDuration = CLICK_HOLD / mSpeed;
        mClickPressTicks = mLastTicks;
        break;
    case MouseDown:
        mSeenCommands.clear();
        pushButton(step.button, true);
        advance();
        break;
    case MouseUp:
        pushButton(step.button, false);
        advance();
        break;
    case Wheel: {
        int x, y;
        // pushWheel ignores a missing window and would send the event with position 0,0, so the
        // check is made here.
        if (!toWindow(x, y)) {
            fail("kein Fenster ausgewählt");
            break;
        }
        mSeenCommands.clear();
        pushWheel(step.wheelSteps);
        advance();
        break;
    }
    case Key:
        mSeenCommands.clear();
        pushKey(step.key, step.mods);
        advance();
        break;
    case Type:
        pushText(a[0]);
        mSeenCommands.clear();
        advance();
        break;
    case WaitWindow:
    case WaitWindowClosed:
    case WaitCommand:
    case WaitValue:
        // Here the duration is a time limit: the step ends as soon as its condition holds.
        mDuration = step.seconds;
        break;
    case Set:
        setValue(step);
        break;
    case Expect:
        expectValue(step);
        break;
    case ExpectPicture:
        startPicture(step);
        break;
    case Finish:
        // Goes before the shutdown, so that held buttons are released and the report is written
        // while the engine is still running.
        stop(Finished);
        mEngine->shutdown();
        break;
    }
}

// False means that the step needs another frame. True lets playSteps go on, which after a failure
// ends its loop because the state is no longer Running.
bool GuiDemoRunner::checkStep(const Step& step, double progress)
{
    const std::vector<std::string>& a = step.args;
    switch (step.command) {
    case Wait:
        if (progress < 1)
            return false;
        advance();
        return true;
    case Move:
    case MoveTo:
        return updateMove(progress);
    case Click:
        // Both clocks have to be short of the hold for the button to stay down.
        if (progress < 1 && !clickHeldLongEnough())
            return false;
        pushButton(step.button, false);
        advance();
        return true;
    case WaitWindow:
        return waitUntil(findWindow(a[0]) != nullptr, progress,
                         [&] { return "Zeitüberschreitung bei Öffnen von Fenster \"" + a[0] + "\""; });
    case WaitWindowClosed:
        return waitUntil(findWindow(a[0]) == nullptr, progress,
                         [&] { return "Zeitüberschreitung bei Schließen von Fenster \"" + a[0] + "\""; });
    case WaitCommand:
        return waitUntil(commandSeen(step), progress,
                         [&] { return "Zeitüberschreitung beim Warten auf Kommando " + a[0]; });
    case WaitValue:
        return checkWaitValue(step, progress);
    case ExpectPicture:
        return checkPicture(step, progress);
    default:
        // Every other step completes when it starts.
        advance();
        return true;
    }
}

// A wait step is done once its condition is met; past its time it fails.
// Checked every frame, so the message is only built when it is needed.
template <class Message>
bool GuiDemoRunner::waitUntil(bool met, double progress, Message timeoutMessage)
{
    // The condition is tested before the time, so one that comes true in the very last frame still
    // passes.
    if (met) {
        advance();
        return true;
    }
    if (progress < 1)
        return false;
    fail(timeoutMessage());
    return true;
}

bool GuiDemoRunner::commandSeen(const Step& step) const
{
    // The source is compared only if the step names one; otherwise the command id alone decides.
    for (const Seen& seen : mSeenCommands)
        if (seen.cmd == step.guiCommand && (!step.withSource || seen.source == step.args[1]))
            return true;
    return false;
}

void GuiDemoRunner::fail(const std::string& reason)
{
    // With no current step there is no line to name, and 0 stands in.
    const int line = mIndex < mSteps.size() ? mSteps[mIndex].line : 0;
    mError = "Zeile " + std::to_string(line) + ": " + escapeControlBytes(reason);
    SDL_Log("Demo-Fehler in %s", mError.c_str());
    // Has to come before stop(), which writes the report; after that the failure would not get
    // into it.
    if (mIndex < mSteps.size())
        mReport.fail(mError, "Zeile " + std::to_string(line) + ": " + describe(mSteps[mIndex]));
    stop(Failed);
    mEngine->shutdown();
}

void GuiDemoRunner::stop(State state)
{
    // Sends a release for each button the script still holds, so that the program is not left in
    // the middle of a drag.
    for (int button = 1; button <= 3; ++button)
        if (mButtons & SDL_BUTTON(button))
            pushButton(button, false);
    // pushButton clears a bit only if it could send the event. When the target window is gone the
    // bits would remain.
    mButtons = 0;
    // A stop in the middle of a picture check would leave the carets hidden, so this has to look
    // at both members before they are reset.
    if (mPictureWanted || mPicture)
        showCarets(true);
    mPictureWanted = false;
    mPicture.reset();
    mState = state;
    if (state == Interrupted)
        endReport("Demo durch Benutzereingabe unterbrochen");
    else
        endReport("");
    mSceneTitle.clear();
    releaseFonts();
    SDL_ShowCursor(1);
}

// ---------------------------------------------------------------------------
// Windows, cursor and injected input

AppWindow* GuiDemoRunner::targetWindow() const
{
    // Looked up by id on each call, so a window closed in the meantime gives null instead of a
    // stale pointer. Id 0 means that none is chosen.
    return mWindowId ? mEngine->byId(mWindowId) : nullptr;
}

AppWindow* GuiDemoRunner::mainWindow() const
{
    return MainAppWindow ? MainAppWindow : mEngine->activeAppWindow();
}

AppWindow* GuiDemoRunner::findWindow(const std::string& title) const
{
    // The title alone is not enough: comparing with byId admits just the windows this engine
    // itself knows.
    for (AppWindow* aw : GuiGlobalWindowList)
        if (aw && aw->title == title && mEngine->byId(aw->id) == aw)
            return aw;
    return nullptr;
}

void GuiDemoRunner::followWindow()
{
    AppWindow* aw = targetWindow();
    if (!aw || !aw->window) {
        // Forgets the base position, so the next window found is recorded without shifting the
        // pointer by the distance between two windows.
        mFollowedWindow = 0;
        return;
    }
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(aw->window, &wx, &wy);
    // Start and target shift along with the pointer. If the window goes from 100,50 to 130,50
    // during a move, all three gain 30 in x and the move still ends on the same control.
    if (mFollowedWindow == aw->id) {
        const float dx = (float)wx - (float)mFollowedX;
        const float dy = (float)wy - (float)mFollowedY;
        mCursorX += dx;
        mCursorY += dy;
        mStartX += dx;
        mStartY += dy;
        mTargetX += dx;
        mTargetY += dy;
    }
    mFollowedWindow = aw->id;
    mFollowedX = wx;
    mFollowedY = wy;
}

bool GuiDemoRunner::toWindow(int& x, int& y) const
{
    AppWindow* aw = targetWindow();
    if (!aw || !aw->window)
        return false;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(aw->window, &wx, &wy);
    // The pointer is kept in desktop coordinates and fractions; events need whole pixels relative
    // to the window.
    x = (int)std::lround(mCursorX - (float)wx);
    y = (int)std::lround(mCursorY - (float)wy);
    return true;
}

void GuiDemoRunner::setCursor(float x, float y)
{
    // The exact position is stored even when no event is sent, so slow moves add up. Going from
    // 10.2 to 10.4 stays on pixel 10 and sends nothing, while a later 10.6 sends one pixel of
    // motion.
    int oldX = 0, oldY = 0, newX = 0, newY = 0;
    const bool hadOld = toWindow(oldX, oldY);
    mCursorX = x;
    mCursorY = y;
    const bool hasNew = toWindow(newX, newY);
    if (!hadOld || !hasNew || (newX == oldX && newY == oldY))
        return;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = mWindowId;
    e.motion.which = 0;
    // Carries the held buttons, which lets widgets recognise a drag.
    e.motion.state = mButtons;
    e.motion.x = newX;
    e.motion.y = newY;
    e.motion.xrel = newX - oldX;
    e.motion.yrel = newY - oldY;
    mEngine->injectEvent(e);
}

void GuiDemoRunner::pushButton(int button, bool down)
{
    int x = 0, y = 0;
    // Without a window neither the event nor the change to mButtons happens.
    if (!toWindow(x, y))
        return;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = mWindowId;
    e.button.which = 0;
    e.button.button = (Uint8)button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    mEngine->injectEvent(e);
    if (down) {
        mButtons |= SDL_BUTTON(button);
        // Restarts the pulse in full; update() then runs it down.
        mClickPulse = CLICK_PULSE;
    } else {
        mButtons &= ~SDL_BUTTON(button);
    }
}

void GuiDemoRunner::pushKey(SDL_Keycode key, Uint16 mods)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = mWindowId;
    e.key.state = SDL_PRESSED;
    e.key.repeat = 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    // Modifiers travel in this field alone; no separate presses of Ctrl, Shift or Alt are sent.
    e.key.keysym.mod = mods;
    mEngine->injectEvent(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    mEngine->injectEvent(e);
}

void GuiDemoRunner::pushText(const std::string& text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = mWindowId;
    // The event holds its text in a fixed buffer, one byte of which is kept for the terminating
    // zero.
    const size_t n = std::min(text.size(), sizeof e.text.text - 1);
    text.copy(e.text.text, n);
    e.text.text[n] = '\0';
    mEngine->injectEvent(e);
}

void GuiDemoRunner::pushWheel(int steps)
{
    int x = 0, y = 0;
    toWindow(x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = mWindowId;
    e.wheel.which = 0;
    e.wheel.x = 0;
    e.wheel.y = steps;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.preciseX = 0;
    e.wheel.preciseY = 0;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    mEngine->injectEvent(e);
}

// ---------------------------------------------------------------------------
// Moves

void GuiDemoRunner::startMove(const Step& step)
{
    AppWindow* aw = targetWindow();
    if (!aw) {
        fail("kein Fenster ausgewählt");
        return;
    }
    // Brings mFollowedX and mFollowedY up to date, since they are added below to turn a window
    // position into a desktop one: 20,30 in a window at 100,50 becomes 120,80.
    followWindow();
    SDL_Point point{step.x, step.y};
    // On false the run has already been failed with its own message.
    if (step.command == MoveTo && !resolveMoveTarget(aw->main_window, step.args[0], point))
        return;
    mStartX = mCursorX;
    mStartY = mCursorY;
    mTargetX = (float)point.x + (float)mFollowedX;
    mTargetY = (float)point.y + (float)mFollowedY;
    double duration = 0;
    if (step.timed) {
        duration = step.seconds;
    } else {
        const float dx = mTargetX - mStartX, dy = mTargetY - mStartY;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // Without a given time the distance decides: 600 pixels at a speed of 300 make 2 seconds,
        // if the two limits allow it. They keep short moves visible and long ones from dragging
        // on.
        duration = std::clamp(distance / mMouseSpeed, MIN_MOVE_TIME, MAX_MOVE_TIME);
    }
    mDuration = duration / mSpeed;
}

bool GuiDemoRunner::resolveMoveTarget(GuiWindow* root, const std::string& target, SDL_Point& point)
{
    // A control's own name goes before a part of that name. For a part, findPart supplies both the
    // object it belongs to and its rectangle.
    GuiObject* obj = root ? root->findByName(target) : nullptr;
    SDL_Rect rect{0, 0, 0, 0};
    if (obj)
        rect = obj->rect();
    else if (!root || !root->findPart(target, obj, rect) || !obj) {
        fail("Control \"" + target + "\" nicht gefunden");
        return false;
    }
    GuiLocation location;
    // Finding the control is not enough: locate must also supply the point to click.
    if (!root->locate(obj, rect, location)) {
        fail("Control \"" + target + "\" nicht erreichbar" + whatIsHit(root, rect));
        return false;
    }
    point = location.click;
    return true;
}

bool GuiDemoRunner::updateMove(double progress)
{
    // The last step sets the target itself, so no rounding from the curve remains.
    if (progress >= 1) {
        setCursor(mTargetX, mTargetY);
        advance();
        return true;
    }
    // Eases in and out: a progress of 0.25 gives 0.0625 * 2.5 = 0.156 and 0.5 gives 0.5, with
    // speed zero at both ends.
    const float s = (float)(progress * progress * (3 - 2 * progress));
    setCursor(mStartX + s * (mTargetX - mStartX), mStartY + s * (mTargetY - mStartY));
    return false;
}

std::string GuiDemoRunner::whatIsHit(GuiWindow* root, const SDL_Rect& rect)
{
    // Names what lies at the centre of the wanted area, so the message shows what is in the way. A
    // rectangle at 10,20 of size 40x10 is probed at 30,25.
    const int cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
    std::string text = " (Mitte " + std::to_string(cx) + "," + std::to_string(cy) + " ";
    GuiObject* hit = root ? root->objectAt(cx, cy) : nullptr;
    if (!hit)
        return text + "liegt außerhalb des Fensters)";
    text += std::string("trifft ") + hit->className();
    if (!hit->mName.empty())
        text += " \"" + hit->mName + "\"";
    if (isPopup(root, hit))
        text += ", offenes Popup";
    return text + ")";
}

bool GuiDemoRunner::isPopup(const GuiWindow* root, const GuiObject* obj)
{
    return root && obj && std::find(root->mPopupStack.begin(), root->mPopupStack.end(), obj) != root->mPopupStack.end();
}

// ---------------------------------------------------------------------------
// Picture checks

// The picture is read back in the next frame of the target window, which
// shows everything the earlier steps caused, without carets.
void GuiDemoRunner::startPicture(const Step& step)
{
    AppWindow* aw = targetWindow();
    GuiWindow* root = aw ? aw->main_window : nullptr;
    if (!root) {
        fail("kein Fenster ausgewählt");
        return;
    }
    const std::string& target = step.args[0];
    const SDL_Rect window{0, 0, aw->w, aw->h};
    SDL_Rect area = window;
    // The word is reserved for the whole window, so a control with this name cannot be chosen for
    // a picture.
    if (target != "window") {
        GuiObject* obj = root->findByName(target);
        if (obj)
            area = obj->rect();
        else if (!root->findPart(target, obj, area) || !obj) {
            fail("Control \"" + target + "\" nicht gefunden");
            return;
        }
    }
    // Parts outside the window have no pixels to compare. In an 800x600 window a control at 780,10
    // of size 40x20 leaves an area of 20x20; with nothing left the step fails.
    if (!SDL_IntersectRect(&area, &window, &mPictureArea)) {
        fail("Control \"" + target + "\" nicht erreichbar" + whatIsHit(root, area));
        return;
    }
    // Hiding also damages the window, which brings about the redraw that capturePicture waits for.
    showCarets(false);
    mPicture.reset();
    mPictureWanted = true;
    mDuration = PICTURE_TIMEOUT;
}

void GuiDemoRunner::showCarets(bool shown)
{
    // The setting is shared by all text controls, but only the target window is redrawn for it.
    GuiTextCtrl::setCaretsHidden(!shown);
    if (AppWindow* aw = targetWindow())
        if (aw->main_window)
            aw->main_window->damageAll();
}

// Called before the pointer is drawn: the frame as the program drew it.
void GuiDemoRunner::capturePicture(AppWindow* aw, SDL_Renderer* renderer)
{
    // Pending events may still change the picture, so the capture is put off to a later frame
    // until they are gone.
    if (!mPictureWanted || aw->id != mWindowId || mEngine->hasInjectedEvents())
        return;
    // Cleared even if the capture then fails: checkPicture takes "no longer wanted and no picture"
    // as a failed read instead of waiting for the time limit.
    mPictureWanted = false;
    mPicture = GuiPictureCheck::capture(renderer, mPictureArea);
    if (!mPicture)
        SDL_Log("Demo: Bild nicht lesbar: %s", SDL_GetError());
}

bool GuiDemoRunner::checkPicture(const Step& step, double progress)
{
    if (mPictureWanted)
        return waitUntil(false, progress,
                         [&] { return "Zeitüberschreitung beim Bild von \"" + step.args[0] + "\""; });
    // The carets come back before the verdict, whichever way it goes.
    showCarets(true);
    if (mPicture)
        judgePicture(step);
    else
        fail("Bild von \"" + step.args[0] + "\" nicht lesbar");
    mPicture.reset();
    return true;
}

static std::string besidePicture(const std::string& path, const char* what)
{
    // "shots/a.png" with "actual" becomes "shots/a.actual.png", and a name without the ending,
    // such as "a", becomes "a.actual.png".
    const size_t dot = path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0 ? path.size() - 4 : path.size();
    return path.substr(0, dot) + "." + what + ".png";
}

void GuiDemoRunner::judgePicture(const Step& step)
{
    const std::string& target = step.args[0];
    const std::string& file = step.args[1];
    const std::string path = picturePath(file);
    // In update mode the captured picture becomes the new reference and the step passes without a
    // comparison.
    if (mUpdatePictures) {
        std::error_code ec;
        // An error here is not looked at, because saving into a missing folder fails and is
        // reported just below.
        std::filesystem::create_directories(std::filesystem::u8path(path).parent_path(), ec);
        if (!GuiPictureCheck::save(mPicture.get(), path)) {
            fail("Bild \"" + file + "\" nicht schreibbar");
            return;
        }
        SDL_Log("Demo: Bild %s geschrieben", path.c_str());
        advance();
        return;
    }
    const int tolerance = step.tolerance;
    const std::string actualPath = besidePicture(path, "actual");
    GuiSurfacePtr expected = GuiPictureCheck::load(path);
    if (!expected) {
        // Saved although there is nothing to compare with, so that the picture can be looked at.
        GuiPictureCheck::save(mPicture.get(), actualPath);
        fail("Bild \"" + file + "\" fehlt (--update-pictures legt es an)");
        return;
    }
    const GuiPictureCheck::Result result = GuiPictureCheck::compare(mPicture.get(), expected.get(), tolerance);
    if (result.sameSize && result.differing == 0) {
        advance();
        return;
    }
    const std::string diffPath = besidePicture(path, "diff");
    GuiPictureCheck::save(mPicture.get(), actualPath);
    GuiSurfacePtr diff = GuiPictureCheck::diffPicture(mPicture.get(), expected.get(), tolerance);
    GuiPictureCheck::save(diff.get(), diffPath);
    // Built from the name as the screenplay gives it, not from the resolved path.
    const std::string written = " (" + besidePicture(file, "actual") + ", " + besidePicture(file, "diff") + ")";
    // The message is complete before fail() runs. Through stop() that call resets mPicture, so
    // nothing after it may read the picture.
    if (!result.sameSize)
        fail("Bild von \"" + target + "\" ist " + std::to_string(mPicture->w) + "x" + std::to_string(mPicture->h) +
             " statt " + std::to_string(expected->w) + "x" + std::to_string(expected->h) + written);
    else
        fail("Bild von \"" + target + "\" weicht ab: " + std::to_string(result.differing) +
             " Pixel verschieden, größte Abweichung " + std::to_string(result.largest) + written);
}

std::string GuiDemoRunner::picturePath(const std::string& file) const
{
    // Relative names start from the screenplay's folder, not from the working directory. Without a
    // folder the name is used as it stands.
    const std::filesystem::path path = std::filesystem::u8path(file);
    if (path.is_absolute() || mFolder.empty())
        return file;
    return (std::filesystem::u8path(mFolder) / path).u8string();
}

// ---------------------------------------------------------------------------
// Values and commands

GuiObject* GuiDemoRunner::valueTarget(const std::string& name, std::string& part)
{
    AppWindow* aw = targetWindow();
    GuiWindow* root = aw ? aw->main_window : nullptr;
    if (!root) {
        fail("kein Fenster ausgewählt");
        return nullptr;
    }
    part.clear();
    // The full name is tried first, so a control with a dot in its own name wins. Otherwise the
    // first dot splits it: "menubar1.a.b" asks menubar1 for the part "a.b".
    GuiObject* obj = root->findByName(name);
    const size_t dot = name.find('.');
    if (!obj && dot != std::string::npos) {
        obj = root->findByName(name.substr(0, dot));
        if (obj)
            part = name.substr(dot + 1);
    }
    if (!obj)
        fail("Control \"" + name + "\" nicht gefunden");
    return obj;
}

bool GuiDemoRunner::valueOf(const std::string& name, std::string& out)
{
    std::string part;
    GuiObject* obj = valueTarget(name, part);
    if (!obj)
        return false;
    // An empty part stands for the control itself.
    const bool read = part.empty() ? obj->getValueText(out) : obj->getValueTextOf(part, out);
    if (!read)
        fail("Control \"" + name + "\" hat keinen Wert");
    return read;
}

void GuiDemoRunner::setValue(const Step& step)
{
    const std::string& target = step.args[0];
    const std::string& value = step.args[1];
    std::string current, part;
    // Reading first gives an unknown control or one without a value its own message, apart from
    // that for a rejected value. The text read is not used further.
    if (!valueOf(target, current))
        return;
    GuiObject* obj = valueTarget(target, part);
    if (!obj)
        return;
    // Cleared before writing, so commands that the change sets off remain for a following
    // WaitCommand.
    mSeenCommands.clear();
    const bool written = part.empty() ? obj->setValueText(value) : obj->setValueTextOf(part, value);
    if (written)
        advance();
    else
        fail("ungültiger Wert \"" + value + "\" für Control \"" + target + "\"");
}

void GuiDemoRunner::expectValue(const Step& step)
{
    const std::string& target = step.args[0];
    const std::string& expected = step.args[1];
    std::string actual;
    if (!valueOf(target, actual))
        return;
    if (actual != expected)
        fail("\"" + target + "\" hat \"" + actual + "\" statt \"" + expected + "\"");
    else
        advance();
}

bool GuiDemoRunner::checkWaitValue(const Step& step, double progress)
{
    const std::string& target = step.args[0];
    const std::string& expected = step.args[1];
    std::string actual;
    // valueOf has already ended the run; true sends playSteps back to its loop test, which then
    // leaves.
    if (!valueOf(target, actual))
        return true;
    return waitUntil(actual == expected, progress, [&] {
        return "Zeitüberschreitung: \"" + target + "\" hat \"" + actual + "\" statt \"" + expected + "\"";
    });
}

void GuiDemoRunner::observeCommand(const GuiEvent& ge)
{
    if (mState != Running)
        return;
    Seen seen;
    seen.cmd = ge.cmd.cmd_id;
    if (ge.cmd.source)
        seen.source = ge.cmd.source->mName;
    std::string item;
    // For a menu the item's name replaces the menu's, even if the item's name is empty.
    if (menuItemName(ge, item))
        seen.source = item;
    mSeenCommands.push_back(seen);
}

// A command from a menu names the activated item rather than the menu.
bool GuiDemoRunner::menuItemName(const GuiEvent& ge, std::string& name)
{
    const GuiMenu* menu = dynamic_cast<const GuiMenu*>(ge.cmd.source);
    if (!menu)
        return false;
    // Items are matched by command id. source_id is compared rather than cmd_id, and null entries
    // are passed over.
    bool found = false;
    for (const GuiMenuItem* item : menu->mMenuItems) {
        if (item && item->mId == ge.cmd.source_id) {
            name = item->mName;  // the last matching item wins
            found = true;
        }
    }
    return found;
}

bool GuiDemoRunner::acceptRealEvent(const SDL_Event& e)
{
    if (mState != Running)
        return true;
    switch (e.type) {
    // A real key or button press ends the demonstration and still reaches the program, by which
    // time stop() has released the scripted buttons.
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
        SDL_Log("Demo durch Benutzereingabe unterbrochen");
        stop(Interrupted);
        return true;
    // Swallowed during the run, because real motion, releases or wheel turns would mix with the
    // scripted pointer.
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return false;
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------
// Overlay, trace, scenes file, window id

void GuiDemoRunner::drawOverlay(AppWindow* aw, SDL_Renderer* renderer)
{
    if (mState != Running || !aw || !renderer)
        return;
    capturePicture(aw, renderer);
    int wx = 0, wy = 0;
    if (aw->window)
        SDL_GetWindowPosition(aw->window, &wx, &wy);
    // Computed against the window being drawn, not the target, so the pointer appears at its
    // desktop place in whichever window lies there.
    const int x = (int)std::lround(mCursorX - (float)wx);
    const int y = (int)std::lround(mCursorY - (float)wy);
    if (aw->id == mWindowId)
        drawSceneTitle(aw, renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    GuiDemoOverlay::drawClickPulse(renderer, x, y, mClickPulse, CLICK_PULSE);
    GuiDemoOverlay::drawPointer(renderer, x, y);
    // Set back because both the title and the pulse need blending, which later drawing should not
    // inherit.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

void GuiDemoRunner::drawSceneTitle(AppWindow* aw, SDL_Renderer* renderer)
{
    if (mSceneTitle.empty())
        return;
    const Uint32 age = mLastTicks - mSceneTicks;
    // Once the title has expired its text is cleared, so later frames return at the top and the
    // font is released just once.
    if (age >= TITLE_MS) {
        mSceneTitle.clear();
        releaseFonts();
        return;
    }
    mOverlay.drawTitle(renderer, aw->w, aw->h, mSceneTitle, GuiDemoOverlay::titleOpacity(age, TITLE_MS, TITLE_FADE_MS));
}

void GuiDemoRunner::releaseFonts()
{
    mOverlay.releaseFont();
}

std::string GuiDemoRunner::describe(const Step& step)
{
    std::string text = keywordOf(step.command);
    for (const std::string& arg : step.args)
        text += " " + arg;
    return text;
}

void GuiDemoRunner::trace(const Step& step)
{
    const std::string text = escapeControlBytes(describe(step));
    AppWindow* aw = targetWindow();
    int x = 0, y = 0;
    // Tests for a window before its position and hit object are read; the step is logged either
    // way.
    if (!aw || !aw->window || !toWindow(x, y)) {
        SDL_Log("Demo-Trace Zeile %d: %s | kein Fenster", step.line, text.c_str());
        return;
    }
    int wx = 0, wy = 0, ww = 0, wh = 0;
    SDL_GetWindowPosition(aw->window, &wx, &wy);
    SDL_GetWindowSize(aw->window, &ww, &wh);
    GuiObject* hit = aw->main_window ? aw->main_window->objectAt(x, y) : nullptr;
    std::string what = "-";
    if (hit) {
        what = hit->className();
        if (!hit->mName.empty())
            what += " \"" + hit->mName + "\"";
        if (isPopup(aw->main_window, hit))
            what += ", offenes Popup";
    }
    SDL_Log("Demo-Trace Zeile %d: %s | Frame %u, %u ms | Fenster %d,%d %dx%d | Cursor %d,%d auf %s", step.line,
            text.c_str(), (unsigned)mFrames, (unsigned)mLastTicks, wx, wy, ww, wh, x, y, what.c_str());
}

void GuiDemoRunner::logScene(const std::string& title)
{
    std::ofstream out(mScenesPath, std::ios::out | std::ios::app);
    // Milliseconds since the first step began, a tab, then the title. Escaping control bytes keeps
    // a title from breaking the line format.
    out << (Uint32)(mLastTicks - mStartTicks) << '\t' << escapeControlBytes(title) << '\n';
    // Flushed before the test, since a full disk may show only when the buffer is written out.
    out.flush();
    if (!out) {
        SDL_Log("Demo: Szenendatei %s nicht schreibbar", mScenesPath.c_str());
        mRecordIncomplete = true;
    }
}

// Writes the main window's native X11 id for an outside recorder.
void GuiDemoRunner::writeWindowId()
{
    if (mWindowIdPath.empty() || mWindowIdWritten)
        return;
    AppWindow* aw = mainWindow();
    if (!aw)
        return;
    // Set before the attempt, so a failure is logged once and not on each idle frame. With no
    // window yet, the next frame tries again.
    mWindowIdWritten = true;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before SDL_GetWindowWMInfo is called; otherwise the
    // call fails.
    SDL_VERSION(&info.version);
    if (aw->window && SDL_GetWindowWMInfo(aw->window, &info) && info.subsystem == SDL_SYSWM_X11) {
        std::ofstream out(mWindowIdPath, std::ios::out | std::ios::trunc);
        out << (unsigned long)info.info.x11.window << '\n';
        out.flush();
        if (!out)
            SDL_Log("Demo: Fenster-ID-Datei %s nicht schreibbar", mWindowIdPath.c_str());
        return;
    }
#endif
    SDL_Log("Demo: X11-Fenster-ID nicht verfügbar (%s)", mWindowIdPath.c_str());
}
