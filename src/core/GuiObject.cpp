/*
 * Supplies what a widget does when it overrides nothing: it fills its rectangle, answers for its
 * own name and area, and leaves input unused. SDL events come in through handleEvent, which passes
 * each to one typed handler. Changes go the other way: invalidation marks the widget's cache
 * dirty, reports the damaged area to the owning window and asks the engine for a frame. Values are
 * turned into text and back in the classic locale, so the user's language settings do not alter
 * them.
 */
#include "core/GuiObject.h"

#include <locale>
#include <sstream>

#include "core/GuiEngine.h"
#include "core/GuiWindow.h"
#include "kestrim/debug.h"

// The owner starts null and is set later, for instance by embedIn. Until then requestDestroy does
// nothing and invalidation has no window to report to.
GuiObject::GuiObject(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color)
    : mX(x), mY(y), mClientX(x), mClientY(y), mWidth(width), mHeight(height), mParent(parent),
      mOwner(nullptr), mId(id), mColor(color), mHasFocus(false), mCacheTexture(nullptr), mCacheDirty(true)
{
}

GuiObject::~GuiObject()
{
    // Never destroyed directly: the renderer may still use it this frame.
    if (mCacheTexture && mOwner && mOwner->mAppWindow)
        EnqueueTextureForDestruction(mOwner->mAppWindow->renderer, mCacheTexture);
}

GuiObject* GuiObject::tooltipTarget() { return this; }

GuiObject* GuiObject::findByName(const std::string& name)
{
    // Without the check for an empty name, a search for "" would hit any widget that was never
    // named.
    return (!name.empty() && name == mName) ? this : nullptr;
}

bool GuiObject::partRect(const std::string&, SDL_Rect&) const { return false; }

std::string GuiObject::partAt(int, int) const { return std::string(); }

bool GuiObject::findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect)
{
    if (!partRect(name, rect))
        return false;
    owner = this;
    return true;
}

bool GuiObject::getValueText(std::string&) const { return false; }
bool GuiObject::setValueText(const std::string&) { return false; }
bool GuiObject::getValueTextOf(const std::string&, std::string&) const { return false; }
bool GuiObject::setValueTextOf(const std::string&, const std::string&) { return false; }

GuiObject* GuiObject::objectAt(int x, int y) { return containsPoint(x, y) ? this : nullptr; }

bool GuiObject::wantsMouseWheel() const { return false; }

GuiObject* GuiObject::wheelTargetAt(int, int) { return wantsMouseWheel() ? this : nullptr; }

bool GuiObject::wantsRenderCache() const { return false; }

SDL_Rect GuiObject::drawnBounds() const { return rect(); }

// For example, {0,0,10,10} and {20,5,10,10} give {0,0,30,15}. When both are empty, b comes back
// unchanged.
SDL_Rect GuiObject::unite(const SDL_Rect& a, const SDL_Rect& b)
{
    if (a.w <= 0 || a.h <= 0)
        return b;
    if (b.w <= 0 || b.h <= 0)
        return a;
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

const char* GuiObject::className() const { return "GuiObject"; }

void GuiObject::update(Uint32) {}

void GuiObject::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    GuiFillRect(renderer, rect(), mColor);
}

void GuiObject::resize(SDL_Renderer*, int w, int h)
{
    mWidth = w;
    mHeight = h;
}

void GuiObject::handleEvent(GuiEvent& ge)
{
    if (ge.type != GE_RawSDL || !ge.raw)
        return;
    const SDL_Event& e = *ge.raw;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        onMouseDown(e.button, ge);
        break;
    case SDL_MOUSEBUTTONUP:
        onMouseUp(e.button, ge);
        break;
    case SDL_MOUSEMOTION:
        onMotion(e.motion, ge);
        break;
    case SDL_MOUSEWHEEL:
        onWheel(e.wheel, ge);
        break;
    case SDL_KEYDOWN:
        // Key presses alone write ge.used here; the other handlers get the event itself and may
        // set it there.
        ge.used = onKeyDown(e.key, ge);
        break;
    case SDL_KEYUP:
        onKeyUp(e.key, ge);
        break;
    case SDL_TEXTINPUT:
        onTextInput(e.text, ge);
        break;
    case SDL_WINDOWEVENT:
        onWindowEvent(e.window, ge);
        break;
    default:
        break;
    }
}

void GuiObject::onMouseDown(const SDL_MouseButtonEvent&, GuiEvent&) {}
void GuiObject::onMouseUp(const SDL_MouseButtonEvent&, GuiEvent&) {}
void GuiObject::onMotion(const SDL_MouseMotionEvent&, GuiEvent&) {}
void GuiObject::onWheel(const SDL_MouseWheelEvent&, GuiEvent&) {}
bool GuiObject::onKeyDown(const SDL_KeyboardEvent&, GuiEvent&) { return false; }
void GuiObject::onKeyUp(const SDL_KeyboardEvent&, GuiEvent&) {}
void GuiObject::onTextInput(const SDL_TextInputEvent&, GuiEvent&) {}
void GuiObject::onWindowEvent(const SDL_WindowEvent&, GuiEvent&) {}
void GuiObject::onMouseEnter(int, int) { KS_INFO("Entering by mouse"); }
void GuiObject::onMouseLeave() { KS_INFO("Leaving by mouse"); }
void GuiObject::loseFocus() {}
void GuiObject::refreshLayout() {}

bool GuiObject::acceptsFocus() const
{
    return false;
}

void GuiObject::setTabStop(bool on)
{
    mTabStop = on ? 1 : 0;
}

// Until setTabStop is called, the answer follows the virtual acceptsFocus(). After that the stored
// choice decides, and setTabStop has no value that goes back to the default.
bool GuiObject::isTabStop() const
{
    return mTabStop < 0 ? acceptsFocus() : mTabStop == 1;
}

GuiObject* GuiObject::focusTarget()
{
    return this;
}

// A widget without area is left out. isTabStop() is not asked here, so the list can hold widgets
// that are no Tab stops.
void GuiObject::collectFocusOrder(std::vector<GuiObject*>& out)
{
    if (mWidth > 0 && mHeight > 0)
        out.push_back(this);
}

bool GuiObject::hasMnemonic(SDL_Keycode) const
{
    return false;
}
void GuiObject::activateByMnemonic() {}

bool GuiObject::showsFocusCue() const
{
    return mHasFocus && mOwner && mOwner->focusCueShown();
}

void GuiObject::invalidate() { invalidateArea(drawnBounds()); }

// A widget without an owner can still be the window root itself, which has no parent; then the
// whole window is damaged and `area` is not used. A widget not yet in a window just becomes dirty
// and requests a frame.
void GuiObject::invalidateArea(const SDL_Rect& area)
{
    mCacheDirty = true;
    if (mOwner)
        mOwner->addDamage(area);
    else if (auto* root = mParent ? nullptr : dynamic_cast<GuiWindow*>(this))
        root->damageAll();
    GuiEngine::requestFrame();
}

void GuiObject::requestDestroy()
{
    if (mOwner)
        mOwner->enqueueDestroy(this);
}

std::string GuiObject::formatValue(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Fifteen digits keep a typed decimal as it was and hide binary rounding: 0.1 + 0.2 gives
    // "0.3". The stream's default of six would turn 1234567 into "1.23457e+06".
    out.precision(15);
    out << value;
    return out.str();
}

// The number must reach the end of the text: "12px", "1,5" and "5 " are refused, while leading
// blanks as in " 5" are skipped. `out` is written only on success, so a caller's old value
// survives bad input.
bool GuiObject::parseValue(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value))
        return false;
    if (in.peek() != std::char_traits<char>::eof())
        return false;
    out = value;
    return true;
}

// Accepts exactly four spellings, in lower case; "True" or "2" returns false and leaves `out`
// alone.
bool GuiObject::parseValue(const std::string& text, bool& out)
{
    if (text == "1" || text == "true") {
        out = true;
        return true;
    }
    if (text == "0" || text == "false") {
        out = false;
        return true;
    }
    return false;
}
