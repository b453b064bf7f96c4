/*
 * Checks the demo window's buttons, captions and swinging image as a user meets them. Widgets are
 * looked up by name under the window root, clicked with synthetic mouse events, and judged by
 * their value text, the event log or the debug output. Layout tests compare fixed tables with the
 * live widgets, while the counter and image tests set the time themselves instead of waiting. Log
 * checks search for a line within the text, because one test's clicks all add to the same log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ControlsFixture.h"
#include "DemoWindowFixture.h"
#include "controls/GuiButton.h"
#include "controls/GuiImageButton.h"
#include "controls/GuiImagePanel.h"
#include "controls/GuiLabel.h"
#include "text/GuiTextCtrl.h"

namespace {

class DemoButtonsTest : public DemoWindowTest {
protected:
    // A missing widget is recorded as a failure but the test runs on, and the null comes back to
    // the caller, so a loop can skip that entry and still check the others.
    GuiObject* named(const char* name)
    {
        GuiObject* o = root->findByName(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    // Five pixels in from the top left corner lies inside every widget clicked here; checkbox1 at
    // (10, 164) is pressed at (15, 169).
    void pressOn(GuiObject* o) { send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, o->mX + 5, o->mY + 5)); }
    void releaseOn(GuiObject* o) { send(makeButton(aw->id, SDL_MOUSEBUTTONUP, o->mX + 5, o->mY + 5)); }
    void clickOn(GuiObject* o)
    {
        pressOn(o);
        releaseOn(o);
    }
    // With no such widget the result is an empty string, so the caller's comparison fails instead
    // of the test crashing.
    std::string value(const char* name)
    {
        std::string v;
        GuiObject* o = named(name);
        if (!o)
            ADD_FAILURE() << "no widget named " << name;
        else
            EXPECT_TRUE(o->getValueText(v)) << name;
        return v;
    }
};

// One expected widget; the rectangle holds x, y, width and height in the same coordinates as the
// widget's own fields.
struct Placement {
    const char* name;
    const char* cls;
    SDL_Rect rect;
    const char* tooltip;
};

TEST_F(DemoButtonsTest, ColumnOneControlsSitWhereScreenplaysExpectThem)
{
    // Rows are 25 high with a gap of 4, which gives the steps of 29: 53, 82, 111 for the buttons
    // and 164, 193 for the options.
    const Placement expected[] = {
        {"button1", "GuiButton", {10, 53, 100, 25}, "Ein einfacher Button"},
        {"button2", "GuiButton", {10, 82, 100, 25}, "Toggle-Button (bleibt gedrückt)"},
        {"image_button", "GuiImageButton", {130, 53, 50, 50}, "Bild-Button (Default-Icon)"},
        {"image_toggle", "GuiImageButton", {190, 53, 50, 50}, "Bild-Toggle-Button"},
        {"counter", "GuiButton", {10, 111, 100, 25}, "Gedrückt halten zum Wiederholen"},
        {"counter_value", "GuiLabel", {120, 111, 60, 25}, "Klick-/Wiederholungszähler"},
        {"checkbox1", "GuiCheckBox", {10, 164, 128, 25}, "Unabhängige Option 1"},
        {"checkbox2", "GuiCheckBox", {10, 193, 128, 25}, "Unabhängige Option 2"},
        {"radio1", "GuiRadioButton", {140, 164, 100, 25}, "Sich gegenseitig ausschließende Option 1"},
        {"radio2", "GuiRadioButton", {140, 193, 100, 25}, "Sich gegenseitig ausschließende Option 2"},
        {"image", "GuiImagePanel", {375, 467, 150, 150}, "pebble_small.png"},
    };
    for (const Placement& p : expected) {
        GuiObject* o = named(p.name);
        if (!o)
            continue;
        EXPECT_STREQ(o->className(), p.cls) << p.name;
        EXPECT_EQ(o->mX, p.rect.x) << p.name;
        EXPECT_EQ(o->mY, p.rect.y) << p.name;
        EXPECT_EQ(o->mWidth, p.rect.w) << p.name;
        EXPECT_EQ(o->mHeight, p.rect.h) << p.name;
        EXPECT_EQ(o->mTooltipText, p.tooltip) << p.name;
    }
    EXPECT_EQ(named("counter")->mId, 5001);
    // Compared as a whole, not as a bit test, so an additional flag would fail too.
    EXPECT_EQ(static_cast<GuiButton*>(named("button2"))->mFlags, GUI_BUTTON_FLAG_TOGGLE);
    EXPECT_EQ(static_cast<GuiButton*>(named("counter"))->mFlags, GUI_BUTTON_FLAG_AUTOREPEAT);
    EXPECT_EQ(value("counter_value"), "0");
    auto* pictureToggle = dynamic_cast<GuiImageButton*>(named("image_toggle"));
    // Ends the test here if the type is wrong, because the next line reads through the pointer.
    ASSERT_NE(pictureToggle, nullptr);
    EXPECT_EQ(pictureToggle->mPath, "pebble_small.png") << "loaded beside the executable";
    ASSERT_NE(image_panel, nullptr);
    EXPECT_TRUE(image_panel->hasPicture());
}

TEST_F(DemoButtonsTest, CaptionsSpanTheirColumns)
{
    // Captions are as wide as their column: 280 for those at x 10 and 310, 620 for the one at 610,
    // with 20 pixels between columns.
    struct Caption {
        const char* text;
        int x, y, w;
    } captions[] = {
        {"Buttons", 10, 35, 280},
        {"Checkboxen & Radiobuttons", 10, 146, 280},
        {"Suche (GuiSearchCtrl)", 310, 263, 280},
        {"Bildanzeige (GuiImagePanel)", 310, 449, 280},
        {"Scrollbares Panel (GuiScrolledPanel)", 310, 627, 280},
        {"Textfelder (GuiTextCtrl)", 610, 35, 620},
        {"Notizbuch (GuiNotebook)", 610, 189, 620},
        {"Geteiltes Fenster (GuiSplitterWindow)", 610, 367, 620},
        {"Ereignisse (GuiTextCtrl, schreibgeschützt)", 610, 495, 620},
    };
    for (const Caption& c : captions) {
        // Captions are found by their text among the root's direct children. The search starts
        // from null for each caption, and if two labels had the same text the later one would be
        // taken.
        const GuiLabel* found = nullptr;
        for (GuiObject* child : root->mChildren)
            if (auto* l = dynamic_cast<GuiLabel*>(child))
                if (l->mLabel == c.text)
                    found = l;
        ASSERT_NE(found, nullptr) << c.text;
        EXPECT_EQ(found->mX, c.x) << c.text;
        EXPECT_EQ(found->mY, c.y) << c.text;
        EXPECT_EQ(found->mWidth, c.w) << c.text;
        EXPECT_EQ(found->mHeight, 18) << c.text;
        EXPECT_EQ(found->mFlags, 0) << c.text;
    }
}

TEST_F(DemoButtonsTest, CounterCountsClicksAndEveryAutoRepeat)
{
    auto* counter = static_cast<GuiButton*>(named("counter"));
    clickOn(counter);
    EXPECT_EQ(value("counter_value"), "1");
    pressOn(counter);
    // Times are counted from the press the button itself recorded, so the result does not depend
    // on how fast the test runs.
    const Uint32 t0 = counter->mPressStartTicks;
    // The click before gave 1; this update brings the first repeat and makes it 2, and the two
    // that follow, 60 ms apart, make it 3 and 4.
    root->update(t0 + 400);
    EXPECT_EQ(value("counter_value"), "2");
    root->update(t0 + 460);
    root->update(t0 + 520);
    EXPECT_EQ(value("counter_value"), "4");
    releaseOn(counter);
    EXPECT_EQ(value("counter_value"), "4") << "no extra count at the release after repeats";
    // The counter behind the label has to agree with the text shown.
    EXPECT_EQ(g_autoRepeatCounter, 4);
}

TEST_F(DemoButtonsTest, TogglesAreLoggedAndTheTwoGroupsAreExclusive)
{
    GuiObject* button2 = named("button2");
    GuiObject* imageToggle = named("image_toggle");
    clickOn(button2);
    EXPECT_NE(logText().find("button2: an"), std::string::npos) << logText();
    // Both toggles share one group, so switching this one on has to switch button2 off.
    clickOn(imageToggle);
    EXPECT_EQ(value("button2"), "0");
    EXPECT_EQ(value("image_toggle"), "1");
    EXPECT_NE(logText().find("image_toggle: an"), std::string::npos);
    EXPECT_EQ(logText().find("button2: aus"), std::string::npos) << "a mate released by the group is not logged";
    ASSERT_NE(demo->mBG, nullptr);
    EXPECT_EQ(demo->mBG->getSelected(), imageToggle);

    clickOn(named("radio1"));
    clickOn(named("radio2"));
    EXPECT_EQ(value("radio1"), "0");
    EXPECT_EQ(value("radio2"), "1");
    // Two clicks on the same box leave it off again and give one line for each change.
    clickOn(named("checkbox1"));
    clickOn(named("checkbox1"));
    // Taken once after all the clicks; the loop asks only that each line is present, not in which
    // order.
    const std::string log = logText();
    for (const char* line : {"radio1: an", "radio2: an", "checkbox1: an", "checkbox1: aus"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
}

TEST_F(DemoButtonsTest, F6WritesTheSelectedButtonOfTheEngineGroup)
{
    // The key is sent while debug output goes to memory, so whatever its handling writes ends up
    // in the string.
    std::string lines = captureDebugLines([&] { send(makeKey(aw->id, SDL_KEYDOWN, SDLK_F6)); });
    EXPECT_EQ(lines.find("BUTTON "), std::string::npos) << "nothing selected";
    clickOn(named("button2"));
    lines = captureDebugLines([&] { send(makeKey(aw->id, SDL_KEYDOWN, SDLK_F6)); });
    // The line break in the pattern pins the number's end, so a longer number starting with 0
    // would not match.
    EXPECT_NE(lines.find("info: BUTTON 0\n"), std::string::npos) << lines;
}

TEST_F(DemoButtonsTest, ImageSwingsAroundItsRestingPlace)
{
    ASSERT_NE(image_panel, nullptr);
    // A quarter turn after the start: the image is at its leftmost point.
    GuiGlobalStartTime = SDL_GetTicks() - 471;
    demo->onFrame(aw);
    // One pixel of tolerance covers rounding and the moment between the two calls; near the
    // turning point the image hardly moves anyway.
    EXPECT_NEAR(image_panel->mX, image_center_x - image_swing, 1);
    GuiGlobalStartTime = SDL_GetTicks() - 1414;  // three quarters: rightmost
    demo->onFrame(aw);
    EXPECT_NEAR(image_panel->mX, image_center_x + image_swing, 1);
    // The swing is horizontal only, so the top stays where the layout table puts it.
    EXPECT_EQ(image_panel->mY, 467);
}

}  // namespace
