// Loads one HTML file into a 640 x 480 HTML view and draws its first frame,
// once: prints the milliseconds that took and the resident memory it added
// over the empty view, at the end and at its peak. The counterpart of
// fltk/help_view_once.cpp, timed the same way, for bench/html_vs_fltk.sh.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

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
    std::ifstream in(argv[1], std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string path = argv[1];
    box.setImageFolder(path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/')));
    box.setHtml(html);
    stage.draw(&box);
    SDL_RenderPresent(stage.aw->renderer);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.2f ms %ld bytes %zu size %ld peak\n", ms, residentBytes() - before, html.size(),
                peakResidentBytes() - before);
    std::fflush(stdout);
    _exit(0);  // the teardown is not measured
}
