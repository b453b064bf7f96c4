#pragma once
// A small clickable colour field of the colour picker: a click (press and
// release inside) sends GUI_CMD_BUTTON with the swatch's id.
#include "core/GuiObject.h"

class GuiColorSwatch : public GuiObject {
public:
    bool mPressed = false;

    GuiColorSwatch(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color);

    const char* className() const override { return "GuiColorSwatch"; }
    void render(SDL_Renderer* renderer) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
};
