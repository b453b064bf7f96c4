/*
 * Declares a control that takes the window's calls for drawing, mouse, focus and value itself but
 * keeps no text: reading and writing go to the inner control, whose changes are told through
 * mOnSearchChanged.
 */
#pragma once
// Single-line search field: magnifier icon, an embedded text control and a
// clear button shown while the field holds text.
#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <functional>
#include <string>

#include "core/GuiCallbacks.h"
#include "core/GuiObject.h"

class GuiTextCtrl;

class GuiSearchCtrl : public GuiObject {
public:
    GuiCallbacks<> mOnSearchChanged;  // after every change of the text
    // A second name for the same list, so a listener added under either name is called once per
    // change.
    GuiCallbacks<>& onChanged = mOnSearchChanged;
    GuiTextCtrl* mTextCtrl;                  // owned; not a child of the window

    GuiSearchCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, FT_Face face);
    ~GuiSearchCtrl() override;

    const char* className() const override { return "GuiSearchCtrl"; }
    void render(SDL_Renderer* renderer) override;
    // render() fills the whole rectangle with this colour, so its alpha alone decides.
    bool isOpaque() const override { return GuiResolveColor(GuiPalette::kFieldBackground).a == 255; }
    void update(Uint32 now) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    bool acceptsFocus() const override { return true; }
    GuiObject* focusTarget() override;
    void refreshLayout() override;
    bool wantsRenderCache() const override { return true; }
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;

    std::string getText() const;
    void setText(const std::string& text);
    void clear();
    GuiTextCtrl* getInnerTextCtrl() const { return mTextCtrl; }
    bool hasClearButton() const;
    // The place of the cross whether or not it shows; ask hasClearButton() before treating a hit
    // on it as one.
    SDL_Rect clearButtonRect() const;

private:
    void focusInner();
    void renderMagnifier(SDL_Renderer* renderer) const;
    void renderClearButton(SDL_Renderer* renderer) const;
};
