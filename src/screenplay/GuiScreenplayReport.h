#pragma once
// The JUnit XML report of a screenplay run: one test case per scene (or one
// for a screenplay without scenes) with its time, the failing line and its
// message, so that CI systems show screenplay results like unit tests.
#include <SDL.h>

#include <string>
#include <vector>

class GuiScreenplayReport {
public:
    struct Case {
        std::string name;
        bool started = false;
        Uint32 startTicks = 0, endTicks = 0;
        std::string failure;  // the message; empty while the case passes
        std::string detail;   // the failing step as written
    };

    // The cases of the screenplay `suite`: a leading one named after the
    // suite for the steps before the first scene (or all of them), then
    // one per scene title.
    void plan(const std::string& suite, bool leadingSteps, const std::vector<std::string>& scenes);
    // Playback entered case `index` at `ticks`; the previous one ends there.
    void enter(size_t index, Uint32 ticks);
    // The current case fails (the first failure is kept).
    void fail(const std::string& message, const std::string& detail);
    // The run ended at `ticks`; `unfinished` (empty when it ended well) is
    // the failure of the current case unless a step failed already.
    void end(Uint32 ticks, const std::string& unfinished);
    // A screenplay that could not be loaded: one failing case.
    void loadFailed(const std::string& suite, const std::string& message);

    const std::vector<Case>& cases() const { return mCases; }
    std::string toXml() const;
    // Writes the XML; false, after logging why, when the file cannot be written.
    bool write(const std::string& path) const;

    static std::string escapeXml(const std::string& text);

private:
    std::string mSuite;
    std::vector<Case> mCases;
    size_t mCurrent = 0;
    bool mEnded = false;
    Uint32 mStartTicks = 0, mEndTicks = 0;
    bool mBegun = false;
};
