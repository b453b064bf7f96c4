/*
 * Tests how check boxes and radio buttons react to clicks, to values set from code and to being
 * drawn. Each test puts fresh widgets into the fixture's window, drives them through the mouse
 * helpers or their setters, then checks their state, the recorded toggle calls or the pixels read
 * back. The toggle calls collect in one shared list, so a test that handles several widgets in
 * turn has to clear it before listening to the next.
 */
#include <vector>

#include "ControlsFixture.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiRadioButton.h"

namespace {

// The colour argument given to the widgets; the drawing tests use the blue one as a backdrop
// instead.
const SDL_Color kGrey{192, 192, 192, 255};
// Where a widget paints nothing, a pixel reads back as (0, 0, 255), which differs from the black
// and white of the box and ring.
const SDL_Color kBlue{0, 0, 255, 255};

class CheckRadioTest : public ControlsTest {
protected:
    std::vector<bool> states;
    // Adds a callback and leaves those already there, so listening twice to the same button would
    // record each toggle twice.
    void listen(GuiButton* b)
    {
        b->onToggled.push_back([this](GuiButton*, bool on) { states.push_back(on); });
    }
    void click(int x, int y)
    {
        press(x, y);
        release(x, y);
    }
};

TEST_F(CheckRadioTest, CheckBoxFlipsOnEveryPressAnywhereIncludingTheCaption)
{
    auto* c = add(new GuiCheckBox(nullptr, 3, 10, 10, 128, 25, kGrey, "Checkbox 1", GuiDefaultFont, 0));
    listen(c);
    click(15, 15);   // on the box
    // The widget spans x 10 to 137, so this point is far right of the box and still has to switch
    // it.
    click(100, 20);  // on the caption
    // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_FALSE(c->mIsPressed);
    release(15, 15);  // a stray release changes nothing
    EXPECT_EQ(states.size(), 2u);
    EXPECT_STREQ(c->className(), "GuiCheckBox");
}

TEST_F(CheckRadioTest, NeitherSendsCommandsEvenWithAutoRepeat)
{
    auto* c = add(new GuiCheckBox(nullptr, 3, 10, 10, 128, 25, kGrey, "C", GuiDefaultFont, GUI_BUTTON_FLAG_AUTOREPEAT));
    auto* r = add(new GuiRadioButton(nullptr, 4, 150, 10, 100, 25, kGrey, "R", GuiDefaultFont,
                                     GUI_BUTTON_FLAG_AUTOREPEAT));
    EXPECT_TRUE(c->mFlags & GUI_BUTTON_FLAG_TOGGLE);
    EXPECT_TRUE(r->mFlags & GUI_BUTTON_FLAG_TOGGLE);
    press(15, 15);
    // Moves the button's clock five seconds ahead while it is held, so a repeating button would
    // have had time to repeat.
    c->update(SDL_GetTicks() + 5000);
    release(15, 15);
    press(155, 15);
    r->update(SDL_GetTicks() + 5000);
    release(155, 15);
    EXPECT_TRUE(engine->commands.empty());
}

TEST_F(CheckRadioTest, ValueTextsOfBoth)
{
    auto* c = add(new GuiCheckBox(nullptr, 3, 10, 10, 128, 25, kGrey, "C", GuiDefaultFont, 0));
    auto* r = add(new GuiRadioButton(nullptr, 4, 150, 10, 100, 25, kGrey, "R", GuiDefaultFont, 0));
    // The list needs one element type, hence the casts to the common base.
    for (GuiButton* b : {static_cast<GuiButton*>(c), static_cast<GuiButton*>(r)}) {
        // Drops the calls of the previous widget, so that the check at the end sees this one's
        // alone.
        states.clear();
        listen(b);
        std::string value;
        ASSERT_TRUE(b->getValueText(value));
        EXPECT_EQ(value, "0");
        EXPECT_TRUE(b->setValueText("true"));
        // Same state as "true" just set, so it is accepted without a second toggle call; "on" is
        // refused and leaves the value at "1".
        EXPECT_TRUE(b->setValueText("1"));
        EXPECT_FALSE(b->setValueText("on"));
        ASSERT_TRUE(b->getValueText(value));
        EXPECT_EQ(value, "1");
        EXPECT_EQ(states, std::vector<bool>{true}) << b->className();
    }
}

TEST_F(CheckRadioTest, RadioGroupIsExclusiveAndTheSelectedOneSwitchesOff)
{
    auto* r1 = add(new GuiRadioButton(nullptr, 0, 10, 10, 100, 25, kGrey, "Radio 1", GuiDefaultFont, 0));
    auto* r2 = add(new GuiRadioButton(nullptr, 0, 10, 40, 100, 25, kGrey, "Radio 2", GuiDefaultFont, 0));
    GuiButtonGroup group;
    group.add(r1);
    group.add(r2);
    click(15, 15);
    click(15, 45);
    EXPECT_FALSE(r1->mIsPressed);
    EXPECT_EQ(group.getSelected(), r2);
    // Clicking the selected radio button again leaves the group with no selection at all.
    click(15, 45);
    EXPECT_EQ(group.getSelected(), nullptr);
    ASSERT_TRUE(r1->setValueText("true"));
    ASSERT_TRUE(r2->setValueText("true"));
    EXPECT_FALSE(r1->mIsPressed) << "setting a value deselects the group mates";
}

TEST_F(CheckRadioTest, CheckedStateIsReadAndSetAsAClickLeavesIt)
{
    auto* c = add(new GuiCheckBox(nullptr, 3, 10, 10, 128, 25, kGrey, "C", GuiDefaultFont, 0));
    auto* t = add(new GuiButton(nullptr, 5, 10, 100, 80, 25, kGrey, "T", GuiDefaultFont, GUI_BUTTON_FLAG_TOGGLE));
    for (GuiButton* b : {static_cast<GuiButton*>(c), t}) {
        states.clear();
        listen(b);
        EXPECT_FALSE(b->isChecked());
        click(b->mX + 5, b->mY + 5);
        EXPECT_TRUE(b->isChecked()) << b->className();
        // The click gave the true; only the next line adds to the list, which ends as true, false.
        b->setChecked(true);  // unchanged: no call
        b->setChecked(false);
        EXPECT_FALSE(b->isChecked());
        EXPECT_EQ(states, (std::vector<bool>{true, false})) << b->className();
    }
    auto* r1 = add(new GuiRadioButton(nullptr, 0, 150, 10, 100, 25, kGrey, "R1", GuiDefaultFont, 0));
    auto* r2 = add(new GuiRadioButton(nullptr, 0, 150, 40, 100, 25, kGrey, "R2", GuiDefaultFont, 0));
    GuiButtonGroup group;
    group.add(r1);
    group.add(r2);
    r1->setChecked(true);
    r2->setChecked(true);
    EXPECT_FALSE(r1->isChecked()) << "the group mate is switched off";
    EXPECT_EQ(group.getSelected(), r2);
    // A push button held down is pressed, not checked, and cannot be set.
    auto* p = add(new GuiButton(nullptr, 6, 150, 100, 80, 25, kGrey, "P", GuiDefaultFont, 0));
    press(155, 105);
    EXPECT_TRUE(p->mIsPressed);
    EXPECT_FALSE(p->isChecked());
    release(155, 105);
    // Without the toggle flag the call has no effect.
    p->setChecked(true);
    EXPECT_FALSE(p->mIsPressed);
}

TEST_F(CheckRadioTest, CheckMarkIsAThreePixelCross)
{
    auto* c = add(new GuiCheckBox(nullptr, 0, 20, 20, 128, 25, kGrey, "", GuiDefaultFont, 0));
    // The caption is empty, so every dark pixel belongs to the box, which covers 20 to 35 in both
    // directions.
    drawOn(c, kBlue);
    EXPECT_RGB(at(20, 20), 0, 0, 0);  // two-pixel border
    EXPECT_RGB(at(21, 21), 0, 0, 0);
    EXPECT_RGB(at(35, 35), 0, 0, 0);
    EXPECT_RGB(at(34, 34), 0, 0, 0);
    EXPECT_RGB(at(27, 27), 255, 255, 255);  // white inside, no cross
    EXPECT_RGB(at(36, 27), 0, 0, 255);      // nothing right of the box
    // Set directly, because only the drawing matters here; no click or callback is involved.
    c->mIsPressed = true;
    drawOn(c, kBlue);
    // The centre, its neighbours that give the arms their thickness, and (24, 30), three pixels
    // out along a diagonal.
    for (SDL_Point p : {SDL_Point{27, 27}, SDL_Point{27, 26}, SDL_Point{27, 28}, SDL_Point{28, 27},
                        SDL_Point{27, 28}, SDL_Point{24, 30}})
        EXPECT_RGB(at(p.x, p.y), 0, 0, 0);
    EXPECT_RGB(at(27, 30), 255, 255, 255);  // between the arms
    EXPECT_RGB(at(24, 27), 255, 255, 255);
}

TEST_F(CheckRadioTest, CheckBoxCaptionBesideTheBoxAtTheTop)
{
    auto* c = add(new GuiCheckBox(nullptr, 0, 20, 20, 200, 25, kGrey, "Mg", GuiDefaultFont, 0));
    drawOn(c, kBlue);
    // Bounds are inclusive. Blue alone tells ink from ground: backdrop and white both have blue
    // 255, black text has 0.
    auto darkIn = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                SDL_Color p = at(x, y);
                if (p.b < 128)
                    return true;
            }
        return false;
    };
    EXPECT_FALSE(darkIn(36, 44, 20, 44)) << "gap between box and caption";
    EXPECT_TRUE(darkIn(45, 70, 20, 44));
    int tw = 0, th = 0;
    // Measures the caption with the real font, so the rows below the text are known without a
    // fixed height.
    TTF_SizeUTF8(GuiDefaultFont, "Mg", &tw, &th);
    EXPECT_FALSE(darkIn(45, 70, 20 + th, 44)) << "aligned to the top, not centred";
}

TEST_F(CheckRadioTest, RadioRingAndDot)
{
    auto* r = add(new GuiRadioButton(nullptr, 0, 20, 20, 100, 25, kGrey, "", GuiDefaultFont, 0));
    // The ring's box starts at 20, and a radius of 8 puts the centre at 28.
    const int cx = 28, cy = 28;
    drawOn(r, kBlue);
    EXPECT_RGB(at(cx, cy), 255, 255, 255);
    EXPECT_RGB(at(cx + 8, cy), 0, 0, 0);  // ring of radius 8
    EXPECT_RGB(at(cx, cy - 8), 0, 0, 0);
    EXPECT_RGB(at(cx + 7, cy), 255, 255, 255);
    // 6² + 6² = 72 is more than 8² = 64, so the backdrop must show through here.
    EXPECT_RGB(at(cx + 6, cy + 6), 0, 0, 255);  // outside the circle
    r->mIsPressed = true;
    drawOn(r, kBlue);
    EXPECT_RGB(at(cx, cy), 0, 0, 0);
    // The dot has radius 4: four pixels left is still inside, five is white again.
    EXPECT_RGB(at(cx - 4, cy), 0, 0, 0);
    EXPECT_RGB(at(cx - 5, cy), 255, 255, 255);
    EXPECT_RGB(at(cx + 3, cy + 3), 255, 255, 255);  // 18 > 16: outside the dot
}

}  // namespace
