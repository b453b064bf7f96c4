// Text control: a keystroke and a caret move in a 10,000-line field,
// appending to the 200-line event log, a full redraw of a filled field
// with the software renderer, and 1,000 typed characters through SDL's
// event queue and the demo's own loop into its 10,000-line field. Argument 0 runs the plain path (every glyph
// loaded from FreeType again, the whole text laid out on every edit, one
// texture per drawn glyph), argument 1 the glyph cache and paragraph relayout.
// A field of Latin or of five scripts laid out and drawn, per glyph.
#include "BenchSupport.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <memory>
#include <string>

#include "Demo.h"
#include "DemoWindow.h"
#include "core/GuiEngine.h"
#include "kestrim/debug.h"
#include "text/GuiGlyphCache.h"
#include "text/GuiTextCtrl.h"

namespace {

const SDL_Color kWhite{255, 255, 255, 255};

// The default font at 14 pixels, as the engine opens it.
struct Face {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    Face()
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path();
        FT_Init_FreeType(&lib);
        for (const fs::path& dir : {exe, exe.parent_path(), fs::current_path(ec)}) {
            const fs::path font = dir / "data/fonts/Vera.ttf";
            if (fs::exists(font, ec) && FT_New_Face(lib, font.string().c_str(), 0, &face) == 0)
                break;
        }
        if (face) {
            FT_Select_Charmap(face, FT_ENCODING_UNICODE);
            FT_Set_Pixel_Sizes(face, 0, 14);
        }
    }
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
};

Face& face()
{
    static Face f;
    return f;
}

void usePath(benchmark::State& state)
{
    const bool fast = state.range(0) != 0;
    GuiGlyphCache::setEnabled(fast);
    GuiTextCtrl::setIncrementalLayout(fast);
    state.SetLabel(fast ? "glyph cache, paragraph relayout" : "plain");
    ksSetDebugFilter(KS_LEVEL_ERROR);
}

std::string manyLines(int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += "Zeile " + std::to_string(i) + ": Der schnelle braune Fuchs springt \xC3\xBC" "ber den Hund.\n";
    return s;
}

std::unique_ptr<GuiTextCtrl> multiLine(int w, int h, uint32_t extra = 0)
{
    auto t = std::make_unique<GuiTextCtrl>(nullptr, -1, 610, 79, w, h, kWhite, face().face,
                                           GUI_TEXTCTRL_MULTILINE | extra);
    t->mHasFocus = true;
    return t;
}

void send(GuiTextCtrl& t, const SDL_Event& e)
{
    GuiEvent ge;
    ge.raw = &e;
    t.handleEvent(ge);
}

SDL_Event textInput(const char* text)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
}

SDL_Event keyDown(SDL_Keycode key)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

void Keystroke10000Lines(benchmark::State& state)
{
    usePath(state);
    auto t = multiLine(620, 100);
    t->setText(manyLines(10000));
    t->mCursorIndex = state.range(1) == 0 ? t->codepointCount() / 2 : t->codepointCount();
    // Typing as a user does: the caret moves on, a line break every 40 keys.
    const SDL_Event x = textInput("x");
    const SDL_Event lineBreak = keyDown(SDLK_RETURN);
    int column = 0;
    for (auto _ : state) {
        send(*t, ++column % 40 ? x : lineBreak);
    }
    state.counters["chars"] = (double)t->codepointCount();
}

void CaretMove10000Lines(benchmark::State& state)
{
    usePath(state);
    auto t = multiLine(620, 100);
    t->setText(manyLines(10000));
    t->mCursorIndex = t->codepointCount() / 2;
    const SDL_Event down = keyDown(SDLK_DOWN);
    const SDL_Event up = keyDown(SDLK_UP);
    bool goDown = true;
    for (auto _ : state) {
        send(*t, goDown ? down : up);
        goDown = !goDown;
    }
}

void AppendToEventLog(benchmark::State& state)
{
    usePath(state);
    auto t = multiLine(620, 100, GUI_TEXTCTRL_READONLY);
    std::string base = manyLines(200);
    base.pop_back();
    t->setText(base);
    int appended = 0;
    for (auto _ : state) {
        t->appendText("\nButton: button1");
        if (++appended == 50) {  // back to 200 lines, outside the measurement
            state.PauseTiming();
            t->setText(base);
            appended = 0;
            state.ResumeTiming();
        }
    }
}

// The demo's own logEvent: 200 lines at most, trimmed to 150.
void LogEvent(benchmark::State& state)
{
    usePath(state);
    auto t = multiLine(620, 100, GUI_TEXTCTRL_READONLY);
    eventLog = t.get();
    for (int i = 0; i < 200; ++i)
        logEvent("Button: button" + std::to_string(i));
    for (auto _ : state)
        logEvent("Button: button1");
    eventLog = nullptr;
}

void RedrawFilledField(benchmark::State& state)
{
    usePath(state);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1900, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    auto t = multiLine(620, 287);
    t->setText(manyLines(400));
    t->mCursorIndex = 0;
    t->render(r);
    for (auto _ : state) {
        t->render(r);
        AfterPresentDestroyOld(r);
    }
    OnRendererDestroyed(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

void pushTyped(Uint32 windowId, char c)
{
    const char text[2] = {c, 0};
    SDL_Event e = keyDown((SDL_Keycode)c);
    e.key.windowID = windowId;
    SDL_PushEvent(&e);
    e = textInput(text);
    e.text.windowID = windowId;
    SDL_PushEvent(&e);
    e = keyDown((SDL_Keycode)c);
    e.type = SDL_KEYUP;
    e.key.windowID = windowId;
    SDL_PushEvent(&e);
}

// Key down, text and key up per character, all queued at once; the demo's
// loop turns until a frame has drawn the last one.
void Typed1000Into10000Lines(benchmark::State& state)
{
    DemoBench b("software");
    text2->setText(manyLines(10000));
    text2->mCursorIndex = 0;
    b.frame();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (auto _ : state) {
        const long target = (long)text2->codepointCount() + 1000;
        const Uint64 sendStart = SDL_GetPerformanceCounter();
        for (int i = 0; i < 1000; ++i)
            pushTyped(b.aw->id, char('a' + i % 26));
        state.counters["send_ms"] =
            1000.0 * (double)(SDL_GetPerformanceCounter() - sendStart) / (double)SDL_GetPerformanceFrequency();
        int turns = 0;
        while ((long)text2->codepointCount() < target && turns < 100000) {
            b.demo->runTurn();
            ++turns;
        }
        state.counters["turns"] = turns;
    }
    state.SetLabel(b.renderer);
}

const char* const kFieldLines[] = {
    "Eintrag 4711 Fahrrad W\xC3\xB6rter und mehr",  // Latin
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 "
    "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87 "
    "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5 "
    "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97",  // Cyrillic, Arabic, Devanagari, Thai, CJK
};

// A field of 20 such lines laid out and drawn, per glyph: Latin against a
// text mixing five scripts, three of them shaped as whole runs.
void FieldLayOutAndDraw(benchmark::State& state)
{
    GuiGlyphCache::setEnabled(true);
    GuiTextCtrl::setIncrementalLayout(true);
    ksSetDebugFilter(KS_LEVEL_ERROR);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1900, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += std::string(kFieldLines[state.range(0)]) + "\n";
    auto t = multiLine(620, 400);
    for (auto _ : state) {
        t->updateCharPositions_FT(face().face, text);
        t->render(r);
        AfterPresentDestroyOld(r);
    }
    state.SetItemsProcessed(state.iterations() * benchCodepoints(text));
    state.SetLabel(state.range(0) ? "five scripts" : "Latin");
    OnRendererDestroyed(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(FieldLayOutAndDraw)->Arg(0)->Arg(1)->ArgName("mixed")->Unit(benchmark::kMicrosecond);
BENCHMARK(Typed1000Into10000Lines)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(Keystroke10000Lines)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"fast", "atEnd"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(CaretMove10000Lines)->Arg(0)->Arg(1)->ArgName("fast")->Unit(benchmark::kMicrosecond);
BENCHMARK(AppendToEventLog)->Arg(0)->Arg(1)->ArgName("fast")->Unit(benchmark::kMicrosecond);
BENCHMARK(LogEvent)->Arg(0)->Arg(1)->ArgName("fast")->Unit(benchmark::kMicrosecond);
BENCHMARK(RedrawFilledField)->Arg(0)->Arg(1)->ArgName("fast")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return benchMain(argc, argv); }
