// Loads one HTML file into a 640 x 480 Fl_Help_View and draws it once:
// prints the milliseconds that took and the resident memory it added over
// the empty view, at the end and at its peak. Built only with
// -DTINDRAL_BENCH_FLTK=ON (needs libfltk1.3-dev); used by bench/html_vs_fltk.sh
// for the side-by-side figure.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "../ResidentMemory.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: help_view_once FILE.html\n");
        return 2;
    }
    Fl_Double_Window window(640, 480);
    Fl_Help_View view(0, 0, 640, 480);
    window.end();
    window.show();
    Fl::flush();
    Fl::check();
    const long before = residentBytes();
    resetPeakResident();
    const auto start = std::chrono::steady_clock::now();
    view.load(argv[1]);
    view.redraw();
    Fl::flush();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.2f ms %ld bytes %ld peak\n", ms, residentBytes() - before, peakResidentBytes() - before);
    std::fflush(stdout);
    _exit(0);
}
