#include "core/GuiTextRuns.h"

#include <fribidi.h>
#include <hb.h>
#include <utf8.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/GuiFontFallback.h"

namespace {

struct Run {
    size_t from, to;  // code point indices
    int slot;
    FriBidiLevel level;
    hb_script_t script;
    TTF_Font* font = nullptr;
    int w = 0;
};

struct Line {
    std::vector<Run> runs;  // visual order
    int width = 0, top = 0, height = 0;
    std::vector<size_t> offsets;  // byte offset of every code point, then the length
};

bool isControl(uint32_t cp)
{
    return cp < 0x20 || cp == 0x7F;
}

// Marks and joiners stay in the face of the letter they belong to.
bool joinsPrevious(uint32_t cp)
{
    if (cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F))
        return true;
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), cp) ==
               HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           GuiIsCombiningMark(cp);
}

bool needsBidi(uint32_t cp)
{
    const FriBidiCharType t = fribidi_get_bidi_type(cp);
    return FRIBIDI_IS_RTL(t) || FRIBIDI_IS_ARABIC(t) || FRIBIDI_IS_EXPLICIT(t) || FRIBIDI_IS_ISOLATE(t);
}

hb_script_t scriptOf(uint32_t cp)
{
    return hb_unicode_script(hb_unicode_funcs_get_default(), cp);
}

bool isNeutral(hb_script_t s)
{
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

bool plainAscii(const std::string& text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

std::vector<uint32_t> decode(const std::string& text, std::vector<size_t>& offsets)
{
    std::vector<uint32_t> cps;
    for (auto it = text.begin(); it != text.end();) {
        offsets.push_back((size_t)(it - text.begin()));
        cps.push_back(utf8::unchecked::next(it));
    }
    offsets.push_back(text.size());
    return cps;
}

std::vector<FriBidiLevel> levelsOf(std::vector<uint32_t>& cps)
{
    std::vector<FriBidiLevel> levels(cps.size(), 0);
    if (std::none_of(cps.begin(), cps.end(), needsBidi))
        return levels;
    const FriBidiStrIndex n = (FriBidiStrIndex)cps.size();
    std::vector<FriBidiCharType> types(cps.size());
    std::vector<FriBidiBracketType> brackets(cps.size());
    fribidi_get_bidi_types(cps.data(), n, types.data());
    fribidi_get_bracket_types(cps.data(), n, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()))
        std::fill(levels.begin(), levels.end(), 0);
    return levels;
}

// Moves a letter and its marks so far to a face that has them all.
void moveCluster(GuiFontFallback& fb, const std::vector<uint32_t>& cps, std::vector<int>& slots, size_t start,
                 size_t end)
{
    for (int slot = 0; slot < fb.slotCount(); ++slot) {
        bool all = true;
        for (size_t i = start; i <= end && all; ++i)
            all = fb.has(slot, cps[i]);
        if (all) {
            std::fill(slots.begin() + (long)start, slots.begin() + (long)end + 1, slot);
            return;
        }
    }
    slots[end] = slots[start];
}

// The face of every code point: the primary's where it has it, a mark with
// its letter, punctuation and spaces with the face before them.
std::vector<int> slotsOf(GuiFontFallback& fb, const std::vector<uint32_t>& cps, const std::vector<FriBidiLevel>& levels)
{
    std::vector<int> slots(cps.size(), GuiFontFallback::kPrimary);
    size_t clusterStart = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        const uint32_t cp = cps[i];
        if (isControl(cp))
            continue;
        if (i > 0 && joinsPrevious(cp)) {
            slots[i] = slots[i - 1];
            if (!fb.has(slots[i], cp))
                moveCluster(fb, cps, slots, clusterStart, i);
            continue;
        }
        clusterStart = i;
        if (i > 0 && slots[i - 1] != GuiFontFallback::kPrimary && levels[i] == levels[i - 1] &&
            isNeutral(scriptOf(cp)) && fb.has(slots[i - 1], cp))
            slots[i] = slots[i - 1];
        else
            slots[i] = fb.slotFor(cp);
    }
    return slots;
}

// Neutral code points take the script of the letters before them (or after, at the start).
std::vector<hb_script_t> scriptsOf(const std::vector<uint32_t>& cps)
{
    std::vector<hb_script_t> scripts(cps.size());
    hb_script_t last = HB_SCRIPT_UNKNOWN;
    for (size_t i = 0; i < cps.size(); ++i) {
        const hb_script_t s = scriptOf(cps[i]);
        scripts[i] = isNeutral(s) ? last : (last = s);
    }
    hb_script_t next = HB_SCRIPT_UNKNOWN;
    for (size_t i = cps.size(); i-- > 0;) {
        if (scripts[i] == HB_SCRIPT_UNKNOWN)
            scripts[i] = next;
        else
            next = scripts[i];
    }
    return scripts;
}

// Scripts that one face shapes alike in one run (letters one after the
// other, no joining or reordering).
bool shapeAlike(hb_script_t a, hb_script_t b)
{
    auto simple = [](hb_script_t s) {
        return s == HB_SCRIPT_LATIN || s == HB_SCRIPT_GREEK || s == HB_SCRIPT_CYRILLIC || s == HB_SCRIPT_HAN ||
               s == HB_SCRIPT_HIRAGANA || s == HB_SCRIPT_KATAKANA;
    };
    return a == b || (simple(a) && simple(b));
}

// Rule L2: from the highest level down to the lowest odd one, every
// sequence of runs at that level or above is reversed.
void reorder(std::vector<Run>& runs)
{
    FriBidiLevel highest = 0, lowestOdd = 255;
    for (const Run& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level & 1)
            lowestOdd = std::min(lowestOdd, r.level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < runs.size() && runs[end].level >= level)
                ++end;
            std::reverse(runs.begin() + (long)i, runs.begin() + (long)end);
            i = end;
        }
    }
}

std::vector<Run> runsOf(GuiFontFallback& fb, std::vector<uint32_t>& cps)
{
    const std::vector<FriBidiLevel> levels = levelsOf(cps);
    const std::vector<int> slots = slotsOf(fb, cps, levels);
    const std::vector<hb_script_t> scripts = scriptsOf(cps);
    std::vector<Run> runs;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (!runs.empty() && runs.back().slot == slots[i] && runs.back().level == levels[i] &&
            (slots[i] == GuiFontFallback::kPrimary || shapeAlike(runs.back().script, scripts[i]))) {
            runs.back().to = i + 1;
            continue;
        }
        runs.push_back(Run{i, i + 1, slots[i], levels[i], scripts[i]});
    }
    reorder(runs);
    return runs;
}

// The run's face set to its direction and script; the caller's own font
// keeps its script, and its direction goes back to left to right after.
void prepare(const Run& run, TTF_Font* primary)
{
    const bool rtl = run.level & 1;
    if (run.font != primary) {
        char tag[5] = {0};
        hb_tag_to_string(hb_script_to_iso15924_tag(run.script), tag);
        TTF_SetFontScriptName(run.font, tag);
        TTF_SetFontDirection(run.font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    } else if (rtl) {
        TTF_SetFontDirection(run.font, TTF_DIRECTION_RTL);
    }
}

void restore(const Run& run, TTF_Font* primary)
{
    if (run.font == primary && (run.level & 1))
        TTF_SetFontDirection(primary, TTF_DIRECTION_LTR);
}

std::string bytesOf(const std::string& text, const std::vector<size_t>& offsets, const Run& run)
{
    return text.substr(offsets[run.from], offsets[run.to] - offsets[run.from]);
}

// The runs measured and placed on one baseline; false when no run can be measured.
// The runs with their faces set up and the line's top and height; with
// `measure`, each run's width too.
bool layOut(TTF_Font* font, const std::string& text, Line& line, bool measure)
{
    GuiFontFallback* fb = GuiFontFallback::forFont(font);
    const std::vector<size_t>& offsets = line.offsets;
    std::vector<uint32_t> cps = decode(text, line.offsets);
    line.runs = runsOf(*fb, cps);
    int below = 0;
    for (Run& run : line.runs) {
        run.font = fb->font(run.slot);
        if (!run.font)
            run.font = font;
        if (measure) {
            prepare(run, font);
            int h = 0;
            if (TTF_SizeUTF8(run.font, bytesOf(text, offsets, run).c_str(), &run.w, &h) != 0)
                run.w = 0;
            restore(run, font);
            line.width += run.w;
        }
        line.top = std::max(line.top, TTF_FontAscent(run.font));
        below = std::max(below, TTF_FontHeight(run.font) - TTF_FontAscent(run.font));
    }
    // Callers centre a text by its height: a face that reaches further up or
    // down grows the box by as much on both sides of the primary font's box,
    // so the baseline stays where the primary font's text has it.
    const int primaryTop = TTF_FontAscent(font), primaryBelow = TTF_FontHeight(font) - primaryTop;
    const int grow = std::max({0, line.top - primaryTop, below - primaryBelow});
    line.top = primaryTop + grow;
    line.height = primaryTop + primaryBelow + 2 * grow;
    return !line.runs.empty();
}

// Each run rendered on its own, then put side by side on one baseline.
SDL_Surface* composeRuns(TTF_Font* font, const std::string& text, const Line& line, SDL_Color color)
{
    const std::vector<size_t>& offsets = line.offsets;
    std::vector<SDL_Surface*> parts;
    int width = 0;
    for (const Run& run : line.runs) {
        prepare(run, font);
        SDL_Surface* part = TTF_RenderUTF8_Blended(run.font, bytesOf(text, offsets, run).c_str(), color);
        restore(run, font);
        parts.push_back(part);
        width += part ? part->w : 0;
    }
    SDL_Surface* out =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, line.height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    // Transparent in the text's colour, as SDL_ttf leaves its own surfaces.
    if (out)
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, color.r, color.g, color.b, 0));
    int x = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* part = parts[i];
        if (!part)
            continue;
        if (out) {
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, line.top - TTF_FontAscent(line.runs[i].font), part->w, part->h};
            SDL_BlitSurface(part, nullptr, out, &at);
        }
        x += part->w;
        SDL_FreeSurface(part);
    }
    return out;
}

// Lines measured lately: a label is measured for its layout, then drawn, so
// its runs are found and shaped for measuring once. Keyed by font, its
// face, height (a font set to another size) and text; forgotten when the fallback
// faces close.
class MeasuredLines {
public:
    const Line* find(TTF_Font* font, const std::string& text)
    {
        if (mGeneration != GuiFontFallback::generation()) {
            mLines.clear();
            mGeneration = GuiFontFallback::generation();
        }
        auto found = mLines.find(keyOf(font, text));
        return found == mLines.end() ? nullptr : &found->second;
    }
    const Line* add(TTF_Font* font, const std::string& text, Line&& line)
    {
        if (mLines.size() >= kKeep)
            mLines.clear();
        return &(mLines[keyOf(font, text)] = std::move(line));
    }

private:
    static constexpr size_t kKeep = 256;
    std::unordered_map<std::string, Line> mLines;
    unsigned mGeneration = 0;

    static std::string keyOf(TTF_Font* font, const std::string& text)
    {
        const int height = TTF_FontHeight(font);
        const char* family = TTF_FontFaceFamilyName(font);  // another face at the font's address has another
        std::string key(reinterpret_cast<const char*>(&font), sizeof font);
        key.append(reinterpret_cast<const char*>(&family), sizeof family);
        key.append(reinterpret_cast<const char*>(&height), sizeof height);
        return key += text;
    }
};

MeasuredLines& measuredLines()
{
    static MeasuredLines lines;
    return lines;
}

}  // namespace

bool GuiIsCombiningMark(uint32_t cp)
{
    if (cp < 0x300)
        return false;
    const hb_unicode_general_category_t c = hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
    return c == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || c == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool GuiIsVirama(uint32_t cp)
{
    return cp >= 0x900 &&
           hb_unicode_combining_class(hb_unicode_funcs_get_default(), cp) == HB_UNICODE_COMBINING_CLASS_VIRAMA;
}

bool GuiTextNeedsRuns(TTF_Font* font, const std::string& text)
{
    if (!font || text.empty())
        return false;
    GuiFontFallback* fb = GuiFontFallback::forFont(font);
    if (plainAscii(text) && fb->primaryHasAscii())
        return false;
    if (!utf8::is_valid(text.begin(), text.end()))
        return false;  // SDL_ttf's own replacement rules
    for (auto it = text.begin(); it != text.end();) {
        const uint32_t cp = utf8::unchecked::next(it);
        if (needsBidi(cp) || (!isControl(cp) && !fb->primaryHas(cp) && fb->slotFor(cp) != GuiFontFallback::kPrimary))
            return true;
    }
    return false;
}

bool GuiMeasureText(TTF_Font* font, const std::string& text, int& w, int& h)
{
    w = h = 0;
    if (!font)
        return false;
    if (!GuiTextNeedsRuns(font, text))
        return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0;
    const Line* line = measuredLines().find(font, text);
    if (!line) {
        Line fresh;
        layOut(font, text, fresh, true);
        line = measuredLines().add(font, text, std::move(fresh));
    }
    if (line->width <= 0)
        return false;
    w = line->width;
    h = line->height;
    return true;
}

SDL_Surface* GuiRenderText(TTF_Font* font, const std::string& text, SDL_Color color)
{
    if (!font || text.empty())
        return nullptr;
    if (!GuiTextNeedsRuns(font, text))
        return TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (const Line* measured = measuredLines().find(font, text))
        return composeRuns(font, text, *measured, color);
    Line line;
    if (!layOut(font, text, line, false))
        return nullptr;
    return composeRuns(font, text, line, color);
}
