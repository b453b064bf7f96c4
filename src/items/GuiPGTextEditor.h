#pragma once
// The property grid's in-place editor: a single-line text field over one
// value cell. Return commits, Escape cancels, losing the focus commits; the
// wheel goes to the grid.
#include "text/GuiTextCtrl.h"

class GuiPropertyGrid;

class GuiPGTextEditor : public GuiTextCtrl {
public:
    GuiPropertyGrid* mGrid;  // not owned: the grid that opened it

    GuiPGTextEditor(GuiPropertyGrid* grid, int id, int x, int y, int w, int h, SDL_Color color, FT_Face face);
    ~GuiPGTextEditor() override;

    const char* className() const override { return "GuiPGTextEditor"; }
    bool wantsMouseWheel() const override { return true; }
    void onWheel(const SDL_MouseWheelEvent& e, GuiEvent& ge) override;
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    void loseFocus() override;

    // Gives the window's focus back to the grid.
    void reclaimGridFocus();
};
