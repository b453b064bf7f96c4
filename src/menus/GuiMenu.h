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
// The label's mnemonic is the letter or digit of `sym` (either case).
bool GuiMnemonicIs(const std::string& label, SDL_Keycode sym);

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
    static constexpr int kSeparatorHeight = 9;
    static constexpr int kMarkColumn = 18;      // room for check and radio marks, where a menu has them
    static constexpr int kAcceleratorPad = 10;  // right of the accelerator column
    static constexpr int kAcceleratorGap = 24;  // between a label and its accelerator
    static constexpr int kArrowColumn = 16;     // room for a submenu's arrow

    GuiMenu(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color, std::string label,
            TTF_Font* font);
    ~GuiMenu() override;

    const char* className() const override { return "GuiMenu"; }
    // Its height follows the items, also before the first drawing sets mHeight.
    SDL_Rect drawnBounds() const override { return SDL_Rect{mX, mY, mWidth, rowTop(itemCount())}; }
    void render(SDL_Renderer* renderer) override;
    void onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    void onMouseLeave() override;
    bool partRect(const std::string& name, SDL_Rect& out) const override;
    std::string partAt(int x, int y) const override;
    bool wantsRenderCache() const override { return true; }
    bool takesFocusOnPress() const override { return false; }
    bool isPersistentPopup() const override { return mPersistent; }

    int lineHeight() const;
    // Checks or clears a check or radio item of this menu; checking a radio
    // item clears the others of its group.
    void setItemChecked(GuiMenuItem* item, bool checked);
    // The first item named `name`, or null.
    GuiMenuItem* findItem(const std::string& name) const;
    // The selectable item whose accelerator is `key`, or null.
    GuiMenuItem* acceleratorItem(const SDL_Keysym& key) const;
    // Chooses that item as a click would, in `window`, menu open or not.
    bool takeAccelerator(const SDL_Keysym& key, GuiWindow* window);
    // "1" or "0" for the check or radio item named `key`.
    bool getValueTextOf(const std::string& key, std::string& out) const override;
    bool setValueTextOf(const std::string& key, const std::string& text) override;
    // A menu opens with nothing highlighted, however its last use ended.
    void resetHover();
    // Widens the menu (never narrows it) so that every label and its
    // accelerator fit side by side; the bar and submenus call it on opening.
    void fitToItems();

    // Draws a label's display text with its mnemonic underlined, vertically
    // centred in the row starting at rowY; shared with the menu bar.
    static void drawLabel(SDL_Renderer* renderer, TTF_Font* font, const std::string& label, SDL_Color textColor,
                          int x, int rowY, int rowH, bool underline = true);

private:
    int itemCount() const { return static_cast<int>(mMenuItems.size()); }
    int rowHeight() const;
    // Rows from the menu's top: separators are thinner than entries.
    int rowTop(int index) const;
    int rowHeightOf(int index) const;
    int indexAtY(int localY) const;
    int markColumn() const;
    void drawItem(SDL_Renderer* renderer, int index);
    void drawMark(SDL_Renderer* renderer, const GuiMenuItem& item, int rowY, SDL_Color color);
    void drawAccelerator(SDL_Renderer* renderer, const GuiMenuItem& item, int rowY, SDL_Color color);
    void choose(GuiMenuItem& item, GuiWindow* window);
    GuiMenuItem* itemAt(int index) const;
    void drawHoverBar(SDL_Renderer* renderer, int lh);
    void drawSubmenuArrow(SDL_Renderer* renderer, int index, int lh);
    void activate(int index);
    GuiMenu* openSubmenu(int index, bool hoverFirst);
    void closePopupsAbove();
    void onMotion(int mouseY);
    void onPress(int mouseY);
    void onKey(const SDL_Keysym& key, GuiEvent& ge);
    bool handleMnemonic(const SDL_Keysym& key);
    void actOnHovered();
    void moveHover(int delta);
    void stepTopMenu(bool next);
};
