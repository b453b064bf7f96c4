// Cost of the item views with 100, 10,001 and 1,000,000 items: filling and
// the first draw, and the interactions after it (one wheel notch, one thumb
// drag motion, selecting the last item), each with the widget's own update
// and render into a software renderer; and the demo's search filter per
// keystroke. Only the fill may grow with the item count.
#include "BenchSupport.h"

#include <vector>

#include "items/GuiComboBox.h"
#include "items/GuiListCtrl.h"
#include "items/GuiTreeListCtrl.h"

namespace {

const SDL_Color kLight{240, 240, 240, 255};

const std::vector<std::string>& labels(size_t count)
{
    static std::vector<std::string> all;
    while (all.size() < count)
        all.push_back("Eintrag " + std::to_string(all.size()));
    return all;
}

GuiListCtrl* filledList(WidgetBench& b, int count)
{
    auto* list = b.aw->main_window->add(new GuiListCtrl(nullptr, 42, 310, 53, 280, 200, kLight, GuiDefaultFont));
    const std::vector<std::string>& text = labels((size_t)count);
    for (int i = 0; i < count; ++i)
        list->addItem(i, text[(size_t)i]);
    return list;
}

// Roots of up to 1,000 children each, all expanded.
GuiTreeListCtrl* filledTree(WidgetBench& b, int count)
{
    auto* tree = b.aw->main_window->add(
        new GuiTreeListCtrl(nullptr, 4001, 1250, 53, 640, 260, kLight, GuiDefaultFont));
    tree->addColumn("Name", 300);
    tree->addColumn("Typ", 150);
    tree->addColumn("Gr\xC3\xB6\xC3\x9F" "e", 120);
    const std::vector<std::string>& text = labels((size_t)count);
    int parent = -1;
    for (int i = 0; i < count; ++i) {
        const int index = tree->addItem(i % 1000 == 0 ? -1 : parent, i, {text[(size_t)i], "Datei", "1 KB"});
        if (i % 1000 == 0)
            parent = index;
    }
    return tree;
}

void removeWidget(WidgetBench& b, GuiObject* widget)
{
    widget->requestDestroy();
    b.aw->main_window->processDestroyQueue();
}

SDL_Event wheelEvent(int dy)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = dy;
    return e;
}

SDL_Event buttonEvent(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.button = SDL_MouseButtonEvent{type, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, x, y};
    return e;
}

SDL_Event motionEvent(int x, int y)
{
    SDL_Event e{};
    e.motion = SDL_MouseMotionEvent{SDL_MOUSEMOTION, 0, 0, 0, SDL_BUTTON_LMASK, x, y, 0, 0};
    return e;
}

template <class View>
View* filled(WidgetBench& b, int count);
template <>
GuiListCtrl* filled<GuiListCtrl>(WidgetBench& b, int count)
{
    return filledList(b, count);
}
template <>
GuiTreeListCtrl* filled<GuiTreeListCtrl>(WidgetBench& b, int count)
{
    return filledTree(b, count);
}

template <class View>
void fillAndFirstDraw(benchmark::State& state)
{
    WidgetBench b;
    const int count = (int)state.range(0);
    labels((size_t)count);
    for (auto _ : state) {
        View* view = filled<View>(b, count);
        b.draw(view);
        state.PauseTiming();
        removeWidget(b, view);
        state.ResumeTiming();
    }
    state.counters["items"] = count;
}

// One notch down, then one up again at the end of the list.
template <class View>
void wheelNotch(benchmark::State& state)
{
    WidgetBench b;
    View* view = filled<View>(b, (int)state.range(0));
    b.draw(view);
    int direction = -1;
    for (auto _ : state) {
        const int before = view->getScrollY();
        b.send(view, wheelEvent(direction));
        if (view->getScrollY() == before)
            direction = -direction;
        b.draw(view);
    }
    state.counters["items"] = (double)state.range(0);
}

// The vertical thumb held and moved one pixel per motion, down and back.
template <class View>
void thumbDragMotion(benchmark::State& state)
{
    WidgetBench b;
    View* view = filled<View>(b, (int)state.range(0));
    b.draw(view);
    const SDL_Rect thumb = view->getVScrollThumbRect();
    const int x = thumb.x + thumb.w / 2;
    b.send(view, buttonEvent(SDL_MOUSEBUTTONDOWN, x, thumb.y + 1));
    int y = thumb.y + 1, step = 1;
    for (auto _ : state) {
        y += step;
        if (y < thumb.y + 1 || y > view->mY + view->mHeight)
            step = -step;
        b.send(view, motionEvent(x, y));
        b.draw(view);
    }
    b.send(view, buttonEvent(SDL_MOUSEBUTTONUP, x, y));
    state.counters["items"] = (double)state.range(0);
}

// The last item and the first in turn, so that every selection scrolls.
void selectLastItem(benchmark::State& state)
{
    WidgetBench b;
    const int count = (int)state.range(0);
    GuiListCtrl* list = filledList(b, count);
    b.draw(list);
    bool last = false;
    for (auto _ : state) {
        last = !last;
        list->setSelectedIndex(last ? count - 1 : 0);
        b.draw(list);
    }
    state.counters["items"] = count;
}

void selectLastTreeItem(benchmark::State& state)
{
    WidgetBench b;
    const int count = (int)state.range(0);
    GuiTreeListCtrl* tree = filledTree(b, count);
    b.draw(tree);
    bool last = false;
    for (auto _ : state) {
        last = !last;
        tree->setSelectedIndex(last ? count - 1 : 0, false);
        b.draw(tree);
    }
    state.counters["items"] = count;
}

// "a", then "an", as typed into the demo's search field, with the results drawn.
void searchFilterKeystroke(benchmark::State& state)
{
    WidgetBench b;
    auto* results = b.aw->main_window->add(
        new GuiListCtrl(nullptr, 5002, 310, 309, 280, 130, SDL_Color{255, 255, 255, 255}, GuiDefaultFont));
    applySearchFilter(*results, "");
    results->setValueText("Mango");
    bool second = false;
    for (auto _ : state) {
        second = !second;
        applySearchFilter(*results, second ? "an" : "a");
        b.draw(results);
    }
}

// Opening the demo's combo box (1,001 entries) and closing it again.
void comboOpenClose(benchmark::State& state)
{
    WidgetBench b;
    auto* combo = b.aw->main_window->add(new GuiComboBox(nullptr, 100, 10, 326, 280, 24, kLight,
                                                         SDL_Color{0, 0, 0, 255}, GuiDefaultFont, 150));
    const std::vector<std::string>& text = labels((size_t)state.range(0));
    for (int i = 0; i < (int)state.range(0); ++i)
        combo->addItem(-1, text[(size_t)i]);
    for (auto _ : state) {
        combo->openDropDown();
        b.draw(combo->getDropDown());
        combo->closeDropDown(false);
        b.aw->main_window->processDestroyQueue();
    }
    state.counters["items"] = (double)state.range(0);
}

}  // namespace

#define ITEM_COUNTS Arg(100)->Arg(10001)->Arg(1000000)->Unit(benchmark::kMicrosecond)
BENCHMARK_TEMPLATE(fillAndFirstDraw, GuiListCtrl)->ITEM_COUNTS;
BENCHMARK_TEMPLATE(wheelNotch, GuiListCtrl)->ITEM_COUNTS;
BENCHMARK_TEMPLATE(thumbDragMotion, GuiListCtrl)->ITEM_COUNTS;
BENCHMARK(selectLastItem)->ITEM_COUNTS;
BENCHMARK_TEMPLATE(fillAndFirstDraw, GuiTreeListCtrl)->ITEM_COUNTS;
BENCHMARK_TEMPLATE(wheelNotch, GuiTreeListCtrl)->ITEM_COUNTS;
BENCHMARK_TEMPLATE(thumbDragMotion, GuiTreeListCtrl)->ITEM_COUNTS;
BENCHMARK(selectLastTreeItem)->ITEM_COUNTS;
BENCHMARK(searchFilterKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(comboOpenClose)->Arg(1001)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return benchMain(argc, argv); }
