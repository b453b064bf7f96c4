// HTML view: setHtml plus the first frame on the demo document and on a
// 1 MiB document, one wheel notch plus frame on a 100,000-line document,
// one selection drag step plus frame, and the parser on 64 KiB inputs made
// to be hard for it. Software renderer, 640 x 259 like the demo's view.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "BenchSupport.h"
#include "html/GuiHtmlBox.h"
#include "html/GuiHtmlParser.h"
#include "kestrim/debug.h"

namespace {

// One engine and window for all benchmarks.
struct Stage : WidgetBench {
    std::unique_ptr<GuiHtmlBox> box() const
    {
        return std::make_unique<GuiHtmlBox>(nullptr, -1, 0, 0, 640, 259, SDL_Color{255, 255, 255, 255}, aw->renderer);
    }
};

// Kept to the end of the process: its teardown would run after SDL's own.
Stage& stage()
{
    static Stage* s = new Stage;
    return *s;
}

std::string megabyteDocument()
{
    std::string html;
    for (int i = 0; html.size() < (1u << 20); ++i)
        html += "<p>Absatz " + std::to_string(i) + " mit <b>fettem</b>, <i>kursivem</i> und <a href=\"#" +
                std::to_string(i) + "\">verlinktem</a> Text, der lang genug ist, um in der Anzeige umzubrechen.</p>"
                "<ul><li>Punkt eins</li><li>Punkt zwei</li></ul>";
    return html;
}

std::string longDocument()
{
    std::string html;
    for (int i = 0; i < 100000; ++i)
        html += "<p>Zeile " + std::to_string(i) + " des langen Dokuments</p>";
    return html;
}

void setHtmlAndFirstFrame(benchmark::State& state, const std::string& html)
{
    Stage& s = stage();
    auto b = s.box();
    for (auto _ : state) {
        b->setHtml(html);
        s.draw(b.get());
    }
    state.SetLabel(std::to_string(html.size()) + " bytes, " + std::to_string(b->getLayoutRunCount()) + " words");
}

void BM_SetHtmlDemo(benchmark::State& state) { setHtmlAndFirstFrame(state, demoHtmlDocument()); }
void BM_SetHtml1MiB(benchmark::State& state) { setHtmlAndFirstFrame(state, megabyteDocument()); }

void BM_WheelNotchLongDocument(benchmark::State& state)
{
    Stage& s = stage();
    auto b = s.box();
    b->setHtml(longDocument());
    s.draw(b.get());
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    for (auto _ : state) {
        if (b->getScrollY() + 259 >= b->getContentHeight())
            b->scrollToTop();
        s.send(b.get(), wheel);
        s.draw(b.get());
    }
    state.SetLabel(std::to_string(b->getTiles().bakeCount()) + " tiles baked, " +
                   std::to_string(b->getTiles().bakedTileCount()) + " kept");
}

void BM_SelectionDragStep(benchmark::State& state)
{
    Stage& s = stage();
    auto b = s.box();
    b->setHtml(longDocument());
    s.draw(b.get());
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = 5;
    e.button.y = 5;
    s.send(b.get(), e);
    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    int step = 0;
    for (auto _ : state) {
        e.motion.x = 20 + (step * 37) % 500;
        e.motion.y = 10 + (step * 13) % 240;
        ++step;
        s.send(b.get(), e);
        s.draw(b.get());
    }
}

std::string repeatTo(const std::string& head, const std::string& unit, size_t size)
{
    std::string s = head;
    while (s.size() + unit.size() <= size)
        s += unit;
    return s;
}

void BM_ParseHard64KiB(benchmark::State& state)
{
    const size_t n = 64 * 1024;
    std::string input;
    switch (state.range(0)) {
    case 0:  // deep style stack, then closers that match nothing
        input = repeatTo("", "<b>", n / 2) + repeatTo("", "</i>", n / 2);
        break;
    case 1:  // one long link target carried by thousands of runs and frames
        input = repeatTo("<a href=\"" + std::string(n / 2, 'h') + "\">", "x<b>", n);
        break;
    case 2:  // tags that never close
        input = repeatTo("", "<", n);
        break;
    case 3:  // entities and white space everywhere
        input = repeatTo("", "&amp;&euro; \t\n&nbsp;", n);
        break;
    default:  // table cells, rows and list items
        input = repeatTo("<table border=1>", "<tr><td>a</td><td>b<li>c", n);
        break;
    }
    static const char* const kLabels[] = {"style stack", "long href", "open tags", "entities", "tables"};
    for (auto _ : state)
        benchmark::DoNotOptimize(GuiParseHtml(input));
    state.SetLabel(kLabels[state.range(0)]);
}

}  // namespace

BENCHMARK(BM_SetHtmlDemo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetHtml1MiB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WheelNotchLongDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseHard64KiB)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchMain(argc, argv); }
