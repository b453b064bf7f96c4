#pragma once
// Faces that draw what a font lacks: fontconfig sorts the system's fonts for
// the font's family and style, and for every code point the primary face
// does not have, the first sorted face that has it stands in. The list is
// made once per family and style; each face is opened once per size (SDL_ttf
// for labels, FreeType for the text control's glyph cache) and kept until
// the engine ends. With no system fonts, everything stays with the primary
// face, which draws its missing-glyph box.
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GuiFontFallback {
public:
    static constexpr int kPrimary = 0;

    // The fallback set of an SDL_ttf font, at the size it was opened at.
    static GuiFontFallback* forFont(TTF_Font* font);
    // The fallback set of a FreeType face at its current pixel size.
    static GuiFontFallback* forFace(FT_Face face);
    // Fonts opened at a size: the size their fallback faces are opened at.
    static void noteFontSize(TTF_Font* font, int pixelSize);
    // Off: no system font is asked for (a program that wants only its own font; tests).
    static void setSystemFontsEnabled(bool on);
    static bool systemFontsEnabled();
    // Closes every fallback face (the engine ends; SDL_ttf goes with it).
    static void closeAll();
    // Counts closeAll calls: what was found for fonts before is stale.
    static unsigned generation();

    // The face that draws `cp`: kPrimary when the primary has it or no face does.
    int slotFor(uint32_t cp);
    bool has(int slot, uint32_t cp);
    // Slots run from kPrimary to slotCount() - 1.
    int slotCount() const;
    bool primaryHas(uint32_t cp);
    // True when the primary face has every printable ASCII character.
    bool primaryHasAscii() const { return mAsciiComplete; }
    // The slot's face at this set's size; the primary for kPrimary, null when it cannot be opened.
    TTF_Font* font(int slot);
    FT_Face face(int slot);

    struct Candidate;
    struct Family;

private:
    GuiFontFallback(TTF_Font* font, FT_Face face, int pixelSize, std::string family, std::string style);
    Family& family() const;
    static void closeFaces();
    static GuiFontFallback* find(const void* key, const char* family, const char* style, int size, TTF_Font* font,
                                 FT_Face face);

    TTF_Font* mFont;
    FT_Face mFace;
    int mSize;
    std::string mFamilyName, mStyleName;
    mutable std::shared_ptr<Family> mFamily;  // sorted on first use
    bool mAsciiComplete = false;
    std::unordered_map<uint32_t, bool> mPrimaryHas;
    std::unordered_map<uint32_t, int> mSlots;

    friend struct FallbackRegistry;
};
