#pragma once
// The demo program's entry: options, log file, working directory, engine,
// main window, main loop and exit code.
#include <filesystem>
#include <string>

struct DemoOptions {
    std::string logFile;
    std::string screenplay;
    std::string report;  // --report: JUnit XML of the screenplay run
    std::string record;  // --record: the user's input as a screenplay
    bool updatePictures = false;  // --update-pictures: expect_picture writes its files
    double speed = 0.0;
    bool testMode = false;
    bool dpiAware = false;
    bool still = false;
    bool help = false;
    std::string theme;  // --theme: "light" or "dark"; empty keeps GUI_THEME's or the light one
};

extern const char* const USAGE;

bool parseDemoOptions(int argc, char** argv, DemoOptions& options, std::string& error);
std::filesystem::path pathFromUtf8(const std::string& text);
std::filesystem::path executableDir();
bool openLogFile(const std::filesystem::path& path);
// True once a write to the --log file has failed (said once on the standard
// error from before --log).
bool logFileLost();
void logToStderr(void* userdata, int category, int priority, const char* message);
void logDisplayInfo();
void Logger(int channel, const char* format, ...);
// The folder the demo works in, where its tour (demo/rundgang.demo) and
// pictures lie: $TINDRAL_DATA_DIR if set, else the executable's folder when
// the tour is beside it (or two levels above: the build tree), else the
// install's data folder that holds the tour (share/tindral).
std::filesystem::path findDemoHome(const std::filesystem::path& exeDir);
// The test screenplay in the demo's folder (or two levels above), or empty.
std::filesystem::path findTestScreenplay(const std::filesystem::path& home);

// The whole program; returns the process exit code.
int runDemoProgram(int argc, char** argv);
