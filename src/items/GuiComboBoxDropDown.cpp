#include "items/GuiComboBoxDropDown.h"

#include "core/GuiWindow.h"
#include "items/GuiComboBox.h"

GuiComboBoxDropDown::GuiComboBoxDropDown(GuiComboBox* combo, int id, int x, int y, int w, int h,
                                         SDL_Color background, TTF_Font* font)
    : GuiListCtrl(combo ? combo->mParent : nullptr, id, x, y, w, h, background, font), mCombo(combo)
{
}

GuiComboBoxDropDown::~GuiComboBoxDropDown()
{
    if (mCombo)
        mCombo->forgetDropDown(this);
}

// Without its combo box (destroyed meanwhile) the list still closes itself.
static void closeOrphan(GuiComboBoxDropDown* list)
{
    GuiWindow* owner = list->mOwner;
    if (owner && !owner->mPopupStack.empty() && owner->mPopupStack.back() == list)
        owner->closeTopPopup(false);
}

void GuiComboBoxDropDown::handleKey(SDL_Keycode key)
{
    const bool choose = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (key != SDLK_ESCAPE && !choose)
        return;
    if (!mCombo) {
        closeOrphan(this);
        return;
    }
    if (choose && mSelectedIndex >= 0)
        mCombo->onDropDownSelected(mSelectedIndex);
    else
        mCombo->closeDropDown(false);
}

bool GuiComboBoxDropDown::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent&)
{
    handleKey(e.keysym.sym);
    return true;  // an open drop-down takes every key
}

void GuiComboBoxDropDown::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge)
{
    const int before = mSelectedIndex;
    GuiListCtrl::onMouseDown(e, ge);
    // A press on the entry that was already chosen keeps the list open,
    // unless the combo box wants that choice too.
    const bool again = mCombo && mCombo->repeatsChoice() && hitTestItemIndex(e.x, e.y) == mSelectedIndex;
    if (e.button == SDL_BUTTON_LEFT && mCombo && mSelectedIndex >= 0 && (mSelectedIndex != before || again))
        mCombo->onDropDownSelected(mSelectedIndex);
}
