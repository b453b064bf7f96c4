#include "core/GuiEngine.h"
class App : public GuiEngine {
public:
    void onFrame(AppWindow* aw) override { aw->main_window->update(SDL_GetTicks()); aw->main_window->render(aw->renderer); SDL_RenderPresent(aw->renderer); }
    void onEvent(AppWindow* aw, GuiEvent& ge) override { if (ge.raw) aw->main_window->handleEvent(ge); }
};
// Starts and stops the engine: enough to prove headers and libraries fit.
int main() { App app; return 0; }
