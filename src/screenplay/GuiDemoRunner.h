#pragma once
// The screenplay runner: has a screenplay read into typed steps
// (GuiScreenplayParser) and plays them inside the running program as
// injected input, waits and checks.
#include <SDL.h>

#include <string>
#include <vector>

#include "core/GuiDemoRunnerHooks.h"
#include "screenplay/GuiDemoOverlay.h"
#include "screenplay/GuiPictureCheck.h"
#include "screenplay/GuiScreenplayParser.h"
#include "screenplay/GuiScreenplayReport.h"

class GuiEngine;
class GuiObject;
class GuiWindow;
struct AppWindow;
struct GuiEvent;

// Where a run writes its scenes, waits for its start and leaves its window
// id, and whether it traces: read from GUI_DEMO_TRACE, GUI_DEMO_SCENES,
// GUI_DEMO_START_GATE and GUI_DEMO_WINDOW_ID_FILE, or given by the program.
struct GuiDemoRunnerSettings {
    bool trace = false;
    std::string scenesPath;
    std::string startGate;
    std::string windowIdPath;
    static GuiDemoRunnerSettings fromEnvironment();
};

class GuiDemoRunner : public GuiDemoRunnerHooks, public GuiScreenplayCommands {
public:
    enum State { Idle = 0, Running = 1, Finished = 2, Failed = 3, Interrupted = 4 };

    using Step = GuiScreenplayStep;

    struct Seen {
        int cmd = 0;
        std::string source;
    };

    // The parser's tables and readers under the names the runner gave them.
    using CommandInfo = GuiScreenplayParser::CommandInfo;
    using GuiCommandInfo = GuiScreenplayParser::GuiCommandInfo;
    static constexpr const CommandInfo (&COMMANDS)[20] = GuiScreenplayParser::COMMANDS;
    static constexpr const GuiCommandInfo (&GUI_COMMANDS)[10] = GuiScreenplayParser::GUI_COMMANDS;

    static constexpr double CLICK_HOLD = 0.12;
    static constexpr double CLICK_PULSE = 0.35;
    static constexpr double DEFAULT_MOUSE_SPEED = 500.0;
    static constexpr double MIN_MOVE_TIME = 0.5;
    static constexpr double MAX_MOVE_TIME = 2.0;
    static constexpr double MAX_FRAME_STEP = 0.05;
    static constexpr Uint32 TITLE_MS = 2500;
    static constexpr Uint32 TITLE_FADE_MS = 300;
    static constexpr size_t MAX_TYPE_BYTES = GuiScreenplayParser::MAX_TYPE_BYTES;
    // Script seconds a picture check waits for its frame.
    static constexpr double PICTURE_TIMEOUT = 5.0;
    // Bounds on what a screenplay may cost: the whole file, one line and a
    // scene title (the parser checks those two).
    static constexpr size_t MAX_SCREENPLAY_BYTES = 64u << 20;
    static constexpr size_t MAX_LINE_BYTES = GuiScreenplayParser::MAX_LINE_BYTES;
    static constexpr size_t MAX_SCENE_TITLE_BYTES = GuiScreenplayParser::MAX_SCENE_TITLE_BYTES;

    // Takes its settings from the environment.
    explicit GuiDemoRunner(GuiEngine* engine);
    GuiDemoRunner(GuiEngine* engine, const GuiDemoRunnerSettings& settings);
    ~GuiDemoRunner() override;
    GuiDemoRunner(const GuiDemoRunner&) = delete;
    GuiDemoRunner& operator=(const GuiDemoRunner&) = delete;

    // Reading a screenplay; a bad line rejects the whole text.
    bool load(const std::string& path);
    // A test run of the screenplay at `path` in the runner's engine; false,
    // after logging why, when it cannot be loaded.
    bool playTest(const std::string& path);
    // For the process exit code: 0 when the run finished or nothing was
    // played, 1 when it failed or did not get to its end.
    int testExitCode() const;
    // A line of the scenes file or the report could not be written: the
    // record is incomplete.
    bool recordIncomplete() const { return mRecordIncomplete; }
    bool loadFromString(const std::string& text);
    const std::vector<Step>& steps() const { return mSteps; }
    const std::string& error() const { return mError; }

    void setSpeed(double speed) { mSpeed = speed; }
    // expect_picture writes the expected pictures instead of comparing.
    void setUpdatePictures(bool on) { mUpdatePictures = on; }
    // A JUnit XML report of the run goes to `path` when it ends (or when
    // the screenplay cannot be loaded); set it before loading.
    void setReport(const std::string& path) { mReportPath = path; }
    const GuiScreenplayReport& report() const { return mReport; }
    // Writes the report of a run that has not ended ("nicht zu Ende
    // gespielt"), for a program that is closing; the destructor does it too.
    void finishReport();
    // The step as the trace and the report show it: keyword and arguments.
    static std::string describe(const Step& step);
    // In test mode steps that run out without finish end the run as finish would.
    void setTestMode(bool on) { mTestMode = on; }
    State state() const { return mState; }
    const std::string& sceneTitle() const { return mSceneTitle; }
    const std::vector<Seen>& seenCommands() const { return mSeenCommands; }
    float cursorX() const { return mCursorX; }
    float cursorY() const { return mCursorY; }
    Uint32 targetWindowId() const { return mWindowId; }

    // Called by the engine and the window root.
    void update(Uint32 now) override;
    bool acceptRealEvent(const SDL_Event& e) override;
    void observeCommand(const GuiEvent& ge) override;
    void drawOverlay(AppWindow* aw, SDL_Renderer* renderer) override;
    bool running() const override { return mState == Running; }
    void releaseFonts() override;
    void setAttached(bool on) override;

    static bool tokenize(const std::string& line, std::vector<std::string>& tokens)
    {
        return GuiScreenplayParser::tokenize(line, tokens);
    }
    static bool parseNumber(const std::string& token, double& out)
    {
        return GuiScreenplayParser::parseNumber(token, out);
    }
    static bool parseInt(const std::string& token, int& out) { return GuiScreenplayParser::parseInt(token, out); }
    static bool parseButton(const std::string& token, int& button)
    {
        return GuiScreenplayParser::parseButton(token, button);
    }
    static bool parseKey(const std::string& token, SDL_Keycode& key, Uint16& mods)
    {
        return GuiScreenplayParser::parseKey(token, key, mods);
    }
    static bool parseGuiCommand(const std::string& token, int& cmd)
    {
        return GuiScreenplayParser::parseGuiCommand(token, cmd);
    }
    static const CommandInfo* findCommand(const std::string& keyword)
    {
        return GuiScreenplayParser::findCommand(keyword);
    }
    static const char* keywordOf(Command command) { return GuiScreenplayParser::keywordOf(command); }
    static std::string escapeControlBytes(const std::string& text)
    {
        return GuiScreenplayParser::escapeControlBytes(text);
    }

    // The text that names what lies at the centre of rect in the window.
    static std::string whatIsHit(GuiWindow* root, const SDL_Rect& rect);
    static bool isPopup(const GuiWindow* root, const GuiObject* obj);

private:
    GuiEngine* mEngine;
    bool mAttached = false;  // the engine holds this runner
    std::vector<Step> mSteps;
    std::string mError;
    State mState = Idle;
    double mSpeed = 1.0;
    bool mTestMode = false;
    double mMouseSpeed = DEFAULT_MOUSE_SPEED;
    size_t mIndex = 0;
    bool mStarted = false;
    bool mTrace = false;
    std::string mScenesPath, mStartGate, mWindowIdPath;
    bool mWindowIdWritten = false;
    bool mRecordIncomplete = false;
    Uint32 mStartTicks = 0;
    Uint32 mLastTicks = 0;
    Uint32 mClickPressTicks = 0;  // real ticks when the current click pressed
    Uint32 mFrames = 0;
    double mElapsed = 0;
    double mDuration = 0;
    Uint32 mWindowId = 0;
    float mCursorX = 0, mCursorY = 0;
    float mStartX = 0, mStartY = 0;
    float mTargetX = 0, mTargetY = 0;
    Uint32 mFollowedWindow = 0;
    int mFollowedX = 0, mFollowedY = 0;
    Uint32 mButtons = 0;
    double mClickPulse = 0;
    std::string mSceneTitle;
    Uint32 mSceneTicks = 0;
    GuiDemoOverlay mOverlay;  // pointer, pulse and the title font
    std::vector<Seen> mSeenCommands;
    std::string mSuite = "Drehbuch";  // the screenplay's file name, for the report
    std::string mReportPath;
    std::string mFolder;  // the screenplay's folder: picture files are relative to it
    bool mUpdatePictures = false;
    bool mPictureWanted = false;  // the next frame of the target window is read back
    SDL_Rect mPictureArea{0, 0, 0, 0};
    GuiSurfacePtr mPicture;
    GuiScreenplayReport mReport;
    size_t mScenesEntered = 0;
    bool mReportWritten = false;

    // Loading.
    bool readBounded(const std::string& path, std::string& text);
    void planReport();
    void reportLoadFailure();
    void endReport(const std::string& unfinished);

    // Playback.
    void updateIdle(Uint32 now);
    void startPlayback(Uint32 now);
    void playSteps();
    void startStep(const Step& step);
    bool checkStep(const Step& step, double progress);
    // timeoutMessage() builds the failure text; called only on a timeout.
    template <class Message>
    bool waitUntil(bool met, double progress, Message timeoutMessage);
    void advance();
    bool clickHeldLongEnough() const;
    void endOfSteps();
    void fail(const std::string& reason);
    void stop(State state);

    AppWindow* targetWindow() const;
    // The main window, or the active one while there is none.
    AppWindow* mainWindow() const;
    AppWindow* findWindow(const std::string& title) const;
    void followWindow();
    bool toWindow(int& x, int& y) const;
    void setCursor(float x, float y);
    void pushButton(int button, bool down);
    void pushKey(SDL_Keycode key, Uint16 mods);
    void pushText(const std::string& text);
    void pushWheel(int steps);

    void startMove(const Step& step);
    bool resolveMoveTarget(GuiWindow* root, const std::string& target, SDL_Point& point);
    bool updateMove(double progress);

    GuiObject* valueTarget(const std::string& name, std::string& part);
    bool valueOf(const std::string& name, std::string& out);
    void setValue(const Step& step);
    void expectValue(const Step& step);
    bool checkWaitValue(const Step& step, double progress);
    bool commandSeen(const Step& step) const;
    static bool menuItemName(const GuiEvent& ge, std::string& name);

    // Picture checks.
    void startPicture(const Step& step);
    bool checkPicture(const Step& step, double progress);
    void capturePicture(AppWindow* aw, SDL_Renderer* renderer);
    void judgePicture(const Step& step);
    std::string picturePath(const std::string& file) const;
    void showCarets(bool shown);

    // Overlay and side channels.
    void drawSceneTitle(AppWindow* aw, SDL_Renderer* renderer);
    void trace(const Step& step);
    void logScene(const std::string& title);
    void writeWindowId();
    bool startGateClosed() const;
};
