/*
 * Carries the demo program from the command line to its exit code. runDemoProgram parses the
 * options, moves the output to the log file if one is named, rejects options that do not fit
 * together and makes the given paths absolute; only then does it change into the demo's folder.
 * runDemoEngine builds the engine, the screenplay runner, the window and the recorder, in that
 * order, and turns the main loop. The state in sLog links the two ends: writers note a failed log
 * line there, and the final verdict reads it before a test run may pass.
 */
#include "Entry.h"

#include <SDL.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <new>
#include <system_error>
#include <vector>

#include "Demo.h"
#include "DemoWindow.h"
#include "TindralVersion.h"
#include "core/GuiDataFiles.h"
#include "core/GuiTheme.h"
#include "dialogs/GuiFilePath.h"
#include "kestrim/debug.h"
#include "screenplay/GuiDemoRunner.h"
#include "screenplay/GuiScreenplayRecorder.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

const char* const USAGE =
    "Aufruf: tindral [--window-size BREITExHOEHE|fullscreen] [--log DATEI|-l DATEI]\n"
    "                  [--testmode|-t] [--demo DREHBUCH [--demo-speed FAKTOR]] [--dpi-aware]\n"
    "                  [--report DATEI.xml] [--update-pictures] [--record DATEI] [--theme light|dark]\n"
    "  --log DATEI  SDL_Log, stdout und stderr in DATEI (neu angelegt)\n"
    "  --testmode   spielt demo/rundgang.demo ab (oder --demo) und beendet sich;\n"
    "               Exit-Code 0 = bestanden, 1 = Fehler im Ablauf, 2 = Aufruf/Drehbuch ungültig,\n"
    "               Start gescheitert oder Ergebnis nicht aufgezeichnet (Log-Datei)\n"
    "  --dpi-aware  Windows: echte Pixel statt von Windows vergrößert (scharf, bei\n"
    "               Skalierung über 100 % aber kleiner); anderswo ohne Wirkung\n"
    "  --still      ohne Animationen (Anzeigen, Bild und Zeichenfläche stehen still)\n"
    "  --report DATEI.xml  JUnit-Bericht des Drehbuchs (ein Testfall je Szene)\n"
    "  --update-pictures   expect_picture schreibt die Bilder, statt zu vergleichen\n"
    "  --record DATEI      schreibt die Bedienung als Drehbuch (Strg+Umschalt+E: expect)\n"
    "  --theme light|dark  helles oder dunkles Farbschema (sonst GUI_THEME, sonst hell)";

static const char* const kVersionText = TINDRAL_VERSION_TEXT;
static const char* const kBuildStamp = TINDRAL_BUILD_STAMP;

// Stops at the first bad argument with error set, but keeps what it has read until then.
// runDemoProgram builds on this: "--log a.txt --foo" still reports the unknown option in a.txt,
// while "--foo --log a.txt" reports it on the standard error.
bool parseDemoOptions(int argc, char** argv, DemoOptions& options, std::string& error)
{
    // Takes the argument after option i and moves i onto it, so that the loop's own ++i goes on
    // behind the value. The next argument is taken whatever it looks like: "--demo --still" names
    // a screenplay "--still".
    auto value = [&](int& i, const std::string& opt, std::string& out) {
        if (i + 1 >= argc) {
            error = opt + " braucht einen Wert";
            return false;
        }
        out = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        if (arg == "--window-size") {
            // As the last argument this moves i to argc, and the loop simply ends; no error is set
            // here.
            ++i;  // the engine checks the value
        } else if (arg == "--log" || arg == "-l") {
            if (!value(i, arg, options.logFile))
                return false;
        } else if (arg == "--testmode" || arg == "-t") {
            options.testMode = true;
        } else if (arg == "--demo") {
            if (!value(i, arg, options.screenplay))
                return false;
        } else if (arg == "--report") {
            if (!value(i, arg, options.report))
                return false;
        } else if (arg == "--record") {
            if (!value(i, arg, options.record))
                return false;
        } else if (arg == "--update-pictures") {
            options.updatePictures = true;
        } else if (arg == "--demo-speed") {
            std::string text;
            if (!value(i, arg, text))
                return false;
            // atof gives 0 for text that is no number, so "abc" fails the test below just as "0"
            // and "-1" do. Written as !(speed > 0), the test also turns away NaN. The default 0.0
            // can therefore stand for "not given" later on.
            options.speed = std::atof(text.c_str());
            if (!(options.speed > 0)) {
                error = "--demo-speed braucht einen positiven Faktor";
                return false;
            }
        } else if (arg == "--theme") {
            if (!value(i, arg, options.theme))
                return false;
            // Checked here so that runDemoEngine may dereference the result of builtIn for the
            // same name without asking again.
            if (!GuiTheme::builtIn(options.theme)) {
                error = "--theme braucht light oder dark";
                return false;
            }
        } else if (arg == "--dpi-aware") {
            options.dpiAware = true;
        } else if (arg == "--still") {
            options.still = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, but runDemoProgram looks at help before the parse
            // result: "--help --foo" prints the usage and ends with 0, "--foo --help" ends with 2.
            options.help = true;
        } else {
            error = "Unbekannte Option: " + arg;
            return false;
        }
    }
    return true;
}

fs::path pathFromUtf8(const std::string& text) { return GuiPathFromUtf8(text); }

fs::path executableDir() { return GuiExecutableDir(); }

namespace {
// The log named by --log takes stdout and stderr; the standard error the
// program had before stays open to say that the log is lost.
struct LogFileState {
    std::string path;
    // Stays -1 until openLogFile has duplicated the descriptor; noteLogLost is silent as long as
    // it is negative.
    int earlierStderr = -1;
    bool lost = false;
};
LogFileState sLog;
}  // namespace

// Said once: a run whose log is cut must not pass for a complete one.
static void noteLogLost(const char* reason)
{
    if (sLog.lost || sLog.earlierStderr < 0)
        return;
    sLog.lost = true;
    const std::string line = "Log-Datei \"" + sLog.path + "\" kann nicht geschrieben werden: " + reason + "\n";
#ifdef _WIN32
    (void)_write(sLog.earlierStderr, line.data(), (unsigned)line.size());
#else
    (void)!write(sLog.earlierStderr, line.data(), line.size());
#endif
}

// Without --log the path is empty, and errors on the ordinary streams do not count. Once lost is
// set the answer stays true, even though logToStderr clears the error flag of stderr after a
// failed line.
bool logFileLost()
{
    // Other writers (debug lines, printf) leave only the stream's error flag.
    if (!sLog.path.empty() && (ferror(stdout) || ferror(stderr)))
        noteLogLost("Schreibfehler");
    return sLog.lost;
}

// Takes the priority as a plain int, so that Entry.h needs no SDL header; sdlLogOutput below
// adapts it to the signature SDL expects.
void logToStderr(void*, int, int priority, const char* message)
{
    // The index is SDL's priority value, 1 for verbose up to 6 for critical. Slot 0 and values
    // outside the range give an empty name.
    static const char* const names[] = {"", "VERBOSE", "DEBUG", "INFO", "WARN", "ERROR", "CRITICAL"};
    const char* name = (priority >= 1 && priority <= 6) ? names[priority] : "";
    char stamp[32] = "";
    struct tm local;
    int millis = 0;
    if (ksLocalTimeNow(local, millis))
        strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // Cleared so that an old error is not named as the cause; if the write fails without setting
    // errno, EIO stands in. The flush makes a write error show up at this line rather than at a
    // later one.
    errno = 0;
    if (fprintf(stderr, "%s.%03d %s: %s\n", stamp, millis, name, message) < 0 || fflush(stderr) != 0) {
        noteLogLost(std::strerror(errno ? errno : EIO));
        clearerr(stderr);  // later lines are tried again
    }
}

static void sdlLogOutput(void* userdata, int category, SDL_LogPriority priority, const char* message)
{
    logToStderr(userdata, category, (int)priority, message);
}

// The native path form: on Windows the wide calls, so that any file name works.
static FILE* openNative(const fs::path& path, const char* mode, FILE* reopen = nullptr)
{
#ifdef _WIN32
    // Widening character by character is enough because the modes passed in are plain ASCII ("w"
    // and "a").
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return reopen ? _wfreopen(path.c_str(), wideMode.c_str(), reopen) : _wfopen(path.c_str(), wideMode.c_str());
#else
    // freopen keeps the same FILE object, so code that writes to stdout or stderr reaches the new
    // file without knowing of it.
    return reopen ? freopen(path.c_str(), mode, reopen) : fopen(path.c_str(), mode);
#endif
}

bool openLogFile(const fs::path& path)
{
    // Creates or empties the file while stdout and stderr are still untouched, because freopen
    // closes the old stream even when it fails. A path that cannot be opened is thus reported
    // where the user sees it.
    FILE* f = openNative(path, "w");
    if (!f)
        return false;
    fclose(f);
#ifdef _WIN32
    sLog.earlierStderr = _dup(_fileno(stderr));
#else
    // Has to come before stderr is reopened, which closes the original descriptor. Close-on-exec
    // keeps the copy from being inherited by programs started from here.
    sLog.earlierStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
#endif
    sLog.path = path.u8string();
    // Both streams append: each write goes to the current end of the file, so stdout and stderr do
    // not overwrite one another as they would with two separate positions.
    if (!openNative(path, "a", stdout))
        return false;
    if (!openNative(path, "a", stderr))
        return false;
    // Unbuffered, so that lines of both streams stand in the order they were written and none
    // waits in a buffer if the process ends abruptly. setvbuf must come before the first output on
    // the reopened stream.
    setvbuf(stdout, nullptr, _IONBF, 0);
    setvbuf(stderr, nullptr, _IONBF, 0);
    SDL_LogSetOutputFunction(sdlLogOutput, nullptr);
    return true;
}

// Needs SDL's video part running, hence the call after the engine is created. A query that fails
// is no error; its figures are logged as 0.
void logDisplayInfo()
{
    SDL_DisplayMode mode{};
    int w = 0, h = 0;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    }
    float hdpi = 0.0f;
    if (SDL_GetDisplayDPI(0, nullptr, &hdpi, nullptr) != 0)
        hdpi = 0.0f;
    SDL_Log("Anzeige: DPI-aware %s, Desktop %dx%d, DPI %.0f", GuiWindowsDpiAware() ? "ja" : "nein", w, h,
            (double)hdpi);
}

void Logger(int channel, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    // Cuts the text at 1023 bytes. The finished text is then passed on through "%s", so a percent
    // sign in it is not read as a format again.
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (channel != 0)
        KS_DEBUG_LINE(channel, "%s", text);
}

static void changeToDemoHome(const fs::path& home)
{
    if (home.empty())
        return;
    // A failed change is only logged; the program goes on in the folder it was started from.
    std::error_code ec;
    fs::current_path(home, ec);
    if (ec)
        SDL_Log("Kann nicht nach %s wechseln: %s", home.string().c_str(), ec.message().c_str());
}

static bool holdsTour(const fs::path& dir)
{
    // With the error code a folder that cannot be read counts as one without the tour, instead of
    // throwing.
    std::error_code ec;
    return fs::is_regular_file(dir / "demo" / "rundgang.demo", ec);
}

fs::path findDemoHome(const fs::path& exeDir)
{
    // A chosen folder is taken as it is, without looking for the tour in it.
    if (!GuiChosenDataDir().empty())
        return GuiChosenDataDir();
    // A tour two levels up still yields exeDir, not the folder above: with the program in
    // /x/build/app and the tour in /x/demo, the home is /x/build/app, and findTestScreenplay makes
    // the same climb from there.
    if (holdsTour(exeDir) || holdsTour(exeDir / ".." / ".."))
        return exeDir;
    for (const fs::path& dir : GuiDataDirs())
        if (holdsTour(dir))
            return dir.lexically_normal();
    return exeDir;
}

fs::path findTestScreenplay(const fs::path& home)
{
    for (const fs::path& candidate : {home / "demo" / "rundgang.demo", home / ".." / ".." / "demo" / "rundgang.demo"}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec))
            return candidate.lexically_normal();
    }
    return fs::path();
}

// A path given on the command line, made absolute against the start directory.
static fs::path startRelative(const std::string& text)
{
    std::error_code ec;
    const fs::path path = pathFromUtf8(text);
    // fs::absolute goes by the current directory, so calls belong before changeToDemoHome:
    // "a.demo" given in /w becomes /w/a.demo. On an error the path stays as typed.
    const fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute;
}

// The screenplay to play: the one given with --demo (made absolute against
// the start directory), else in test mode the tour in the demo's folder.
static bool decideScreenplay(const DemoOptions& options, const fs::path& home, fs::path& screenplay)
{
    // --demo wins over the tour when --testmode is given too. Whether the file exists is left to
    // the runner's load. With neither option the result is true and screenplay stays empty, which
    // means an ordinary run.
    if (!options.screenplay.empty()) {
        screenplay = startRelative(options.screenplay);
        return true;
    }
    if (options.testMode) {
        screenplay = findTestScreenplay(home);
        if (screenplay.empty()) {
            SDL_Log("--testmode: demo/rundgang.demo nicht gefunden (neben %s)", home.u8string().c_str());
            return false;
        }
    }
    return true;
}

// The exit code from the runner's end state, with the test-mode verdict.
static int screenplayExitCode(const GuiDemoRunner& runner, bool testMode)
{
    const GuiDemoRunner::State state = runner.state();
    // A failed screenplay gives 1 even outside test mode. Any other state is a success there, but
    // in test mode everything short of Finished, such as a window closed halfway, also gives 1.
    if (state == GuiDemoRunner::Failed)
        return 1;
    if (!testMode)
        return 0;
    if (state == GuiDemoRunner::Finished) {
        SDL_Log("Testmodus: %s", "bestanden");
        return 0;
    }
    SDL_Log("Testmodus: %s", "nicht zu Ende gespielt");
    return 1;
}

// In test mode a verdict that could not be recorded in full (log or scenes
// file lost lines) is no pass: exit 2. A failed run stays 1.
static int recordedExitCode(int code, const GuiDemoRunner& runner, bool testMode)
{
    const bool incomplete = runner.recordIncomplete();
    if (logFileLost() || incomplete) {
        if (testMode && code == 0) {
            SDL_Log("Testmodus: %s", "Aufzeichnung unvollständig");
            return 2;
        }
    }
    return code;
}

// Start-up failures past the command line (no display, SDL or the fonts
// cannot start, no main window, no memory) end like the others: one line,
// exit code 2.
static int startFailed(const std::string& reason)
{
    SDL_Log("Programmstart fehlgeschlagen: %s", reason.c_str());
    return 2;
}

// After the loop: the verdict is logged and the process ends at once; only
// leak checks wait for the engine's full teardown.
static int endDemoProgram(std::unique_ptr<Demo>& engine, const GuiDemoRunner& runner, bool testMode)
{
    if (!GuiFullCleanupWanted())
        GuiEndProcess(recordedExitCode(screenplayExitCode(runner, testMode), runner, testMode));
    // The runner belongs to runDemoEngine and outlives the engine here, so its state can still be
    // read for the exit code after the teardown.
    engine.reset();
    return recordedExitCode(screenplayExitCode(runner, testMode), runner, testMode);
}

static std::unique_ptr<Demo> createEngine(std::string& reason)
{
    // Only the engine's own error becomes a reason; other exceptions, such as std::bad_alloc, pass
    // on to runDemoProgram.
    try {
        return std::make_unique<Demo>();
    } catch (const GuiEngine::Error& e) {
        reason = e.mMessage.empty() ? std::string(SDL_GetError()) : e.mMessage;
    }
    return nullptr;
}

static AppWindow* openDemoMainWindow(Demo* engine, std::string& reason)
{
    try {
        AppWindow* aw = createDemoMainWindow(engine);
        if (!aw)
            reason = std::string("Hauptfenster ohne Fenster-ID: ") + SDL_GetError();
        return aw;
    } catch (const std::bad_alloc&) {
        // Must stand before the handler for std::exception, its base class, which would otherwise
        // swallow it. Passed on, it gets the out-of-memory message of runDemoProgram.
        throw;
    } catch (const std::exception& e) {
        reason = e.what();
    }
    return nullptr;
}

// Everything from the engine on; exceptions go to the caller's handler.
static int runDemoEngine(const DemoOptions& options, const fs::path& screenplay, const fs::path& report,
                         const fs::path& record, int argc, char** argv, bool& running)
{
    std::string reason;
    std::unique_ptr<Demo> engine = createEngine(reason);
    if (!engine)
        return startFailed(reason);
    logDisplayInfo();
    if (!options.theme.empty())
        GuiSetTheme(*GuiTheme::builtIn(options.theme));  // over GUI_THEME
    // Made even without a screenplay, because endDemoProgram asks it for its state. Declared after
    // the engine, it is destroyed before it on the early returns below.
    GuiDemoRunner runner(engine.get());

    // The engine reads the same argv a second time for the options it handles itself, such as the
    // value of --window-size that parseDemoOptions skipped.
    if (!engine->takeCommandLineOptions(argc, argv)) {
        SDL_Log("%s", USAGE);
        return 2;
    }
    if (!screenplay.empty()) {
        runner.setReport(report.u8string());
        if (!runner.load(screenplay.u8string())) {
            SDL_Log("%s", runner.error().c_str());
            return 2;
        }
        if (options.speed > 0)
            runner.setSpeed(options.speed);
        runner.setTestMode(options.testMode);
        runner.setUpdatePictures(options.updatePictures);
        engine->setDemoRunner(&runner);
    }

    MainAppWindow = openDemoMainWindow(engine.get(), reason);
    if (!MainAppWindow)
        return startFailed(reason);
    buildDemoMainWindow(engine.get(), MainAppWindow);
    engine->setAnimationsStill(options.still);
    GuiScreenplayRecorder recorder(engine.get());
    if (!record.empty() && !recorder.start(record.u8string()))
        return 2;
    // Set through the caller's reference, so that the handlers in runDemoProgram can tell an
    // aborted run from a failed start.
    running = true;
    engine->run();
    // The process may end without destructors: files are finished here.
    recorder.stop();
    runner.finishReport();
    return endDemoProgram(engine, runner, options.testMode);
}

int runDemoProgram(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    setvbuf(stderr, nullptr, _IONBF, 0);
    ksSetDebugFilter(143);

    DemoOptions options;
    std::string error;
    // The result is kept and judged further down: the log file has to be open first, so that the
    // complaint about a bad option lands in it.
    const bool parsed = parseDemoOptions(argc, argv, options, error);

    if (!options.logFile.empty() && !openLogFile(pathFromUtf8(options.logFile))) {
        SDL_Log("Log-Datei \"%s\" kann nicht angelegt werden", options.logFile.c_str());
        return 2;
    }
    if (options.help) {
        fprintf(stdout, "%s\n", USAGE);
        return 0;
    }
    if (!parsed) {
        SDL_Log("%s", error.c_str());
        SDL_Log("%s", USAGE);
        return 2;
    }
    if (options.speed > 0 && options.screenplay.empty() && !options.testMode) {
        SDL_Log("--demo-speed nur zusammen mit --demo oder --testmode");
        return 2;
    }
    // True when a screenplay will run. --report and --update-pictures need one; --record excludes
    // it.
    const bool playing = !options.screenplay.empty() || options.testMode;
    if (!options.report.empty() && !playing) {
        SDL_Log("--report nur zusammen mit --demo oder --testmode");
        return 2;
    }
    if (!options.record.empty() && playing) {
        SDL_Log("--record nur ohne --demo und --testmode");
        return 2;
    }
    if (options.updatePictures && !playing) {
        SDL_Log("--update-pictures nur zusammen mit --demo oder --testmode");
        return 2;
    }
    SDL_Log("%s, Build %s", kVersionText, kBuildStamp);
    const fs::path home = findDemoHome(executableDir());
    fs::path screenplay;
    if (!decideScreenplay(options, home, screenplay))
        return 2;

    // Like the screenplay, the report is named from the start directory.
    const fs::path report = options.report.empty() ? fs::path() : startRelative(options.report);
    const fs::path record = options.record.empty() ? fs::path() : startRelative(options.record);
    // From here on relative paths start at the demo's folder, so screenplay, report and record had
    // to be resolved above.
    changeToDemoHome(home);
    if (options.testMode)
        SDL_Log("Testmodus: Drehbuch %s", screenplay.u8string().c_str());
    // Comes before the engine is created, since Windows wants the DPI mode settled before the
    // process has a window.
    GuiSetWindowsDpiAware(options.dpiAware);

    // Past the start a failure is no start failure; both end with exit 2.
    bool running = false;
    try {
        return runDemoEngine(options, screenplay, report, record, argc, argv, running);
    } catch (const std::bad_alloc&) {
        SDL_Log("%s: zu wenig Speicher (std::bad_alloc)",
                running ? "Programm abgebrochen" : "Programmstart fehlgeschlagen");
    } catch (const std::exception& e) {
        SDL_Log("%s: %s", running ? "Programm abgebrochen" : "Programmstart fehlgeschlagen", e.what());
    }
    return 2;
}
