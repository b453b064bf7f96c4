/*
 * Parses HTML into a document, has the layout place its words for the box's width, and shows the
 * rows at the scroll offset through baked tiles. Mouse points become document points by
 * subtracting the box origin and adding mScrollY; the layout then answers which word or link lies
 * there. A selection is a pair of word and character positions in the current layout, so relayout
 * drops it along with the tiles. A new layout or offset must be followed by updateScrollbarLayout,
 * which clamps the offset and places the bar.
 */
#include "html/GuiHtmlBox.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "core/GuiPrimarySelection.h"
#include "core/GuiScale.h"
#include "core/GuiStyle.h"
#include "html/GuiHtmlParser.h"
#include "kestrim/debug.h"

namespace {

// The whole file, read at its size (a string grown as it is read holds up
// to twice that, and leaves the smaller copies behind).
bool readWholeFile(const std::string& path, std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    struct stat info {};
    // Linux lets fopen open a directory for reading, so it is turned away here. errno is set after
    // fclose, which may change it. If fstat fails, info stays zeroed and the size hint below is
    // skipped.
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return false;
    }
    text.clear();
    // The size is only a hint: the loop reads to the end, so a pipe or a file that has grown is
    // still read in full.
    if (S_ISREG(info.st_mode) && info.st_size > 0)
        text.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    // fread gives 0 both at the end and on an error; ferror tells them apart and must be asked
    // before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

}  // namespace

GuiHtmlBox::GuiHtmlBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
                       SDL_Renderer* renderer)
    : GuiObject(parent, id, x, y, width, height, background),
      mVScroll(GuiScrollBar::Vertical, GuiScrollBar::DEFAULT_MIN_THUMB), mRenderer(renderer), mBgColor(background)
{
}

void GuiHtmlBox::setHtml(const std::string& html) { showDocument(GuiParseHtml(html)); }

bool GuiHtmlBox::loadFile(const std::string& path)
{
    // Filled as a local, so a failed read returns before a member is touched; the inner scope
    // frees the raw text before the layout runs.
    HtmlDocument document;
    {
        std::string html;
        // Cleared so that a failure which sets no errno is not logged with a stale reason.
        errno = 0;
        if (!readWholeFile(path, html)) {
            const int error = errno;
            KS_ERROR("GuiHtmlBox: cannot read '%s'%s%s", path.c_str(), error ? ": " : "",
                     error ? std::strerror(error) : "");
            return false;
        }
        document = GuiParseHtml(html);
    }
    const size_t slash = path.find_last_of('/');
    // "docs/a.html" gives "docs", "/a.html" gives "/" through the minimum length of 1, and
    // "a.html" gives an empty folder. Set before showDocument, because laying out loads the
    // pictures.
    mLayout.setImageFolder(slash == std::string::npos ? std::string() : path.substr(0, std::max<size_t>(slash, 1)));
    showDocument(std::move(document));
    return true;
}

void GuiHtmlBox::showDocument(HtmlDocument document)
{
    mDocument = std::move(document);
    mLayout.forgetDocument();
    relayout();
    mScrollY = 0;
    updateScrollbarLayout();
}

void GuiHtmlBox::setImageFolder(const std::string& folder)
{
    mLayout.setImageFolder(folder);
    relayout();
    updateScrollbarLayout();
}

// The layout keeps a pointer to mDocument and lays words out again from it on demand, so the
// document must not change without a relayout. Another width can drop spaces at line breaks and
// shift word and character numbers, which would leave an old selection pointing at other text.
void GuiHtmlBox::relayout()
{
    mLayout.layout(mDocument, mWidth);
    mTiles.clear();
    clearSelection();
    mLastBakedWidth = mWidth;
    invalidate();
}

void GuiHtmlBox::refreshLayout()
{
    if (mWidth != mLastBakedWidth)
        relayout();
    updateScrollbarLayout();
}

void GuiHtmlBox::setScrollY(int y)
{
    mScrollY = y;
    updateScrollbarLayout();
}

void GuiHtmlBox::updateScrollbarLayout()
{
    // With 1000 rows of content in a box 300 high the offset stays within 0 to 700; content
    // shorter than the box gives 0.
    mScrollY = std::max(0, std::min(mScrollY, std::max(0, mLayout.contentHeight - mHeight)));
    mVScroll.visible = mHeight < mLayout.contentHeight;
    // A bar that vanishes during a drag must let go, or onMotion would go on scrolling instead of
    // selecting.
    if (!mVScroll.visible)
        mVScroll.endDrag();
    else
        mVScroll.layout(mX + mWidth - GuiCurrentMetrics().scrollBar, mY, GuiCurrentMetrics().scrollBar, mHeight,
                        mLayout.contentHeight, mHeight, mScrollY, -1);
    invalidate();
}

void GuiHtmlBox::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    // Catches a width changed without refreshLayout, and the first frame of a box that was never
    // laid out.
    if (mWidth != mLastBakedWidth) {
        relayout();
        updateScrollbarLayout();
    }
    // Rows from the top that need no fill because the tiles bring the background with them. With
    // 120 rows of content in a box 300 high, unscrolled, the fill covers the lower 180; when
    // coverOn says no, it covers the whole box.
    const int covered = GuiHtmlTiles::coverOn(renderer, mBgColor)
                            ? std::max(0, std::min(mHeight, mLayout.contentHeight - mScrollY))
                            : 0;
    if (covered < mHeight)
        GuiFillRect(renderer, SDL_Rect{mX, mY + covered, mWidth, mHeight - covered}, mBgColor);
    mTiles.draw(renderer, mLayout, mBgColor, mX, mY, mWidth, mHeight, mScrollY);
    renderSelection(renderer);
    if (mVScroll.visible)
        mVScroll.render(renderer, GuiPalette::kScrollTrack, GuiPalette::kScrollThumb);
}

// In document coordinates: neither the box origin nor the scroll offset is applied.
SDL_Rect GuiHtmlBox::getLayoutRunRect(int index) const
{
    if (index < 0 || index >= getLayoutRunCount())
        return SDL_Rect{0, 0, 0, 0};
    return mLayout.run(index).rect;
}

std::string GuiHtmlBox::getLayoutRunText(int index) const
{
    if (index < 0 || index >= getLayoutRunCount())
        return std::string();
    // Copied, because the layout's view points into a buffer that is refilled when words elsewhere
    // are asked for.
    return std::string(mLayout.wordText(index));
}

// --- selection and links ----------------------------------------------------

void GuiHtmlBox::clearSelection()
{
    mSelStartRun = mSelEndRun = -1;
    mSelStartChar = mSelEndChar = 0;
    mIsSelecting = false;
}

bool GuiHtmlBox::hasSelection() const
{
    // Equal ends are what a plain click leaves, and count as no selection.
    return mSelStartRun >= 0 && mSelEndRun >= 0 && (mSelStartRun != mSelEndRun || mSelStartChar != mSelEndChar);
}

std::string GuiHtmlBox::getSelectedText() const
{
    if (!hasSelection())
        return std::string();
    return mLayout.textBetween(DocPos{mSelStartRun, mSelStartChar}, DocPos{mSelEndRun, mSelEndChar});
}

// Has no bounds check, so a drag that leaves the box still selects up to the nearest word.
GuiHtmlBox::DocPos GuiHtmlBox::docPosAtMouse(int x, int y) const
{
    return mLayout.posAt(x - mX, y - mY + mScrollY);
}

bool GuiHtmlBox::hitTestLink(int x, int y, std::string& href) const
{
    if (!containsPoint(x, y))
        return false;
    return mLayout.linkAt(x - mX, y - mY + mScrollY, href);
}

void GuiHtmlBox::setSelectionEnd(const DocPos& pos)
{
    if (pos.run == mSelEndRun && pos.ch == mSelEndChar)
        return;
    mSelEndRun = pos.run;
    mSelEndChar = pos.ch;
    invalidate();
}

// Only the selected words in view are drawn, however long the selection.
void GuiHtmlBox::renderSelection(SDL_Renderer* renderer) const
{
    if (!hasSelection())
        return;
    // Dragging backwards puts the end before the start. Only these copies are swapped; the members
    // keep the pressed point as the anchor.
    DocPos start{mSelStartRun, mSelStartChar}, end{mSelEndRun, mSelEndChar};
    if (GuiHtmlLayout::before(end, start))
        std::swap(start, end);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    GuiSetDrawColor(renderer, GuiPalette::kSelectionTint);
    // Bands are coarser than the view, so this span can hold words outside it; each word is
    // clipped below.
    const GuiHtmlLayout::Span visible = mLayout.bandsBetween(mScrollY, mScrollY + mHeight).runs;
    const int first = std::max(start.run, visible.first);
    const int last = std::min({end.run, visible.last, getLayoutRunCount() - 1});
    for (int r = first; r <= last && r >= 0; ++r) {
        // charX holds one offset more than the word has characters. For a selection from word 4,
        // character 2 to word 6, character 3, word 4 is tinted from 2 on, word 5 whole and word 6
        // up to 3.
        const std::vector<int>& cx = mLayout.charX(r);
        const int count = static_cast<int>(cx.size()) - 1;
        const int from = std::max(0, std::min(r == start.run ? start.ch : 0, count));
        const int to = std::max(0, std::min(r == end.run ? end.ch : count, count));
        if (from >= to)
            continue;
        const SDL_Rect word = mLayout.run(r).rect;
        const int top = std::max(mY, mY + word.y - mScrollY);
        const int bottom = std::min(mY + mHeight, mY + word.y - mScrollY + word.h);
        if (bottom <= top)
            continue;
        const SDL_Rect band{mX + word.x + cx[static_cast<size_t>(from)], top, cx[static_cast<size_t>(to)] - cx[static_cast<size_t>(from)],
                            bottom - top};
        GuiRenderFillRect(renderer, band);
    }
}

// --- input -------------------------------------------------------------------

bool GuiHtmlBox::onKeyDown(const SDL_KeyboardEvent& key, GuiEvent&)
{
    if (!mHasFocus || !(key.keysym.mod & KMOD_CTRL) || key.keysym.sym != SDLK_c || !hasSelection())
        return false;
    SDL_SetClipboardText(getSelectedText().c_str());
    return true;
}

void GuiHtmlBox::onWheel(const SDL_MouseWheelEvent& wheel, GuiEvent&)
{
    if (wheel.y == 0)
        return;
    // Widened before multiplying so a huge wheel count cannot overflow. A positive count scrolls
    // up: one notch at offset 100 gives 60.
    setScrollY(static_cast<int>(std::max<long long>(INT_MIN / 2, std::min<long long>(INT_MAX / 2,
                                 mScrollY - static_cast<long long>(wheel.y) * kWheelStep))));
}

void GuiHtmlBox::onMouseDown(const SDL_MouseButtonEvent& button, GuiEvent&)
{
    mHasFocus = true;
    if (mVScroll.visible && mVScroll.hitTestThumb(button.x, button.y)) {
        mVScroll.beginDrag(button.y);
        return;
    }
    if (mVScroll.visible && mVScroll.hitTestTrack(button.x, button.y)) {
        setScrollY(mVScroll.pageClick(button.y, mScrollY, std::max(1, mHeight - 20)));
        return;
    }
    mMouseDownX = button.x;
    mMouseDownY = button.y;
    // hitTestLink leaves the string alone on a miss, so the link of an earlier press has to be
    // cleared first.
    mPendingLinkHref.clear();
    hitTestLink(button.x, button.y, mPendingLinkHref);
    const DocPos pos = docPosAtMouse(button.x, button.y);
    mSelStartRun = mSelEndRun = pos.run;
    mSelStartChar = mSelEndChar = pos.ch;
    mIsSelecting = true;
    invalidate();
}

void GuiHtmlBox::onMotion(const SDL_MouseMotionEvent& motion, GuiEvent&)
{
    if (mVScroll.isDragging()) {
        setScrollY(mVScroll.dragTo(motion.y, mLayout.contentHeight, mHeight, -1));
        return;
    }
    if (mIsSelecting)
        setSelectionEnd(docPosAtMouse(motion.x, motion.y));
}

void GuiHtmlBox::onMouseUp(const SDL_MouseButtonEvent& button, GuiEvent&)
{
    mVScroll.endDrag();
    if (!mIsSelecting)
        return;
    mIsSelecting = false;
    GuiSetPrimarySelection(getSelectedText());
    // Distances are compared squared: a move of (2, 2) gives 8, within 9, and still clicks; (3, 1)
    // gives 10 and does not. The link is the one under the press, not the release.
    const long long dx = button.x - mMouseDownX, dy = button.y - mMouseDownY;
    if (dx * dx + dy * dy > kClickMoveTolerance * kClickMoveTolerance || mPendingLinkHref.empty() ||
        !mOnLinkClicked)
        return;
    const std::string href = mPendingLinkHref;  // the handler may replace the document
    mOnLinkClicked.call(href);
}
