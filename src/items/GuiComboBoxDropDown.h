#pragma once
// The open list of a combo box: a list control shown as a popup of the
// window that closes on a choice, Escape or a press outside.
#include "items/GuiListCtrl.h"

class GuiComboBox;

class GuiComboBoxDropDown : public GuiListCtrl {
public:
    GuiComboBox* mCombo;  // not owned; cleared when either side goes first

    GuiComboBoxDropDown(GuiComboBox* combo, int id, int x, int y, int w, int h, SDL_Color background,
                        TTF_Font* font);
    ~GuiComboBoxDropDown() override;

    const char* className() const override { return "GuiComboBoxDropDown"; }
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    // A popup of its box: no tab stop, and its choice goes to the box, not out as a command.
    bool acceptsFocus() const override { return false; }

protected:
    void notifySelection() override {}

private:
    void handleKey(SDL_Keycode key);
};
