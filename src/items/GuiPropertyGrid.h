#pragma once
// Two-column table of named, typed properties grouped by section rows:
// values are kept as text, strings and numbers are edited in place by a
// temporary text field over the value cell, booleans and choices are
// toggled and cycled by key or right click. Every change is reported with
// the command kChangedCommand, whose parameter is the row index.
#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <unordered_map>
#include <vector>

#include "core/GuiCallbacks.h"
#include "core/GuiObject.h"
#include "layout/GuiScrollBar.h"

class GuiTextCtrl;
class GuiPGTextEditor;

class GuiPropertyGrid : public GuiObject {
public:
    // After a value changed (its row), beside the change command.
    GuiCallbacks<int> onChanged;
    static constexpr int kChangedCommand = 1015;
    static constexpr int kEditorIdBase = 900;  // editor id = row + grid id x 1000 + this

    enum RowType { Section = 0, String = 1, Int = 2, Float = 3, Bool = 4, Choice = 5 };

    struct PropertyRow {
        RowType type = String;
        std::string name;   // the label; a section's title
        std::string value;  // the value as text
        bool readOnly = false;
        std::vector<std::string> options;  // of a Choice row
        int choiceIndex = -1;
    };

    GuiPropertyGrid(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background, TTF_Font* font,
                    FT_Face editFace);
    ~GuiPropertyGrid() override;

    const char* className() const override { return "GuiPropertyGrid"; }
    void render(SDL_Renderer* renderer) override;
    bool acceptsFocus() const override { return true; }
    bool isOpaque() const override { return GuiResolveColor(mBgColor).a == 255; }
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onWheel(const SDL_MouseWheelEvent& e, GuiEvent& ge) override;
    void refreshLayout() override { updateMetrics(); }
    void loseFocus() override {}
    bool wantsMouseWheel() const override { return true; }
    bool getValueTextOf(const std::string& key, std::string& out) const override;
    bool setValueTextOf(const std::string& key, const std::string& text) override;

    // Adding rows; each returns the new row's index.
    int addSection(const std::string& title);
    int addString(const std::string& name, const std::string& value, bool readOnly = false);
    int addInt(const std::string& name, int value, bool readOnly = false);
    int addFloat(const std::string& name, double value, bool readOnly = false);
    int addBool(const std::string& name, bool value, bool readOnly = false);
    int addChoice(const std::string& name, const std::vector<std::string>& options, int selectedIndex,
                  bool readOnly = false);
    void clear();

    int getRowCount() const { return (int)mRows.size(); }
    const PropertyRow* getRow(int index) const;
    // The caller is about to change the row: the grid redraws.
    PropertyRow* getRowMutable(int index);

    // Verbatim, without type check or command.
    bool setValueByName(const std::string& name, const std::string& value);
    std::string getValueByName(const std::string& name) const;

    void setNameColumnWidth(int w);
    int getNameColumnWidth() const { return mNameColW; }
    void setRowHeight(int h);
    int getRowHeight() const { return mRowH; }
    int getScrollY() const { return mScrollY; }
    int getMaxScrollY() const;
    bool isVScrollVisible() const { return mHeight < mContentH; }
    SDL_Rect getVScrollThumbRect();
    int getSelectedRow() const { return mSelectedRow; }
    int getEditingRow() const { return mEditingRow; }
    GuiTextCtrl* getInlineEditor() const;

    // Row index under a point relative to the grid's top left corner, or -1.
    int rowAt(int lx, int ly) const;
    SDL_Rect rowRect(int row) const;
    SDL_Rect valueCellRect(int row) const;

    // Opens the editor over the row's value; `click` (optional) is the press
    // that started it and is passed on to the editor.
    void beginInlineEdit(int row, GuiEvent* click = nullptr);
    void commitInlineEdit();
    void cancelInlineEdit();
    bool isEditedBy(const GuiTextCtrl* editor) const;
    // Called by an editor that is being destroyed.
    void forgetEditor(const GuiTextCtrl* editor);

    // The longest prefix that fits maxW pixels with "..." appended; never
    // cuts a UTF-8 character.
    static std::string ellipsizeToWidth(TTF_Font* font, const std::string& text, int maxW);

private:
    std::vector<PropertyRow> mRows;
    TTF_Font* mFont;
    FT_Face mEditFace;
    SDL_Color mBgColor;
    int mRowH;
    int mNameColW;
    int mScrollY;
    int mContentH;
    int mSelectedRow;
    GuiPGTextEditor* mInlineEditor;  // owned through the window's destroy queue
    int mEditingRow;
    int mScrollBarW;
    // Each text as drawn at its width: shaping to find the cut costs more
    // than drawing the kept text.
    mutable std::unordered_map<std::string, std::string> mShownTexts;
    GuiScrollBar mVScroll;

    int addRow(PropertyRow row);
    void updateMetrics();
    void clampScroll();
    void scrollBy(long long dy);
    void layoutScrollBar();
    int findRowByName(const std::string& name) const;
    bool isEditableText(int row) const;
    void emitChanged(int row);

    // Values.
    bool acceptValue(const PropertyRow& row, const std::string& text, std::string& stored, int& choiceIndex) const;
    void toggleBool(int row);
    void advanceChoice(int row);
    bool activateRow(int row);

    // Input.
    bool handleKey(const SDL_KeyboardEvent& key);
    void selectAndReveal(int row);
    void handlePress(GuiEvent& ge, const SDL_MouseButtonEvent& b);
    bool pressOnScrollStrip(int lx, int windowY);
    void pressLeft(GuiEvent& ge, int row, int lx);
    void pressRight(int row, int lx);
    void handleMotion(const SDL_MouseMotionEvent& m);
    void handleWheel(const SDL_MouseWheelEvent& w);

    // Drawing.
    int textTop(int rowTop) const;
    SDL_Rect rowsCover() const;
    void renderRows(SDL_Renderer* renderer);
    void renderRow(SDL_Renderer* renderer, int row);
    void renderNameColumnLine(SDL_Renderer* renderer) const;
    void renderScrollBar(SDL_Renderer* renderer);
    void drawText(SDL_Renderer* renderer, const std::string& text, int x, int y, int maxW) const;
    const std::string& shownText(const std::string& text, int maxW) const;
};
