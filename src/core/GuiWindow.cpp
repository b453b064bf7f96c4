/*
 * The root of a window's widget tree: it takes the window's events, picks the widget that gets
 * each one and keeps focus, popups, layout and deletion in step. For keys, text, wheel and pointer
 * buttons, the widget in mInputGrab comes ahead of the mouse capture, the focus and the child
 * under the pointer. Widgets to be deleted wait in a queue that handleEvent empties once routing
 * is done, so a handler can ask for its own removal while it still runs. Layout goes from resize,
 * setSizer or the next update to the sizer, within the space the edge bars leave.
 */
#include "core/GuiWindow.h"

#include <algorithm>

#include "core/GuiDemoRunnerHooks.h"
#include "core/GuiEngine.h"
#include "core/GuiFocusChain.h"
#include "core/GuiRootRoles.h"
#include "kestrim/debug.h"

// The null parent marks this as the top of the tree, which locate relies on. The engine pointer is
// copied once here, so the AppWindow must have its gui_engine set before the window is made. A
// null AppWindow is allowed and leaves the engine null too.
GuiWindow::GuiWindow(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color)
    : GuiContainer(nullptr, id, x, y, width, height, color), mPopups(*this), mRepaint(*this), mAppWindow(nullptr),
      mFocused(nullptr), mEngine(nullptr)
{
    mAppWindow = aw;
    mEngine = aw ? aw->gui_engine : nullptr;
}

GuiWindow::~GuiWindow()
{
    // Children first: their destructors still reach this window.
    deleteChildren();
    mRepaint.releaseTextures();
}

SDL_Renderer* GuiWindow::renderer() const { return mAppWindow ? mAppWindow->renderer : nullptr; }

// --- lookups ---------------------------------------------------------------

bool GuiWindow::findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect)
{
    // Popups are asked first, so a part of an open popup hides one of the same name in the tree.
    return mPopups.findPart(name, owner, rect) || GuiContainer::findPart(name, owner, rect);
}

bool GuiWindow::hitTestLocal(int x, int y, HitInfo& out) const
{
    GuiObject* child = childAt(x, y);
    if (!child)
        return false;
    out.obj = child;
    // Coordinates become relative to the child: x = 55 on a child at 40 gives 15.
    out.lx = x - child->mX;
    out.ly = y - child->mY;
    return true;
}

IGuiMenuBarRole* GuiWindow::findMenuBarRole() const
{
    for (GuiObject* child : mChildren)
        if (auto* bar = dynamic_cast<IGuiMenuBarRole*>(child))
            return bar;
    return nullptr;
}

// --- tree ------------------------------------------------------------------

void GuiWindow::move(int x, int y)
{
    // -1 means "keep this coordinate", so it cannot be used as a position.
    if (x != -1)
        mX = x;
    if (y != -1)
        mY = y;
    for (GuiObject* child : mChildren) {
        // A child's position is derived from its client offset: a window moved to 100 puts a child
        // with offset 8 at 108.
        child->mX = mX + child->mClientX;
        child->mY = mY + child->mClientY;
    }
}

void GuiWindow::setFocus(GuiObject* obj)
{
    if (obj == mFocused)
        return;
    KS_INFO("Setting focus");
    if (mFocused) {
        // The flag falls before loseFocus runs, so the widget already sees itself without focus
        // there, while mFocused still points at it.
        mFocused->mHasFocus = false;
        mFocused->loseFocus();
        mFocused->invalidate();
    }
    for (GuiObject* child : mChildren)
        child->mHasFocus = false;
    mFocused = obj;
    if (obj) {
        obj->mHasFocus = true;
        obj->invalidate();
    }
    if (mEngine) {
        // The cast of a null obj gives null, so clearing the focus also takes the branch that
        // turns the caret off.
        if (auto* editable = dynamic_cast<IEditable*>(obj))
            mEngine->getCaretManager().activate(editable);
        else
            mEngine->getCaretManager().deactivate(nullptr);
    }
}

void GuiWindow::enqueueDestroy(GuiObject* obj)
{
    // A widget queued twice would be deleted twice, so a repeat is ignored, as is null.
    if (obj && std::find(mDestroyQueue.begin(), mDestroyQueue.end(), obj) == mDestroyQueue.end())
        mDestroyQueue.push_back(obj);
}

// Drops the window's own pointers to a widget that is about to go: focus, pointer state, popups,
// tab order and caret. It must run while the widget is alive, because the dynamic_cast reads the
// object.
void GuiWindow::forgetWidget(GuiObject* obj)
{
    if (mFocused == obj)
        mFocused = nullptr;
    mPointer.forget(obj);
    mPopups.forget(obj);
    mTabOrder.erase(std::remove(mTabOrder.begin(), mTabOrder.end(), obj), mTabOrder.end());
    if (mEngine)
        if (auto* editable = dynamic_cast<IEditable*>(obj)) {
            mEngine->getCaretManager().deactivate(editable);
            // Put aside by an open dialog: it must not get the caret back.
            if (mEngine->m_prevEditable == editable)
                mEngine->m_prevEditable = nullptr;
        }
}

void GuiWindow::processDestroyQueue()
{
    if (mDestroyQueue.empty())
        return;
    std::vector<GuiObject*> queue;
    // The queue is emptied into a local one first: a destructor may queue more widgets, and adding
    // to the vector being walked would invalidate the loop. Such late entries wait for the next
    // call.
    queue.swap(mDestroyQueue);
    for (GuiObject* obj : queue) {
        forgetWidget(obj);
        forgetChild(obj);
        // A widget nested in a panel leaves its panel too, not only the window.
        auto* parent = dynamic_cast<GuiContainer*>(obj->mParent);
        // The window has already let the child go above, so it is left out here.
        if (parent && parent != this)
            parent->forgetChild(obj);
        delete obj;
    }
}

// --- commands --------------------------------------------------------------

void GuiWindow::dispatchCommand(int cmd, int source_id, gui_param param, GuiObject* source)
{
    if (!mEngine)
        return;
    // While another window is modal, commands from this one are dropped.
    if (mEngine->m_modal && mEngine->m_modal != this)
        return;
    GuiEvent ev;
    ev.type = GE_Command;
    ev.window_id = mAppWindow ? mAppWindow->id : 0;
    ev.cmd.cmd_id = cmd;
    ev.cmd.source_id = source_id;
    ev.cmd.param = param;
    // A command without a source widget is reported as coming from the window.
    ev.cmd.source = source ? source : this;
    if (GuiDemoRunnerHooks* runner = mEngine->demoRunner())
        runner->observeCommand(ev);
    mEngine->onEvent(mAppWindow, ev);
}

// Ends a drag by sending the capturing widget a left button release that no mouse made. The
// position -1, -1 goes to it as it stands, since handleEvent is called directly and not through
// deliverLocal.
void GuiWindow::cancelMouseCapture()
{
    GuiObject* former = mPointer.widget(GuiPointerState::Capture);
    if (!former)
        return;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_RELEASED;
    e.button.windowID = mAppWindow ? mAppWindow->id : 0;
    e.button.x = -1;
    e.button.y = -1;
    GuiEvent ge;
    ge.type = GE_RawSDL;
    ge.raw = &e;
    // Cleared before the call, so a capture the handler takes is not wiped out afterwards. The
    // event lives on this stack frame, so a handler must not keep ge.raw.
    mMouseCapture = nullptr;
    former->handleEvent(ge);
}

bool GuiWindow::locate(const GuiObject* target, GuiLocation& out)
{
    return target ? locate(target, target->rect(), out) : false;
}

// The corners are computed before `out` is written, so `out` may be one of the inputs, as in
// locate. Rectangles that only touch do not overlap: one ending at x = 10 and one starting there
// give x1 = x2 = 10 and false.
static bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out)
{
    const int x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
    const int x2 = std::min(a.x + a.w, b.x + b.w), y2 = std::min(a.y + a.h, b.y + b.h);
    if (x2 <= x1 || y2 <= y1)
        return false;
    out = SDL_Rect{x1, y1, x2 - x1, y2 - y1};
    return true;
}

// Finds where a widget, or a part of it, can be seen and clicked. `out` is written on success
// alone; false means it is clipped away, belongs to another tree or is covered at its centre.
bool GuiWindow::locate(const GuiObject* target, const SDL_Rect& rect, GuiLocation& out)
{
    if (!target)
        return false;
    SDL_Rect visible = rect;
    const GuiObject* top = target;
    for (const GuiObject* p = target->mParent; p; p = p->mParent) {
        // Each ancestor trims the rectangle further. A part at x = 90, 40 wide, in a parent that
        // ends at 100 keeps 10 pixels, and its click point is x = 95.
        if (!intersect(visible, p->rect(), visible))
            return false;
        top = p;
    }
    if (top != this)
        return false;
    const SDL_Point click{visible.x + visible.w / 2, visible.y + visible.h / 2};
    const GuiObject* hit = objectAt(click.x, click.y);
    // Climbing from the hit widget accepts a click that lands on something inside the target,
    // while a widget lying over it never leads back to the target. The centre is the one point
    // tested.
    while (hit && hit != target)
        hit = hit->mParent;
    if (!hit)
        return false;
    int wx = 0, wy = 0;
    if (mAppWindow && mAppWindow->window)
        SDL_GetWindowPosition(mAppWindow->window, &wx, &wy);
    out.window = visible;
    out.screen = SDL_Rect{visible.x + wx, visible.y + wy, visible.w, visible.h};
    out.click = click;
    return true;
}

// --- routing ---------------------------------------------------------------

void GuiWindow::routeWindowEvent(GuiEvent& ge)
{
    if (ge.raw->window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        closeAllPopups(true);
    windowEventToChildren(ge);
}

// A motion asks for no frame of its own: widgets whose look follows the
// pointer invalidate themselves. Frames still come for the tooltip (a
// frame's update times it) and while buttons, popups or a capture hold it.
void GuiWindow::routeMotion(GuiEvent& ge)
{
    // Read before routing, which may change it; the comparison afterwards tells whether the
    // tooltip needs a frame.
    GuiObject* tipBefore = mPopups.tooltipCandidate();
    routeMotionToTarget(ge);
    if (ge.raw->motion.state != 0 || !mPopupStack.empty() || mInputGrab || mMouseCapture ||
        mPopups.motionNeedsFrame(tipBefore))
        GuiEngine::requestFrame();
}

void GuiWindow::routeMotionToTarget(GuiEvent& ge)
{
    const int mx = ge.raw->motion.x, my = ge.raw->motion.y;
    mTooltipMouseX = mx;
    mTooltipMouseY = my;
    if (!mPopupStack.empty()) {
        // Off all popups, the grab stays with the popup that had it last.
        GuiObject* over = topmostPopupAt(mx, my);
        if (over && over != mInputGrab)
            mInputGrab = mActivePopup = over;
    }
    if (mInputGrab) {
        // With a menu open, moving onto another title of the bar opens that menu in place of the
        // current one. A negative index means no open menu or no title under the pointer.
        if (IGuiMenuBarRole* bar = findMenuBarRole()) {
            const int active = bar->activeTopIndex();
            if (active >= 0) {
                const int hit = bar->hitTopIndex(mx, my);
                if (hit >= 0 && hit != active) {
                    bar->openTopMenuIndex(hit);
                    return;
                }
            }
        }
        mInputGrab->handleEvent(ge);
        return;
    }
    motionToChildren(ge);
}

void GuiWindow::routePress(GuiEvent& ge)
{
    const int mx = ge.raw->button.x, my = ge.raw->button.y;
    mHoverStartTicks = SDL_GetTicks();
    mTooltipVisible = false;
    mTooltipMouseX = mx;
    mTooltipMouseY = my;
    if (!mPopupStack.empty()) {
        // The popup under the pointer takes the press, as it takes motion: a
        // submenu that has just opened must not get a press on its parent.
        if (GuiObject* over = topmostPopupAt(mx, my)) {
            mInputGrab = mActivePopup = over;
        } else {
            closeAllPopups(true);
            // Widgets queued by the closing go now, before childAt below looks for a target;
            // otherwise the press could reach one that is about to be deleted. If no grab is left,
            // the same press carries on to the child under it.
            processDestroyQueue();
        }
    }
    if (mInputGrab) {
        deliverLocal(mInputGrab, ge, mx, my);
        return;
    }
    pressOnChild(ge, childAt(mx, my));
}

void GuiWindow::routeRelease(GuiEvent& ge)
{
    const int mx = ge.raw->button.x, my = ge.raw->button.y;
    if (mInputGrab) {
        deliverLocal(mInputGrab, ge, mx, my);
    } else if (mMouseCapture) {
        GuiObject* capture = mMouseCapture;
        deliverLocal(capture, ge, mx, my);
        // The handler may have ended the capture or handed it to another widget; it is cleared
        // only when it is still the one that got this release.
        if (mMouseCapture == capture)
            mMouseCapture = nullptr;
    } else if (mFocused) {
        deliverLocal(mFocused, ge, mx, my);
    }
}

void GuiWindow::routeWheel(GuiEvent& ge)
{
#if SDL_VERSION_ATLEAST(2, 26, 0)
    const int mx = ge.raw->wheel.mouseX, my = ge.raw->wheel.mouseY;
#else
    // Before SDL 2.26 a wheel event carries no pointer position, so the current one is asked for.
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
#endif
    GuiObject* target = wheelTargetAt(mx, my);
    if (!target)
        target = mFocused;
    if (target)
        deliver(target, ge);
}

bool GuiWindow::takeMenuAccelerator(const SDL_Keysym& key)
{
    // The focused control has first claim on a key, ahead of the menu bar's shortcuts.
    if (mFocused && mFocused->ownsKey(key))
        return false;
    if (mEngine && mEngine->m_modal && mEngine->m_modal != this)
        return false;
    IGuiMenuBarRole* bar = findMenuBarRole();
    return bar && bar->takeAccelerator(key);
}

// Event types that go straight to the grabbing widget. Motion, press and release are absent
// because their own routes deal with the grab and can move it to another popup first.
static bool isGrabbedType(Uint32 type)
{
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT || type == SDL_TEXTEDITING ||
           type == SDL_TEXTEDITING_EXT || type == SDL_MOUSEWHEEL;
}

void GuiWindow::handleEvent(GuiEvent& ge)
{
    if (!ge.raw)
        return;
    const Uint32 type = ge.raw->type;
    if (type == SDL_KEYUP)
        mDropText = false;  // a key's text comes before its release
    // Key presses and text take this way with or without a grab; the other types do so only with
    // one. The last branch of routeKeyboard depends on that, since it uses mInputGrab unchecked.
    if (type == SDL_KEYDOWN || type == SDL_TEXTINPUT || (mInputGrab && isGrabbedType(type))) {
        routeKeyboard(ge);
        processDestroyQueue();
        return;
    }
    switch (type) {
    case SDL_WINDOWEVENT: routeWindowEvent(ge); break;
    case SDL_MOUSEMOTION: routeMotion(ge); break;
    case SDL_MOUSEBUTTONDOWN: routePress(ge); break;
    case SDL_MOUSEBUTTONUP: routeRelease(ge); break;
    case SDL_MOUSEWHEEL: routeWheel(ge); break;
    default:
        if (mFocused)
            deliver(mFocused, ge);
        break;
    }
    processDestroyQueue();
}

// --- keyboard --------------------------------------------------------------

void GuiWindow::setTabOrder(std::vector<GuiObject*> order)
{
    mTabOrder = std::move(order);
}

bool GuiWindow::moveFocus(bool backward)
{
    GuiObject* next = GuiFocusChain::step(this, mTabOrder, mFocused, backward);
    if (!next)
        return false;
    focusControl(next);
    return true;
}

void GuiWindow::focusControl(GuiObject* control)
{
    if (!control)
        return;
    const SDL_Rect area = control->rect();
    // Containers are asked from the innermost outwards, so a control in nested scrolled panels
    // comes into view in each of them. The window itself is left out.
    for (GuiObject* o = control->mParent; o && o != this; o = o->mParent)
        if (auto* container = dynamic_cast<GuiContainer*>(o))
            container->bringIntoView(area);
    setFocus(control->focusTarget());
}

void GuiWindow::showFocusCue()
{
    if (mFocusCue)
        return;
    mFocusCue = true;
    if (mFocused)
        mFocused->invalidate();
}

// Only a key with a character has text behind it to drop: after Tab the
// next text (an input method's) belongs to the newly focused field.
static bool typesText(SDL_Keycode sym)
{
    // Tab, Return, Escape and Backspace lie below the space character, and SDL sets the scancode
    // bit on keys without a character of their own, such as arrows and F1. The A key, 97, passes.
    return sym >= SDLK_SPACE && sym != SDLK_DELETE && !(sym & SDLK_SCANCODE_MASK);
}

static bool isModifierKey(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
        return true;
    default:
        return false;
    }
}

// Keys no widget used are tried here in a fixed order: Tab, menu shortcuts, opening a menu, then
// mnemonics. Tab returns at once, so the menu bar does not see it even when there is nowhere to
// move.
bool GuiWindow::takeWindowKey(const SDL_Keysym& key)
{
    if (key.sym == SDLK_TAB && !(key.mod & (KMOD_ALT | KMOD_GUI)))
        return moveFocus((key.mod & KMOD_SHIFT) != 0);
    IGuiMenuBarRole* bar = findMenuBarRole();
    if (takeMenuAccelerator(key) || (bar && bar->openByKey(key)))
        return true;
    return pressMnemonic(key);
}

// A letter the focused control left (or Alt with it) goes to the shown
// control whose caption marks it; a focused text field types its letters.
bool GuiWindow::pressMnemonic(const SDL_Keysym& key)
{
    // Ctrl, GUI and AltGr combinations are no mnemonics, and the key must lie within ASCII, 1 to
    // 127.
    if ((key.mod & (KMOD_CTRL | KMOD_GUI | KMOD_MODE)) || key.sym <= 0 || key.sym >= 128)
        return false;
    if (mFocused && mFocused->ownsKey(key))
        return false;
    std::vector<GuiObject*> shown;
    collectFocusOrder(shown);
    // The first match in focus order wins when two captions mark the same letter.
    for (GuiObject* o : shown) {
        if (!o->hasMnemonic(key.sym))
            continue;
        focusControl(o);
        o->activateByMnemonic();
        return true;
    }
    return false;
}

bool GuiWindow::routeKeyDown(GuiEvent& ge)
{
    const SDL_Keysym& key = ge.raw->key.keysym;
    mDropText = false;
    if (!isModifierKey(key.sym))
        showFocusCue();
    if (mInputGrab) {
        deliver(mInputGrab, ge);
        return true;
    }
    // The focused control, then the containers around it (a notebook's
    // Ctrl+Page Down), up to the window.
    GuiObject* const focused = mFocused;
    // The walk stops once a handler moves the focus, so the old control's containers do not act on
    // a key meant for the earlier state.
    for (GuiObject* o = focused; o && o != this && mFocused == focused; o = o->mParent) {
        ge.used = false;
        deliver(o, ge);
        if (ge.used) {
            // Text after a plain key is kept, as the control that used the key may be the field it
            // is typed into. With the menu Alt held it is dropped.
            mDropText = GuiIsMenuAlt(key.mod);
            return true;
        }
    }
    const bool used = takeWindowKey(key);
    // SDL sends the character as a separate event after the key press. If S is a mnemonic that
    // focuses a text field, that field would otherwise receive an "s".
    mDropText = (used && typesText(key.sym)) || GuiIsMenuAlt(key.mod);
    return used;
}

void GuiWindow::routeKeyboard(GuiEvent& ge)
{
    const Uint32 type = ge.raw->type;
    if (type == SDL_KEYDOWN)
        routeKeyDown(ge);
    else if (type == SDL_TEXTINPUT)
        routeTextInput(ge);
    else
        deliver(mInputGrab, ge);
}

void GuiWindow::routeTextInput(GuiEvent& ge)
{
    // Read and cleared at once, so one key press drops one text event at most. A grabbing widget
    // gets its text regardless.
    const bool drop = mDropText;
    mDropText = false;
    if (mInputGrab)
        deliver(mInputGrab, ge);
    else if (mFocused && !drop)
        deliver(mFocused, ge);
}

// While a popup had the pointer the hovered child saw no motion; the choice
// may have been made over another control, whose tooltip must not be the
// opener's. The next motion finds the child under the pointer again.
void GuiWindow::forgetHoverAwayFromPointer()
{
    if (mLastHover && !mLastHover->containsPoint(mTooltipMouseX, mTooltipMouseY))
        clearHover();
}

// --- frame -----------------------------------------------------------------

void GuiWindow::setSizer(IGuiClientLayout* sizer)
{
    // The window takes ownership and lets the former sizer go. Null leaves it without a layout.
    mSizer.reset(sizer);
    // Bars added after the sizer move the client area: laid out again before the first frame.
    mSizerPending = true;
    layoutClientArea();
}

// The space between the edge bars. In a window at y = 0 and 600 high, a top bar of 25 and a bottom
// bar at y = 580 leave y = 25 and a height of 555. Bars that overlap give height 0, not a negative
// one.
SDL_Rect GuiWindow::clientArea() const
{
    int top = mY, bottom = mY + mHeight;
    for (GuiObject* child : mChildren)
        if (auto* bar = dynamic_cast<IGuiEdgeBar*>(child)) {
            if (bar->atBottomEdge())
                bottom = std::min(bottom, child->mY);
            else
                top = std::max(top, child->mY + child->mHeight);
        }
    return SDL_Rect{mX, top, mWidth, std::max(0, bottom - top)};
}

void GuiWindow::layoutClientArea()
{
    if (!mSizer)
        return;
    const SDL_Rect area = clientArea();
    mSizer->layout(area.x, area.y, area.w, area.h);
    damageAll();
}

void GuiWindow::update(Uint32 now)
{
    if (mSizerPending) {
        mSizerPending = false;
        layoutClientArea();
    }
    GuiContainer::update(now);
    updateTooltip(now);
}

void GuiWindow::resize(SDL_Renderer* r, int w, int h)
{
    // The old size must be read before the base class overwrites it, because followers get both
    // sizes.
    const int oldW = mWidth, oldH = mHeight;
    GuiObject::resize(r, w, h);
    for (GuiObject* child : mChildren)
        if (auto* follower = dynamic_cast<IGuiResizeFollower*>(child))
            follower->followWindowResize(r, oldW, oldH, w, h);
    // Runs after the followers, since clientArea reads the positions the edge bars have by then.
    layoutClientArea();
    mRepaint.resized();
}

// A reference to the repaint manager's flag, not a second one: a change through either name shows
// in both.
bool& GuiWindow::sFullRedraw = GuiRepaintManager::sFullRedraw;
