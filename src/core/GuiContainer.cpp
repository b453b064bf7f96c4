/*
 * Owns a list of child widgets and passes drawing, lookups, layout and events down to them. A
 * press makes the child under the pointer the capture, which gets the motion and the release until
 * that release ends it; without a capture, motion goes to the child under the pointer and makes it
 * the hovered one. Both roles live in the window's pointer state, so without an owning window they
 * read as null. Later children lie on top: they draw last and are hit first.
 */
#include "core/GuiContainer.h"

#include <algorithm>

#include "core/GuiClipScope.h"
#include "core/GuiWindow.h"

GuiContainer::GuiContainer(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color)
    : GuiObject(parent, id, x, y, width, height, color), mPlacedX(x), mPlacedY(y)
{
}

GuiContainer::~GuiContainer() { deleteChildren(); }

void GuiContainer::deleteChildren()
{
    // Emptied before the deletes, so code run by a child's destructor finds no dangling siblings
    // in mChildren.
    std::vector<GuiObject*> children;
    children.swap(mChildren);
    for (GuiObject* child : children)
        delete child;
}

// Takes ownership, so a child must be added only once: a second call would shift it again and lead
// to a double delete. Its position comes in relative to childOrigin() and becomes absolute: 10
// with an origin of 100 turns into 110. The parent is set before refreshLayout() because a layout
// may read it, and that call also carries along children the new child already has.
GuiObject* GuiContainer::addChild(GuiObject* child)
{
    if (!child)
        return nullptr;
    const SDL_Point origin = childOrigin();
    child->mParent = this;
    child->mOwner = childOwner();
    child->mX += origin.x;
    child->mY += origin.y;
    child->refreshLayout();
    mChildren.push_back(child);
    child->invalidate();
    return child;
}

// Unlinks without deleting. The pointer roles go too, or later mouse events would still be sent to
// the removed child.
void GuiContainer::forgetChild(GuiObject* child)
{
    for (GuiPointerState::Role role : {GuiPointerState::Capture, GuiPointerState::Hover})
        if (child && pointerChild(role) == child)
            setPointerChild(role, nullptr);
    mChildren.erase(std::remove(mChildren.begin(), mChildren.end(), child), mChildren.end());
}

GuiObject* GuiContainer::pointerChild(GuiPointerState::Role role) const
{
    GuiWindow* window = const_cast<GuiContainer*>(this)->childOwner();
    return window ? window->pointerState().childOf(this, role) : nullptr;
}

void GuiContainer::setPointerChild(GuiPointerState::Role role, GuiObject* child)
{
    if (GuiWindow* window = childOwner())
        window->pointerState().setChildOf(this, role, child);
}

// --- lookups ---------------------------------------------------------------

GuiObject* GuiContainer::childAt(int x, int y) const
{
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
        if (*it && (*it)->containsPoint(x, y))
            return *it;
    return nullptr;
}

GuiObject* GuiContainer::hoveredChild()
{
    return pointerChild(GuiPointerState::Hover);
}

GuiObject* GuiContainer::findByName(const std::string& name)
{
    if (GuiObject* self = GuiObject::findByName(name))
        return self;
    for (GuiObject* child : mChildren)
        if (GuiObject* hit = child ? child->findByName(name) : nullptr)
            return hit;
    return nullptr;
}

bool GuiContainer::findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect)
{
    // Children come first here, the reverse of findByName(), so a child's part wins over the
    // container's own of the same name.
    for (GuiObject* child : mChildren)
        if (child && child->findPart(name, owner, rect))
            return true;
    return GuiObject::findPart(name, owner, rect);
}

GuiObject* GuiContainer::objectAt(int x, int y)
{
    GuiObject* hit = childAt(x, y);
    return hit ? hit->objectAt(x, y) : GuiObject::objectAt(x, y);
}

GuiObject* GuiContainer::wheelTargetAt(int x, int y)
{
    GuiObject* child = childAt(x, y);
    GuiObject* target = child ? child->wheelTargetAt(x, y) : nullptr;
    // A branch that returns null falls back to this container, so the innermost widget that takes
    // the wheel wins.
    return target ? target : GuiObject::wheelTargetAt(x, y);
}

GuiObject* GuiContainer::tooltipTarget()
{
    GuiObject* hover = hoveredChild();
    return hover ? hover->tooltipTarget() : this;
}

void GuiContainer::update(Uint32 now)
{
    // The copy keeps the loop valid when an update adds or removes children, but not when it
    // deletes one: a child must not delete a sibling that is still to come.
    const std::vector<GuiObject*> children = mChildren;
    for (GuiObject* child : children)
        if (child)
            child->update(now);
}

void GuiContainer::collectFocusOrder(std::vector<GuiObject*>& out)
{
    // A container without area keeps its whole branch out of the focus order, not just itself.
    if (mWidth <= 0 || mHeight <= 0)
        return;
    out.push_back(this);
    for (GuiObject* child : mChildren)
        if (child)
            child->collectFocusOrder(out);
}

// --- routing ---------------------------------------------------------------

void GuiContainer::deliver(GuiObject* w, GuiEvent& ge)
{
    ge.mId = w->mId;
    ge.mEventObject = w;
    w->handleEvent(ge);
}

void GuiContainer::deliverLocal(GuiObject* w, GuiEvent& ge, int mx, int my)
{
    // Only ge.x and ge.y become relative: 130 on a child at 100 gives 30. The raw event keeps its
    // coordinates, which a nested container needs for its own hit test.
    ge.x = mx - w->mX;
    ge.y = my - w->mY;
    deliver(w, ge);
}

void GuiContainer::sendLeaveMotion(GuiObject* target)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = -1;
    e.motion.y = -1;
    GuiEvent ge;
    // ge.raw points at a local event, so the target must not keep it after the call.
    ge.raw = &e;
    target->handleEvent(ge);
}

void GuiContainer::setHover(GuiObject* child, int lx, int ly)
{
    // Moving within the same child sends no second enter. A null child gets past this line while
    // another is hovered, so callers with no hit must use clearHover().
    if (child == hoveredChild())
        return;
    clearHover();
    setPointerChild(GuiPointerState::Hover, child);
    // Only a widget whose look follows the pointer draws again (it says so itself).
    child->onMouseEnter(lx, ly);
}

void GuiContainer::clearHover()
{
    GuiObject* hover = hoveredChild();
    if (!hover)
        return;
    // The role is cleared after the call, so the child still counts as hovered while it handles
    // the leave.
    hover->onMouseLeave();
    setPointerChild(GuiPointerState::Hover, nullptr);
}

void GuiContainer::windowEventToChildren(GuiEvent& ge)
{
    // The pointer may move on unseen once the focus is gone, so the hover look must not wait for
    // another motion.
    if (ge.raw->window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        clearHover();
    // Copy first: a child may change the list while it sees the event.
    const std::vector<GuiObject*> children = mChildren;
    for (GuiObject* child : children)
        if (child)
            child->handleEvent(ge);
}

void GuiContainer::motionToChildren(GuiEvent& ge)
{
    const int mx = ge.raw->motion.x, my = ge.raw->motion.y;
    // A drag stays with its child even outside that child's bounds, and the hover does not change
    // meanwhile.
    if (GuiObject* capture = captureChild()) {
        deliverLocal(capture, ge, mx, my);
        return;
    }
    GuiObject* hit = childAt(mx, my);
    if (!hit) {
        clearHover();
        return;
    }
    setHover(hit, mx - hit->mX, my - hit->mY);
    deliverLocal(hit, ge, mx, my);
}

void GuiContainer::pressOnChild(GuiEvent& ge, GuiObject* hit)
{
    if (!hit)
        return;
    GuiWindow* window = childOwner();
    if (window && hit->takesFocusOnPress())
        window->setFocus(hit);
    // Set before delivery, so that the child's handler can already give up or replace the capture.
    setCaptureChild(hit);
    deliverLocal(hit, ge, ge.raw->button.x, ge.raw->button.y);
}

void GuiContainer::pressToChildren(GuiEvent& ge)
{
    // Otherwise a press on empty space would leave an old capture in place to take the next
    // motion.
    setCaptureChild(nullptr);
    pressOnChild(ge, childAt(ge.raw->button.x, ge.raw->button.y));
}

void GuiContainer::releaseToCapture(GuiEvent& ge)
{
    // Forgotten after the release has gone down the capture's way, which
    // the window keeps as one path: forgetting it first would cut it here.
    GuiObject* capture = captureChild();
    if (!capture)
        return;
    deliverLocal(capture, ge, ge.raw->button.x, ge.raw->button.y);
    // The handler may have moved the capture or removed the child; the pointer is only compared
    // here, so a deleted child does no harm.
    if (captureChild() == capture)
        setCaptureChild(nullptr);
}

// --- drawing and placement -------------------------------------------------

void GuiContainer::renderChildrenClipped(SDL_Renderer* renderer, const SDL_Rect& area)
{
    GuiClipScope clip(renderer, area);
    if (!clip.visible())
        return;
    for (GuiObject* child : mChildren)
        if (child)
            child->render(renderer);
}

namespace {
// What of `area` no rectangle in `covers` (all inside it) covers, in bands
// between their top and bottom edges; a gap continues the one above it when
// it has the same columns.
std::vector<SDL_Rect> uncoveredPieces(const SDL_Rect& area, const std::vector<SDL_Rect>& covers)
{
    // Area 0,0 100x100 with a cover at 20,30 of 40x40 has edges 0, 30, 70, 100. The bands give 0,0
    // 100x30, then 0,30 20x40 and 60,30 40x40 beside the cover, then 0,70 100x30.
    std::vector<int> edges{area.y, area.y + area.h};
    for (const SDL_Rect& c : covers) {
        edges.push_back(c.y);
        edges.push_back(c.y + c.h);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<SDL_Rect> pieces;
    std::vector<std::pair<int, int>> spans;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const int top = edges[i], bottom = edges[i + 1];
        spans.clear();
        // With all edges in the list, a cover either spans a band fully or misses it.
        for (const SDL_Rect& c : covers)
            if (c.y <= top && c.y + c.h >= bottom)
                spans.emplace_back(c.x, c.x + c.w);
        std::sort(spans.begin(), spans.end());
        int x = area.x;
        // An empty span at the right edge makes the loop emit the last gap too.
        spans.emplace_back(area.x + area.w, area.x + area.w);
        for (const auto& span : spans) {
            if (span.first > x) {
                auto above = std::find_if(pieces.begin(), pieces.end(), [&](const SDL_Rect& p) {
                    return p.x == x && p.w == span.first - x && p.y + p.h == top;
                });
                if (above != pieces.end())
                    above->h += bottom - top;
                else
                    pieces.push_back(SDL_Rect{x, top, span.first - x, bottom - top});
            }
            // An overlapping span can end left of an earlier one, so x must not move back.
            x = std::max(x, span.second);
        }
    }
    return pieces;
}
}  // namespace

std::vector<SDL_Rect> GuiContainer::opaqueCovers(const SDL_Rect& childClip) const
{
    std::vector<SDL_Rect> covers;
    for (GuiObject* child : mChildren) {
        SDL_Rect covered;
        const SDL_Rect r = child ? child->rect() : SDL_Rect{0, 0, 0, 0};
        // Cut to childClip because the rest of an opaque child is not drawn, and the background
        // there still needs its fill.
        if (child && child->isOpaque() && SDL_IntersectRect(&r, &childClip, &covered) == SDL_TRUE)
            covers.push_back(covered);
    }
    return covers;
}

void GuiContainer::fillAroundOpaqueChildren(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Color color,
                                            const SDL_Rect& childClip) const
{
    fillAround(renderer, area, color, opaqueCovers(childClip));
}

void GuiContainer::fillAround(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Color color,
                              const std::vector<SDL_Rect>& covers)
{
    // uncoveredPieces() relies on covers that lie inside the area. With none left, the whole area
    // is one piece.
    std::vector<SDL_Rect> inside;
    for (const SDL_Rect& c : covers) {
        SDL_Rect cut;
        if (SDL_IntersectRect(&c, &area, &cut) == SDL_TRUE)
            inside.push_back(cut);
    }
    for (const SDL_Rect& piece : uncoveredPieces(area, inside))
        GuiFillRect(renderer, piece, color);
}

void GuiContainer::moveChildrenBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (GuiObject* child : mChildren) {
        child->mX += dx;
        child->mY += dy;
        // Children hold absolute positions; this call lets a nested container pass the same shift
        // on to its own.
        child->refreshLayout();
    }
}

void GuiContainer::followPosition()
{
    // A move from 100 to 130 shifts the children by 30. The new place is stored at once, so a
    // repeated call finds 0 and moves nothing.
    const int dx = mX - mPlacedX, dy = mY - mPlacedY;
    mPlacedX = mX;
    mPlacedY = mY;
    moveChildrenBy(dx, dy);
}

void GuiContainer::refreshLayout()
{
    // Shift first, so that layout() starts from children already at the new place.
    followPosition();
    layout();
}

void GuiContainer::resize(SDL_Renderer* renderer, int w, int h)
{
    GuiObject::resize(renderer, w, h);
    refreshLayout();
}
