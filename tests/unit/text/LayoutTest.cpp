/*
 * Checks where the text control puts each character record, how mouse points map back to character
 * indices, and how scrolling reacts to keys, wheel, bars and dragging. Expected positions are
 * built from FreeType's own metrics plus the 5 pixel inset, so the control's records are measured
 * against a second source. The relayout tests instead compare an edited control with a fresh one
 * that was given the same text in one go. Tests set members such as mCursorIndex or mScrollY
 * directly and then send input or call the control, so whatever depends on such a member has to be
 * refreshed by that next call.
 */
#include <random>

#include "TextFixture.h"
#include "text/GuiGlyphCache.h"
#include "text/GuiUtf8.h"

namespace {

// Glyph facts straight from FreeType, independent of the control's cache.
struct FaceGlyph {
    FT_UInt index;
    int advance;
    // Distance from the pen position to the left edge of the bitmap; a record's x includes it.
    int left;
    // The larger of bitmap width and advance: a bitmap of 6 with an advance of 4 gives 6, and a
    // space with an empty bitmap still gets its advance.
    int width;
};

// Renders the glyph, because the slot's bitmap fields describe the finished bitmap only after
// FT_LOAD_RENDER. A failed load is reported as a test failure, but the function still returns a
// value.
FaceGlyph faceGlyph(FT_ULong cp)
{
    const FT_UInt index = FT_Get_Char_Index(GuiDefaultFace, cp);
    EXPECT_EQ(FT_Load_Glyph(GuiDefaultFace, index, FT_LOAD_RENDER), 0);
    // The slot belongs to the face and is overwritten by the next load, so the numbers are copied
    // into the returned struct.
    FT_GlyphSlot s = GuiDefaultFace->glyph;
    // FreeType advances are 26.6 fixed point: 640 becomes 10 pixels.
    const int adv = (int)(s->advance.x >> 6);
    return FaceGlyph{index, adv, s->bitmap_left, std::max((int)s->bitmap.width, adv)};
}

// Returns the horizontal kerning in whole pixels, negative when the pair moves together: -128 in
// 26.6 units gives -2. The order of the arguments matters, as a face may kern "AV" and "VA"
// differently.
int kern(FT_ULong a, FT_ULong b)
{
    // Starts at zero so that a failed call counts as no kerning.
    FT_Vector d{0, 0};
    FT_Get_Kerning(GuiDefaultFace, FT_Get_Char_Index(GuiDefaultFace, a), FT_Get_Char_Index(GuiDefaultFace, b),
                   FT_KERNING_DEFAULT, &d);
    return (int)(d.x >> 6);
}

// A pair of letters the face kerns at its size.
bool findKernedPair(FT_ULong& a, FT_ULong& b)
{
    // Tries each ordered pair of these letters, a letter with itself included, and stops at the
    // first with a nonzero distance. They are all ASCII, so the char casts yield the code points.
    const char* letters = "AVTWYLPFoaeyrv";
    for (const char* p = letters; *p; ++p)
        for (const char* q = letters; *q; ++q)
            if (kern((FT_ULong)*p, (FT_ULong)*q) != 0) {
                a = (FT_ULong)*p;
                b = (FT_ULong)*q;
                return true;
            }
    // Without a hit a and b keep the caller's values, so the result has to be checked before they
    // are used.
    return false;
}

// Builds "Zeile 0" to "Zeile 29". The break is put in front of each line but the first, so the
// text does not end in a break and the layout gets no end marker.
std::string numberedLinesForLayout()
{
    std::string s;
    for (int i = 0; i < 30; ++i)
        s += (i ? "\n" : "") + std::string("Zeile ") + std::to_string(i);
    return s;
}

using Layout = TextTest;

TEST_F(Layout, GlyphsFollowTheFaceMetrics)
{
    GuiTextCtrl* t = field(0, "Hx", 40, 60);
    const FaceGlyph h = faceGlyph('H');
    const FaceGlyph x = faceGlyph('x');
    ASSERT_EQ(t->m_mCharMetrics.size(), 2u);
    // A record's x is the left edge of the bitmap, not the pen: field position, 5 pixel inset,
    // then the glyph's left bearing.
    EXPECT_EQ(t->m_mCharMetrics[0].x, 40 + 5 + h.left);
    EXPECT_EQ(t->m_mCharMetrics[0].y, 60 + 5 + ascent());
    EXPECT_EQ(t->m_mCharMetrics[0].width, h.width);
    // The pen moves by the advance of 'H' and the kerning, then the bearing of 'x' is added. With
    // an advance of 10, kerning -1 and bearing 1 this is 45 + 10 - 1 + 1 = 55.
    EXPECT_EQ(t->m_mCharMetrics[1].x, 40 + 5 + h.advance + kern('H', 'x') + x.left);
    EXPECT_EQ(t->m_mCharMetrics[1].codepoint, (FT_ULong)'x');
    EXPECT_EQ(t->FT_LineH(), (int)(GuiDefaultFace->size->metrics.height >> 6));
    // FreeType's descender is negative below the baseline. The shift comes before the sign change
    // and so rounds away from the baseline: -200 >> 6 is -4, giving 4, whereas 200 >> 6 would give
    // 3.
    EXPECT_EQ(t->FT_Descent(), (int)-(GuiDefaultFace->size->metrics.descender >> 6));
}

// A tab is a fixed 40 pixel step, not a jump to the next tab stop; otherwise the three texts, with
// the tab at index 0, 1 and 3, would give different widths.
TEST_F(Layout, TabAdvancesFortyPixelsWhereverItStands)
{
    for (const char* text : {"\tb", "a\tb", "abc\tb"}) {
        GuiTextCtrl* t = field(0, text);
        // The byte position serves as the record index because the texts are ASCII, one byte per
        // record.
        const size_t tab = std::string(text).find('\t');
        const CharMetrics& m = t->m_mCharMetrics[tab];
        EXPECT_EQ(m.width, 40);
        // The tab's own x is the plain pen position, so the next pen is 40 further on, with no
        // kerning added.
        EXPECT_EQ(t->m_mCharMetrics[tab + 1].x, m.x + 40 + faceGlyph('b').left) << text;
    }
}

TEST_F(Layout, KerningBetweenLettersButNeverNextToASpace)
{
    FT_ULong a = 0, b = 0;
    // Kerning in the test face is a requirement here: without it the test fails instead of passing
    // with nothing to check.
    ASSERT_TRUE(FT_HAS_KERNING(GuiDefaultFace));
    ASSERT_TRUE(findKernedPair(a, b));
    const std::string pair{(char)a, (char)b};
    GuiTextCtrl* t = field(0, pair);
    EXPECT_EQ(t->m_mCharMetrics[1].x, t->mX + 5 + faceGlyph(a).advance + kern(a, b) + faceGlyph(b).left);
    GuiTextCtrl* spaced = field(0, std::string{(char)a, ' ', (char)b});
    // Record 2 is the second letter. Its place is the sum of plain advances, so neither the
    // kerning of the outer pair nor any with the space may enter.
    EXPECT_EQ(spaced->m_mCharMetrics[2].x,
              spaced->mX + 5 + faceGlyph(a).advance + faceGlyph(' ').advance + faceGlyph(b).left);
}

TEST_F(Layout, FinalLineBreakGetsAnEndMarkerExceptInPasswords)
{
    GuiTextCtrl* t = multi("ab\n");
    // 'a', 'b' and the break have a record each, and the end marker is the fourth. It gives the
    // caret a place on the empty last line.
    ASSERT_EQ(t->m_mCharMetrics.size(), 4u);
    const CharMetrics& end = t->m_mCharMetrics.back();
    EXPECT_EQ(end.x, t->mX + 5);
    EXPECT_EQ(end.y, t->m_mCharMetrics[0].y + lineH());
    EXPECT_EQ(end.width, 0);
    EXPECT_EQ(end.codepoint, (FT_ULong)' ');
    // The marker is not text, so the code point count stays one below the number of records.
    EXPECT_EQ(t->codepointCount(), 3);
    GuiTextCtrl* p = field(GUI_TEXTCTRL_PASSWORD, "ab\n");
    // A password field stays on one line, so there is no following line to mark.
    EXPECT_EQ(p->m_mCharMetrics.size(), 3u);
}

TEST_F(Layout, PasswordShowsBulletsOnOneLine)
{
    GuiTextCtrl* p = field(GUI_TEXTCTRL_PASSWORD | GUI_TEXTCTRL_MULTILINE, "a\tb\nc");
    // The password flag wins over the multi-line flag when both are given.
    EXPECT_FALSE(p->mMultiLine);
    // Glyph index 0 means the face lacks the character; the expected mask is then an asterisk.
    const FT_ULong bullet = FT_Get_Char_Index(GuiDefaultFace, 0x2022) ? 0x2022 : '*';
    // The tab and the line break are in this text too, so they must be masked like letters and
    // must not move anything to another line.
    for (const CharMetrics& m : p->m_mCharMetrics) {
        EXPECT_EQ(m.codepoint, bullet);
        EXPECT_EQ(m.y, p->m_mCharMetrics[0].y);
    }
}

TEST_F(Layout, WordWrapOnlyWithMultiLine)
{
    GuiTextCtrl* single = field(GUI_TEXTCTRL_WORDWRAP, "a");
    // The wrap flag is dropped, not kept dormant, when the field is single-line.
    EXPECT_FALSE(single->mWordWrap);
    GuiTextCtrl* wrap = multi("a", 200, 100, GUI_TEXTCTRL_WORDWRAP);
    EXPECT_TRUE(wrap->mWordWrap);
}

TEST_F(Layout, WordWiderThanTheFieldIsSplitIntoFullLines)
{
    const std::string word = "Donaudampfschifffahrtsgesellschaftskapit\xC3\xA4nswitwenrente";
    GuiTextCtrl* t = multi("Ein " + word + " Ende", 150, 200, GUI_TEXTCTRL_WORDWRAP);
    // The furthest pen position allowed on a line: the text start plus the field width less 22,
    // which is mX + 133 for this field.
    const int limit = t->mX + 5 + 150 - 22;
    std::vector<int> lineYs;
    for (size_t i = 0; i < t->m_mCharMetrics.size(); ++i) {
        const CharMetrics& m = t->m_mCharMetrics[i];
        // Collects one y per visual line, relying on the records running from top to bottom.
        if (lineYs.empty() || lineYs.back() != m.y)
            lineYs.push_back(m.y);
        // Spaces are left out of the limit check. For the others, x minus the bearing recovers the
        // pen, and the advance moves it past the glyph.
        if (m.codepoint != ' ') {
            // The pen after the glyph stays inside the wrap limit.
            EXPECT_LE(m.x + faceGlyph(m.codepoint).advance - faceGlyph(m.codepoint).left, limit) << i;
        }
    }
    // Needed before lineYs[1] is read below, and proof that the long word really was cut.
    ASSERT_GE(lineYs.size(), 4u);
    // "Ein " fills records 0 to 3, so record 4 is the 'D' of the long word.
    EXPECT_EQ(t->m_mCharMetrics[3].codepoint, (FT_ULong)' ');
    EXPECT_EQ(t->m_mCharMetrics[4].y, lineYs[1]);  // the long word starts a new line
    EXPECT_EQ(t->m_mCharMetrics[4].x, t->mX + 5 + faceGlyph('D').left);
    for (size_t k = 1; k < lineYs.size(); ++k)
        EXPECT_EQ(lineYs[k] - lineYs[k - 1], lineH());
    // Cutting the word keeps each line within the field, so there is nothing to scroll sideways
    // to.
    EXPECT_FALSE(t->mHScroll.visible);
}

TEST_F(Layout, LongWordFollowedByTextWrapsAtTheLastSpace)
{
    GuiTextCtrl* t = multi("", 150, 100, GUI_TEXTCTRL_WORDWRAP);
    t->setText("aaa bbb ccc ddd eee fff");
    // Stays -1 if nothing wraps, which the assertion after the loop turns into a failure before
    // the value is used as an index.
    int firstOnSecond = -1;
    for (size_t i = 0; i < t->m_mCharMetrics.size(); ++i)
        if (t->m_mCharMetrics[i].y != t->m_mCharMetrics[0].y) {
            firstOnSecond = (int)i;
            break;
        }
    ASSERT_GT(firstOnSecond, 0);
    // The space at which the line breaks stays at the end of the upper line, and the next word
    // starts flush left.
    EXPECT_EQ(t->m_mCharMetrics[(size_t)firstOnSecond - 1].codepoint, (FT_ULong)' ');
    EXPECT_EQ(t->m_mCharMetrics[(size_t)firstOnSecond].x, t->mX + 5 + faceGlyph('a').left);
}

// --- hit testing -------------------------------------------------------------

TEST_F(Layout, HitTestSplitsAtGlyphMidpoints)
{
    // Records: 'a' 0, 'b' 1, 'c' 2, the break 3, 'd' 4, 'e' 5; the end of the text is 6.
    GuiTextCtrl* t = multi("abc\nde", 300, 100);
    const auto& m = t->m_mCharMetrics;
    const int y0 = m[0].y - ascent();
    // With 'a' at x 15 and 'b' at x 23 the middle is 19: 18 still gives index 0, and 20 gives 1.
    const int midAB = (m[0].x + m[1].x) / 2;
    EXPECT_EQ(t->getCharIndexAtMouse(m[0].x, y0), 0);
    EXPECT_EQ(t->getCharIndexAtMouse(midAB - 1, y0), 0);
    EXPECT_EQ(t->getCharIndexAtMouse(midAB + 1, y0), 1);
    EXPECT_EQ(t->getCharIndexAtMouse(t->mX + 250, y0), 3);  // right of the line: before its break
    const int y1 = m[4].y - ascent();
    EXPECT_EQ(t->getCharIndexAtMouse(t->mX + 250, y1), 6);  // right of the last line: the end
    EXPECT_EQ(t->getCharIndexAtMouse(t->mX + 10, t->mY + 90), 6);  // below every line
    // The bottom of a line box still belongs to the upper line.
    const int boxBottom = m[0].y - ascent() - 3 + lineH();
    // Near the left edge the exact index depends on the glyph, so only the side of the break is
    // tested: below 4 is the first line, 4 or more the second.
    EXPECT_LT(t->getCharIndexAtMouse(t->mX + 6, boxBottom), 4);
    EXPECT_GE(t->getCharIndexAtMouse(t->mX + 6, boxBottom + 1), 4);
}

TEST_F(Layout, HitTestOnASoftWrappedLineStaysOnIt)
{
    GuiTextCtrl* t = multi("", 120, 100, GUI_TEXTCTRL_WORDWRAP);
    t->setText("aaaa bbbb cccc dddd");
    // Ends up as the last record on the first visual line, the space at which it wraps.
    size_t lastOnFirst = 0;
    while (t->m_mCharMetrics[lastOnFirst + 1].y == t->m_mCharMetrics[0].y)
        ++lastOnFirst;
    // A soft wrap has no break character to stop in front of. One index further would be the first
    // letter of the next line, so a click past the end has to give the last record itself.
    EXPECT_EQ(t->getCharIndexAtMouse(t->mX + 115, t->m_mCharMetrics[0].y - 2), (int)lastOnFirst);
    EXPECT_EQ(t->caretAtLineEnd((int)lastOnFirst), (int)lastOnFirst);
}

TEST_F(Layout, HitTestAddsTheScrollOffsets)
{
    GuiTextCtrl* t = multi("a\nb\nc\nd\ne\nf\ng\nh\ni\nj", 300, 60);
    // Two lines down, the third line 'c' is shown at the top of the field.
    t->mScrollY = 2 * lineH();
    const CharMetrics& c = t->m_mCharMetrics[4];  // 'c'
    // Records hold unscrolled positions while the mouse reports visible ones, so the test
    // subtracts the offset that the hit test must add back.
    EXPECT_EQ(t->getCharIndexAtMouse(c.x, c.y - ascent() - t->mScrollY), 4);
}

// --- incremental relayout ------------------------------------------------------

// Lays out from scratch and compares with the control's incremental result.
void expectSameLayout(TextTest& fx, GuiTextCtrl* t, uint32_t flags)
{
    // Position, size and flags have to match the control under test, since records hold absolute
    // positions and wrapping depends on the width.
    GuiTextCtrl fresh(nullptr, -1, t->mX, t->mY, t->mWidth, t->mHeight, SDL_Color{255, 255, 255, 255},
                      GuiDefaultFace, flags);
    fresh.setText(t->getText());
    // A fatal assertion leaves only this helper, so a caller that loops has to check
    // HasFatalFailure() itself.
    ASSERT_EQ(fresh.m_mCharMetrics.size(), t->m_mCharMetrics.size());
    for (size_t i = 0; i < fresh.m_mCharMetrics.size(); ++i) {
        const CharMetrics& a = fresh.m_mCharMetrics[i];
        const CharMetrics& b = t->m_mCharMetrics[i];
        ASSERT_TRUE(a.x == b.x && a.y == b.y && a.width == b.width && a.codepoint == b.codepoint) << "metric " << i;
    }
    EXPECT_EQ(fresh.codepointCount(), t->codepointCount());
    // The totals are compared as well, since an incremental update could keep the records right
    // and still leave an old maximum behind.
    EXPECT_EQ(fresh.contentWidth(), t->contentWidth());
    EXPECT_EQ(fresh.contentHeight(), t->contentHeight());
    (void)fx;
}

// The parameter holds the flags added to the multi-line flag.
class IncrementalLayout : public TextTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(IncrementalLayout, MatchesAFullLayoutAfterRandomEdits)
{
    const uint32_t flags = GUI_TEXTCTRL_MULTILINE | GetParam();
    GuiTextCtrl* t = field(flags, "Erste Zeile\nzweite\n\ndritte Zeile mit mehr Text", 10, 10, 160, 120);
    // Some pieces are broken UTF-8 on purpose. A lone "\xC3" followed later by "\xA4" becomes one
    // character, so an insertion can change how the bytes before it are divided.
    const std::vector<std::string> pieces = {"a",      " ",   "\n",     "\t",          "xy z",  "\xC3\xA4",
                                             "\xE2\x82\xAC", "\x80", "\xC3", "\n\n", "WWWWWWWWWWWWWWWWWWWW", "\xA4"};
    // A fixed seed makes a failing step repeatable.
    std::mt19937 rng(1234);
    for (int step = 0; step < 300; ++step) {
        const long n = t->codepointCount();
        // Gives 0 to n inclusive, so the caret can also stand behind the last character: with n =
        // 5 the remainder of 6 gives 0 to 5.
        const long a = n ? (long)(rng() % (unsigned long)(n + 1)) : 0;
        // Half of the steps type, a quarter delete one character and a quarter append, so the text
        // tends to grow.
        switch (rng() % 4) {
        case 0:
        case 1:
            t->mCursorIndex = a;
            type(pieces[rng() % pieces.size()].c_str());
            break;
        case 2:
            t->mCursorIndex = a;
            // At the very start or end there may be nothing to remove; the layout must then come
            // out unchanged.
            key(rng() % 2 ? SDLK_BACKSPACE : SDLK_DELETE);
            break;
        default:
            t->appendText(pieces[rng() % pieces.size()]);
            break;
        }
        expectSameLayout(*this, t, flags);
        if (HasFatalFailure())
            return;
        // The byte offsets behind the selection follow the edits too.
        if (t->codepointCount() > 0) {
            // Selecting everything must map to the full byte size, even with malformed bytes in
            // the text.
            t->mSelStartIndex = 0;
            t->mSelEndIndex = (int)t->codepointCount();
            t->normalizeSelection();
            EXPECT_EQ(t->mSelEndByte, (int)t->getText().size());
            // An empty selection in the middle checks the conversion from index to byte away from
            // both ends.
            t->mSelStartIndex = t->mSelEndIndex = (int)(t->codepointCount() / 2);
            t->normalizeSelection();
            EXPECT_EQ((size_t)t->mSelStartByte,
                      utf8_char_index_to_byte_offset(t->getText(), t->codepointCount() / 2));
            // Clears the probe selection so that it does not carry over into the next random edit.
            t->resetSelection();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Text, IncrementalLayout, ::testing::Values(0u, (uint32_t)GUI_TEXTCTRL_WORDWRAP));

// --- scrolling ---------------------------------------------------------------

TEST_F(Layout, TypingAtTheEndKeepsTheCaretTwentyPixelsFromTheRightEdge)
{
    GuiTextCtrl* t = field(0, "", 10, 10, 200, 22);
    for (int i = 0; i < 40; ++i)
        type("m");
    const CharMetrics& last = t->m_mCharMetrics.back();
    EXPECT_GT(t->mScrollX, 0);
    // On screen the text ends 20 pixels before the field's right edge: for this field at x 10 and
    // 200 wide, that is 190.
    EXPECT_EQ(last.x + last.width - t->mScrollX, t->mX + t->mWidth - 20);
    EXPECT_EQ(t->mScrollY, 0);
    key(SDLK_HOME);
    EXPECT_EQ(t->mScrollX, 0);
}

// A multi-line field whose lines fit never scrolls sideways, also when the
// longest line ends closer to the right edge than the caret margin: there is
// no bar to scroll back with. Only a wider text scrolls, and then shows a bar.
TEST_F(Layout, MultiLineFieldScrollsSidewaysOnlyWhenTheTextIsWider)
{
    struct Case {
        const char* name;
        int linesBelow;  // enough lines for a vertical bar narrow the view
        int beyondView;  // how far the line may end past the view's right edge
    };
    const Case cases[] = {{"fits, one line", 0, 0}, {"fits, with a vertical bar", 12, 0}, {"wider", 0, 30}};
    // Fields 100 high are placed 110 apart so that they do not overlap in the window.
    int y = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiTextCtrl* t = field(GUI_TEXTCTRL_MULTILINE, "", 10, y, 300, 100);
        y += 110;
        const int view = 300 - (c.linesBelow > 0 ? GuiTextCtrl::SCROLLBAR_THICKNESS : 0);
        std::string line, tail;
        for (int i = 0; i < c.linesBelow; ++i)
            tail += "\nx";
        // Grow the line until it ends within the caret margin of the edge.
        while (t->setText(line + "i" + tail), t->contentWidth() <= view + c.beyondView)
            line += "i";
        // The loop ends with one "i" too many in the control, so the last text that fitted is set
        // again.
        t->setText(line + tail);
        ASSERT_GT(t->contentWidth(), view - 20);
        t->mCursorIndex = (long)line.size();
        // The caret is already there; the key is sent so that the control runs its caret tracking.
        key(SDLK_END);  // the caret at the end of the longest line
        if (c.beyondView == 0) {
            EXPECT_LE(t->contentWidth(), view);
            EXPECT_EQ(t->mScrollX, 0);
            EXPECT_FALSE(t->mHScroll.visible);
            type("\n");  // typing on does not scroll either
            EXPECT_EQ(t->mScrollX, 0);
        } else {
            EXPECT_TRUE(t->mHScroll.visible);
            // contentWidth() counts from the field's left edge. With a width of 325 and a view of
            // 300 the offset is 45, which leaves the caret margin of 20 free.
            EXPECT_EQ(t->mScrollX, t->contentWidth() + 20 - view);
        }
    }
}

TEST_F(Layout, VerticalScrollStaysOnWholeLines)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "Zeile " + std::to_string(i) + "\n";
    GuiTextCtrl* t = multi(text, 300, 100);
    EXPECT_TRUE(t->mVScroll.visible);
    t->mCursorIndex = 0;
    for (int i = 0; i < 12; ++i) {
        key(SDLK_DOWN);
        EXPECT_EQ(t->mScrollY % lineH(), 0);
    }
    EXPECT_GT(t->mScrollY, 0);
    // Far more wheel steps than there are lines, so the offset must stop at the maximum. Negative
    // steps scroll down.
    send(makeWheel(aw->id, t->mX + 5, t->mY + 5, -100));
    const int maxY = t->snappedMaxScrollY(t->contentHeight(), t->effectiveViewportHeight());
    EXPECT_EQ(t->mScrollY, maxY);
    EXPECT_EQ(maxY % lineH(), 0);
    // The thumb's end position belongs to the last full line.
    const SDL_Rect thumb = t->mVScroll.thumbRect();
    const SDL_Rect track = t->mVScroll.trackRect();
    EXPECT_EQ(thumb.y + thumb.h, track.y + track.h);
    send(makeWheel(aw->id, t->mX + 5, t->mY + 5, 2));
    // One wheel step is one line, so two steps up from the end stay on a line boundary.
    EXPECT_EQ(t->mScrollY, maxY - 2 * lineH());
}

TEST_F(Layout, SingleLineFieldIgnoresTheWheel)
{
    GuiTextCtrl* t = field(0, "abc");
    EXPECT_FALSE(t->wantsMouseWheel());
    SDL_Event e = makeWheel(aw->id, t->mX + 5, t->mY + 5, -3);
    GuiEvent ge;
    ge.raw = &e;
    // Hands the event straight to the control, so it has to leave the offset alone even when the
    // wheel reaches it.
    t->handleEvent(ge);
    EXPECT_EQ(t->mScrollY, 0);
}

TEST_F(Layout, CaretTrackingScrollsDownAndUp)
{
    GuiTextCtrl* t = multi(numberedLinesForLayout(), 300, 100);
    t->mCursorIndex = t->codepointCount();
    // Setting the index does not scroll by itself, so the tracking is called by hand.
    t->ensureCursorVisible();
    EXPECT_EQ(t->mScrollY, t->snappedMaxScrollY(t->contentHeight(), t->effectiveViewportHeight()));
    t->mCursorIndex = 0;
    t->ensureCursorVisible();
    EXPECT_EQ(t->mScrollY, 0);
}

TEST_F(Layout, SelectingAboveTheFieldScrollsByOneToFourLines)
{
    GuiTextCtrl* t = multi(numberedLinesForLayout(), 300, 100);
    for (int mouseY : {t->mY + 23, t->mY + 8, t->mY - 8, t->mY - 200}) {
        // Starts ten lines down each time, so that a scroll of up to four lines is not cut off at
        // the top.
        t->mScrollY = 10 * lineH();
        const int before = t->mScrollY;
        t->autoScrollWhileSelecting(t->mX + 100, mouseY);
        // Scrolling starts 24 pixels inside the top edge and speeds up by a line per 8 pixels. The
        // four positions give 1/8, 16/8, 32/8 and 224/8, which after limiting are 1, 2, 4 and 4
        // lines.
        const int steps = std::max(1, std::min(4, (t->mY - mouseY + 24) / 8));
        EXPECT_EQ(before - t->mScrollY, steps * lineH()) << mouseY;
    }
}

TEST_F(Layout, SelectingRightOfTheFieldScrollsFourToFortyPixels)
{
    GuiTextCtrl* t = multi(std::string(200, 'w'), 300, 100);
    const int right = t->mX + t->effectiveViewportWidth();
    for (int dx : {-23, -10, 0, 100, 400}) {
        const int before = t->mScrollX;
        t->autoScrollWhileSelecting(right + dx, t->mY + 50);
        // The zone again begins 24 pixels inside the edge. The offsets give 0, 3, 6, 31 and 106
        // before limiting, so 4, 4, 6, 31 and 40 pixels. The offset is not reset between rounds,
        // which needs a line at least 85 pixels wider than the view.
        const int px = std::max(4, std::min(40, (dx + 24) / 4));
        EXPECT_EQ(t->mScrollX - before, px) << dx;
    }
}

TEST_F(Layout, ScrollBarTrackClickAndThumbDrag)
{
    GuiTextCtrl* t = multi(numberedLinesForLayout(), 300, 100);
    ASSERT_TRUE(t->mVScroll.visible);
    const SDL_Rect track = t->mVScroll.trackRect();
    click(track.x + 5, track.y + track.h - 2);
    EXPECT_GT(t->mScrollY, 0);
    EXPECT_EQ(t->mScrollY % lineH(), 0);
    EXPECT_EQ(sel(t), std::make_pair(-1, -1));  // no text was selected by the click
    // A press on the track followed by a drag selects nothing.
    press(track.x + 5, track.y + track.h - 2);
    drag(t->mX + 50, t->mY + 50);
    release(t->mX + 50, t->mY + 50);
    EXPECT_EQ(sel(t), std::make_pair(-1, -1));
    t->mScrollY = 0;
    // The thumb's place is derived from the offset, so after a direct write it must be laid out
    // again before it is read.
    t->updateScrollbarsLayout();
    const SDL_Rect thumb = t->mVScroll.thumbRect();
    press(thumb.x + 5, thumb.y + 2);
    // Goes 50 pixels past the track; the offset has to stop at the last full line.
    drag(thumb.x + 5, track.y + track.h + 50);
    release(thumb.x + 5, track.y + track.h + 50);
    EXPECT_EQ(t->mScrollY, t->snappedMaxScrollY(t->contentHeight(), track.h));
}

TEST_F(Layout, ReleaseWithoutAPressOnTheFieldLeavesTheCaret)
{
    GuiTextCtrl* t = multi("abc def", 300, 100);
    click(pointOf(t, 2).x, pointOf(t, 2).y);
    EXPECT_EQ(t->getCursor(), 2);
    press(700, 500);  // empty window area: the focus stays
    release(700, 500);
    EXPECT_EQ(t->getCursor(), 2);
    // The click left an empty selection at 2, and the press elsewhere must not disturb that
    // either.
    EXPECT_EQ(sel(t), std::make_pair(2, 2));
}

}  // namespace

namespace {

TEST_F(TextTest, EditAfterAMoveWithoutRelayoutLaysOutAtTheNewPlace)
{
    GuiTextCtrl* t = field(GUI_TEXTCTRL_MULTILINE, "eins\nzwei", 10, 10, 300, 100);
    // Moves the field by plain assignment, so the stored records still belong to the old place
    // when the next edit arrives.
    t->mX += 30;
    t->mY += 7;
    t->mCursorIndex = 2;
    type("x");
    GuiTextCtrl fresh(nullptr, -1, t->mX, t->mY, 300, 100, SDL_Color{255, 255, 255, 255}, GuiDefaultFace,
                      GUI_TEXTCTRL_MULTILINE);
    fresh.setText(t->getText());
    ASSERT_EQ(fresh.m_mCharMetrics.size(), t->m_mCharMetrics.size());
    for (size_t i = 0; i < fresh.m_mCharMetrics.size(); ++i) {
        // The second line is not touched by the edit, so this also catches records that were
        // merely kept and not moved by 30 and 7.
        EXPECT_EQ(fresh.m_mCharMetrics[i].x, t->m_mCharMetrics[i].x) << i;
        EXPECT_EQ(fresh.m_mCharMetrics[i].y, t->m_mCharMetrics[i].y) << i;
    }
}

}  // namespace
