#pragma once
// Single-column, single-selection list of text items with scroll bars that
// appear only when needed. A selection the user makes (click or key) is
// sent as CMD_SELECTED. Each label is measured once, when it is added (or when the
// font changes), so scrolling, selecting and drawing cost the same for a
// hundred items as for a million.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GuiCallbacks.h"
#include "items/GuiItemView.h"
#include "text/GuiLabelMeter.h"

class GuiListCtrl : public GuiItemView {
public:
    static constexpr int CMD_SELECTED = 1018;  // param: the index selected by the user (click or key)

    // After the user chose another row by click or key (its index).
    GuiCallbacks<int> onSelected;

    struct Item {
        int id;
        std::string label;
    };

    int mContentWidth, mContentHeight;  // widest label and total height
    bool mLayoutDirty;
    std::vector<Item> mItems;
    SDL_Color mBgColor, mFgColor, mSelBg, mSelFg;

    GuiListCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background, TTF_Font* font);

    const char* className() const override { return "GuiListCtrl"; }
    void render(SDL_Renderer* renderer) override;
    bool isOpaque() const override { return GuiResolveColor(mBgColor).a == 255; }
    void handleEvent(GuiEvent& ge) override;
    // Up, Down, Page Up, Page Down, Home and End move the selection; a
    // letter or digit selects the next item whose label starts with it.
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onWheel(const SDL_MouseWheelEvent& e, GuiEvent& ge) override;
    void refreshLayout() override;
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;
    // "add": appends an item with the text and selects it (screenplays fill
    // lists so); read, it is the last item's label.
    bool setValueTextOf(const std::string& key, const std::string& text) override;
    bool getValueTextOf(const std::string& key, std::string& out) const override;

    int addItem(int id, const std::string& label);
    // Relabels or removes one item (false for an index out of range); the
    // selection stays on its item, and nothing is sent. A removed selected
    // item leaves none selected.
    bool setItemLabel(int index, const std::string& label);
    bool removeItem(int index);
    void clear();
    void setFont(TTF_Font* font);
    int getItemCount() const { return static_cast<int>(mItems.size()); }
    const Item* getItem(int index) const;
    const Item* getSelectedItem() const { return getItem(mSelectedIndex); }
    int getSelectedIndex() const { return mSelectedIndex; }
    int getSelectedId() const;
    void setSelectedIndex(int index);
    void ensureSelectionVisible();
    int hitTestItemIndex(int x, int y) const;
    // The first item, from index 0 on, whose label equals text exactly; -1 if none.
    int findLabel(const std::string& text) const;
    // The item after `from` (wrapping) whose label starts with the letter, or -1.
    int findInitial(int from, char letter) const;

protected:
    int contentWidth() const override { return mContentWidth; }
    int contentHeight() const override { return getItemCount() * mLineHeight; }
    // Runs a deferred layout (after additions) before anything reads the bars.
    void settleLayout();
    // Selects what the user chose and, for a change, says so with CMD_SELECTED.
    void selectByUser(int index);
    virtual void notifySelection();

private:
    int measureLabel(const std::string& label);
    // The widest label and the height again, after labels changed.
    void remeasure();
    void renderRow(SDL_Renderer* renderer, int index, int top, int width);

    GuiLabelMeter mMeter;  // label widths without shaping every label
};
