#pragma once
// A picture area that reports every mouse press as GUI_CMD_IMAGE_PANEL.
#include "controls/GuiPicture.h"
#include "core/GuiObject.h"

class GuiImagePanel : public GuiObject, public GuiPicture {
public:
    GuiImagePanel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color);

    const char* className() const override { return "GuiImagePanel"; }
    void render(SDL_Renderer* renderer) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void setFocus(GuiObject*) {}
};
