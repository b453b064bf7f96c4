// Loads one HTML file into a 640 x 480 HTML view and draws its first frame,
// once: prints the milliseconds that took and the resident memory it added
// over the empty view, at the end and at its peak. The counterpart of
// fltk/help_view_once.cpp, timed the same way, for bench/html_vs_fltk.sh.
#include <SDL.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>

#include "BenchSupport.h"
#include "ResidentMemory.h"
#include "html/GuiHtmlBox.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: html_once FILE.html\n");
        return 2;
    }
    WidgetBench stage;
    GuiHtmlBox box(nullptr, -1, 0, 0, 640, 480, SDL_Color{255, 255, 255, 255}, stage.aw->renderer);
    stage.draw(&box);
    const long before = residentBytes();
    resetPeakResident();
    const auto start = std::chrono::steady_clock::now();
    // Read by the view, as Fl_Help_View::load reads its file.
    if (!box.loadFile(argv[1]))
        return 1;
    stage.draw(&box);
    SDL_RenderPresent(stage.aw->renderer);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long growth = residentBytes() - before, peak = peakResidentBytes() - before;
    struct stat file {};
    stat(argv[1], &file);
    std::printf("%.2f ms %ld bytes %lld size %ld peak\n", ms, growth, static_cast<long long>(file.st_size), peak);
    std::fflush(stdout);
    _exit(0);  // the teardown is not measured
}
