/*
 * Picks a face for each code point that a font's own face cannot draw. forFont and forFace look up
 * a set by the font's address in one registry; slotFor then gives a slot number, and font or face
 * opens that slot's file at the set's size. Sorted lists are shared by sets of the same family and
 * style, opened faces by sets of the same size. closeFaces empties all this and raises the
 * generation, after which sets and fallback faces handed out before must not be used.
 */
#include "core/GuiFontFallback.h"
#include "core/GuiTextCache.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

// Has no destructor on purpose of ownership: a growing vector copies the charset pointer, and
// Family releases it once at the end.
struct GuiFontFallback::Candidate {
    std::string file;
    int index = 0;
    FcCharSet* charset = nullptr;  // owned
};

// Slots do not depend on the size, so a search made for one size of a font serves the others too.
struct GuiFontFallback::Family {
    std::vector<Candidate> candidates;
    std::unordered_map<uint32_t, int> slots;  // code point -> first candidate slot, 0 for none
    ~Family()
    {
        for (Candidate& c : candidates)
            FcCharSetDestroy(c.charset);
    }
};

namespace {

bool sSystemFonts = true;
unsigned sGeneration = 1;

struct Known {
    const char* family = nullptr;  // the face's own strings: another face has others
    const char* style = nullptr;
    int size = 0;
    std::unique_ptr<GuiFontFallback> set;
};

struct OpenedKey {
    std::string file;
    int index, size;
    bool operator<(const OpenedKey& o) const { return std::tie(file, index, size) < std::tie(o.file, o.index, o.size); }
};

}  // namespace

struct FallbackRegistry {
    std::unordered_map<const void*, Known> sets;
    std::unordered_map<const TTF_Font*, int> sizes;
    std::map<std::string, std::shared_ptr<GuiFontFallback::Family>> families;
    std::map<OpenedKey, TTF_Font*> fonts;
    std::map<OpenedKey, FT_Face> faces;
    FT_Library library = nullptr;

    static FallbackRegistry& get()
    {
        static FallbackRegistry registry;
        return registry;
    }
};

namespace {

// Scalable faces only: bitmap and colour fonts (emoji) draw at fixed sizes.
bool usable(FcPattern* font)
{
    // These values stand when the pattern does not have the property: such a font counts as
    // scalable and without colour.
    FcBool scalable = FcTrue, color = FcFalse;
    FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
    FcPatternGetBool(font, FC_COLOR, 0, &color);
    return scalable && !color;
}

std::shared_ptr<GuiFontFallback::Family> sortedFamily(const std::string& family, const std::string& style)
{
    auto family_ = std::make_shared<GuiFontFallback::Family>();
    // With an empty list each code point resolves to kPrimary.
    if (!sSystemFonts)
        return family_;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!style.empty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcTrue trims the list: a font that adds no characters to those sorted before it is left out.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        int index = 0;
        if (!usable(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch)
            continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // The path and the charset belong to the font set destroyed below, so the path is copied
        // and the charset gets a reference of its own.
        family_->candidates.push_back({reinterpret_cast<const char*>(file), index, FcCharSetCopy(charset)});
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    return family_;
}

std::shared_ptr<GuiFontFallback::Family> familyOf(const std::string& family, const std::string& style)
{
    auto& families = FallbackRegistry::get().families;
    // The line break keeps the two names apart: "A" with "BC" and "AB" with "C" would otherwise
    // share a key.
    const std::string key = family + '\n' + style;
    auto found = families.find(key);
    if (found == families.end())
        found = families.emplace(key, sortedFamily(family, style)).first;
    return found->second;
}

// The size a font was opened at; for a font opened elsewhere, its line
// height over the usual 1.17 em.
int sizeOf(TTF_Font* font)
{
    auto& sizes = FallbackRegistry::get().sizes;
    auto found = sizes.find(font);
    if (found != sizes.end())
        return found->second;
    // A line height of 19 gives 19 / 1.17 = 16.2, so 16. The lower bound of 1 keeps a tiny font
    // from asking for size 0.
    return std::max(1, (int)std::lround(TTF_FontHeight(font) / 1.17));
}

std::string orEmpty(const char* s)
{
    return s ? s : "";
}

}  // namespace

void GuiFontFallback::noteFontSize(TTF_Font* font, int pixelSize)
{
    if (font)
        FallbackRegistry::get().sizes[font] = pixelSize;
}

void GuiFontFallback::setSystemFontsEnabled(bool on)
{
    // Lists made under the old setting must go, or familyOf would keep returning them.
    if (on != sSystemFonts) {
        closeFaces();
        GuiTextCache::clearAll();  // kept texts were drawn with the other faces
    }
    sSystemFonts = on;
}

bool GuiFontFallback::systemFontsEnabled() { return sSystemFonts; }

// Also rises when system fonts are switched on or off, since that goes through closeFaces too.
unsigned GuiFontFallback::generation() { return sGeneration; }

void GuiFontFallback::closeAll()
{
    // Needs SDL_ttf still running, as the fallback fonts are handed to TTF_CloseFont.
    closeFaces();
    FallbackRegistry::get().sizes.clear();
}

// The sizes fonts were opened at stay: the fonts are still open.
void GuiFontFallback::closeFaces()
{
    ++sGeneration;
    FallbackRegistry& r = FallbackRegistry::get();
    r.sets.clear();
    r.families.clear();
    for (auto& opened : r.fonts)
        if (opened.second)
            TTF_CloseFont(opened.second);
    r.fonts.clear();
    // Faces go before their library: FT_Done_FreeType frees the faces it still has, and closing
    // one afterwards would touch freed memory.
    for (auto& opened : r.faces)
        if (opened.second)
            FT_Done_Face(opened.second);
    r.faces.clear();
    if (r.library)
        FT_Done_FreeType(r.library);
    r.library = nullptr;
}

// A set is found again by its key while the font there is still the one it
// was made for (a closed font's address may come back for another).
GuiFontFallback* GuiFontFallback::find(const void* key, const char* family, const char* style, int size, TTF_Font* font,
                                       FT_Face face)
{
    Known& known = FallbackRegistry::get().sets[key];
    // Names are compared by pointer, not by text. A mismatch, such as a new size, replaces the
    // set, so a pointer returned earlier for this key is then dead.
    if (!known.set || known.size != size || known.family != family || known.style != style) {
        known.family = family;
        known.style = style;
        known.size = size;
        known.set.reset(new GuiFontFallback(font, face, size, orEmpty(family), orEmpty(style)));
    }
    return known.set.get();
}

GuiFontFallback* GuiFontFallback::forFont(TTF_Font* font)
{
    if (!font)
        return nullptr;
    return find(font, TTF_FontFaceFamilyName(font), TTF_FontFaceStyleName(font), sizeOf(font), font, nullptr);
}

GuiFontFallback* GuiFontFallback::forFace(FT_Face face)
{
    if (!face || !face->size)
        return nullptr;
    // The size is read on each call, so a face set to another pixel size gets a new set. The
    // sorted list and the opened faces stay in the registry and are found again.
    return find(face, face->family_name, face->style_name, face->size->metrics.y_ppem, nullptr, face);
}

GuiFontFallback::GuiFontFallback(TTF_Font* font, FT_Face face, int pixelSize, std::string family, std::string style)
    : mFont(font), mFace(face), mSize(pixelSize), mFamilyName(std::move(family)), mStyleName(std::move(style))
{
    mAsciiComplete = true;
    // Covers 0x20 to 0x7E and stops at the first character missing.
    for (uint32_t cp = 0x20; cp < 0x7F && mAsciiComplete; ++cp)
        mAsciiComplete = primaryHas(cp);
}

// Sorting the system's fonts reads all of fontconfig's caches: only done
// once a text needs a code point the primary face lacks.
GuiFontFallback::Family& GuiFontFallback::family() const
{
    if (!mFamily)
        mFamily = familyOf(mFamilyName, mStyleName);
    return *mFamily;
}

bool GuiFontFallback::primaryHas(uint32_t cp)
{
    auto found = mPrimaryHas.find(cp);
    if (found != mPrimaryHas.end())
        return found->second;
    // The set has either a font or a face, depending on which lookup made it. FreeType's glyph
    // index 0 means the character is missing.
    const bool has = mFont ? TTF_GlyphIsProvided32(mFont, cp) != 0 : FT_Get_Char_Index(mFace, cp) != 0;
    return mPrimaryHas[cp] = has;
}

bool GuiFontFallback::has(int slot, uint32_t cp)
{
    if (slot == kPrimary)
        return primaryHas(cp);
    // Slot n is candidate n - 1, so slot 3 asks candidates[2]. A slot past the end has nothing.
    // Only the charset is asked, not whether the file opens.
    const size_t i = (size_t)slot - 1;
    const Family& f = family();
    return i < f.candidates.size() && FcCharSetHasChar(f.candidates[i].charset, cp);
}

int GuiFontFallback::slotCount() const
{
    return (int)family().candidates.size() + 1;
}

int GuiFontFallback::slotFor(uint32_t cp)
{
    if (primaryHas(cp))
        return kPrimary;
    Family& f = family();
    auto found = f.slots.find(cp);
    if (found != f.slots.end())
        return found->second;
    // If candidate 0 lacks the character and candidate 1 has it, the slot is 2. Finding none is
    // stored as kPrimary too, so a character that no face has is searched for once per list.
    int slot = kPrimary;
    for (size_t i = 0; i < f.candidates.size() && slot == kPrimary; ++i)
        if (FcCharSetHasChar(f.candidates[i].charset, cp))
            slot = (int)i + 1;
    return f.slots[cp] = slot;
}

TTF_Font* GuiFontFallback::font(int slot)
{
    // A slot past the list also gets the primary, which is null here in a set made by forFace.
    if (slot == kPrimary || (size_t)slot > family().candidates.size())
        return mFont;
    const Candidate& c = family().candidates[(size_t)slot - 1];
    // The reference leads into the registry's map, so the assignment below stores the font. A null
    // entry, from a failed open or a call before SDL_ttf was started, is tried again next time.
    TTF_Font*& opened = FallbackRegistry::get().fonts[OpenedKey{c.file, c.index, mSize}];
    if (!opened && TTF_WasInit())
        opened = TTF_OpenFontIndex(c.file.c_str(), mSize, c.index);
    return opened;
}

FT_Face GuiFontFallback::face(int slot)
{
    if (slot == kPrimary || (size_t)slot > family().candidates.size())
        return mFace;
    FallbackRegistry& r = FallbackRegistry::get();
    const Candidate& c = family().candidates[(size_t)slot - 1];
    auto found = r.faces.find(OpenedKey{c.file, c.index, mSize});
    if (found != r.faces.end())
        return found->second;
    FT_Face opened = nullptr;
    // The library starts with the first fallback face, and again after closeFaces has ended it.
    if (!r.library && FT_Init_FreeType(&r.library) != 0)
        r.library = nullptr;
    if (r.library && FT_New_Face(r.library, c.file.c_str(), c.index, &opened) == 0) {
        // Slots are chosen by Unicode code point, so glyph lookups in this face must take the same
        // codes.
        FT_Select_Charmap(opened, FT_ENCODING_UNICODE);
        FT_Set_Pixel_Sizes(opened, 0, (FT_UInt)mSize);
    } else {
        opened = nullptr;
    }
    // A failure is stored as null, so unlike in font() the file is not tried again at this size
    // until closeFaces.
    return r.faces[OpenedKey{c.file, c.index, mSize}] = opened;
}
