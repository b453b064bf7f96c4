#pragma once
// Sizes of the words a layout has measured, per font: a document repeats
// its words, and shaping each again costs most of a layout. One flat table
// of 12-byte records, as a long document has tens of thousands of distinct
// words. A word is known by a 64-bit fingerprint of its font and text, not
// by a copy of the text: two of the few ten thousand words of a document
// share one with a chance far below one in a billion.
#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

class GuiHtmlWordSizes {
public:
    static constexpr size_t kLongest = 32;  // longer words are rarely repeated: not kept

    bool find(int font, std::string_view word, SDL_Point& size) const;
    // Keeps a word not known yet; one too long or too wide to keep is left out.
    void add(int font, std::string_view word, SDL_Point size);
    void clear();
    size_t size() const { return mUsed; }

private:
    struct Slot {
        uint32_t low, high;  // the fingerprint; 0 in both: empty slot
        int16_t w, h;
    };
    std::vector<Slot> mSlots;  // a power of two long, at most three quarters used
    size_t mUsed = 0;

    static uint64_t fingerprintOf(int font, std::string_view word);
    size_t slotFor(uint64_t fingerprint) const;  // its slot, or the empty one it would take
    void grow();
};
