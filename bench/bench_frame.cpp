// Cost of the demo main window's frames: forced full frames (update, render,
// present of the whole window), and the frames the loop makes on its own: one
// with no change, one after a button's hover change, pointer motions over the
// whole window that change nothing shown, a caret blink, the full redraw
// after a resize, a theme switch with the frame that shows it, and the frames
// of the demo's animations (gauges, image swing, drawing panel) at their pace.
#include "BenchSupport.h"

#include "core/GuiTheme.h"
#include "text/GuiTextCtrl.h"

#include <cmath>

namespace {

void frameCost(benchmark::State& state, const char* renderDriver)
{
    DemoBench b(renderDriver);
    if (b.usable(state, renderDriver)) {
        GuiWindow::sFullRedraw = true;
        for (auto _ : state) {
            b.demo->onFrame(b.aw);
            AfterPresentDestroyOld(b.aw->renderer);
        }
        GuiWindow::sFullRedraw = false;
        state.SetLabel(b.renderer);
    }
}

void noChange(benchmark::State& state, const char* renderDriver)
{
    DemoBench b(renderDriver);
    if (b.usable(state, renderDriver))
        for (auto _ : state)
            b.frame();
}

SDL_Event motion(Uint32 windowId, int x, int y)
{
    SDL_Event e{};
    e.motion = SDL_MouseMotionEvent{SDL_MOUSEMOTION, 0, windowId, 0, 0, x, y, 0, 0};
    return e;
}

// The pointer onto a button and off it again, each followed by its frame.
void hoverChange(benchmark::State& state, const char* renderDriver)
{
    DemoBench b(renderDriver);
    if (!b.usable(state, renderDriver))
        return;
    GuiObject* button = b.root->findByName("button1");
    const SDL_Event on = motion(b.aw->id, button->mX + 10, button->mY + 5);
    const SDL_Event off = motion(b.aw->id, button->mX + 10, button->mY - 20);
    bool over = false;
    for (auto _ : state) {
        over = !over;
        GuiEvent ge;
        ge.raw = over ? &on : &off;
        b.root->handleEvent(ge);
        b.frame();
    }
}

// The pointer across the whole window, over every kind of widget, one frame
// after each motion, as the loop makes them: nothing changes that is shown
// (no tooltip waits long enough), so nothing should be drawn or presented.
void motionNoChange(benchmark::State& state, const char* renderDriver)
{
    DemoBench b(renderDriver);
    if (!b.usable(state, renderDriver))
        return;
    int step = 0, presents = 0, motions = 0;
    for (auto _ : state) {
        const int x = b.aw->w / 2 + int(0.47 * b.aw->w * std::sin(0.013 * step));
        const int y = b.aw->h / 2 + int(0.45 * b.aw->h * std::sin(0.021 * step + 0.5));
        ++step;
        const SDL_Event e = motion(b.aw->id, x, y);
        GuiEvent ge;
        ge.raw = &e;
        b.root->handleEvent(ge);
        b.root->update(SDL_GetTicks());
        b.root->renderDamage(b.aw->renderer);
        presents += b.root->presentDamage();
        ++motions;
        AfterPresentDestroyOld(b.aw->renderer);
    }
    state.counters["presents_per_motion"] = motions ? double(presents) / motions : 0.0;
}

Uint32 sBlinkClock = 100000;
Uint32 blinkClock() { return sBlinkClock; }

// The focused multi-line field's caret turns over: half a second per frame.
void caretBlink(benchmark::State& state, const char* renderDriver)
{
    DemoBench b(renderDriver);
    if (!b.usable(state, renderDriver))
        return;
    GuiTextCtrl::setClock(&blinkClock);
    b.demo->mEngineFocus = true;
    for (int i = 0; i < 3; ++i) {
        sBlinkClock += 1100;
        b.root->update(sBlinkClock);
        b.frame();
    }
    for (auto _ : state) {
        sBlinkClock += 500;
        b.root->update(sBlinkClock);
        b.root->renderDamage(b.aw->renderer);
        b.root->presentDamage();
        AfterPresentDestroyOld(b.aw->renderer);
    }
    GuiTextCtrl::setClock(nullptr);
}

// Between two sizes: the root lays out again and the whole window is drawn.
void resizeRedraw(benchmark::State& state, const char* renderDriver)
{
    DemoBench b(renderDriver);
    if (!b.usable(state, renderDriver))
        return;
    bool small = false;
    for (auto _ : state) {
        small = !small;
        const int w = small ? 1800 : 1900, h = small ? 900 : 960;
        SDL_SetWindowSize(b.aw->window, w, h);
        b.demo->resizeAppWindow(b.aw, w, h);
        b.root->resize(b.aw->renderer, w, h);
        b.frame();
    }
}

// Light and dark in turn: the switch, then the frame that draws the new look.
void themeSwitch(benchmark::State& state, const char* renderDriver)
{
    DemoBench b(renderDriver);
    if (!b.usable(state, renderDriver))
        return;
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        GuiSetTheme(dark ? GuiTheme::dark() : GuiTheme::light());
        b.frame();
    }
    GuiSetTheme(GuiTheme::light());
}

// The demo's animated frames as the loop makes them about 62 times a second:
// each one a refresh later in the animation's time, drawn and presented.
void animatedFrame(benchmark::State& state, const char* renderDriver)
{
    DemoBench b(renderDriver);
    if (!b.usable(state, renderDriver))
        return;
    const Uint32 start = GuiGlobalStartTime;
    for (auto _ : state) {
        GuiGlobalStartTime -= 16;
        b.demo->onFrame(b.aw);
        AfterPresentDestroyOld(b.aw->renderer);
    }
    GuiGlobalStartTime = start;
}

}  // namespace

#define TINDRAL_FRAME_BENCH(fn)                                                                     \
    BENCHMARK_CAPTURE(fn, software, "software")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime(); \
    BENCHMARK_CAPTURE(fn, opengl, "opengl")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()

TINDRAL_FRAME_BENCH(frameCost);
TINDRAL_FRAME_BENCH(noChange);
TINDRAL_FRAME_BENCH(hoverChange);
TINDRAL_FRAME_BENCH(motionNoChange);
TINDRAL_FRAME_BENCH(caretBlink);
TINDRAL_FRAME_BENCH(resizeRedraw);
TINDRAL_FRAME_BENCH(themeSwitch);
TINDRAL_FRAME_BENCH(animatedFrame);

int main(int argc, char** argv) { return benchMain(argc, argv); }
