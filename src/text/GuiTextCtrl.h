#pragma once
// Single- and multi-line text entry field: UTF-8 text, caret and selection
// in code points, keyboard and mouse editing, clipboard, password and
// read-only modes, word wrap, FreeType glyph layout, scrolling and drawing.
#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/GuiCallbacks.h"
#include "core/GuiCaretManager.h"
#include "core/GuiObject.h"
#include "core/GuiRootRoles.h"
#include "layout/GuiScrollBar.h"
#include "text/GuiComposition.h"
#include "text/GuiTextLayout.h"
#include "text/GuiTextMetrics.h"
#include "text/GuiUndoHistory.h"

enum GuiTextCtrlFlags : uint32_t {
    GUI_TEXTCTRL_NONE = 0,
    GUI_TEXTCTRL_MULTILINE = 1,
    GUI_TEXTCTRL_READONLY = 2,
    GUI_TEXTCTRL_PASSWORD = 4,
    GUI_TEXTCTRL_WORDWRAP = 8,
    // A single-line field that types Tab as a character instead of leaving.
    GUI_TEXTCTRL_TAKES_TAB = 16
};

class GuiEngine;
struct GuiGlyph;
class TextChangeGuard;

class GuiTextCtrl : public GuiObject, public IEditable, public IGuiEditTarget {
public:
    static constexpr int kTextPadX = 5;
    static constexpr int kTextPadY = 5;
    static constexpr int kTextYOffset = -3;
    static constexpr int TEXT_Y_OFFSET = kTextYOffset;
    static constexpr int TAB_WIDTH_PX = GuiTextLayout::TAB_WIDTH_PX;
    static constexpr int SCROLLBAR_THICKNESS = kGuiLightMetrics.textScrollBar;  // the light theme's
    static constexpr int SCROLLBAR_MIN_THUMB = kGuiLightMetrics.textScrollMinThumb;
    static const Uint32 CARET_SETTLE_MS = 50;

    GuiTextMetrics m_mCharMetrics;
    long mCursorIndex;
    int mSelStartIndex, mSelEndIndex;
    Uint32 cursorLastActionTime;
    Uint32 cursorBlinkStartTime;
    bool cursorVisible;
    bool mCaretShown;
    Uint32 mCaretPendingSince;
    int mSelStartByte, mSelEndByte;
    Uint32 lastClickTime;
    int lastClickX, lastClickY;
    bool doubleClickActive;
    int mScrollX, mScrollY;
    GuiScrollBar mVScroll;
    GuiScrollBar mHScroll;
    bool mScrollbarInteraction;
    bool mMultiLine, mReadOnly, mPassword, mWordWrap;
    bool mTakesTab = false;  // Tab types a tab character (always so when multi-line)
    std::string mText;
    // After every change of the text; `mOnTextChanged = fn` sets the one
    // listener, onChanged(fn) adds more.
    GuiCallbacks<> mOnTextChanged;
    GuiCallbacks<>& onChanged = mOnTextChanged;
    FT_Face mFace;

    GuiTextCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, FT_Face face, uint32_t flags);
    ~GuiTextCtrl() override;
    // Called after every change of the text, typed or set.
    void setOnTextChanged(std::function<void()> changed) { mOnTextChanged = std::move(changed); }

    const char* className() const override { return "GuiTextCtrl"; }
    // No control draws its caret while hidden (for pictures that must not
    // depend on the blink phase).
    static void setCaretsHidden(bool hidden);
    void render(SDL_Renderer* renderer) override;
    bool isOpaque() const override { return GuiResolveColor(GuiPalette::kFieldBackground).a == 255; }
    void update(Uint32 now) override;
    void handleEvent(GuiEvent& ge) override;
    void onTextInput(const SDL_TextInputEvent& e, GuiEvent& ge) override;
    void onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onMotion(const SDL_MouseMotionEvent& e, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& e, GuiEvent& ge) override;
    void onWheel(const SDL_MouseWheelEvent& e, GuiEvent& ge) override;
    // Keys the field leaves to the window: Tab in a single-line field (unless
    // it takes tabs), Ctrl+Tab, Return in a single-line field, Alt, Escape
    // and the function keys.
    bool onKeyDown(const SDL_KeyboardEvent& e, GuiEvent& ge) override;
    bool acceptsFocus() const override { return true; }
    void setTakesTab(bool on) { mTakesTab = on; }
    void refreshLayout() override;
    bool wantsRenderCache() const override { return true; }
    bool wantsMouseWheel() const override { return mMultiLine; }
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;
    void loseFocus() override;

    void setText(const std::string& t);
    void appendText(const std::string& t);
    const std::string& getText() const { return mText; }
    std::string getSelectedText();
    int getCursor() const { return (int)mCursorIndex; }
    std::pair<int, int> getSelection() const { return {mSelStartIndex, mSelEndIndex}; }
    bool isReadOnly() const { return mReadOnly; }
    void resetSelection();
    // Selects [from, to) in code points, both clamped to the text; the caret
    // goes to `to` (from == to: no selected text, caret there).
    void setSelection(int from, int to);
    void normalizeSelection();
    std::pair<int, int> getWordBounds(int index) const;
    // Where Ctrl+Left and Ctrl+Right go from `index`: the start of the word
    // at or before it, the end of the word at or after it.
    long wordStartBefore(long index) const;
    long wordEndAfter(long index) const;
    // The line (between line breaks, without them) around `index`.
    std::pair<int, int> getLineBounds(int index) const;

    // Edit operations, as the keys do them (a read-only field only copies and
    // selects; a password field never gives its text out). Each notifies the
    // change listener once when the text changed.
    void cut();
    void copy();
    void paste();
    void selectAll();
    // Undo puts text, caret and selection back as they were before the step.
    void undo();
    void redo();
    bool canUndo() const { return !mReadOnly && mHistory.canUndo(); }
    bool canRedo() const { return !mReadOnly && mHistory.canRedo(); }
    const GuiUndoHistory& undoHistory() const { return mHistory; }
    bool doEditCommand(int id) override;
    // Its Ctrl keys and the keys that type or move the caret; not Alt, the
    // function keys or Escape, which stay for menu accelerators and the window.
    bool ownsKey(const SDL_Keysym& key) const override;
    // What an input method composes at the caret, not yet in the text.
    const GuiComposition& composition() const { return mComposition; }
    int getCharIndexAtMouse(int x, int y) const;
    int caretAtLineEnd(int lastOnLine) const;
    const char** debugString() const;
    void debugInfo();

    // Layout, scrolling and drawing.
    void updateCharPositions_FT(FT_Face face, const std::string& text);
    int markX(size_t i, int markWidth) const;
    struct Cluster {
        size_t base = 0;
        std::u32string codepoints;
        FT_Face face = nullptr;
        float scale = 1.0f;  // the face is the device-size twin at this factor
    };
    bool joinsCluster(size_t k) const;
    bool shapedCluster(size_t i, Cluster& out, float scale = 1.0f) const;
    void drawCluster(SDL_Renderer* renderer, const Cluster& cluster, SDL_Color color);
    // Runs shaped as a whole: [start, end) and the code points of the one
    // that holds character i.
    bool shapedRunAt(size_t i, size_t& start, size_t& end, std::u32string& codepoints) const;
    // Draws the clusters of the run holding i (from i on, or i's alone);
    // returns the run's end, 0 when i is in none.
    size_t drawShapedRun(SDL_Renderer* renderer, size_t i, bool fromHereOn, const SDL_Color* color);
    // Caret places: right to left stretches put the caret inside them at the
    // cluster edge between the two characters, at their ends where the text
    // before or after meets them.
    bool rightToLeftAt(size_t i) const;
    bool insideCluster(size_t i) const;
    int caretX(size_t index) const;
    void updateScrollbarsLayout();
    int snappedMaxScrollY(int contentH, int viewportH) const;
    void ensureCursorVisible();
    void autoScrollWhileSelecting(int mouseX, int mouseY);
    void renderSelection(SDL_Renderer* renderer);
    void renderScrollbars(SDL_Renderer* renderer);
    int FT_Ascent() const;
    int FT_Descent() const;
    int FT_LineH() const;

    // Number of code points of the text.
    long codepointCount() const { return m_mCharMetrics.charCount(); }
    int contentWidth() const;
    bool needsHorizontalBar() const;
    int contentHeight() const;
    int effectiveViewportWidth() const;
    int effectiveViewportHeight() const;
    int maxScrollX() const;

    // Clock of the caret and double-click timing (SDL ticks unless replaced).
    static void setClock(Uint32 (*clock)());
    static Uint32 now();
    // Off: every edit lays the whole text out again (kept for comparisons).
    static void setIncrementalLayout(bool on);

private:
    friend class TextChangeGuard;

    int mContentRight;          // largest right edge over the metrics
    SDL_Rect mLaidOutAt;        // position and size the metrics were computed for
    bool mPressSeen;            // a mouse press reached this control since the last release
    int mClickCount = 0;        // 1 single, 2 double, 3 triple click of the current press
    TextChangeGuard* mActiveGuard;
    GuiUndoHistory mHistory;
    GuiUndoHistory::Kind mEditKind = GuiUndoHistory::kWhole;  // how the next edit joins the history
    bool mReplaying = false;                                  // undo or redo at work: not recorded
    GuiComposition mComposition;
    mutable std::u32string mRunCodepoints;  // reused while drawing shaped runs

    GuiEngine* engine() const;
    bool hasSelection() const { return mSelStartIndex >= 0 && mSelEndIndex >= 0; }
    bool hasNonEmptySelection() const { return hasSelection() && mSelStartIndex != mSelEndIndex; }
    size_t byteOfCp(long index) const;
    long cpOfByte(size_t byte) const;
    FT_ULong passwordChar() const;

    // Text edits all go through here; the layout follows incrementally.
    void replaceBytes(size_t from, size_t to, const std::string& insert);
    void recordEdit(size_t from, size_t to, const std::string& insert);
    // The edits `edit` makes join the history as `kind`.
    template <class F>
    void editAs(GuiUndoHistory::Kind kind, F&& edit)
    {
        mEditKind = kind;
        edit();
        mEditKind = GuiUndoHistory::kWhole;
    }
    void replay(size_t from, size_t length, const std::string& insert);
    void restoreCaret(const GuiUndoHistory::Caret& caret);
    void layoutAll();
    bool relayoutParagraphs(size_t from, size_t to, const std::string& insert);
    GuiTextMetrics::Source layoutSource() const;
    bool needsEndMarker() const;
    void updateEndMarker();
    void finishLayout();

    // Editing.
    bool deleteSelectionIfAny();
    void insertAtCaret(const std::string& text);
    void replaceSelectionOrInsert(const std::string& text);
    void eraseCodepoint(long index);
    void selectRange(int start, int end);
    void setSelectionEnd(int index);

    // Input.
    bool handleKeyDown(const SDL_KeyboardEvent& key);
    bool handlePlainKey(SDL_Keycode sym, bool shift);
    bool handleCtrlKey(SDL_Keycode sym, bool shift);
    void handleTextInput(const char* text);
    template <class EditingEvent>
    void handleTextEditing(const EditingEvent& e);
    void handleMousePress(const SDL_MouseButtonEvent& b);
    void handleMouseMotion(const SDL_MouseMotionEvent& m);
    void handleMouseRelease(const SDL_MouseButtonEvent& b);
    void handleWheel(const SDL_MouseWheelEvent& w);
    bool handleScrollbarPress(int mx, int my);
    bool handleScrollbarDrag(int mx, int my);
    void moveCaret(long index, bool shift);
    void offerPrimarySelection();
    void pastePrimaryAt(int x, int y);
    void insertPasted(std::string text);
    bool handleCtrlMovement(SDL_Keycode sym, bool shift);
    void deleteWord(bool forward);

    // Caret geometry and vertical movement.
    bool caretLine(int& lineY, int& targetX) const;
    long nearestOnLine(int lineY, int targetX) const;
    int nearestCaretOnLine(size_t first, int x) const;
    std::pair<int, int> rightToLeftSpan(size_t i) const;
    size_t firstMetricAtOrBelow(int y) const;
    void moveVertical(int lines, bool shift);
    void movePage(int direction, bool shift);
    void moveHome(bool shift);
    void moveEnd(bool shift);
    void keepCaretVisibleVertically(bool down);
    int keyboardMaxScrollY() const;
    void scrollLines(int lines);
    bool caretPoint(int& x, int& baselineY) const;
    // Where the caret is drawn, inside the control.
    SDL_Rect caretRect() const;
    int roundDownToLine(int y) const;

    // Drawing.
    void renderGlyphs(SDL_Renderer* renderer, int snappedTop, int snappedBot);
    void renderCaret(SDL_Renderer* renderer, int snappedTop, int snappedBot);
    void renderComposition(SDL_Renderer* renderer);
    void drawGlyph(SDL_Renderer* renderer, size_t i, SDL_Color color);
    bool drawDeviceGlyph(SDL_Renderer* renderer, size_t i, SDL_Color color, float scale);
    static bool drawGlyphOnCanvas(SDL_Renderer* renderer, const GuiGlyph& g, const SDL_Rect& dst, SDL_Color color);
    void drawGlyphsOverCaret(SDL_Renderer* renderer, const SDL_Rect& caret);
    int cellWidth(size_t i) const;
    int lineTop(int baseline) const { return baseline - FT_Ascent() + kTextYOffset; }
    bool selected(size_t i) const;
};
