// Any bytes read as a screenplay give either steps or one error naming a
// line, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "screenplay/GuiDemoRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GuiDemoRunner runner(nullptr);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool loaded = runner.loadFromString(text);
    if (loaded != runner.error().empty())
        abort();
    if (!loaded && (!runner.steps().empty() || runner.error().compare(0, 6, "Zeile ") != 0))
        abort();
    for (const GuiDemoRunner::Step& step : runner.steps()) {
        const GuiDemoRunner::CommandInfo& info = GuiDemoRunner::COMMANDS[step.command];
        const int n = (int)step.args.size();
        if (n < info.minArgs || n > info.maxArgs || step.line < 1)
            abort();
    }
    return 0;
}
