#pragma once
// Tabbed pages: one GuiPanel per tab under a row of tabs; only the shown
// page is updated, drawn and given mouse events, but lookups search all.
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GuiContainer.h"

class GuiPanel;

class GuiNotebook : public GuiContainer {
public:
    static constexpr int TAB_H = kGuiLightMetrics.tabHeight;  // the light theme's

    struct Tab {
        std::string label;
        std::string name;  // empty means unnamed
        GuiPanel* page = nullptr;  // owned, as one of the children
        int x = 0;  // from the notebook's left edge
        int w = 0;
    };

    std::vector<Tab> mTabs;
    int mActiveIndex;
    TTF_Font* mFont;  // not owned
    SDL_Color mBaseColor;

    GuiNotebook(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color, TTF_Font* font);
    ~GuiNotebook() override;

    // The notebook must already sit in its window, or the page gets no owner.
    GuiPanel* addPage(const std::string& label, const std::string& name = std::string());
    int getPageCount() const { return static_cast<int>(mTabs.size()); }
    int getActiveIndex() const { return mActiveIndex; }
    GuiPanel* getActivePage() const { return getPage(mActiveIndex); }
    GuiPanel* getPage(int index) const;
    int findTab(const std::string& name) const;
    void setActiveIndex(int index);
    int hitTestTab(int mx, int my) const;

    const char* className() const override { return "GuiNotebook"; }
    void render(SDL_Renderer* renderer) override;
    void update(Uint32 now) override;
    void onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void refreshLayout() override;
    // The tab row is a tab stop; then the shown page's controls.
    bool acceptsFocus() const override { return true; }
    void collectFocusOrder(std::vector<GuiObject*>& out) override;
    // Ctrl+Page Up/Down switch pages (also from a control on a page, whose
    // unused keys come here); Left and Right while the tabs have the focus.
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    void onMouseLeave() override;
    GuiObject* tooltipTarget() override;
    // The shown page, when the point lies on it.
    GuiObject* childAt(int x, int y) const override;
    bool partRect(const std::string& name, SDL_Rect& out) const override;
    std::string partAt(int x, int y) const override;
    bool findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) override;
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& value) override;

private:
    void renderTab(SDL_Renderer* renderer, const Tab& tab, bool active);
};
