#pragma once
// Shared by the benchmark programs: the build folder as working folder, the
// demo main window on a chosen renderer, and a main() that says on its
// first line when the build is not optimised.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Demo.h"
#include "DemoWindow.h"
#include "core/GuiWindow.h"
#include "kestrim/debug.h"

// The demo loads its font and pictures relative to the build folder.
inline void enterBuildFolder()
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

// The demo's main window, still empty, on the renderer named
// (SDL_RENDER_DRIVER style): a stage for one widget at a time.
struct WidgetBench {
    Demo* demo = nullptr;
    AppWindow* aw = nullptr;

    explicit WidgetBench(const char* renderDriver = "software")
    {
        enterBuildFolder();
        ksSetDebugFilter(KS_LEVEL_ERROR);  // measure drawing, not the terminal
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver);
        demo = new Demo();
        aw = MainAppWindow = createDemoMainWindow(demo);
    }
    ~WidgetBench()
    {
        DestroyAllRetired();
        delete demo;
        MainAppWindow = nullptr;
        resetDemoGlobals();
    }
    WidgetBench(const WidgetBench&) = delete;
    WidgetBench& operator=(const WidgetBench&) = delete;

    // One widget drawn on its own, as a frame would draw it.
    void draw(GuiObject* widget)
    {
        widget->update(SDL_GetTicks());
        widget->render(aw->renderer);
        AfterPresentDestroyOld(aw->renderer);
    }
    void send(GuiObject* widget, const SDL_Event& e)
    {
        GuiEvent ge;
        ge.type = GE_RawSDL;
        ge.raw = &e;
        widget->handleEvent(ge);
    }
};

// The whole demo main window, built.
struct DemoBench : WidgetBench {
    GuiWindow* root = nullptr;
    std::string renderer;

    explicit DemoBench(const char* renderDriver) : WidgetBench(renderDriver)
    {
        buildDemoMainWindow(demo, aw);
        root = aw->main_window;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(aw->renderer, &info);
        renderer = info.name;
        for (int i = 0; i < 20; ++i)  // past the first frames, which fill the caches
            frame();
    }

    bool usable(benchmark::State& state, const char* renderDriver)
    {
        if (renderer == renderDriver)
            return true;
        state.SkipWithError("renderer not available");
        return false;
    }
    // One frame of the window root without the demo's animation: update,
    // draw the damage, show it.
    void frame()
    {
        root->update(SDL_GetTicks());
        root->renderDamage(aw->renderer);
        root->presentDamage();
        AfterPresentDestroyOld(aw->renderer);
    }
};

// The demo counting the frames its loop makes.
class FrameCountingDemo : public Demo {
public:
    long frames = 0;
    void onFrame(AppWindow* aw) override
    {
        Demo::onFrame(aw);
        ++frames;
    }
};

// The whole demo main window on the software renderer, for benchmarks that
// turn the demo's own loop (beginRun, runTurn, waitForNextTurn).
struct LoopBench {
    FrameCountingDemo* demo = nullptr;
    AppWindow* aw = nullptr;

    LoopBench()
    {
        enterBuildFolder();
        ksSetDebugFilter(KS_LEVEL_ERROR);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        demo = new FrameCountingDemo();
        aw = MainAppWindow = createDemoMainWindow(demo);
        buildDemoMainWindow(demo, aw);
    }
    ~LoopBench()
    {
        DestroyAllRetired();
        delete demo;
        MainAppWindow = nullptr;
        resetDemoGlobals();
    }
    LoopBench(const LoopBench&) = delete;
    LoopBench& operator=(const LoopBench&) = delete;
};

// Code points of a UTF-8 text (what per-glyph figures count).
inline long benchCodepoints(const std::string& text)
{
    long n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

inline int benchMain(int argc, char** argv)
{
#ifndef __OPTIMIZE__
    std::printf("UNOPTIMISED BUILD: these figures do not count; build with -DCMAKE_BUILD_TYPE=Release\n");
    std::fflush(stdout);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
