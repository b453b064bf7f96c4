#pragma once
// The strip along a window's bottom edge, divided into text fields of fixed
// or shared ("stretch") width; the window keeps it at its bottom and width.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "core/GuiRootRoles.h"

class GuiStatusBar : public GuiObject, public IGuiResizeFollower, public IGuiEdgeBar {
public:
    struct Field {
        std::string text;
        int width = -1;  // pixels, or -1 for a stretch field
        int x = 0;       // computed, relative to the bar
        int w = 0;       // computed
    };

    std::vector<Field> mFields;
    TTF_Font* mFont;
    SDL_Color mBaseColor;

    GuiStatusBar(GuiObject* parent, int id, SDL_Color background, TTF_Font* font);

    const char* className() const override { return "GuiStatusBar"; }
    void render(SDL_Renderer* renderer) override;
    bool isOpaque() const override { return GuiResolveColor(mBaseColor).a == 255; }
    void refreshLayout() override;
    bool wantsRenderCache() const override { return true; }
    void followWindowResize(SDL_Renderer* renderer, int oldW, int oldH, int newW, int newH) override;
    bool atBottomEdge() const override { return true; }

    // Any negative width makes a stretch field; all texts are cleared.
    void setFieldWidths(const std::vector<int>& widths);
    void setFieldCount(size_t n);
    void setText(const std::string& text, size_t field);
    const std::string& getText(size_t field) const;

private:
    void renderField(SDL_Renderer* renderer, const Field& field, bool last);
};
