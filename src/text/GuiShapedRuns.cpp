/*
 * Sorts code points by the script and general category HarfBuzz reports, and follows a run of
 * shaped letters to its end. Letters of scripts that need no shaping are plain; those of other
 * scripts start or continue a run. Extender is fed one code point after another and counts what it
 * took apart from what surely belongs to the run.
 */
#include "text/GuiShapedRuns.h"

#include <hb.h>

namespace {

hb_unicode_funcs_t* unicode()
{
    static hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    return funcs;
}

hb_script_t scriptFor(FT_ULong cp)
{
    return hb_unicode_script(unicode(), (hb_codepoint_t)cp);
}

// Common and inherited code points: neutral, joining, or (digits) plain.
bool weakKind(hb_script_t script, FT_ULong cp, GuiShapedRuns::Kind& kind)
{
    if (script == HB_SCRIPT_INHERITED) {
        kind = GuiShapedRuns::kJoining;
        return true;
    }
    if (script != HB_SCRIPT_COMMON)
        return false;
    const hb_unicode_general_category_t c = hb_unicode_general_category(unicode(), (hb_codepoint_t)cp);
    // Digits and control characters end a run; U+00A0, a space separator, is neutral.
    kind = c == HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER || c == HB_UNICODE_GENERAL_CATEGORY_CONTROL
               ? GuiShapedRuns::kPlain
               : GuiShapedRuns::kNeutral;
    return true;
}

// Scripts one glyph per code point draws as they should.
bool drawnGlyphByGlyph(hb_script_t s)
{
    switch (s) {
    case HB_SCRIPT_LATIN:
    case HB_SCRIPT_GREEK:
    case HB_SCRIPT_CYRILLIC:
    case HB_SCRIPT_ARMENIAN:
    case HB_SCRIPT_GEORGIAN:
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
    case HB_SCRIPT_HANGUL:
    case HB_SCRIPT_BOPOMOFO:
    case HB_SCRIPT_ETHIOPIC:
    case HB_SCRIPT_CHEROKEE:
    case HB_SCRIPT_CANADIAN_SYLLABICS:
    case HB_SCRIPT_YI:
    case HB_SCRIPT_BRAILLE:
    case HB_SCRIPT_UNKNOWN:
        return true;
    default:
        return false;
    }
}

}  // namespace

GuiShapedRuns::Kind GuiShapedRuns::latinKind(FT_ULong cp)
{
    Kind kind = kPlain;
    // The result is ignored on purpose: a letter below U+0590 stays kPlain, while U+0301, an
    // inherited mark, becomes kJoining.
    weakKind(scriptFor(cp), cp, kind);
    return kind;
}

GuiShapedRuns::Kind GuiShapedRuns::kindAbove(FT_ULong cp)
{
    const hb_script_t script = scriptFor(cp);
    Kind kind = kPlain;
    if (weakKind(script, cp, kind))
        return kind;
    return drawnGlyphByGlyph(script) ? kPlain : kShaped;
}

uint32_t GuiShapedRuns::scriptOf(FT_ULong cp)
{
    return (uint32_t)scriptFor(cp);
}

bool GuiShapedRuns::isRightToLeft(uint32_t script)
{
    return hb_script_get_horizontal_direction((hb_script_t)script) == HB_DIRECTION_RTL;
}

// The first code point must be of kind kShaped, since its script and direction hold for the whole
// run.
GuiShapedRuns::Extender::Extender(FT_ULong first) : mScript(scriptOf(first)), mRtl(isRightToLeft(mScript)) {}

bool GuiShapedRuns::Extender::take(FT_ULong cp)
{
    switch (kindOf(cp)) {
    case kShaped:
        if (scriptOf(cp) != mScript)
            return false;
        // Catches up over the neutrals before this letter: letter, space, letter takes mTaken
        // through 1, 2, 3 and mLength through 1, 1, 3.
        mLength = ++mTaken;
        return true;
    case kJoining:
        // A mark right after the run's last letter is part of it at once.
        if (++mTaken == mLength + 1)
            mLength = mTaken;
        return true;
    case kNeutral:
        // A left-to-right run ends at a space; a right-to-left one goes on, because the words on
        // both sides have to be ordered together.
        if (!mRtl)
            return false;
        ++mTaken;
        return true;
    default:
        return false;
    }
}
