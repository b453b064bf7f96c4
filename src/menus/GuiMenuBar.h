#pragma once
// The strip of menu titles at the top of a window; each title opens a
// top-level menu built by the application and handed to the bar, which
// owns it from then on.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "core/GuiRootRoles.h"

class GuiMenu;
class GuiMenuItem;
class GuiWindow;

class GuiMenuBar : public GuiObject, public IGuiMenuBarRole, public IGuiResizeFollower, public IGuiEdgeBar {
public:
    struct TopMenu {
        std::string label;  // with mnemonic markers
        GuiMenu* menu;      // owned; may be null
        int x;              // from the bar's left edge
        int w;
    };

    std::vector<TopMenu> mItems;
    std::string mLabel;
    bool mIsPressed;
    TTF_Font* mFont;
    SDL_Color mBaseColor;
    int mActiveIndex;

    static constexpr int kBarHeight = kGuiLightMetrics.menuBarHeight;  // the light theme's
    static constexpr int kTitlePadding = kGuiLightMetrics.menuBarTitlePadding;

    GuiMenuBar(GuiObject* parent, int id, SDL_Color color, std::string label, TTF_Font* font);
    ~GuiMenuBar() override;

    // The window's menu bar (its first child that is one), or null.
    static GuiMenuBar* of(const GuiWindow* window);

    const char* className() const override { return "GuiMenuBar"; }
    void render(SDL_Renderer* renderer) override;
    bool isOpaque() const override { return GuiResolveColor(GuiPalette::kMenuBackground).a == 255; }
    void onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void refreshLayout() override;
    bool partRect(const std::string& name, SDL_Rect& out) const override;
    std::string partAt(int x, int y) const override;
    // `menubar1.<item name>`: "1" or "0" for a check or radio item of the
    // top menus, also while they are closed.
    bool getValueTextOf(const std::string& key, std::string& out) const override;
    bool setValueTextOf(const std::string& key, const std::string& text) override;
    bool wantsRenderCache() const override { return true; }
    bool takesFocusOnPress() const override { return false; }

    // The bar takes `menu` (one bar per menu; the same menu may serve
    // several titles of it) and deletes it with itself.
    void addTopMenu(const std::string& label, GuiMenu* menu);
    bool openTopMenuIndex(size_t idx) override;
    bool openTopMenuLabel(const std::string& label);
    bool openNextTopMenu();
    bool openPrevTopMenu();
    int hitTopIndex(int x, int y) const override;
    int activeIndex() const { return mActiveIndex; }
    int getActiveIndex() const { return mActiveIndex; }
    int activeTopIndex() const override { return mActiveIndex; }
    int topCount() const { return static_cast<int>(mItems.size()); }
    void setActiveIndex(int i);
    void clearActive() override;
    // The enabled item of a top menu whose accelerator is `key`, or null.
    GuiMenuItem* acceleratorItem(const SDL_Keysym& key) const;
    // Sends that item's command (toggling a check item), menu open or not.
    bool takeAccelerator(const SDL_Keysym& key) override;
    // F10 opens the first menu, Alt with a title's mnemonic that title's.
    bool openByKey(const SDL_Keysym& key) override;

    void followWindowResize(SDL_Renderer* renderer, int oldW, int oldH, int newW, int newH) override;
    bool atBottomEdge() const override { return false; }

private:
    GuiWindow* parentWindow() const;
    bool showTopMenu(size_t idx);
};
