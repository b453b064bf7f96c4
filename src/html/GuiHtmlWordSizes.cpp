/*
 * Keeps measured word sizes in an open-addressing hash table with linear probing. find and add
 * reduce font and word to one fingerprint, and slotFor walks from its low bits to the matching
 * slot or the first empty one. add grows the table before it probes, so an empty slot remains to
 * end that walk. Entries are not removed singly, which keeps the probe runs unbroken.
 */
#include "html/GuiHtmlWordSizes.h"

#include <algorithm>
#include <limits>

namespace {
uint64_t joined(uint32_t low, uint32_t high) { return static_cast<uint64_t>(high) << 32 | low; }
}  // namespace

uint64_t GuiHtmlWordSizes::fingerprintOf(int font, std::string_view word)
{
    // The finaliser of splitmix64: every bit depends on every bit.
    const auto mixed = [](uint64_t h) {
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
        return h ^ (h >> 31);
    };
    // Font and length seed the bytes' FNV-1a apart, so that no byte can
    // make up for another font (as it could if both were xored in).
    uint64_t h = mixed(static_cast<uint64_t>(static_cast<uint32_t>(font)) << 32 | word.size());
    for (char c : word) {
        // The cast keeps a negative char from being sign-extended over the upper bits.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    h = mixed(h);
    return h != 0 ? h : 1;  // 0 marks an empty slot
}

size_t GuiHtmlWordSizes::slotFor(uint64_t fingerprint) const
{
    // Needs a table with slots: a size of 0 would wrap the mask round.
    const size_t mask = mSlots.size() - 1;
    size_t i = static_cast<size_t>(fingerprint) & mask;
    while (true) {
        const Slot& slot = mSlots[i];
        const uint64_t held = joined(slot.low, slot.high);
        if (held == 0 || held == fingerprint)
            return i;
        i = (i + 1) & mask;
    }
}

bool GuiHtmlWordSizes::find(int font, std::string_view word, SDL_Point& size) const
{
    if (mSlots.empty() || word.empty() || word.size() > kLongest)
        return false;
    const Slot& slot = mSlots[slotFor(fingerprintOf(font, word))];
    if (slot.low == 0 && slot.high == 0)
        return false;
    size = SDL_Point{slot.w, slot.h};
    return true;
}

void GuiHtmlWordSizes::add(int font, std::string_view word, SDL_Point size)
{
    constexpr int kMost = std::numeric_limits<int16_t>::max();
    if (word.empty() || word.size() > kLongest || size.x < 0 || size.y < 0 || size.x > kMost || size.y > kMost)
        return;
    // With 1024 slots the 768th word still fits (768 * 4 = 1024 * 3); the 769th makes the table
    // grow first. An empty table grows at once.
    if ((mUsed + 1) * 4 > mSlots.size() * 3)
        grow();
    const uint64_t fingerprint = fingerprintOf(font, word);
    Slot& slot = mSlots[slotFor(fingerprint)];
    if (slot.low != 0 || slot.high != 0)
        return;
    slot = Slot{static_cast<uint32_t>(fingerprint), static_cast<uint32_t>(fingerprint >> 32),
                static_cast<int16_t>(size.x), static_cast<int16_t>(size.y)};
    ++mUsed;
}

// The stored fingerprints are enough to place the records anew under the wider mask.
void GuiHtmlWordSizes::grow()
{
    std::vector<Slot> old(std::max<size_t>(1024, 2 * mSlots.size()), Slot{0, 0, 0, 0});
    old.swap(mSlots);
    for (const Slot& slot : old)
        if (slot.low != 0 || slot.high != 0)
            mSlots[slotFor(joined(slot.low, slot.high))] = slot;
}

void GuiHtmlWordSizes::clear()
{
    // A fresh vector gives the memory back; clear() would keep the capacity.
    mSlots = std::vector<Slot>();
    mUsed = 0;
}
