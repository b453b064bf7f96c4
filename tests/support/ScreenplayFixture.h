#pragma once
// A screenplay runner on a real engine and window, driven turn by turn with
// explicit tick values, and a small widget that speaks the value-text
// protocol and reports clicks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TestEngine.h"
#include "screenplay/GuiDemoRunner.h"

// A widget with an optional value, keyed values and a click command.
class ValueWidget : public GuiObject {
public:
    std::string value;
    bool hasValue = true;
    std::map<std::string, std::string> keyed;
    std::vector<SDL_Event> received;
    int writes = 0;

    ValueWidget(const std::string& name, int x, int y, int w, int h, const std::string& initial = "",
                bool withValue = true);
    const char* className() const override { return "ValueWidget"; }
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;  // refuses "bad"
    bool getValueTextOf(const std::string& key, std::string& out) const override;
    bool setValueTextOf(const std::string& key, const std::string& text) override;
    // Records raw events; a left release inside sends GUI_CMD_BUTTON.
    void handleEvent(GuiEvent& ge) override;
    int count(Uint32 type) const;
};

// One injected event as the runner left it in the engine's queue.
struct InjectedAt {
    SDL_Event event;
    Uint32 tick;
};

class ScreenplayTest : public EngineWindowTest<> {
protected:
    GuiDemoRunner* runner = nullptr;
    std::vector<InjectedAt> injected;  // every event the runner queued, with its tick
    std::vector<std::string> logLines;  // SDL log messages while the fixture lives
    Uint32 now = 1000;
    // Set before SetUp: a real display and the accelerated renderer.
    bool accelerated = false;

    void SetUp() override;
    void TearDown() override;

    ValueWidget* widget(const std::string& name, int x, int y, int w = 60, int h = 30, const std::string& value = "",
                        bool withValue = true);
    // Loads the text (asserting success) and starts playback at `now`.
    void play(const std::string& text);
    // One main-loop pass: at most one event, then the runner's update at `tick`.
    void turn(Uint32 tick);
    // Turns every stepMs until the runner leaves Running or maxMs have passed;
    // returns the tick of the last turn.
    Uint32 runUntilDone(Uint32 stepMs = 10, Uint32 maxMs = 10000);
    // Ticks at which events of this type were queued.
    std::vector<Uint32> ticksOf(Uint32 type) const;
    const SDL_Event* lastInjected(Uint32 type) const;
    bool logged(const std::string& line) const;

private:
    SDL_LogOutputFunction mOldLog = nullptr;
    void* mOldLogData = nullptr;
    void recordInjected(Uint32 tick);
    size_t mSeenQueue = 0;
};
