#pragma once
// Tree of items shown as rows with several columns under a header, like a
// file explorer's detail view: the first column is indented by depth and
// carries an expand box (the twisty). Selection and expansion changes are
// reported as commands; the value text is the selected item's path.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GuiCallbacks.h"
#include "items/GuiItemView.h"

class GuiTreeListCtrl : public GuiItemView {
public:
    // After a row was chosen (its index), beside the selection command.
    GuiCallbacks<int> onSelected;
    static constexpr int INDENT_PX = 16;
    static constexpr int TWISTY_SIZE = 8;
    static constexpr int CELL_PADDING = 4;
    static constexpr int CMD_SELECTED = 1016;  // param: the selected item's id
    static constexpr int CMD_EXPANDED = 1017;  // param: the expanded or collapsed item's id

    struct Column {
        std::string title;
        int width;
    };
    struct Item {
        int id;
        std::vector<std::string> columns;
        int parent;
        std::vector<int> children;
        bool expanded;
        int depth;
    };

    std::vector<Column> mColumns;
    std::vector<Item> mItems;  // an item's index is its handle until clear
    std::vector<int> mRoots;
    SDL_Color mBgColor, mFgColor, mSelBg, mSelFg, mHeaderBg, mHeaderFg, mGridColor, mTwistyColor;

    GuiTreeListCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background, TTF_Font* font);

    const char* className() const override { return "GuiTreeListCtrl"; }
    void render(SDL_Renderer* renderer) override;
    bool isOpaque() const override { return GuiResolveColor(mBgColor).a == 255; }
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onWheel(const SDL_MouseWheelEvent& e, GuiEvent& ge) override;
    // The list's moving keys over the visible rows; Left collapses or goes
    // to the parent, Right expands or goes to the first child, Space and
    // Return toggle (as a double click on the row does).
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;

    int addColumn(const std::string& title, int width);
    void setColumnWidth(int index, int width);
    int getColumnCount() const { return static_cast<int>(mColumns.size()); }
    const Column* getColumn(int index) const;

    int addItem(int parentIndex, int id, const std::vector<std::string>& columnTexts);
    void clear();
    int getItemCount() const { return static_cast<int>(mItems.size()); }
    const Item* getItem(int index) const;
    const Item* getSelectedItem() const { return getItem(mSelectedIndex); }
    int getSelectedIndex() const { return mSelectedIndex; }
    int getSelectedId() const;
    void setSelectedIndex(int index, bool notify);
    void setExpanded(int index, bool expanded, bool notify);
    bool isExpanded(int index) const;
    void toggleExpanded(int index, bool notify);
    void ensureSelectionVisible();

    int getItemIndexAtRow(int row) const;
    int getVisibleRowCount() const { return mVisibleCount; }
    // Row of an item in the visible order, -1 while an ancestor is collapsed.
    int getRowOfItem(int index) const;
    int getHeaderHeight() const { return mColumns.empty() ? 0 : mLineHeight; }
    // The slash-separated path of an item; '/' and '\' in a name get a '\' before them.
    std::string itemPath(int index) const;
    int hitTestRow(int x, int y) const;
    bool hitTestTwisty(int x, int itemIndex) const;

protected:
    int contentWidth() const override { return mColumnsWidth; }
    int contentHeight() const override { return mVisibleCount * mLineHeight; }
    int topInset() const override { return getHeaderHeight(); }

private:
    int mColumnsWidth;  // sum of the column widths
    int mVisibleCount;          // rows whose ancestors are all expanded
    std::vector<char> mShown;   // per item: all its ancestors are expanded
    // The visible order is rebuilt only when it is read after a change.
    mutable std::vector<int> mVisibleOrder;
    mutable std::vector<int> mRowOf;  // item index -> row, -1 when hidden
    mutable bool mOrderDirty;

    void rebuildVisibleOrder() const;
    int markDescendants(int index, bool shown);
    int findPath(const std::string& text) const;
    bool pathMatches(int index, const std::vector<std::string>& names) const;
    void expandAncestors(int index);
    void press(int x, int y, bool twice);
    bool stepInTree(SDL_Keycode sym);
    void renderHeader(SDL_Renderer* renderer);
    void renderRow(SDL_Renderer* renderer, int item, int top);
    void renderTwisty(SDL_Renderer* renderer, int x, int top, bool collapsed) const;
    void renderColumnGrid(SDL_Renderer* renderer) const;
};
