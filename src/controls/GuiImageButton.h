#pragma once
// A push button whose face shows a picture; starts with a built-in one.
#include "controls/GuiButton.h"
#include "controls/GuiPicture.h"

class GuiImageButton : public GuiButton, public GuiPicture {
public:
    GuiImageButton(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, SDL_Renderer* renderer,
                   int flags);

    const char* className() const override { return "GuiImageButton"; }
    bool wantsRenderCache() const override { return false; }
    void render(SDL_Renderer* renderer) override;
    void setFocus(GuiObject*) {}

private:
    void loadDefaultPicture(SDL_Renderer* renderer);
};
