// Cost of one frame (update + render + present) of the demo main window.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>

#include "Demo.h"
#include "DemoWindow.h"
#include "kestrim/debug.h"

namespace {

// The demo loads its font and pictures relative to the build folder.
void enterBuildFolder()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (fs::path dir : {exe, exe.parent_path()})
        if (fs::exists(dir / "data/fonts/Vera.ttf", ec)) {
            fs::current_path(dir, ec);
            return;
        }
}

void frameCost(benchmark::State& state, const char* renderDriver)
{
    enterBuildFolder();
    ksSetDebugFilter(KS_LEVEL_ERROR);  // measure drawing, not the terminal
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver);
    auto* demo = new Demo();
    MainAppWindow = createDemoMainWindow(demo);
    buildDemoMainWindow(demo, MainAppWindow);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(MainAppWindow->renderer, &info);
    if (std::string(info.name) != renderDriver) {
        state.SkipWithError("renderer not available");
    } else {
        for (int i = 0; i < 20; ++i)  // past the first frames, which fill the caches
            demo->onFrame(MainAppWindow);
        for (auto _ : state) {
            demo->onFrame(MainAppWindow);
            AfterPresentDestroyOld(MainAppWindow->renderer);
        }
        state.SetLabel(info.name);
    }
    DestroyAllRetired();
    delete demo;
    MainAppWindow = nullptr;
}

}  // namespace

BENCHMARK_CAPTURE(frameCost, software, "software")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(frameCost, opengl, "opengl")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
