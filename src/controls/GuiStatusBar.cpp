/*
 * Lays out and draws a strip of text fields at the bottom of its parent. Changes to the field list
 * or to the bar's place go through refreshLayout(), which computes x and w of the fields;
 * setText() only stores the string and asks for a redraw. Drawing reads those computed numbers, so
 * a new width shows only after a layout pass.
 */
#include "controls/GuiStatusBar.h"

#include <algorithm>

#include "core/GuiClipScope.h"
#include "core/GuiScale.h"
#include "core/GuiStyle.h"
#include "kestrim/debug.h"

namespace {
const int STATUSBAR_H = 22;
const int PADDING = 6;
}  // namespace

GuiStatusBar::GuiStatusBar(GuiObject* parent, int id, SDL_Color background, TTF_Font* font)
    : GuiObject(parent, id, 0, 0, 100, STATUSBAR_H, background), mFields(1), mFont(font), mBaseColor(background)
{
    refreshLayout();
}

void GuiStatusBar::setFieldWidths(const std::vector<int>& widths)
{
    mFields.assign(widths.size(), Field{});
    for (size_t i = 0; i < widths.size(); ++i)
        mFields[i].width = std::max(widths[i], -1);
    refreshLayout();
}

void GuiStatusBar::setFieldCount(size_t n)
{
    // Fields that remain keep their text and width; added ones start empty and stretch.
    mFields.resize(n);
    refreshLayout();
}

void GuiStatusBar::setText(const std::string& text, size_t field)
{
    if (field >= mFields.size()) {
        KS_ERROR("GuiStatusBar::setText: field index %zu out of range (count=%zu)", field, mFields.size());
        return;
    }
    mFields[field].text = text;
    invalidate();
}

const std::string& GuiStatusBar::getText(size_t field) const
{
    // Static, so the reference returned for a bad index outlives the call.
    static const std::string kNone;
    if (field >= mFields.size()) {
        KS_ERROR("GuiStatusBar::getText: field index %zu out of range (count=%zu)", field, mFields.size());
        return kNone;
    }
    return mFields[field].text;
}

// Stretch fields share what the fixed ones leave; the last one takes the
// remainder of the division.
void GuiStatusBar::refreshLayout()
{
    // Without a parent the bar keeps its own place and width, and only its fields are laid out.
    if (mParent) {
        mX = mParent->mX;
        mY = mParent->mY + mParent->mHeight - mHeight;
        mWidth = mParent->mWidth;
    }
    int fixedTotal = 0, stretchCount = 0, lastStretch = -1;
    for (size_t i = 0; i < mFields.size(); ++i) {
        if (mFields[i].width < 0) {
            ++stretchCount;
            lastStretch = int(i);
        } else {
            fixedTotal += mFields[i].width;
        }
    }
    // Widths 100, -1, -1 in a bar of 301 leave 201: the stretch fields get 100 and 101. Fixed
    // fields wider than the bar leave 0, not a negative share.
    const int remaining = std::max(0, mWidth - fixedTotal);
    const int share = stretchCount ? remaining / stretchCount : 0;
    int x = 0;
    for (size_t i = 0; i < mFields.size(); ++i) {
        Field& f = mFields[i];
        f.x = x;
        f.w = f.width >= 0 ? f.width : share;
        // lastStretch stays -1 without stretch fields, so the modulo by zero is never reached.
        if (int(i) == lastStretch)
            f.w += remaining % stretchCount;
        x += f.w;
    }
    invalidate();
}

void GuiStatusBar::followWindowResize(SDL_Renderer*, int, int, int, int newH)
{
    // With a parent, refreshLayout() sets mY again from the parent's bottom edge.
    mY = newH - mHeight;
    refreshLayout();
}

void GuiStatusBar::renderField(SDL_Renderer* renderer, const Field& field, bool last)
{
    if (!last) {
        GuiSetDrawColor(renderer, GuiPalette::kSeparator);
        const int x = mX + field.x + field.w - 1;
        GuiRenderDrawLine(renderer, x, mY + 3, x, mY + mHeight - 3);
    }
    if (field.text.empty() || !mFont)
        return;
    // Text longer than its field is cut at the field's right edge.
    GuiClipScope clip(renderer, SDL_Rect{mX + field.x, mY, field.w, mHeight});
    if (!clip.visible())
        return;
    // Centred by the text height: h = 14 in a 22-pixel bar starts 4 pixels down.
    GuiDrawBlackText(renderer, mFont, field.text, [&](int, int h) {
        return SDL_Point{mX + field.x + PADDING, mY + (mHeight - h) / 2};
    });
}

void GuiStatusBar::render(SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    GuiFillRect(renderer, rect(), mBaseColor);
    GuiSetDrawColor(renderer, GuiPalette::kOutline);
    GuiRenderDrawLine(renderer, mX, mY, mX + mWidth - 1, mY);
    for (size_t i = 0; i < mFields.size(); ++i)
        renderField(renderer, mFields[i], i + 1 == mFields.size());
}
