#pragma once
// Sizes of the words a layout has measured, per font: a document repeats
// its words, and shaping each again costs most of a layout. One flat table
// of small records with the words' text in one buffer, as a long document
// has tens of thousands of distinct words.
#include <SDL.h>

#include <cstdint>
#include <string>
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
        uint32_t textStart;
        uint8_t length;  // 0: empty slot
        uint8_t font;
        int16_t w, h;
    };
    std::vector<Slot> mSlots;  // a power of two long, at most three quarters used
    std::string mText;
    size_t mUsed = 0;

    static size_t hashOf(int font, std::string_view word);
    bool holds(const Slot& slot, int font, std::string_view word) const;
    size_t slotFor(int font, std::string_view word) const;  // its slot, or the empty one it would take
    void grow();
};
