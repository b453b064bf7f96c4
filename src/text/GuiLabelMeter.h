#pragma once
// Widths of one-line labels, exactly as TTF_SizeUTF8 gives them, summed from
// glyph metrics and kerning kept per code point, so that filling an item view
// with a million labels does not shape each one. The fast sum needs the
// FreeType face behind the font (known for the default font only) and is
// used only when a probe of hard labels measures the same both ways; every
// other width comes from TTF_SizeUTF8.
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

class GuiLabelMeter {
public:
    explicit GuiLabelMeter(TTF_Font* font = nullptr) { setFont(font); }
    // Forgets every glyph; a new font may come at the address of a closed one.
    void setFont(TTF_Font* font);
    // The width TTF_SizeUTF8 reports, 0 for no font, empty text or a failure.
    int width(const std::string& label);
    // True when widths are summed from kept glyphs (while the font and its
    // face stay as they were when it was set).
    bool summing() const { return mFace != nullptr; }
    // The summed width; false when the meter is not summing or the label is
    // left to TTF_SizeUTF8 (malformed UTF-8, or a code point that the font
    // lacks or that the shaper does more with than one glyph).
    bool sum(const std::string& label, int& out);

private:
    struct Glyph {
        enum State : unsigned char { Unknown, Summed, LeftToSdl } state = Unknown;
        FT_UInt index = 0;
        int left = 0;        // bitmap offset from the pen, pixels
        int width = 0;       // bitmap width, pixels
        FT_Pos advance = 0;  // 26.6
    };
    const Glyph* glyph(uint32_t codepoint);
    FT_Pos kerning(FT_UInt left, FT_UInt right) const;
    bool plainFont() const;
    bool probeAgrees();

    TTF_Font* mFont = nullptr;
    FT_Face mFace = nullptr;
    FT_Fixed mScale = 0;    // the face's x scale when the glyphs were kept
    int64_t mKernMult = 0;  // font units to 26.6, 16.16 fixed point
    std::array<Glyph, 128> mAscii{};
    std::unordered_map<uint32_t, Glyph> mOther;
};
