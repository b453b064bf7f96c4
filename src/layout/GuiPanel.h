#pragma once
// The plain container: a filled rectangle, optionally framed with a title
// set into the frame line; children are clipped to it and may be arranged
// by a sizer.
#include <SDL_ttf.h>

#include <string>

#include "layout/GuiSizedContainer.h"

class GuiPanel : public GuiSizedContainer {
public:
    std::string mTitle;
    TTF_Font* mTitleFont;  // not owned

    GuiPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
             std::string title = std::string(), TTF_Font* font = nullptr);

    // addChild: the child's position is taken relative to the panel.
    const std::string& getTitle() const { return mTitle; }
    void setTitle(const std::string& title);
    void setTitleFont(TTF_Font* font);

    int contentTop() const;
    void layout() override;
    void reposition(int newX, int newY, int newWidth, int newHeight);

    const char* className() const override { return "GuiPanel"; }
    void render(SDL_Renderer* renderer) override;
    bool isOpaque() const override { return GuiResolveColor(mColor).a == 255; }

private:
    void renderTitle(SDL_Renderer* renderer);
};
