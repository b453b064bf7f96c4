// The pointer moving over the still demo through the loop as run() turns
// it: each motion is a warp of the pointer, so it comes from the window
// system like a user's and the loop reads and routes it. A motion that
// changes nothing visible should draw no frame: frames come only where the
// pointer reaches a widget with another tooltip (a frame's update times
// it) or one shows. Counted per motion: frames, sleeps and reads of the
// window system's queue (one per turn); CPU time per motion.
#include "BenchSupport.h"

#include <cmath>

namespace {

// The loop as run() turns it, from a wait for the next event, until the
// window has seen the pointer at (x, y).
bool turnUntilPointerAt(FrameCountingDemo* demo, GuiWindow* root, Uint32& turnStart, int x, int y)
{
    for (int turn = 0; turn < 100; ++turn) {
        demo->waitForNextTurn(turnStart);
        turnStart = SDL_GetTicks();
        demo->runTurn();
        if (root->mTooltipMouseX == x && root->mTooltipMouseY == y)
            return true;
    }
    return false;
}

void motionThroughLoop(benchmark::State& state)
{
    LoopBench b;
    FrameCountingDemo* demo = b.demo;
    AppWindow* aw = b.aw;
    demo->setAnimationsStill(true);
    demo->beginRun();
    GuiWindow* root = aw->main_window;
    Uint32 turnStart = SDL_GetTicks();
    for (int i = 0; i < 30; ++i) {  // the first frames fill the caches
        demo->waitForNextTurn(turnStart);
        turnStart = SDL_GetTicks();
        demo->runTurn();
    }
    const GuiEventWait::Counts before = demo->eventWait().counts();
    const long framesBefore = demo->frames;
    long motions = 0, lost = 0;
    for (auto _ : state) {
        // The peers' pointer path: steps of about a dozen pixels.
        const int x = aw->w / 2 + int(0.47 * aw->w * std::sin(0.013 * motions));
        const int y = aw->h / 2 + int(0.45 * aw->h * std::sin(0.021 * motions + 0.5));
        ++motions;
        SDL_WarpMouseInWindow(aw->window, x, y);
        lost += !turnUntilPointerAt(demo, root, turnStart, x, y);
    }
    const GuiEventWait::Counts& after = demo->eventWait().counts();
    const double n = motions ? double(motions) : 1.0;
    state.counters["frames_per_motion"] = double(demo->frames - framesBefore) / n;
    state.counters["sleeps_per_motion"] = double(after.sleeps - before.sleeps) / n;
    state.counters["reads_per_motion"] = double(after.reads - before.reads) / n;
    if (lost)
        state.SkipWithError("motions that never arrived");
}

}  // namespace

BENCHMARK(motionThroughLoop)->Unit(benchmark::kMicrosecond)->Iterations(2000)->MeasureProcessCPUTime();

int main(int argc, char** argv) { return benchMain(argc, argv); }
