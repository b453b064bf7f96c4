#pragma once
// The plain container: a filled rectangle, optionally framed with a title
// set into the frame line; children are clipped to it and may be arranged
// by a sizer.
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GuiContainer.h"

class GuiSizer;

class GuiPanel : public GuiContainer {
public:
    GuiSizer* mSizer;                   // owned, may be null
    GuiObject* mMouseCaptureChild;
    GuiObject* mLastHoverChild;
    std::string mTitle;
    TTF_Font* mTitleFont;  // not owned

    GuiPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
             std::string title = std::string(), TTF_Font* font = nullptr);
    ~GuiPanel() override;

    // The child's position is taken relative to the panel.
    using GuiContainer::add;
    using GuiContainer::addChild;

    void setSizer(GuiSizer* sizer);
    GuiSizer* getSizer() const { return mSizer; }
    const std::string& getTitle() const { return mTitle; }
    void setTitle(const std::string& title);
    void setTitleFont(TTF_Font* font);
    GuiObject* getLastHoverChild() const { return mLastHoverChild; }

    int contentTop() const;
    void layout();
    void reposition(int newX, int newY, int newWidth, int newHeight);

    const char* className() const override { return "GuiPanel"; }
    void render(SDL_Renderer* renderer) override;
    void resize(SDL_Renderer* renderer, int w, int h) override;
    void handleEvent(GuiEvent& ge) override;
    void refreshLayout() override;

protected:
    GuiObject** captureField() override { return &mMouseCaptureChild; }
    GuiObject** hoverField() override { return &mLastHoverChild; }

private:
    void renderTitle(SDL_Renderer* renderer);
};
