/*
 * Draws a box with the chosen item's label and an arrow button, and lets the user change the
 * choice by key or from a popup list. Opening builds the list from the items and hands it to the
 * owner window; a pick comes back through onDropDownSelected, which stores and announces the
 * choice and then closes the list. The list pointer and the open flag are separate state: the
 * pointer can go null first, and the flag follows in closeDropDown, at the latest on the next
 * update. Box and list point at each other, so whichever goes first has to cut the link. Arrow
 * textures are shared by the boxes on one renderer.
 */
#include "items/GuiComboBox.h"
#include "core/GuiTextRuns.h"

#include "core/GuiClipScope.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/GuiClipScope.h"
#include "core/GuiEngine.h"
#include "core/GuiScale.h"
#include "core/GuiStyle.h"
#include "core/GuiWindow.h"
#include "items/GuiComboBoxDropDown.h"

namespace {

const char* g_combo_arrow_down_xpm[] = {"9 9 2 1",   ". c None",  "# c #FFFFFF", ".........", "#########", ".#######.",
                                        "..#####..", "...###...", "....#....",   ".........", ".........", "........."};

struct ComboArrowTexture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
};

std::map<SDL_Renderer*, ComboArrowTexture>& arrowCache()
{
    static std::map<SDL_Renderer*, ComboArrowTexture> cache;
    return cache;
}

// One texture per renderer; a failed attempt is remembered as an empty entry.
const ComboArrowTexture& EnsureComboArrowTexture(SDL_Renderer* renderer)
{
    auto found = arrowCache().find(renderer);
    if (found != arrowCache().end())
        return found->second;
    // The cache is keyed by address, so an entry that outlived its renderer could be mistaken for
    // that of a new one at the same address.
    GuiAddRendererReleaseHook(&GuiComboBox::ReleaseArrowTexture);
    ComboArrowTexture entry;
    if (SDL_Surface* surface = IMG_ReadXPMFromArray(const_cast<char**>(g_combo_arrow_down_xpm))) {
        entry.tex = SDL_CreateTextureFromSurface(renderer, surface);
        if (entry.tex) {
            entry.w = surface->w;
            entry.h = surface->h;
        } else {
            SDL_Log("SDL_CreateTextureFromSurface failed: %s", SDL_GetError());
        }
        SDL_FreeSurface(surface);
    } else {
        SDL_Log("IMG_ReadXPMFromArray failed: %s", SDL_GetError());
    }
    return arrowCache()[renderer] = entry;
}

// Clamped at 0: channel 240 becomes 225, while 10 becomes 0 instead of wrapping to 251.
Uint8 darker(Uint8 channel) { return static_cast<Uint8>(std::max(0, channel - 15)); }

}  // namespace

GuiComboBox::GuiComboBox(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background,
                         SDL_Color text, TTF_Font* font, int dropDownHeight)
    : GuiObject(parent, id, x, y, w, h, background), mSelectedIndex(-1), mFont(font), mBgColor(background),
      mTextColor(text), mBorderColor(GuiPalette::kControlOutline), mDropDownOpen(false), mDropDown(nullptr),
      mDropDownHeight(dropDownHeight), mArrowWidth(18)
{
}

// Cuts the list's link back to this box but does not delete the list, which was handed to the
// window's popup stack.
GuiComboBox::~GuiComboBox()
{
    if (mDropDown)
        mDropDown->mCombo = nullptr;
}

// Does nothing for a renderer without an entry. The entry of a failed attempt is erased too, so a
// later draw tries again.
void GuiComboBox::ReleaseArrowTexture(SDL_Renderer* renderer)
{
    auto found = arrowCache().find(renderer);
    if (found == arrowCache().end())
        return;
    if (found->second.tex)
        SDL_DestroyTexture(found->second.tex);
    arrowCache().erase(found);
}

// While nothing is chosen, adding makes item 0 the choice, without notifying. That is the new item
// if the list was empty, but after a setSelectedIndex(-1) on a filled box it is the old first one.
// Returns the new item's index.
int GuiComboBox::addItem(int id, const std::string& label)
{
    mItems.push_back(Item{id, label});
    if (mSelectedIndex < 0)
        mSelectedIndex = 0;
    invalidate();
    return getItemCount() - 1;
}

void GuiComboBox::clear()
{
    mItems.clear();
    mSelectedIndex = -1;
    invalidate();
}

// Returns -1 when nothing is chosen, so an item that itself has id -1 cannot be told from no
// choice.
int GuiComboBox::getSelectedId() const
{
    return mSelectedIndex >= 0 && mSelectedIndex < getItemCount() ? mItems[(size_t)mSelectedIndex].id : -1;
}

std::string GuiComboBox::getSelectedLabel() const
{
    return mSelectedIndex >= 0 && mSelectedIndex < getItemCount() ? mItems[(size_t)mSelectedIndex].label
                                                                  : std::string();
}

// An index out of range clears the choice and notifies no one, even with notify set. A valid one
// is stored before the callbacks run, so they already read the new choice; setting the same index
// again notifies again.
void GuiComboBox::setSelectedIndex(int index, bool notify)
{
    if (index < 0 || index >= getItemCount()) {
        mSelectedIndex = -1;
        invalidate();
        return;
    }
    mSelectedIndex = index;
    invalidate();
    if (notify)
        onSelected.call(index);
    // The command carries the item's id, whereas onSelected was given its index.
    if (notify && mOwner)
        mOwner->dispatchCommand(GUI_CMD_COMBOBOX_CHANGED, mId, mItems[(size_t)index].id, this);
}

// With duplicate ids the first item wins; an unknown id leaves the choice as it was.
void GuiComboBox::setSelectedId(int id, bool notify)
{
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].id == id) {
            setSelectedIndex(static_cast<int>(i), notify);
            return;
        }
}

bool GuiComboBox::getValueText(std::string& out) const
{
    out = getSelectedLabel();
    return true;
}

// Empty text clears the choice silently, so an item with an empty label cannot be picked this way.
// A matching label notifies like a user's choice, the first one winning among duplicates; an
// unknown label returns false and changes nothing.
bool GuiComboBox::setValueText(const std::string& text)
{
    if (text.empty()) {
        setSelectedIndex(-1, false);
        return true;
    }
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].label == text) {
            setSelectedIndex(static_cast<int>(i), true);
            return true;
        }
    return false;
}

// --- drop-down ---------------------------------------------------------------

void GuiComboBox::openDropDown()
{
    if (mDropDownOpen || !mOwner || mItems.empty())
        return;
    auto* list = new GuiComboBoxDropDown(this, -1, mX, mY + mHeight, mWidth, mDropDownHeight, mBgColor, mFont);
    // Added in the same order, so an index in the list is also an index into mItems.
    for (const Item& item : mItems)
        list->addItem(item.id, item.label);
    if (mSelectedIndex >= 0)
        list->setSelectedIndex(mSelectedIndex);
    mOwner->openPopup(list);
    list->mHasFocus = true;
    mDropDown = list;
    mDropDownOpen = true;
    invalidate();
}

// Also serves when the list has already gone: then there is no popup to close and just the flag
// and pointer are reset. commit is handed on to the window.
void GuiComboBox::closeDropDown(bool commit)
{
    if (!mDropDownOpen || !mOwner)
        return;
    // Only our own list: the window may have closed it already and opened another popup.
    if (mDropDown && !mOwner->mPopupStack.empty() && mOwner->mPopupStack.back() == mDropDown) {
        mOwner->closeTopPopup(commit);
        // Opening stopped text input; the text fields need it back.
        if (mOwner->mPopupStack.empty())
            SDL_StartTextInput();
    }
    // Tested afresh, as forgetDropDown may have nulled the pointer while the window was closing
    // the list.
    if (mDropDown)
        mDropDown->mCombo = nullptr;
    mDropDownOpen = false;
    mDropDown = nullptr;
    invalidate();
}

GuiListCtrl* GuiComboBox::getDropDown() const { return mDropDown; }

// The choice is stored and announced first, so listeners run while the box still counts as open.
void GuiComboBox::onDropDownSelected(int index)
{
    setSelectedIndex(index, true);
    closeDropDown(true);
}

// The open flag stays until our own close or the next frame: a press on the
// box that made the window close the list must find it still set, or the
// press would reopen the list.
void GuiComboBox::forgetDropDown(GuiComboBoxDropDown* dropDown)
{
    // The comparison lets a late call from an earlier list leave a newer one alone.
    if (mDropDown == dropDown)
        mDropDown = nullptr;
}

// Clears the open flag left behind by forgetDropDown; without this the box would go on ignoring
// keys in handleKey.
void GuiComboBox::update(Uint32)
{
    if (mDropDownOpen && !mDropDown)
        closeDropDown(false);
}

void GuiComboBox::loseFocus() { closeDropDown(false); }

// --- input -------------------------------------------------------------------

// Closed: Up and Down change the choice; Space, Return and Alt+Down open the list.
bool GuiComboBox::handleKey(const SDL_Keysym& key)
{
    if (mDropDownOpen || (key.mod & (KMOD_CTRL | KMOD_GUI)))
        return false;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    if (key.sym == SDLK_SPACE || key.sym == SDLK_RETURN || (alt && key.sym == SDLK_DOWN)) {
        openDropDown();
        return true;
    }
    // Alt+Down was handled above; other Alt combinations are left to the caller.
    if (alt)
        return false;
    // With nothing chosen, Down picks item 0 (-1 + 1) and Up does nothing. At either end the key
    // still counts as handled, though the choice stays.
    if (key.sym == SDLK_UP && mSelectedIndex > 0)
        setSelectedIndex(mSelectedIndex - 1, true);
    else if (key.sym == SDLK_DOWN && mSelectedIndex + 1 < getItemCount())
        setSelectedIndex(mSelectedIndex + 1, true);
    return key.sym == SDLK_UP || key.sym == SDLK_DOWN;
}

void GuiComboBox::handlePress(const SDL_MouseButtonEvent& button)
{
    if (button.button != SDL_BUTTON_LEFT)
        return;
    // A press elsewhere takes the focus from the box but does not close the list here.
    if (!containsPoint(button.x, button.y)) {
        mHasFocus = false;
        return;
    }
    mHasFocus = true;
    if (mDropDownOpen)
        closeDropDown(false);
    else
        openDropDown();
}

bool GuiComboBox::onKeyDown(const SDL_KeyboardEvent& e, GuiEvent&)
{
    return mHasFocus && handleKey(e.keysym);
}

void GuiComboBox::onMouseDown(const SDL_MouseButtonEvent& e, GuiEvent&)
{
    handlePress(e);
}

// --- drawing -----------------------------------------------------------------

void GuiComboBox::renderLabel(SDL_Renderer* renderer) const
{
    if (!mFont || mSelectedIndex < 0 || mSelectedIndex >= getItemCount())
        return;
    const std::string& label = mItems[(size_t)mSelectedIndex].label;
    if (label.empty())
        return;
    // A long label is cut on the right, short of the arrow button.
    const int shown = mWidth - mArrowWidth - 6;
    // A box 100 wide with the 18 wide button leaves 100 - 18 - 6 = 76 for the label, 3 free on
    // each side; at a width of 24 or less no label is drawn.
    if (shown <= 0)
        return;
    GuiClipScope clip(renderer, SDL_Rect{mX + 3, mY, shown, mHeight});
    if (clip.visible())
        GuiDrawText(
            renderer, mFont, label, mTextColor,
            [&](int, int h) {
                // Centred by height: text 16 high in a box of 24 starts 4 down. Taller text gets a
                // negative offset and is clipped at top and bottom.
                return SDL_Point{mX + 3, mY + (mHeight - h) / 2};
            });
}

void GuiComboBox::renderArrowButton(SDL_Renderer* renderer) const
{
    const int ax = mX + mWidth - mArrowWidth;
    const SDL_Rect button{ax, mY, mArrowWidth, mHeight};
    // Resolved before darkening, as darker() has to work on the channels that are really drawn.
    const SDL_Color bg = GuiResolveColor(mBgColor);
    GuiFillRect(renderer, button, SDL_Color{darker(bg.r), darker(bg.g), darker(bg.b), bg.a});
    GuiSetDrawColor(renderer, mBorderColor);
    GuiRenderDrawLine(renderer, ax, mY, ax, mY + mHeight - 1);

    const int availW = mArrowWidth - 4, availH = mHeight - 4;
    const ComboArrowTexture& arrow = EnsureComboArrowTexture(renderer);
    if (availW < 1 || availH < 1 || !arrow.tex || arrow.w < 1 || arrow.h < 1)
        return;
    // Shrinks the arrow to fit but does not enlarge it. In a box 10 high the room is 14 by 6, so
    // the 9 by 9 arrow is scaled by 6/9 to 6 by 6; at 24 high it keeps its size.
    const float scale = std::min({1.0f, float(availW) / float(arrow.w), float(availH) / float(arrow.h)});
    const int w = static_cast<int>(std::lround(arrow.w * scale));
    const int h = static_cast<int>(std::lround(arrow.h * scale));
    const SDL_Rect dst{ax + mArrowWidth / 2 - w / 2, mY + mHeight / 2 - h / 2, w, h};
    // The arrow is white, tinted with the text colour of the theme.
    const SDL_Color ink = GuiResolveColor(GuiPalette::kText);
    // Set on each draw, because the texture is shared and the theme's text colour may have changed
    // since.
    SDL_SetTextureColorMod(arrow.tex, ink.r, ink.g, ink.b);
    SDL_RenderCopy(renderer, arrow.tex, nullptr, &dst);
}

void GuiComboBox::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    GuiDrawFramedRect(renderer, rect(), mBgColor, mBorderColor);
    renderLabel(renderer);
    renderArrowButton(renderer);
    GuiDrawOutline(renderer, rect(), mBorderColor);  // last: the button's fill covers it
}
