// Frame pacing under an input flood: 3,000 key events (1,000 characters as
// key down, text and key up) come into SDL's queue from another thread, 3,000
// in about 300 ms, while the demo's own loop turns with its multi-line field
// focused. Counted: frames per second while the flood lasts (each presents
// at most once; the goal is one per display refresh), and the time from the
// last event to the end of the frame that shows the last character.
#include "BenchSupport.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "text/GuiTextCtrl.h"

namespace {

constexpr int kCharacters = 1000;

SDL_Event keyEvent(Uint32 type, Uint32 windowId)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT) {
        e.text.windowID = windowId;
        e.text.text[0] = 'a';
    } else {
        e.key.windowID = windowId;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_a;
        e.key.keysym.scancode = SDL_SCANCODE_A;
    }
    return e;
}

// Ten events a millisecond, in the order a keyboard gives them.
void feed(Uint32 windowId, std::atomic<bool>& done)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCharacters; ++i) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_TEXTINPUT), Uint32(SDL_KEYUP)}) {
            SDL_Event e = keyEvent(type, windowId);
            SDL_PushEvent(&e);
        }
        std::this_thread::sleep_until(start + std::chrono::microseconds(300 * (i + 1)));
    }
    done = true;
}

void inputFlood(benchmark::State& state)
{
    LoopBench b;
    FrameCountingDemo* demo = b.demo;
    AppWindow* aw = b.aw;
    aw->main_window->setFocus(text2);
    demo->mEngineFocus = true;
    demo->beginRun();
    double framesPerSecond = 0, lagMs = 0;
    for (auto _ : state) {
        text2->setText("");
        const long target = kCharacters;
        demo->frames = 0;
        std::atomic<bool> done{false};
        const auto t0 = std::chrono::steady_clock::now();
        std::thread feeder(feed, aw->id, std::ref(done));
        auto sent = t0;
        bool sentSeen = false;
        while (text2->codepointCount() < target) {
            if (done && !sentSeen) {
                sent = std::chrono::steady_clock::now();
                sentSeen = true;
            }
            const Uint32 start = SDL_GetTicks();
            demo->runTurn();
            demo->waitForNextTurn(start);
        }
        const auto shown = std::chrono::steady_clock::now();
        feeder.join();
        if (!sentSeen)
            sent = shown;
        framesPerSecond = demo->frames / std::chrono::duration<double>(shown - t0).count();
        lagMs = std::chrono::duration<double, std::milli>(shown - sent).count();
    }
    state.counters["frames_per_s"] = framesPerSecond;
    state.counters["shown_after_last_ms"] = lagMs;
}

}  // namespace

BENCHMARK(inputFlood)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv) { return benchMain(argc, argv); }
