#include <cstdio>

#include "core/GuiEngine.h"
class App : public GuiEngine {
public:
    void onFrame(AppWindow* aw) override { aw->main_window->update(SDL_GetTicks()); aw->main_window->render(aw->renderer); SDL_RenderPresent(aw->renderer); }
    void onEvent(AppWindow* aw, GuiEvent& ge) override { if (ge.raw) aw->main_window->handleEvent(ge); }
};
// Starts and stops the engine: enough to prove headers and libraries fit.
// Prints the default font file it found and whether it opened.
int main()
{
    App app;
    std::printf("%s %s\n", GuiFindDefaultFont().c_str(), GuiDefaultFont ? "opened" : "missing");
    return 0;
}
