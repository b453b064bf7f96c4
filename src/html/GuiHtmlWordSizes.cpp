#include "html/GuiHtmlWordSizes.h"

#include <cstdint>
#include <limits>

size_t GuiHtmlWordSizes::hashOf(int font, std::string_view word)
{
    uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(font);  // FNV-1a
    for (char c : word) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h ^ (h >> 29));
}

bool GuiHtmlWordSizes::holds(const Slot& slot, int font, std::string_view word) const
{
    return slot.length == word.size() && slot.font == font && mText.compare(slot.textStart, slot.length, word) == 0;
}

size_t GuiHtmlWordSizes::slotFor(int font, std::string_view word) const
{
    const size_t mask = mSlots.size() - 1;
    size_t i = hashOf(font, word) & mask;
    while (mSlots[i].length != 0 && !holds(mSlots[i], font, word))
        i = (i + 1) & mask;
    return i;
}

bool GuiHtmlWordSizes::find(int font, std::string_view word, SDL_Point& size) const
{
    if (mSlots.empty() || word.empty() || word.size() > kLongest)
        return false;
    const Slot& slot = mSlots[slotFor(font, word)];
    if (slot.length == 0)
        return false;
    size = SDL_Point{slot.w, slot.h};
    return true;
}

void GuiHtmlWordSizes::add(int font, std::string_view word, SDL_Point size)
{
    constexpr int kMost = std::numeric_limits<int16_t>::max();
    if (word.empty() || word.size() > kLongest || font < 0 || font > 255 || size.x < 0 || size.y < 0 ||
        size.x > kMost || size.y > kMost || mText.size() > std::numeric_limits<uint32_t>::max() - kLongest)
        return;
    if ((mUsed + 1) * 4 > mSlots.size() * 3)
        grow();
    Slot& slot = mSlots[slotFor(font, word)];
    if (slot.length != 0)
        return;
    slot = Slot{static_cast<uint32_t>(mText.size()), static_cast<uint8_t>(word.size()), static_cast<uint8_t>(font),
                static_cast<int16_t>(size.x), static_cast<int16_t>(size.y)};
    mText.append(word);
    ++mUsed;
}

void GuiHtmlWordSizes::grow()
{
    std::vector<Slot> old(std::max<size_t>(1024, 2 * mSlots.size()), Slot{0, 0, 0, 0, 0});
    old.swap(mSlots);
    for (const Slot& slot : old)
        if (slot.length != 0)
            mSlots[slotFor(slot.font, std::string_view(mText).substr(slot.textStart, slot.length))] = slot;
}

void GuiHtmlWordSizes::clear()
{
    mSlots = std::vector<Slot>();
    mText = std::string();
    mUsed = 0;
}
