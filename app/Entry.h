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
// The test screenplay beside the executable (or two levels above), or empty.
std::filesystem::path findTestScreenplay(const std::filesystem::path& exeDir);

// The whole program; returns the process exit code.
int runDemoProgram(int argc, char** argv);
