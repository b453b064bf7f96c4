// The per-paragraph records against one continuous layout of the whole text:
// edits at line starts and ends, lines joined and split, selections over
// several paragraphs, word-wrap reflow that changes the line count.
#include <algorithm>
#include <climits>
#include <ostream>
#include <random>

#include "TextFixture.h"
#include "TextReference.h"
#include "text/GuiUtf8.h"

namespace {

// Works out the content width from a flat list of records, the counterpart to the control's own
// contentWidth(). It is measured from the field's left edge and so includes the inset.
int flatContentWidth(const GuiTextCtrl* t, const std::vector<CharMetrics>& m)
{
    if (m.empty())
        return 0;
    // Starts below any possible x, so that a field at a negative position still gets its true
    // maximum.
    int right = INT_MIN;
    // Within a line a record ends where the next begins. The last one on a line ends at its x plus
    // its width, counted as at least 1 so that a zero-width end marker has room: x 40 and width 8
    // in a field at 10 gives 38.
    for (size_t i = 0; i < m.size(); ++i)
        right = std::max(right, i + 1 < m.size() && m[i + 1].y == m[i].y ? m[i + 1].x : m[i].x + std::max((int)m[i].width, 1));
    return std::max(0, right - t->mX);
}

// Compares records, width, the lookup by y and the byte offsets with a layout of the whole text.
// It overwrites the control's selection and clears it at the end, so a caller must set up its
// selection afterwards. A fatal failure leaves only this helper.
void expectLikeContinuousLayout(GuiTextCtrl* t)
{
    const std::vector<CharMetrics> ref = continuousLayout(*t);
    const GuiTextMetrics& m = t->m_mCharMetrics;
    ASSERT_EQ(m.size(), ref.size());
    for (size_t i = 0; i < ref.size(); ++i) {
        const CharMetrics a = m[i];
        ASSERT_TRUE(a.x == ref[i].x && a.y == ref[i].y && a.width == ref[i].width && a.codepoint == ref[i].codepoint)
            << "record " << i << " of " << ref.size();
    }
    EXPECT_EQ(t->contentWidth(), flatContentWidth(t, ref));
    const int lh = GuiTextLayout::lineHeightOf(t->mFace);
    const int top = ref.empty() ? t->mY : ref.front().y;
    const int bottom = ref.empty() ? t->mY : ref.back().y;
    // Two line heights beyond either end cover the answers "the first record" and "none", where
    // the index equals the number of records. Going pixel by pixel also hits the edges between
    // lines.
    for (int y = top - 2 * lh; y <= bottom + 2 * lh; ++y) {
        // Finds the first record whose y is not above the given one; this needs y to rise along
        // the list. With lines at 20 and 40, y 20 gives the first record and y 21 the start of the
        // second line.
        const auto it = std::lower_bound(ref.begin(), ref.end(), y, [](const CharMetrics& c, int v) { return c.y < v; });
        ASSERT_EQ(m.firstAtOrBelow(y), (size_t)(it - ref.begin())) << "y " << y;
    }
    // The byte offsets behind caret and selection.
    const std::string& text = t->getText();
    // Runs up to and including the count, since a caret may stand behind the last character.
    for (long i = 0; i <= t->codepointCount(); ++i) {
        t->mSelStartIndex = t->mSelEndIndex = (int)i;
        t->normalizeSelection();
        ASSERT_EQ((size_t)t->mSelStartByte, utf8_char_index_to_byte_offset(text, i)) << "code point " << i;
    }
    t->resetSelection();
}

// Keeps glyphs for only a few characters, so that reads lay most paragraphs
// out again from the text.
struct FewKeptGlyphs {
    // Read before the constructor body changes the setting. The limit is shared by all
    // GuiTextMetrics, not kept per control.
    size_t old = GuiTextMetrics::keptGlyphs();
    explicit FewKeptGlyphs(size_t count) { GuiTextMetrics::setKeptGlyphs(count); }
    // Restores the limit on early returns from a failed assertion too, so other tests do not
    // inherit it.
    ~FewKeptGlyphs() { GuiTextMetrics::setKeptGlyphs(old); }
    // A copy would restore the old limit a second time, when the first object might still be in
    // use.
    FewKeptGlyphs(const FewKeptGlyphs&) = delete;
    FewKeptGlyphs& operator=(const FewKeptGlyphs&) = delete;
};
// The largest size_t, in effect no limit.
const size_t kAll = (size_t)-1;

enum class Act { Type, Key, Paste };

struct EditCase {
    const char* name;
    // Flags added to those that multi() sets.
    uint32_t extra;
    int width;
    const char* text;
    // Counted in code points, not bytes, like the other end of the selection.
    int caret;
    int selectTo;  // -1: no selection
    Act act;
    // Read for Act::Key alone; the other actions leave it 0 and use the input text.
    SDL_Keycode key;
    const char* input;
    // Checked before the layout, so that a wrong edit is not mistaken for a wrong layout.
    const char* expectText;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case in
// place of its raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class ParagraphEdit : public TextTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(ParagraphEdit, RecordsEqualAContinuousLayout)
{
  // Each case runs with all glyphs kept and again with almost none, so a result must not depend on
  // whether a paragraph was still held or laid out anew.
  for (const size_t kept : {kAll, (size_t)5}) {
    SCOPED_TRACE(kept == kAll ? "all glyphs kept" : "five glyphs kept");
    FewKeptGlyphs budget(kept);
    const EditCase& c = GetParam();
    GuiTextCtrl* t = multi(c.text, c.width, 120, c.extra);
    // Checks the starting state too, so that a failure after the edit can be put down to the edit.
    expectLikeContinuousLayout(t);
    t->mCursorIndex = c.caret;
    if (c.selectTo >= 0) {
        t->mSelStartIndex = c.caret;
        t->mSelEndIndex = c.selectTo;
        // Derives the byte offsets from the two indices just written.
        t->normalizeSelection();
    }
    switch (c.act) {
    case Act::Type:
        type(c.input);
        break;
    case Act::Key:
        key(c.key);
        break;
    case Act::Paste:
        SDL_SetClipboardText(c.input);
        ctrl(SDLK_v);
        break;
    }
    ASSERT_EQ(t->getText(), c.expectText);
    expectLikeContinuousLayout(t);
    if (HasFatalFailure())
        return;
    // Every line of the reflowed text is counted once.
    const std::vector<CharMetrics> ref = continuousLayout(*t);
    const int lh = lineH();
    // Counts lines by the distance between first and last y. The end marker stands on a line of
    // its own that lineCount() leaves out: "eins\n" spans two lines, less one, giving 1.
    const int refLines = ref.empty() ? 0 : (ref.back().y - ref.front().y) / lh + 1 - (t->m_mCharMetrics.hasEndMarker() ? 1 : 0);
    EXPECT_EQ(t->m_mCharMetrics.lineCount(), refLines);
    // Takes the focus from this control before the next pass creates another.
    root->setFocus(nullptr);
  }
}

const uint32_t WW = GUI_TEXTCTRL_WORDWRAP;

// Carets and selections are code point indices. In "eins\nzwei\ndrei\nvier" the selection 2 to 12
// covers "ns", all of "zwei" and "dr", so typing "X" leaves "eiXei\nvier". In the malformed cases
// a stray "\xC3" counts as one code point until "\xA4" follows it directly and both become one.
// The names turn into test names, so they must be unique and consist of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Edits, ParagraphEdit,
    ::testing::Values(
        EditCase{"return_at_line_start", 0, 300, "eins\nzwei\ndrei", 5, -1, Act::Key, SDLK_RETURN, "",
                 "eins\n\nzwei\ndrei"},
        EditCase{"return_at_line_end", 0, 300, "eins\nzwei\ndrei", 4, -1, Act::Key, SDLK_RETURN, "",
                 "eins\n\nzwei\ndrei"},
        EditCase{"return_splits_a_line", 0, 300, "eins\nzwei\ndrei", 7, -1, Act::Key, SDLK_RETURN, "",
                 "eins\nzw\nei\ndrei"},
        EditCase{"return_at_the_end", 0, 300, "eins", 4, -1, Act::Key, SDLK_RETURN, "", "eins\n"},
        EditCase{"backspace_joins_lines", 0, 300, "eins\nzwei\ndrei", 5, -1, Act::Key, SDLK_BACKSPACE, "",
                 "einszwei\ndrei"},
        EditCase{"backspace_on_an_empty_line", 0, 300, "eins\n\nzwei", 6, -1, Act::Key, SDLK_BACKSPACE, "",
                 "eins\nzwei"},
        EditCase{"delete_joins_lines", 0, 300, "eins\nzwei\ndrei", 9, -1, Act::Key, SDLK_DELETE, "",
                 "eins\nzweidrei"},
        EditCase{"delete_the_final_break", 0, 300, "eins\nzwei\n", 9, -1, Act::Key, SDLK_DELETE, "", "eins\nzwei"},
        EditCase{"backspace_empties_the_last_line", 0, 300, "eins\n2", 6, -1, Act::Key, SDLK_BACKSPACE, "", "eins\n"},
        EditCase{"type_after_the_final_break", 0, 300, "eins\n", 5, -1, Act::Type, 0, "x", "eins\nx"},
        EditCase{"type_at_a_line_start", 0, 300, "eins\nzwei\ndrei", 10, -1, Act::Type, 0, "\xC3\xA4",
                 "eins\nzwei\n\xC3\xA4" "drei"},
        EditCase{"type_into_empty", 0, 300, "", 0, -1, Act::Type, 0, "a\nb", "a\nb"},
        EditCase{"selection_over_three_paragraphs_typed_over", 0, 300, "eins\nzwei\ndrei\nvier", 2, 12, Act::Type,
                 0, "X", "eiXei\nvier"},
        EditCase{"selection_over_paragraphs_deleted", 0, 300, "eins\nzwei\ndrei\nvier", 4, 14, Act::Key,
                 SDLK_BACKSPACE, "", "eins\nvier"},
        EditCase{"select_all_deleted", 0, 300, "eins\nzwei\n", 0, 10, Act::Key, SDLK_DELETE, "", ""},
        EditCase{"delete_the_longest_line", 0, 300, "kurz\nder l\xC3\xA4ngste von allen\nmittellang", 5, 27,
                 Act::Key, SDLK_BACKSPACE, "", "kurz\nmittellang"},
        EditCase{"paste_lines_in_the_middle", 0, 300, "eins\nzwei\ndrei", 7, -1, Act::Paste, 0, "a\nb\n\nc",
                 "eins\nzwa\nb\n\ncei\ndrei"},
        EditCase{"kerned_pair_split", 0, 300, "AVAVAV\nzwei", 1, -1, Act::Type, 0, "x", "AxVAVAV\nzwei"},
        EditCase{"before_a_tab", 0, 300, "ab\tcd efg\nzwei", 2, -1, Act::Type, 0, "xyz", "abxyz\tcd efg\nzwei"},
        EditCase{"malformed_bytes_join_after_typing", 0, 300, "abcdefgh\xC3\nzwei", 9, -1, Act::Type, 0, "\xA4",
                 "abcdefgh\xC3\xA4\nzwei"},
        EditCase{"malformed_bytes_join_after_delete", 0, 300, "abcdefg\xC3Z\xA4\xA4 rest\nzwei", 8, -1, Act::Key,
                 SDLK_DELETE, "", "abcdefg\xC3\xA4\xA4 rest\nzwei"},
        EditCase{"no_ascii_after_the_edit", 0, 300, "ab\xC3\xA4\xC3\xB6\xC3\xBC", 1, -1, Act::Type, 0, "W",
                 "aWb\xC3\xA4\xC3\xB6\xC3\xBC"},
        EditCase{"wrap_grows_a_paragraph", WW, 120, "kurz\nmitte\nende", 4, -1, Act::Type, 0,
                 " lange Worte hier dazu", "kurz lange Worte hier dazu\nmitte\nende"},
        EditCase{"wrap_shrinks_a_paragraph", WW, 120, "aaaa bbbb cccc dddd eeee\nzwei", 0, 20, Act::Key,
                 SDLK_BACKSPACE, "", "eeee\nzwei"},
        EditCase{"wrap_splits_a_long_word", WW, 120, "eins\nzwei\ndrei", 7, -1, Act::Type, 0,
                 "WWWWWWWWWWWWWWWWWWWW", "eins\nzwWWWWWWWWWWWWWWWWWWWWei\ndrei"},
        EditCase{"wrap_join_reflows", WW, 120, "aaaa bbbb cccc\ndddd eeee ffff\nende", 14, -1, Act::Key, SDLK_DELETE,
                 "", "aaaa bbbb ccccdddd eeee ffff\nende"}),
    [](const ::testing::TestParamInfo<EditCase>& i) { return std::string(i.param.name); });

// Many paragraphs, edits where the structure can slip: right before and
// after line breaks, across them, and at both ends of the text.
TEST_F(TextTest, RandomEditsAtParagraphBoundariesMatchAContinuousLayout)
{
    // Wrapping off and on, each with all glyphs kept and with a limit of 40, smaller than the text
    // by far.
    const std::pair<uint32_t, size_t> rounds[] = {
        {0u, kAll}, {GUI_TEXTCTRL_WORDWRAP, kAll}, {0u, 40}, {GUI_TEXTCTRL_WORDWRAP, 40}};
    for (const auto& round : rounds) {
        const uint32_t extra = round.first;
        FewKeptGlyphs budget(round.second);
        std::string text;
        // Varies the line lengths: number 3 gives "3 etwas Text", number 10 just "10".
        for (int i = 0; i < 40; ++i)
            text += std::string(i % 7 == 3 ? "" : "Zeile ") + std::to_string(i) + (i % 5 ? " etwas Text" : "") + "\n";
        GuiTextCtrl* t = multi(text, 140, 120, extra);
        const char* pieces[] = {"\n", "ab", " ", "\n\n", "x\ny", "WWWWWWWWWWWWWW", "\xC3\xA4"};
        std::mt19937 rng(77);
        for (int step = 0; step < 120; ++step) {
            const std::string& s = t->getText();
            // Collected again at each step, because the previous edit moved the breaks.
            std::vector<long> breaks;  // code points right at and after line breaks, and the ends
            long cp = 0;
            // b moves by bytes and cp by characters. In "\xC3\xA4\nb" the break is at byte 2 but
            // code point 1, so 1 and 2 are added.
            for (size_t b = 0; b < s.size(); b += (size_t)read_utf8_char((const unsigned char*)s.data() + b, s.size() - b, nullptr), ++cp)
                if (s[b] == '\n') {
                    breaks.push_back(cp);
                    breaks.push_back(cp + 1);
                }
            // With both ends added the list is not empty even for a text without breaks, which the
            // remainder below depends on.
            breaks.push_back(0);
            breaks.push_back(t->codepointCount());
            t->mCursorIndex = breaks[rng() % breaks.size()];
            switch (rng() % 4) {
            case 0:
                type(pieces[rng() % (sizeof pieces / sizeof *pieces)]);
                break;
            case 1:
                key(SDLK_BACKSPACE);
                break;
            case 2:
                key(SDLK_DELETE);
                break;
            default:
                t->mSelStartIndex = (int)t->mCursorIndex;
                // Reaches at most 29 characters ahead and is cut off at the end of the text. It
                // may be empty, and then the input is a plain insertion.
                t->mSelEndIndex = (int)std::min<long>(t->codepointCount(), t->mCursorIndex + (long)(rng() % 30));
                t->normalizeSelection();
                type(rng() % 2 ? "z" : "\n");
                break;
            }
            expectLikeContinuousLayout(t);
            if (HasFatalFailure())
                return;
        }
        root->setFocus(nullptr);
    }
}

// Typing into one long line lays out only around the caret; the rest of
// the line moves. Every step reads as a layout of the whole text.
TEST_F(TextTest, TypingIntoALongLineMatchesAContinuousLayout)
{
    std::string line;
    for (int i = 0; i < 30; ++i)
        line += "Wort" + std::to_string(i) + (i % 4 ? " " : "\t") + "AV";
    GuiTextCtrl* t = multi("oben\n" + line + "\nunten", 300, 120);
    const char* keys[] = {"T", "V", " ", "\t", "\xC3\xA4", "A"};
    for (int i = 0; i < 60; ++i) {
        // The long line starts at 5, behind "oben\n". Steps of 37 spread the edits over it: i = 4
        // gives 5 + 148 = 153. The starting length is good enough as the range, since typing
        // outnumbers deleting and the text grows.
        t->mCursorIndex = 5 + (i * 37) % (long)line.size();
        // Every fifth step removes a character, so the moved part of the line also shifts to the
        // left.
        if (i % 5 == 4)
            key(SDLK_BACKSPACE);
        else
            type(keys[i % 6]);
        expectLikeContinuousLayout(t);
        if (HasFatalFailure())
            return;
    }
}

// Caret movement and hit testing across paragraphs that were edited.
TEST_F(TextTest, CaretCrossesEditedParagraphsLineByLine)
{
    GuiTextCtrl* t = multi("aaaa bbbb cccc\nzwei\ndrei", 120, 200, GUI_TEXTCTRL_WORDWRAP);
    // Index 14 is the end of the first paragraph, right before its break.
    t->mCursorIndex = 14;
    type(" dddd eeee");  // the first paragraph now wraps onto more lines
    const std::vector<CharMetrics> ref = continuousLayout(*t);
    // The number of visual lines comes from the reference layout, so the test does not depend on
    // where the font makes the text wrap.
    const int lines = (ref.back().y - ref.front().y) / lineH() + 1;
    t->mCursorIndex = 0;
    for (int i = 1; i < lines; ++i) {
        key(SDLK_DOWN);
        // Each press must go down exactly one line, whether the step stays inside the wrapped
        // paragraph or crosses a break.
        EXPECT_EQ(t->m_mCharMetrics[(size_t)t->getCursor()].y, ref.front().y + i * lineH()) << "line " << i;
    }
    // "drei" is on the last line; a click on it finds it.
    const SDL_Point d = pointOf(t, (int)t->codepointCount() - 4);
    EXPECT_EQ(t->getCharIndexAtMouse(d.x, d.y), (int)t->codepointCount() - 4);
}

}  // namespace
