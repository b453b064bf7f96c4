#pragma once
// Which code points of a text control are laid out and drawn as whole runs
// shaped by HarfBuzz (scripts whose letters join or reorder: Arabic,
// Hebrew, Devanagari, Thai, ...), where such a run ends, and which laid-out
// characters a line shows right to left. Latin, Greek, Cyrillic and CJK
// stay glyph by glyph.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>

#include "text/GuiTextLayout.h"

class GuiShapedRuns {
public:
    enum Kind : uint8_t {
        kPlain,    // laid out glyph by glyph; ends a run (digits, line breaks and tabs too)
        kShaped,   // a letter of a script that needs shaping
        kJoining,  // a mark or joiner: belongs to the letter before it
        kNeutral   // space or punctuation: inside a right-to-left run when letters of it follow
    };
    static Kind kindOf(FT_ULong cp)
    {
        if (cp < 0x80)
            return asciiKind(cp);
        return cp < 0x0590 ? latinKind(cp) : kindAbove(cp);
    }
    // The script (HarfBuzz's tag) of a letter of kind kShaped.
    static uint32_t scriptOf(FT_ULong cp);
    static bool isRightToLeft(uint32_t script);

    // Follows a run from its first letter: take() each next code point until
    // it says no; length() is then the run's (neutrals and marks waiting for
    // a letter after them do not count).
    class Extender {
    public:
        explicit Extender(FT_ULong first);
        bool take(FT_ULong cp);
        size_t length() const { return mLength; }
        bool rightToLeft() const { return mRtl; }

    private:
        uint32_t mScript;
        bool mRtl;
        size_t mTaken = 1, mLength = 1;
    };

    // Whether laid-out character i of `recs` is shown right to left: a letter
    // of a right-to-left script, a mark on one, or a space or punctuation
    // between two of them on its line.
    template <class Records>
    static bool rightToLeftAt(const Records& recs, size_t count, size_t i)
    {
        const CharMetrics c = recs[i];
        const Kind kind = kindOf(c.codepoint);
        if (kind == kPlain)
            return false;
        if (kind == kShaped)
            return isRightToLeft(scriptOf(c.codepoint));
        bool attached = kind == kJoining;
        size_t k = i;
        while (k > 0) {
            const CharMetrics b = recs[--k];
            if (b.y != c.y)
                return false;
            const Kind bk = kindOf(b.codepoint);
            if (bk == kPlain)
                return false;
            if (bk == kShaped) {
                if (!isRightToLeft(scriptOf(b.codepoint)))
                    return false;
                break;
            }
            attached = attached && bk == kJoining;
        }
        if (k == i)
            return false;
        if (attached)
            return true;
        for (size_t n = i + 1; n < count; ++n) {
            const CharMetrics a = recs[n];
            const Kind ak = kindOf(a.codepoint);
            if (a.y != c.y || ak == kPlain)
                return false;
            if (ak == kShaped)
                return isRightToLeft(scriptOf(a.codepoint));
        }
        return false;
    }

private:
    static Kind asciiKind(FT_ULong cp)
    {
        const bool letterOrDigit = (cp >= '0' && cp <= '9') || ((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z');
        return letterOrDigit || cp < 0x20 || cp == 0x7F ? kPlain : kNeutral;
    }
    static Kind latinKind(FT_ULong cp);
    static Kind kindAbove(FT_ULong cp);
};
