#pragma once
// A scrolling view of a small HTML subset (headings, paragraphs, styles,
// links, lists, simple tables, images from files or base64 data URIs) with
// mouse selection, Ctrl+C copying and a link handler. Layout runs only when
// the HTML or the width changes; a frame copies baked tiles.
#include <SDL.h>

#include <functional>
#include <string>

#include "core/GuiCallbacks.h"
#include "core/GuiObject.h"
#include "html/GuiHtmlLayout.h"
#include "html/GuiHtmlTiles.h"
#include "html/HtmlDocument.h"
#include "layout/GuiScrollBar.h"

class GuiHtmlBox : public GuiObject {
public:
    static constexpr int kClickMoveTolerance = 3;  // a press moved at most this far still clicks a link
    static constexpr int kWheelStep = 40;           // pixels per wheel notch

    using DocPos = GuiHtmlLayout::DocPos;
    using PositionedRun = GuiHtmlLayout::PositionedRun;

    GuiHtmlBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
               SDL_Renderer* renderer);
    ~GuiHtmlBox() override = default;

    bool wantsMouseWheel() const override { return true; }
    bool wantsRenderCache() const override { return false; }  // keeps its own tiles
    const char* className() const override { return "GuiHtmlBox"; }
    void render(SDL_Renderer* renderer) override;
    bool acceptsFocus() const override { return true; }
    bool isOpaque() const override { return GuiResolveColor(mBgColor).a == 255; }
    bool onKeyDown(const SDL_KeyboardEvent& key, GuiEvent& ge) override;
    void onWheel(const SDL_MouseWheelEvent& wheel, GuiEvent& ge) override;
    void onMouseDown(const SDL_MouseButtonEvent& button, GuiEvent& ge) override;
    void onMouseUp(const SDL_MouseButtonEvent& button, GuiEvent& ge) override;
    void onMotion(const SDL_MouseMotionEvent& motion, GuiEvent& ge) override;
    void refreshLayout() override;

    // Replaces the document, lays it out and scrolls to the top.
    void setHtml(const std::string& html);
    // Reads an HTML file and shows it as setHtml does, its pictures read
    // relative to the file's folder; the file's text is not kept once it
    // is parsed. False, with the document left as it was and the reason
    // logged, when the file cannot be read.
    bool loadFile(const std::string& path);
    // The folder relative image paths are read from; without it, the
    // working directory. The document is laid out again.
    void setImageFolder(const std::string& folder);
    void scrollToTop() { setScrollY(0); }
    void setScrollY(int y);
    int getScrollY() const { return mScrollY; }
    int getContentHeight() const { return mLayout.contentHeight; }
    const HtmlDocument& getDocument() const { return mDocument; }
    int getLayoutRunCount() const { return mLayout.runCount(); }
    SDL_Rect getLayoutRunRect(int index) const;
    std::string getLayoutRunText(int index) const;
    const GuiHtmlLayout& getLayout() const { return mLayout; }

    void setLinkHandler(std::function<void(const std::string&)> handler) { mOnLinkClicked = std::move(handler); }
    // The link handler and any added with onLinkClicked(fn).
    GuiCallbacks<const std::string&>& onLinkClicked = mOnLinkClicked;
    bool hasSelection() const;
    std::string getSelectedText() const;
    // The link under a window point.
    bool hitTestLink(int x, int y, std::string& href) const;

    // Tiles are at most this high (0: the default); the renderer's own limit always holds.
    void setMaxTileHeight(int height) { mTiles.setMaxTileHeight(height); }
    const GuiHtmlTiles& getTiles() const { return mTiles; }

private:
    HtmlDocument mDocument;
    GuiHtmlLayout mLayout;
    GuiHtmlTiles mTiles;
    int mScrollY = 0;
    int mLastBakedWidth = -1;  // width of the last layout; -1 forces the first one
    GuiScrollBar mVScroll;
    SDL_Renderer* mRenderer;  // not owned
    SDL_Color mBgColor;

    GuiCallbacks<const std::string&> mOnLinkClicked;
    int mSelStartRun = -1, mSelStartChar = 0;
    int mSelEndRun = -1, mSelEndChar = 0;
    bool mIsSelecting = false;
    int mMouseDownX = 0, mMouseDownY = 0;
    std::string mPendingLinkHref;

    void showDocument(HtmlDocument document);
    void relayout();
    void updateScrollbarLayout();
    void clearSelection();
    DocPos docPosAtMouse(int x, int y) const;
    void setSelectionEnd(const DocPos& pos);
    void renderSelection(SDL_Renderer* renderer) const;
};
