#pragma once
// The plain container: a filled rectangle, optionally framed with a title
// set into the frame line; children are clipped to it and may be arranged
// by a sizer.
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GuiObject.h"

class GuiSizer;

class GuiPanel : public GuiObject {
public:
    std::vector<GuiObject*> mChildren;  // owned, drawing order
    GuiSizer* mSizer;                   // owned, may be null
    GuiObject* mMouseCaptureChild;
    GuiObject* mLastHoverChild;
    std::string mTitle;
    TTF_Font* mTitleFont;  // not owned

    GuiPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
             std::string title = std::string(), TTF_Font* font = nullptr);
    ~GuiPanel() override;

    // The child's position is taken relative to the panel.
    GuiObject* addChild(GuiObject* child);
    template <class T>
    T* add(T* child)
    {
        addChild(child);
        return child;
    }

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
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    void resize(SDL_Renderer* renderer, int w, int h) override;
    void handleEvent(GuiEvent& ge) override;
    void refreshLayout() override;
    GuiObject* tooltipTarget() override;
    GuiObject* findByName(const std::string& name) override;
    bool findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) override;
    GuiObject* objectAt(int x, int y) override;
    GuiObject* wheelTargetAt(int x, int y) override;

private:
    // Where the children were last placed; a panel moved by its container
    // takes its children along.
    int mPlacedX, mPlacedY;

    void followPosition();
    void renderTitle(SDL_Renderer* renderer);
};
