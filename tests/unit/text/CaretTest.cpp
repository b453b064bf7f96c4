/*
 * Checks when a text field shows, blinks and gives up its caret, and how mouse input turns into a
 * selection. The tests set the clock sNow by hand, so the 50, 400, 500 and 1000 ms limits are hit
 * to the millisecond. Caret tests step the field with updateAt, which tells whether a redraw was
 * asked for; the blink phase itself flips in render, so those tests alternate the two. Word bounds
 * are tested directly from a table, and clicks and drags go to the screen points that pointOf
 * gives for a text index.
 */
#include <functional>
#include <ostream>
#include <vector>

#include "TextFixture.h"

namespace {

// A widget that is not editable, standing in for a button.
class Plain : public GuiObject {
public:
    Plain(int x, int y) : GuiObject(nullptr, -1, x, y, 80, 25, SDL_Color{192, 192, 192, 255}) {}
    // Does nothing with the click, and yet the focus test expects the focus to land here, so
    // moving the focus must not depend on the widget's own handler.
    void handleEvent(GuiEvent&) override {}
};

// Starts each test with one field that already owns the caret but has not yet been updated, so the
// settle time has not begun.
class Caret : public TextTest {
protected:
    GuiTextCtrl* t = nullptr;
    void SetUp() override
    {
        TextTest::SetUp();
        t = field(0, "abc");
    }
    // Runs update at `tick` and reports whether it invalidated the field.
    bool updateAt(Uint32 tick)
    {
        // The clock is set along with the argument, so code that reads the time itself sees the
        // same tick. The flag is cleared first, so the result speaks for this one update.
        sNow = tick;
        t->mCacheDirty = false;
        t->update(tick);
        return t->mCacheDirty;
    }
};

TEST_F(Caret, ShowsAfterFiftyMillisecondsOfOwnership)
{
    // The first update that sees the new owner starts the count: at 1049 only 49 ms have passed,
    // at 1050 the 50 are complete.
    EXPECT_FALSE(updateAt(1000));
    EXPECT_FALSE(t->mCaretShown);
    EXPECT_FALSE(updateAt(1049));
    EXPECT_FALSE(t->mCaretShown);
    EXPECT_TRUE(updateAt(1050));
    EXPECT_TRUE(t->mCaretShown);
    EXPECT_TRUE(t->cursorVisible);
    EXPECT_EQ(t->cursorBlinkStartTime, 1050u);
    // This is 1050 - 1000: the last action is dated a full second back, so the solid second is
    // already over.
    EXPECT_EQ(t->cursorLastActionTime, 50u);  // blinks at once instead of staying solid
}

TEST_F(Caret, AFlickerShorterThanTheSettleTimeChangesNothing)
{
    updateAt(1000);
    updateAt(1050);
    ASSERT_TRUE(t->mCaretShown);
    engine->getCaretManager().deactivate(nullptr);
    updateAt(1100);
    updateAt(1140);
    engine->getCaretManager().activate(t);
    updateAt(1160);  // back before 50 ms passed: the pending change is dropped
    // A change still pending from tick 1100 would be long due by now.
    updateAt(1300);
    EXPECT_TRUE(t->mCaretShown);
    engine->getCaretManager().deactivate(t);
    // The new change gets its own full count, from 1400 to 1450.
    updateAt(1400);
    EXPECT_TRUE(updateAt(1450));
    EXPECT_FALSE(t->mCaretShown);
}

TEST_F(Caret, HiddenWhileTheApplicationHasNoInputFocus)
{
    // The field still owns the caret here; ownership alone must not be enough to show it.
    engine->mEngineFocus = false;
    updateAt(1000);
    updateAt(2000);
    EXPECT_FALSE(t->mCaretShown);
}

TEST_F(Caret, NoWindowNoUpdate)
{
    // The field is never added to a root, so it has no window. Two updates a second apart would
    // otherwise be ample to settle the caret.
    GuiTextCtrl loose(nullptr, -1, 0, 0, 100, 22, SDL_Color{255, 255, 255, 255}, GuiDefaultFace, 0);
    loose.mCacheDirty = false;
    loose.update(5000);
    loose.update(6000);
    EXPECT_FALSE(loose.mCaretShown);
    EXPECT_FALSE(loose.mCacheDirty);
}

TEST_F(Caret, BlinksEveryFiveHundredMillisecondsAfterASolidSecond)
{
    updateAt(1000);
    updateAt(1050);
    // The last toggle was at 1050, so 1549 is one millisecond short of the 500.
    EXPECT_FALSE(updateAt(1549));
    EXPECT_TRUE(updateAt(1550));  // toggle due; the drawing flips the phase
    sNow = 1550;
    // update only asks for the redraw; render flips the phase and restarts the blink time from
    // sNow.
    t->render(aw->renderer);
    EXPECT_FALSE(t->cursorVisible);
    EXPECT_EQ(t->cursorBlinkStartTime, 1550u);
    EXPECT_FALSE(updateAt(1700));
    // A key makes it solid for a second; in its off phase that needs a redraw.
    sNow = 1800;
    key(SDLK_LEFT);
    EXPECT_EQ(t->cursorLastActionTime, 1800u);
    EXPECT_TRUE(t->cursorVisible);
    // Forces the off phase inside the solid second. update must notice the mismatch and ask for a
    // redraw, and render then switches the caret back on.
    t->cursorVisible = false;
    EXPECT_TRUE(updateAt(1900));
    t->render(aw->renderer);
    EXPECT_TRUE(t->cursorVisible);
    EXPECT_FALSE(updateAt(2799));  // still solid
    EXPECT_TRUE(updateAt(2800));   // solid second over, last toggle long ago
    t->render(aw->renderer);
    EXPECT_FALSE(t->cursorVisible);
    // The toggle drawn at 2800 restarted the count, so the next one is due at 3300.
    EXPECT_FALSE(updateAt(3299));
    EXPECT_TRUE(updateAt(3300));
}

TEST_F(Caret, NoBlinkRedrawsWhileTextIsSelected)
{
    updateAt(1000);
    updateAt(1050);
    ctrl(SDLK_a);
    // By 3000 both the solid second and the blink interval are long past, so only the selection
    // holds the redraw back. No caret is drawn inside a selection, and blinking would repaint the
    // same picture.
    EXPECT_FALSE(updateAt(3000));
}

TEST_F(Caret, FocusToAButtonAndBackByClick)
{
    updateAt(1000);
    updateAt(1050);
    ctrl(SDLK_a);
    Plain* button = root->add(new Plain(400, 400));
    sNow = 1100;
    click(410, 410);
    EXPECT_EQ(root->mFocused, button);
    // Losing the focus drops the selection altogether, which reads as -1 for both ends.
    EXPECT_EQ(sel(t), std::make_pair(-1, -1));
    updateAt(1100);
    updateAt(1150);
    EXPECT_FALSE(t->mCaretShown);
    sNow = 2000;
    click(pointOf(t, 1).x, pointOf(t, 1).y);
    // Ownership changes with the click itself; only the display waits for the 50 ms.
    EXPECT_EQ(engine->getCaretManager().getOwner(), static_cast<IEditable*>(t));
    updateAt(2000);
    EXPECT_FALSE(t->mCaretShown);
    updateAt(2050);
    EXPECT_TRUE(t->mCaretShown);
}

TEST_F(Caret, DestroyedFieldReleasesTheCaret)
{
    ASSERT_EQ(engine->getCaretManager().getOwner(), static_cast<IEditable*>(t));
    t->requestDestroy();
    // requestDestroy only queues the field. After this call t must not be used, and the caret
    // manager must not point to it any longer.
    root->processDestroyQueue();
    EXPECT_EQ(engine->getCaretManager().getOwner(), nullptr);
}

// --- double clicks and word bounds --------------------------------------------

struct WordCase {
    const char* name;
    std::string text;
    int index;
    // The range is half open and counted in codepoints; equal values mean that no word was found.
    int start, end;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of WordCase.
// Failures then show the case's name instead of its raw bytes.
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }


class WordBounds : public TextTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WordBounds, FindsTheWordAtOrLeftOfTheIndex)
{
    const WordCase& c = GetParam();
    GuiTextCtrl* f = field(0, c.text);
    EXPECT_EQ(f->getWordBounds(c.index), std::make_pair(c.start, c.end));
}

// In "Hallo Leute" index 7 lies in the word from 6 to 11, while the space at 5 takes the word to
// its left, 0 to 5. Slash and underscore belong to a word, hyphen and apostrophe end it: "a/b_c-d"
// gives 0 to 5. An index past the end is pulled back and -1 gives 0, 0. The non-ASCII literal is
// split because the "e" would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Text, WordBounds,
    ::testing::Values(WordCase{"second_word", "Hallo Leute", 7, 6, 11}, WordCase{"space", "Hallo Leute", 5, 0, 5},
                      WordCase{"first_letter", "Hallo Leute", 0, 0, 5},
                      WordCase{"leading_separators", "  (Hallo", 1, 1, 1},
                      WordCase{"past_the_end", "Hallo Leute", 40, 6, 11},
                      WordCase{"separators_select_left", "eins, zwei", 4, 0, 4},
                      WordCase{"slash_and_underscore", "a/b_c-d", 1, 0, 5},
                      WordCase{"apostrophe", "it's", 0, 0, 2},
                      WordCase{"non_ascii", "gr\xC3\xBC\xC3\x9F" "e!", 2, 0, 5},
                      WordCase{"empty", "", 0, 0, 0}, WordCase{"negative", "abc", -1, 0, 0}),
    [](const ::testing::TestParamInfo<WordCase>& i) { return std::string(i.param.name); });

TEST_F(TextTest, DoubleClickSelectsTheWordAndTheReleaseKeepsIt)
{
    GuiTextCtrl* t = field(0, "Hallo Leute");
    const SDL_Point p = pointOf(t, 7);
    sNow = 5000;
    click(p.x, p.y);
    // 399 ms and three pixels on each axis are still within the limits of a double click.
    sNow = 5399;
    press(p.x + 3, p.y - 3);
    EXPECT_TRUE(t->doubleClickActive);
    // The flag lasts until this release, which must leave the word selected instead of ending an
    // ordinary drag.
    release(p.x + 3, p.y - 3);
    EXPECT_FALSE(t->doubleClickActive);
    EXPECT_EQ(sel(t), std::make_pair(6, 11));
    EXPECT_EQ(t->getCursor(), 11);
    EXPECT_EQ(t->getSelectedText(), "Leute");
}

// The counterpart of the limits above: four pixels are too far even after 100 ms, and 400 ms are
// too long even on the same spot.
TEST_F(TextTest, SlowOrDistantSecondClicksAreSingleClicks)
{
    GuiTextCtrl* t = field(0, "Hallo Leute");
    const SDL_Point p = pointOf(t, 7);
    sNow = 5000;
    click(p.x, p.y);
    sNow = 5100;
    click(p.x + 4, p.y);  // four pixels away
    EXPECT_EQ(sel(t).first, sel(t).second);
    sNow = 5500;  // 400 ms after the last press
    click(p.x + 4, p.y);
    EXPECT_EQ(sel(t).first, sel(t).second);
    EXPECT_FALSE(t->doubleClickActive);
}

TEST_F(TextTest, DragSelectsAndTheReleaseOrdersTheSelection)
{
    GuiTextCtrl* t = field(0, "Hallo Leute");
    const SDL_Point from = pointOf(t, 8);
    const SDL_Point to = pointOf(t, 2);
    press(from.x, from.y);
    drag(to.x, to.y);
    // While dragging, the anchor comes first and the moving end second, so the pair may run
    // backwards. The release sorts it to 2, 8 and puts the caret at the upper end, although the
    // mouse stopped at 2.
    EXPECT_EQ(sel(t), std::make_pair(8, 2));
    release(to.x, to.y);
    EXPECT_EQ(sel(t), std::make_pair(2, 8));
    EXPECT_EQ(t->getCursor(), 8);
    EXPECT_EQ(t->getSelectedText(), "llo Le");
}

// Only the left button selects: a right, middle or side click leaves text,
// caret and selection as they were, with or without a selection anchor (a
// middle click pastes the primary selection, which a window without a
// display does not have).
TEST_F(TextTest, OtherButtonsKeepCaretAndSelection)
{
    // Declared before the table because the lambdas capture it by reference; it is assigned before
    // the first of them runs.
    GuiTextCtrl* t = nullptr;
    const std::vector<std::pair<const char*, std::function<void()>>> states = {
        {"no anchor", [&] { t->mCursorIndex = 11; }},
        {"empty selection after a click", [&] { const SDL_Point p = pointOf(t, 9); click(p.x, p.y); }},
        {"a selection", [&] { t->mCursorIndex = 11; keys(SDLK_LEFT, 3, KMOD_LSHIFT); }},
    };
    t = field(0, "Hallo Leute");
    for (Uint8 button : {Uint8(SDL_BUTTON_RIGHT), Uint8(SDL_BUTTON_MIDDLE), Uint8(SDL_BUTTON_X1)})
        for (const auto& before : states) {
            SCOPED_TRACE(std::string(before.first) + ", button " + std::to_string(button));
            t->setText("Hallo Leute");  // no selection
            before.second();
            const int caret = t->getCursor();
            const std::pair<int, int> selection = sel(t);
            // The three states leave the caret at 11, 9 and 8, so a click at 3 that moved it would
            // be noticed.
            const SDL_Point p = pointOf(t, 3);
            sNow += 1000;  // no double click with the preparation's click
            press(p.x, p.y, button);
            release(p.x, p.y, button);
            EXPECT_EQ(t->getText(), "Hallo Leute");
            EXPECT_EQ(t->getCursor(), caret);
            EXPECT_EQ(sel(t), selection);
        }
}

TEST_F(TextTest, TypingAfterARightClickKeepsTheText)
{
    GuiTextCtrl* t = field(0, "");
    type("Hallo Welt");
    const SDL_Point end = pointOf(t, 9);
    // Twenty pixels right of the last letter puts the caret behind it, so "!" is appended. The "X"
    // after the right click must follow there and not at index 5.
    click(end.x + 20, end.y);
    type("!");
    const SDL_Point middle = pointOf(t, 5);
    sNow += 1000;
    press(middle.x, middle.y, SDL_BUTTON_RIGHT);
    release(middle.x, middle.y, SDL_BUTTON_RIGHT);
    type("X");
    EXPECT_EQ(t->getText(), "Hallo Welt!X");
}

}  // namespace
