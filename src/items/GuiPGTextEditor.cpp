#include "items/GuiPGTextEditor.h"

#include "core/GuiWindow.h"
#include "items/GuiPropertyGrid.h"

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

void GuiPGTextEditor::handleEvent(GuiEvent& ge)
{
    if (ge.type == GE_RawSDL && ge.raw && mGrid) {
        const SDL_Event& e = *ge.raw;
        if (e.type == SDL_MOUSEWHEEL) {
            mGrid->handleEvent(ge);
            return;
        }
        if (e.type == SDL_KEYDOWN && (isCommitKey(e.key.keysym.sym) || e.key.keysym.sym == SDLK_ESCAPE)) {
            // Only queued for destruction here: this object outlives the call.
            if (e.key.keysym.sym == SDLK_ESCAPE)
                mGrid->cancelInlineEdit();
            else
                mGrid->commitInlineEdit();
            reclaimGridFocus();
            return;
        }
    }
    GuiTextCtrl::handleEvent(ge);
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
