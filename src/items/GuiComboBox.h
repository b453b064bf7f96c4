#pragma once
// Drop-down selector: the selected label with an arrow button; a click,
// Return, Space or Down opens the list of items as a popup, and choosing
// an entry sends GUI_CMD_COMBOBOX_CHANGED.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GuiCallbacks.h"
#include "core/GuiObject.h"
#include "items/GuiListCtrl.h"

class GuiComboBoxDropDown;

class GuiComboBox : public GuiObject {
public:
    // After the user chose an entry (its index), beside GUI_CMD_COMBOBOX_CHANGED.
    GuiCallbacks<int> onSelected;
    using Item = GuiListCtrl::Item;

    std::vector<Item> mItems;
    int mSelectedIndex;
    TTF_Font* mFont;  // not owned
    SDL_Color mBgColor, mTextColor, mBorderColor;
    bool mDropDownOpen;
    GuiComboBoxDropDown* mDropDown;  // owned by the window while open
    int mDropDownHeight;
    int mArrowWidth;

    GuiComboBox(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background, SDL_Color text,
                TTF_Font* font, int dropDownHeight);
    ~GuiComboBox() override;

    const char* className() const override { return "GuiComboBox"; }
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    bool acceptsFocus() const override { return true; }
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void loseFocus() override;
    void refreshLayout() override {}
    bool wantsRenderCache() const override { return true; }
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;

    int addItem(int id, const std::string& label);
    void clear();
    int getItemCount() const { return static_cast<int>(mItems.size()); }
    int getSelectedIndex() const { return mSelectedIndex; }
    int getSelectedId() const;
    std::string getSelectedLabel() const;
    void setSelectedIndex(int index, bool notify);
    void setSelectedId(int id, bool notify);
    // A press on the entry already chosen chooses it again (off by default:
    // the list stays open); for a selector that goes somewhere, such as the
    // file dialogs' roots.
    void setRepeatChoice(bool on) { mRepeatChoice = on; }
    bool repeatsChoice() const { return mRepeatChoice; }

    void openDropDown();
    void closeDropDown(bool commit);
    bool isDropDownOpen() const { return mDropDownOpen; }
    GuiListCtrl* getDropDown() const;
    // Called by the drop-down: the user chose the item at index.
    void onDropDownSelected(int index);
    // Called by the drop-down when it is destroyed, however it was closed.
    void forgetDropDown(GuiComboBoxDropDown* dropDown);

    // Destroys and forgets the cached arrow texture of a renderer.
    static void ReleaseArrowTexture(SDL_Renderer* renderer);

private:
    bool mRepeatChoice = false;

    bool handleKey(const SDL_Keysym& key);
    void handlePress(const SDL_MouseButtonEvent& button);
    void renderLabel(SDL_Renderer* renderer) const;
    void renderArrowButton(SDL_Renderer* renderer) const;
};
