// Selection, copying, links and scrolling input of the HTML view, sent as
// real events through the window root.
#include "HtmlFixture.h"

#include <vector>

namespace {

// One press and release: dx and dy shift the release away from the press, and calls is how often
// the link handler must then have run.
struct ClickCase {
    int dx, dy;
    int calls;
};

}  // namespace

// HtmlTest already serves as a fixture and so has ::testing::Test as a base. WithParamInterface
// adds only the parameter, whereas TestWithParam would bring in a second Test base.
class HtmlLinkClick : public HtmlTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(HtmlLinkClick, MovementToleranceDecides)
{
    makeBox(0, 0, 300, 200, "<p>Ein <a href=\"https://example.org/\">Verweis</a> hier</p>");
    std::vector<std::string> clicked;
    box->setLinkHandler([&](const std::string& href) { clicked.push_back(href); });
    // The point lies at character offset 2 of the link's word, so the press starts inside the link
    // and not at its edge.
    const SDL_Point p = pointAt(wordIndex("Verweis"), 2);
    std::string href;
    // This must hold before the press: if the point missed the link, the cases that expect no call
    // would pass for the wrong reason.
    ASSERT_TRUE(box->hitTestLink(p.x, p.y, href));
    EXPECT_EQ(href, "https://example.org/");
    press(p.x, p.y);
    release(p.x + GetParam().dx, p.y + GetParam().dy);
    EXPECT_EQ(static_cast<int>(clicked.size()), GetParam().calls);
    // EXPECT_EQ above lets the test run on after a mismatch, so the vector may be empty here.
    if (!clicked.empty()) {
        EXPECT_EQ(clicked[0], "https://example.org/");
    }
}

// The cases fit a limit on the straight-line distance: (2,2) is about 2.8 pixels and (-3,0) is 3,
// both clicks; (3,3) is about 4.2 and (0,4) is 4, neither one. A limit on dx + dy would treat
// (2,2) and (0,4) alike.
INSTANTIATE_TEST_SUITE_P(Cases, HtmlLinkClick,
                         ::testing::Values(ClickCase{0, 0, 1}, ClickCase{2, 2, 1}, ClickCase{3, 3, 0},
                                           ClickCase{-3, 0, 1}, ClickCase{0, 4, 0}));

TEST_F(HtmlTest, LinkHitTestStaysInsideTheWidget)
{
    // Hit tests take window coordinates while run rectangles are relative to the box, hence the 50
    // added to r.x below. 49 is the first column left of the box, and r.x + r.w the first one past
    // the word.
    makeBox(50, 50, 200, 100, "<a href=x>link</a>");
    std::string href;
    EXPECT_TRUE(box->hitTestLink(52, 55, href));
    EXPECT_FALSE(box->hitTestLink(49, 55, href));
    const SDL_Rect r = box->getLayoutRunRect(0);
    EXPECT_FALSE(box->hitTestLink(50 + r.x + r.w, 55, href)) << "right edge is outside";
}

TEST_F(HtmlTest, APressOnALinkWithoutHandlerOnlyStartsAnEmptySelection)
{
    makeBox(0, 0, 300, 200, "<a href=x>link</a>");
    click(5, 5);
    EXPECT_FALSE(box->hasSelection());
    EXPECT_EQ(box->getSelectedText(), "");
}

TEST_F(HtmlTest, SelectionAcrossAListAndATable)
{
    makeBox(0, 0, 380, 280,
            "<p>Vorher</p><ul><li>eins zwei</li><li>drei</li></ul>"
            "<table border=1><tr><th>A</th><th>B</th></tr><tr><td>1</td><td>2</td></tr></table><p>nachher</p>");
    // The drag begins behind the "e" of "eins" and ends behind the fourth letter of "nachher", so
    // both end words are copied in part. List items and table cells alike are separated by a line
    // feed.
    const SDL_Point from = pointAt(wordIndex("eins"), 1);
    const SDL_Point to = pointAt(wordIndex("nachher"), 4);
    drag(from, to);
    EXPECT_EQ(box->getSelectedText(), "ins zwei\ndrei\nA\nB\n1\n2\nnach");
    // backwards: the same text
    drag(to, from);
    EXPECT_EQ(box->getSelectedText(), "ins zwei\ndrei\nA\nB\n1\n2\nnach");
}

TEST_F(HtmlTest, WrapPointsCopyAsSingleSpaces)
{
    // The box is narrow enough to break the first paragraph into several lines.
    makeBox(0, 0, 120, 280, "<p>alpha beta gamma delta epsilon zeta eta theta</p><p>next</p>");
    const GuiHtmlLayout& l = layout();
    int wrapped = 0;
    for (int i = 0; i < l.runCount(); ++i)
        wrapped += l.run(i).wrappedLineStart;
    // Without at least two wraps the comparison below would prove nothing about wrap points.
    ASSERT_GE(wrapped, 2);
    // Offset 2 of the first word cuts "alpha" to "pha". Each wrap adds one space and the paragraph
    // boundary a line feed, then two letters of "next" follow.
    drag(pointAt(0, 2), pointAt(wordIndex("next"), 2));
    EXPECT_EQ(box->getSelectedText(), "pha beta gamma delta epsilon zeta eta theta\nne");
}

TEST_F(HtmlTest, PressesBelowAndRightOfTheTextLandOnTheLastWord)
{
    makeBox(0, 0, 300, 200, "<p>erste Zeile</p><p>letzte</p>");
    // Both points lie at the left edge, so the selection runs from before "erste" to before
    // "letzte": the first paragraph and the line feed, with no letter of the second.
    drag(SDL_Point{1, 2}, SDL_Point{1, 190});  // below the last line: on it
    EXPECT_EQ(box->getSelectedText(), "erste Zeile\n");
    drag(SDL_Point{290, 2}, SDL_Point{290, 190});  // right of a line's end: after its last word
    EXPECT_EQ(box->getSelectedText(), "\nletzte");
}

TEST_F(HtmlTest, WheelNotchesScrollFortyPixelsWithinTheContent)
{
    std::string html;
    for (int i = 0; i < 30; ++i)
        html += "<p>Zeile</p>";
    makeBox(0, 0, 300, 200, html);
    const int maxScroll = box->getContentHeight() - 200;
    // With more than 80 pixels of range, the first notch of 40 cannot be cut short by the end of
    // the content.
    ASSERT_GT(maxScroll, 80);
    send(makeWheel(aw->id, 10, 10, -1));
    EXPECT_EQ(box->getScrollY(), 40);
    // Two notches up ask for 40 - 80 = -40, which stops at 0; the thousand notches down afterwards
    // stop at maxScroll in the same way.
    send(makeWheel(aw->id, 10, 10, 2));
    EXPECT_EQ(box->getScrollY(), 0);
    send(makeWheel(aw->id, 10, 10, -1000));
    EXPECT_EQ(box->getScrollY(), maxScroll);
}

TEST_F(HtmlTest, ScrollBarPressesKeepTheSelection)
{
    std::string html;
    for (int i = 0; i < 40; ++i)
        html += "<p>Zeile " + std::to_string(i) + "</p>";
    makeBox(0, 0, 300, 200, html);
    // Words carry their leading space, so word 0 is "Zeile", word 1 is " 0" and word 2 is the next
    // "Zeile", of which three letters are taken.
    drag(pointAt(0, 0), pointAt(2, 3));
    const std::string selected = box->getSelectedText();
    ASSERT_FALSE(selected.empty());
    click(293, 190);  // track below the thumb: one page down
    // A page is 180 pixels in a view of 200, so 20 pixels of the previous page stay in sight.
    EXPECT_EQ(box->getScrollY(), 180);
    EXPECT_EQ(box->getSelectedText(), selected);
    // dragging the thumb scrolls and selects nothing
    const int thumbY = 5 + box->getScrollY() * (200 - 16) / (box->getContentHeight() - 200);
    // The formula above maps the scroll range onto 184 pixels starting at 5: for a content height
    // of 800, scroll 180 gives 5 + 180 * 184 / 600 = 60. Pressing 10 pixels further down grips the
    // thumb; a press on the track would page instead.
    press(293, thumbY + 10);
    moveTo(293, thumbY + 40);
    release(293, thumbY + 40);
    EXPECT_GT(box->getScrollY(), 180);
    EXPECT_EQ(box->getSelectedText(), selected);
}

TEST_F(HtmlTest, SelectionDrawsOverTheSelectedCharactersOnly)
{
    makeBox(0, 0, 300, 200, "<p>markieren</p>");
    // Pixels are read from the last drawn frame, so one is drawn before the first sample and
    // another after the drag.
    frame();
    const SDL_Color before = pixel(pointAt(0, 1).x, pointAt(0, 1).y - 6);
    drag(pointAt(0, 1), pointAt(0, 4));
    frame();
    // Characters 1 to 3 are selected. Offset 2 lies inside and must turn bluish, while offset 6
    // lies outside and must keep full red.
    const SDL_Point inside = pointAt(0, 2);
    const SDL_Color tinted = pixel(inside.x, inside.y - 6);
    EXPECT_LT(tinted.r, before.r);
    EXPECT_GT(tinted.b, tinted.r);
    EXPECT_TRUE(pixel(pointAt(0, 6).x, pointAt(0, 6).y - 6).r == 255);
}

class HtmlClipboardTest : public HtmlTest {
protected:
    // The base class SetUp is not called, so this open() alone decides how the window is made.
    void SetUp() override
    {
        open(400, 300, true);
        ksSetDebugFilter(0);
    }
};

TEST_F(HtmlClipboardTest, CtrlCCopiesOnlyWithFocusAndASelection)
{
    if (!engine->hasDisplay())
        GTEST_SKIP() << "needs a display for the clipboard";
    makeBox(0, 0, 300, 200, "<p>Text zum Kopieren</p>");
    // A known text in the clipboard shows whether a key press copied anything, even when the copy
    // should not happen.
    SDL_SetClipboardText("vorher");
    root->setFocus(box);
    key(SDLK_c, KMOD_LCTRL);
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "vorher") << "no selection";
    SDL_free(text);

    drag(pointAt(1, 0), pointAt(2, 3));
    // Focus is taken away after the drag, because the presses of the drag can give it to the box.
    root->setFocus(nullptr);
    key(SDLK_c, KMOD_LCTRL);
    text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "vorher") << "no focus";
    SDL_free(text);

    // No setFocus() follows, so the mouse presses themselves have to bring the focus back before
    // the copy.
    click(pointAt(1, 0).x, pointAt(1, 0).y);
    drag(pointAt(1, 0), pointAt(2, 3));
    key(SDLK_c, KMOD_RCTRL);
    text = SDL_GetClipboardText();
    EXPECT_STREQ(text, " zum Ko");
    SDL_free(text);
}

TEST_F(HtmlTest, ASelectionBecomesThePrimarySelection)
{
    // A fatal failure inside a helper only leaves that helper; the wrapper makes it end this test
    // too.
    ASSERT_NO_FATAL_FAILURE(open(400, 300, true));  // the primary selection needs a display
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11")
        GTEST_SKIP() << "no X display";
    makeBox(0, 0, 300, 200, "<p>eins zwei drei</p>");
    SDL_SetPrimarySelectionText("vorher");
    click(5, 5);  // an empty selection leaves it
    char* text = SDL_GetPrimarySelectionText();
    EXPECT_STREQ(text, "vorher");
    SDL_free(text);
    drag(pointAt(wordIndex("zwei"), 0), pointAt(wordIndex("drei"), 2));
    text = SDL_GetPrimarySelectionText();
    EXPECT_STREQ(text, box->getSelectedText().c_str());
    // Two empty strings would also be equal, so the text is checked to hold something.
    EXPECT_NE(std::string(text), "");
    SDL_free(text);
}

// Only the words near the last one asked about are kept; the others are laid
// out again when asked for, and must come back as the first layout placed
// them: at the place the band index knows, in every order they are read.
TEST_F(HtmlTest, FarWordsReadInAnyOrderAreThoseOfTheFirstLayout)
{
    // The number in each heading, link, item and cell makes words such as "Z119" unique, so
    // wordIndex() can find them.
    std::string html;
    for (int i = 0; i < 120; ++i) {
        const std::string n = std::to_string(i);
        html += "<h2>Teil " + n + "</h2><p>Text <b>fett " + n + "</b> mit <a href=\"#v" + n +
                "\">Verweis " + n + "</a> und langen Zeilen, die umbrechen.</p><ul><li>Punkt " + n +
                "</li></ul><table border=1><tr><td>Zelle " + n + "<td><a href=\"#z" + n + "\">Z" + n +
                "</a></table>";
    }
    makeBox(0, 0, 220, 200, html);
    const GuiHtmlLayout& l = layout();
    // The content must be much taller than the part kept, or no word would ever be laid out again.
    ASSERT_GT(l.contentHeight, 8 * GuiHtmlLayout::kWindowRows);
    struct Word {
        SDL_Rect rect;
        std::string text;
    };
    std::vector<Word> forward;
    std::string joined;
    // This pass records each word and rebuilds the whole text: a line feed before a block, a space
    // before a wrapped line and nothing elsewhere, since words bring their own space.
    for (int i = 0; i < l.runCount(); ++i) {
        const GuiHtmlLayout::PositionedRun w = l.run(i);
        forward.push_back(Word{w.rect, std::string(l.wordText(i))});
        if (i > 0)
            joined += w.blockStart ? "\n" : w.wrappedLineStart ? " " : "";
        joined += forward.back().text;
        const GuiHtmlLayout::Span there = l.bandsBetween(w.rect.y, w.rect.y + 1).runs;
        ASSERT_TRUE(there.first <= i && i <= there.last) << "word " << i << " lies where the index says";
    }
    // Going backwards in steps of seven reads the words in an order unlike the first pass.
    for (int i = l.runCount() - 1; i >= 0; i -= 7) {
        const GuiHtmlLayout::PositionedRun w = l.run(i);
        EXPECT_EQ(w.rect.y, forward[static_cast<size_t>(i)].rect.y) << i;
        EXPECT_EQ(w.rect.x, forward[static_cast<size_t>(i)].rect.x) << i;
        EXPECT_EQ(l.wordText(i), forward[static_cast<size_t>(i)].text) << i;
    }
    const int last = l.runCount() - 1;
    // The end is passed before the start, so textBetween() has to put the two positions in order.
    EXPECT_EQ(l.textBetween(GuiHtmlLayout::DocPos{last, l.codepointCount(last)}, GuiHtmlLayout::DocPos{0, 0}), joined);
    const int farLink = wordIndex("Z119");
    const SDL_Rect r = forward[static_cast<size_t>(farLink)].rect;
    l.run(0);  // the far link's block is not kept now
    std::string href;
    EXPECT_TRUE(l.linkAt(r.x + r.w / 2, r.y + r.h / 2, href));
    EXPECT_EQ(href, "#z119");
    const GuiHtmlLayout::DocPos at = l.posAt(r.x + 1, r.y + r.h / 2);
    EXPECT_EQ(at.run, farLink);
    // The link is brought to 50 pixels below the top of the view, because the drag needs points
    // that are visible.
    box->setScrollY(r.y - 50);
    frame();
    drag(pointAt(farLink - 2, 0), pointAt(farLink, 2));
    EXPECT_EQ(box->getSelectedText(), "Zelle 119\nZ1");
}

// A <pre> is one block; each of its lines starts as a block would, below the
// one before it without spacing, and copies after a line feed.
TEST_F(HtmlTest, LinesOfAPreformattedBlockCopyWithTheirLineFeeds)
{
    // Spaces in a <pre> become no-break spaces and the blank line holds one of its own. That gives
    // it a word and a height, and the copied text contains both.
    makeBox(0, 0, 300, 200, "<pre>ab <b>x</b>\n\ncd</pre><p>after</p>");
    ASSERT_EQ(box->getDocument().size(), 2u);
    const int c = wordIndex("cd");
    const SDL_Rect first = box->getLayoutRunRect(0), last = box->getLayoutRunRect(c);
    EXPECT_EQ(last.x, 0);
    EXPECT_EQ(last.y, first.y + 2 * first.h) << "the blank line keeps its height";
    EXPECT_EQ(box->getLayoutRunRect(wordIndex("after")).y, last.y + last.h) << "no spacing after a <pre>";
    drag(pointAt(0, 0), pointAt(c, 1));
    EXPECT_EQ(box->getSelectedText(), "ab\xC2\xA0x\n\xC2\xA0\nc");
}
