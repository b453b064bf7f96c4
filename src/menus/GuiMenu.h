#pragma once
// A vertical list of entries shown as a popup: hover, clicks, arrow keys,
// Return/Space, Escape and mnemonic letters; submenus are built on demand.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "core/GuiRootRoles.h"
#include "menus/GuiMenuItem.h"

// Display text of a label and the byte range of its mnemonic character
// (underlineStart -1 when there is none). "&&" gives a literal "&".
void parse_mnemonic(const std::string& in, std::string& out, int& underlineStart, int& underlineLen);

class GuiMenu : public GuiObject, public IGuiPersistentPopup {
public:
    std::string mLabel;
    bool mIsPressed;
    int mSelectedItem;
    TTF_Font* mFont;
    SDL_Color mBaseColor;
    std::vector<GuiMenuItem*> mMenuItems;  // owned; null entries are skipped
    int mHoveredItem;
    bool mPersistent;
    GuiMenu* mParentMenu;
    int mParentIndex;
    GuiMenu* mOpenChild;

    static constexpr int kSubmenuWidth = 240;

    GuiMenu(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color, std::string label,
            TTF_Font* font);
    ~GuiMenu() override;

    const char* className() const override { return "GuiMenu"; }
    // Its height follows the items, also before the first drawing sets mHeight.
    SDL_Rect drawnBounds() const override { return SDL_Rect{mX, mY, mWidth, itemCount() * rowHeight()}; }
    void render(SDL_Renderer* renderer) override;
    void onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    void onMouseLeave() override;
    bool partRect(const std::string& name, SDL_Rect& out) const override;
    std::string partAt(int x, int y) const override;
    bool wantsRenderCache() const override { return true; }
    bool takesFocusOnPress() const override { return false; }
    bool isPersistentPopup() const override { return mPersistent; }

    int lineHeight() const;
    // A menu opens with nothing highlighted, however its last use ended.
    void resetHover();

    // Draws a label's display text with its mnemonic underlined, vertically
    // centred in the row starting at rowY; shared with the menu bar.
    static void drawLabel(SDL_Renderer* renderer, TTF_Font* font, const std::string& label, SDL_Color textColor,
                          int x, int rowY, int rowH);

private:
    int itemCount() const { return static_cast<int>(mMenuItems.size()); }
    int rowHeight() const;
    GuiMenuItem* itemAt(int index) const;
    void drawHoverBar(SDL_Renderer* renderer, int lh);
    void drawSubmenuArrow(SDL_Renderer* renderer, int index, int lh);
    void activate(int index);
    GuiMenu* openSubmenu(int index, bool hoverFirst);
    void closePopupsAbove();
    void onMotion(int mouseY);
    void onPress(int mouseY);
    void onKey(const SDL_Keysym& key);
    bool handleMnemonic(const SDL_Keysym& key);
    void actOnHovered();
    void moveHover(int delta);
    void stepTopMenu(bool next);
};
