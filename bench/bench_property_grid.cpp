// Cost of drawing the property grid with more and more rows: only the
// visible rows are drawn, so the time per frame stays the same.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "BenchSupport.h"
#include "Demo.h"
#include "DemoWindow.h"
#include "core/GuiWindow.h"
#include "items/GuiPropertyGrid.h"
#include "kestrim/debug.h"

namespace {

void gridFrame(benchmark::State& state)
{
    WidgetBench b;
    auto* grid = b.aw->main_window->add(new GuiPropertyGrid(
        nullptr, 1, 10, 10, 640, 300, SDL_Color{255, 255, 255, 255}, GuiDefaultFont, GuiDefaultFace));
    const int rows = (int)state.range(0);
    for (int i = 0; i < rows; ++i)
        grid->addString("Eintrag " + std::to_string(i), "Dummy");
    for (auto _ : state)
        b.draw(grid);
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(gridFrame)->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return benchMain(argc, argv); }
