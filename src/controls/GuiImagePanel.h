#pragma once
// A picture area that reports every mouse press as GUI_CMD_IMAGE_PANEL.
#include "controls/GuiPicture.h"
#include "core/GuiObject.h"

class GuiImagePanel : public GuiObject, public GuiPicture {
public:
    GuiImagePanel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color);

    const char* className() const override { return "GuiImagePanel"; }
    void render(SDL_Renderer* renderer) override;
    // Without a background only the picture is drawn: moving the panel
    // redraws no more than where its picture was and is.
    SDL_Rect drawnBounds() const override;
    // A new picture or none: what the old one covered is drawn again too.
    bool loadPNG(SDL_Renderer* renderer, const std::string& path);
    void clearImage();
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void setFocus(GuiObject*) {}
};
