// HTML view over a generated set of manual-like documents (64 KiB to
// 8 MiB): setHtml plus the first frame, and the resident memory it adds over
// an empty view, as a multiple of the document's size (the goal: at most 4).
// Software renderer, 640 x 480. The side-by-side figure against FLTK on real
// documents comes from html_vs_fltk.sh.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "BenchSupport.h"
#include "HtmlDocumentSet.h"
#include "ResidentMemory.h"
#include "html/GuiHtmlBox.h"

namespace {

WidgetBench& stage()
{
    static WidgetBench* s = new WidgetBench;
    return *s;
}

void BM_ManualSetHtmlAndFirstFrame(benchmark::State& state)
{
    WidgetBench& s = stage();
    const std::string html = manualLikeDocument(size_t(state.range(0)) << 10);
    double growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto box = std::make_unique<GuiHtmlBox>(nullptr, -1, 0, 0, 640, 480, SDL_Color{255, 255, 255, 255},
                                                s.aw->renderer);
        s.draw(box.get());
        const long before = residentBytes();
        state.ResumeTiming();
        box->setHtml(html);
        s.draw(box.get());
        state.PauseTiming();
        // Later runs reuse the memory the first one freed: only the first counts.
        if (growth == 0)
            growth = double(residentBytes() - before) / double(html.size());
        box.reset();
        state.ResumeTiming();
    }
    state.counters["rss_x_doc"] = growth;
    state.SetLabel(std::to_string(html.size()) + " bytes");
}

}  // namespace

BENCHMARK(BM_ManualSetHtmlAndFirstFrame)->Arg(64)->Arg(512)->Arg(2048)->Arg(8192)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchMain(argc, argv); }
