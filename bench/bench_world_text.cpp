// One line of label text measured and drawn (as a label's first frame does):
// Latin that the shipped font has whole, against a line mixing five scripts
// from fallback faces, per glyph. The Latin figure is the common case that
// fallback must not slow; the mixed one may cost at most twice as much.
#include "BenchSupport.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>

#include "core/GuiEngine.h"
#include "core/GuiFontFallback.h"
#include "core/GuiStyle.h"
#include "core/GuiTextRuns.h"

namespace {

const char* const kLines[] = {
    "Eintrag 4711 Fahrrad Wörter",     // Latin, 27 glyphs
    "Привет Ελλάδα שלום 中文字 नमस्ते",  // Cyrillic, Greek, Hebrew, CJK, Devanagari
};

struct Fonts {
    TTF_Font* font = nullptr;
    Fonts()
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        TTF_Init();
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path();
        for (const fs::path& dir : {exe, exe.parent_path(), fs::current_path(ec)})
            if (!font && fs::exists(dir / "data/fonts/Vera.ttf", ec))
                font = TTF_OpenFont((dir / "data/fonts/Vera.ttf").string().c_str(), 14);
        GuiFontFallback::noteFontSize(font, 14);
    }
};

TTF_Font* font()
{
    static Fonts f;
    return f.font;
}

void LabelMeasureAndRender(benchmark::State& state)
{
    const std::string line = kLines[state.range(0)];
    TTF_Font* f = font();
    if (!f) {
        state.SkipWithError("no font");
        return;
    }
    for (auto _ : state) {
        int w = 0, h = 0;
        GuiMeasureText(f, line, w, h);
        SDL_Surface* s = GuiRenderText(f, line, SDL_Color{0, 0, 0, 255});
        benchmark::DoNotOptimize(w);
        SDL_FreeSurface(s);
    }
    state.SetItemsProcessed(state.iterations() * benchCodepoints(line));
    state.SetLabel(state.range(0) ? "five scripts" : "Latin");
}

}  // namespace

BENCHMARK(LabelMeasureAndRender)->Arg(0)->Arg(1)->ArgName("mixed")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return benchMain(argc, argv);
}
