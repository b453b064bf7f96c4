/*
 * Draws one line of text and, with GUI_LABEL_TRUNCATE_START, swaps a text that is too wide for an
 * ellipsis and its tail. render() and drawnBounds() both go through displayText() and
 * textOrigin(), so the area reported matches what is drawn. The shortened text is kept in mutable
 * members and worked out again when the label or the width differs.
 */
#include "controls/GuiLabel.h"
#include "core/GuiTextRuns.h"

#include "core/GuiStyle.h"

namespace {
const char* const kEllipsis = "\xE2\x80\xA6";  // U+2026

// UTF-8 bytes of the form 10xxxxxx sit inside a character; cutting there would leave a broken one.
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

GuiLabel::GuiLabel(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color, std::string label,
                   TTF_Font* font, int flags)
    : GuiObject(parent, id, x, y, w, h, color), mLabel(std::move(label)), mFont(font), mBaseColor(color),
      mFlags(flags), mDisplayWidth(-1)
{
}

bool GuiLabel::getValueText(std::string& out) const
{
    out = mLabel;
    return true;
}

bool GuiLabel::setValueText(const std::string& text)
{
    invalidate();  // where the old text lay
    mLabel = text;
    invalidate();
    return true;
}

bool GuiLabel::fits(const std::string& text) const
{
    int w = 0, h = 0;
    // A failed measurement counts as not fitting.
    return GuiMeasureText(mFont, text, w, h) && w <= mWidth;
}

// The longest tail on a character boundary that fits after the ellipsis,
// then moved on to the next path separator so the tail starts with it.
void GuiLabel::computeTruncated() const
{
    // Stays as the bare ellipsis when no tail fits.
    mDisplayText = kEllipsis;
    for (size_t cut = 1; cut < mLabel.size(); ++cut) {
        if (isContinuationByte(static_cast<unsigned char>(mLabel[cut])))
            continue;
        if (!fits(kEllipsis + mLabel.substr(cut)))
            continue;
        size_t sep = mLabel.find_first_of("/\\", cut);
        // With "/usr/share/doc/a.txt" and a first fitting cut inside "share", the result is the
        // ellipsis and "/doc/a.txt". A separator at the very end is passed over, as it would leave
        // no name to show.
        if (sep != std::string::npos && sep + 1 < mLabel.size())
            cut = sep;
        mDisplayText = kEllipsis + mLabel.substr(cut);
        return;
    }
}

const std::string& GuiLabel::displayText() const
{
    if (!(mFlags & GUI_LABEL_TRUNCATE_START) || !mFont)
        return mLabel;
    if (mDisplayWidth == mWidth && mDisplaySource == mLabel)
        return mDisplayText;
    mDisplaySource = mLabel;
    mDisplayWidth = mWidth;
    mDisplayText = mLabel;
    if (!fits(mLabel))
        computeTruncated();
    return mDisplayText;
}

SDL_Point GuiLabel::textOrigin(int w, int h) const
{
    // For centred text wider than the label the offset is negative, so it spills out on the left
    // as well.
    const int x = (mFlags & GUI_LABEL_ALIGN_LEFT) ? mX : mX + (mWidth - w) / 2;
    return SDL_Point{x, mY + (mHeight - h) / 2};
}

SDL_Rect GuiLabel::drawnBounds() const
{
    const SDL_Point size = mTextExtent.of(mFont, displayText());
    const SDL_Point at = textOrigin(size.x, size.y);
    return unite(rect(), SDL_Rect{at.x, at.y, size.x, size.y});
}

void GuiLabel::render(SDL_Renderer* renderer)
{
    GuiDrawBlackText(renderer, mFont, displayText(), [this](int w, int h) { return textOrigin(w, h); });
}
