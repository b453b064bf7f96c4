/*
 * Edits one grid value in place and hands the result back to the grid, which stores or drops the
 * text. Return, Escape and focus loss end the edit, and the destructor clears the grid's pointer
 * to it.
 */
#include "items/GuiPGTextEditor.h"

#include "core/GuiWindow.h"
#include "items/GuiPropertyGrid.h"

// Created without a parent; the grid adds it to the window afterwards.
GuiPGTextEditor::GuiPGTextEditor(GuiPropertyGrid* grid, int id, int x, int y, int w, int h, SDL_Color color,
                                 FT_Face face)
    : GuiTextCtrl(nullptr, id, x, y, w, h, color, face, GUI_TEXTCTRL_NONE), mGrid(grid)
{
}

GuiPGTextEditor::~GuiPGTextEditor()
{
    if (mGrid)
        mGrid->forgetEditor(this);
}

static bool isCommitKey(SDL_Keycode sym) { return sym == SDLK_RETURN || sym == SDLK_KP_ENTER; }

void GuiPGTextEditor::onWheel(const SDL_MouseWheelEvent& e, GuiEvent& ge)
{
    // The grid scrolls and commits this edit, since the cell moves away beneath it.
    if (mGrid)
        mGrid->handleEvent(ge);
    else
        GuiTextCtrl::onWheel(e, ge);
}

bool GuiPGTextEditor::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge)
{
    const SDL_Keycode key = e.keysym.sym;
    if (!mGrid || (!isCommitKey(key) && key != SDLK_ESCAPE))
        return GuiTextCtrl::onKeyDown(e, ge);
    // Only queued for destruction here: this object outlives the call.
    if (key == SDLK_ESCAPE)
        mGrid->cancelInlineEdit();
    else
        mGrid->commitInlineEdit();
    // The grid then receives the next keys.
    reclaimGridFocus();
    return true;
}

void GuiPGTextEditor::loseFocus()
{
    GuiTextCtrl::loseFocus();
    // A replaced editor may lose the focus after a new one opened.
    if (mGrid && mGrid->isEditedBy(this))
        mGrid->commitInlineEdit();
}

void GuiPGTextEditor::reclaimGridFocus()
{
    if (mGrid && mOwner)
        mOwner->setFocus(mGrid);
}
