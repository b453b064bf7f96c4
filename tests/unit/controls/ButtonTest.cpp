/*
 * Drives GuiButton with mouse presses, tick values and text values, then checks the commands sent,
 * the listener calls, the pressed state and the pixels drawn. Presses and releases are given in
 * window coordinates, commands are counted after each step, and a ToggleLog records what the
 * listeners were told. The auto-repeat tests hand update() ticks counted from mPressStartTicks, so
 * they wait for no real time. The drawing tests paint over solid blue, so a blue pixel is one the
 * button left alone.
 */
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/GuiButton.h"

namespace {

const SDL_Color kGrey{192, 192, 192, 255};

// Records the state passed with each onToggled call, in order. The listener holds a pointer to
// this log, so the log must not be copied or moved after attach() and must live until the button's
// last toggle in the test.
struct ToggleLog {
    std::vector<bool> states;
    void attach(GuiButton* b)
    {
        b->onToggled.push_back([this](GuiButton*, bool on) { states.push_back(on); });
    }
};

class ButtonTest : public ControlsTest {
protected:
    // Every button made here covers x 20..119 and y 30..54, which is why the tests press at (60,
    // 40). The default id 17 is the one the release test expects as source_id.
    GuiButton* button(int flags = 0, int id = 17)
    {
        return add(new GuiButton(nullptr, id, 20, 30, 100, 25, kGrey, "OK", GuiDefaultFont, flags));
    }
    // Presses at a fixed point inside the button, (70, 42) for the default one, and releases at
    // (rx, ry) in window coordinates. Only the release point varies, so a missing command is due
    // to the release alone.
    void clickAt(GuiButton* b, int rx, int ry)
    {
        press(b->mX + 50, b->mY + 12);
        release(rx, ry);
    }
};

// --- release position ---------------------------------------------------

struct ReleaseCase {
    const char* what;
    int dx, dy;  // release point relative to the button's top-left corner
    // Number of commands expected after the release, 0 or 1.
    int commands;
};
// Lets GoogleTest print the case by its description instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const ReleaseCase& c) { return os << c.what; }

class ButtonReleaseTest : public ButtonTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ButtonReleaseTest, CommandOnlyWhenReleasedStrictlyInside)
{
    const ReleaseCase& c = GetParam();
    GuiButton* b = button();
    // The case offsets are relative to the button, so they are turned into window coordinates
    // here: "just inside" (1, 1) becomes (21, 31).
    clickAt(b, b->mX + c.dx, b->mY + c.dy);
    // An ASSERT, because commands.back() below must not run on an empty list when a command was
    // expected but none came.
    ASSERT_EQ(commandCount(GUI_CMD_BUTTON), c.commands) << c.what;
    // The pressed state ends wherever the release lands, with or without a command.
    EXPECT_FALSE(b->mIsPressed);
    if (c.commands) {
        const GuiEvent& e = engine->commands.back();
        EXPECT_EQ(e.cmd.source_id, 17);
        EXPECT_EQ(e.cmd.param, 0);
        EXPECT_EQ(e.cmd.source, b);
    }
}

// The button is 100 x 25, so offsets 1..99 across and 1..24 down count as inside. Offset 0 is
// already outside: the left and top edge lines give no command, just as 100 and 25 do not.
INSTANTIATE_TEST_SUITE_P(Positions, ButtonReleaseTest,
                         ::testing::Values(ReleaseCase{"centre", 50, 12, 1}, ReleaseCase{"just inside", 1, 1, 1},
                                           ReleaseCase{"last inside column", 99, 24, 1},
                                           ReleaseCase{"left edge line", 0, 12, 0},
                                           ReleaseCase{"top edge line", 50, 0, 0},
                                           ReleaseCase{"right outside", 100, 12, 0},
                                           ReleaseCase{"below", 50, 25, 0}, ReleaseCase{"far away", 250, 150, 0}));

TEST_F(ButtonTest, PlainButtonReportsPressedToListenersButNotRelease)
{
    GuiButton* b = button();
    ToggleLog log;
    log.attach(b);
    press(60, 40);
    EXPECT_TRUE(b->mIsPressed);
    release(60, 40);
    // One entry for press and release together: listeners hear of the press with true, and no
    // false follows when the button comes up again.
    EXPECT_EQ(log.states, std::vector<bool>{true});
    // A button without the toggle flag has no value: both calls return false, and the string
    // passed in must keep its old content.
    std::string value = "untouched";
    EXPECT_FALSE(b->getValueText(value));
    EXPECT_EQ(value, "untouched");
    EXPECT_FALSE(b->setValueText("1"));
    EXPECT_FALSE(b->mIsPressed);
}

TEST_F(ButtonTest, CancelledCaptureEndsThePressWithoutCommand)
{
    GuiButton* b = button();
    press(60, 40);
    // Takes the capture away in the middle of a press. The button must come up without treating
    // this as a release inside it, which would send a command.
    root->cancelMouseCapture();
    EXPECT_FALSE(b->mIsPressed);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 0);
}

TEST_F(ButtonTest, ReleaseWithoutAPressOfTheButtonIsNoClick)
{
    GuiButton* b = button();
    // A complete click first: it sends the one command counted at the end and leaves the focus on
    // the button.
    clickAt(b, 60, 40);
    ASSERT_EQ(root->mFocused, b);
    press(300, 190);  // empty window area: the focus stays on the button
    release(60, 40);  // delivered to the focused button, strictly inside
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 1);
}

// --- auto-repeat ----------------------------------------------------------

// (tick after the press, commands sent so far)
using Timeline = std::vector<std::pair<Uint32, int>>;

TEST_F(ButtonTest, AutoRepeatFirstAt400ThenAtMostOnePer60AndNoneAtRelease)
{
    GuiButton* b = button(GUI_BUTTON_FLAG_AUTOREPEAT);
    press(60, 40);
    // Ticks are counted from the button's own start time rather than from a clock read here, which
    // could differ by some milliseconds and blur the exact limits at 399 and 400.
    const Uint32 t0 = b->mPressStartTicks;
    // The 60 ms count from the last command sent, not from a fixed grid: after 460 the next comes
    // at 530, the first step at least 60 later. A long gap is not made up for: 700 is 170 after
    // 530 but adds a single command, and 760 is due again exactly 60 after that.
    const Timeline timeline = {{0, 0},   {399, 0}, {400, 1}, {401, 1}, {459, 1}, {460, 2},
                               {470, 2}, {530, 3}, {700, 4}, {701, 4}, {760, 5}, {1000, 6}};
    for (const auto& step : timeline) {
        b->update(t0 + step.first);
        EXPECT_EQ(commandCount(GUI_CMD_BUTTON), step.second) << "at " << step.first << " ms";
    }
    // The release is inside the button, yet adds nothing, because repeats were already sent during
    // this press.
    release(60, 40);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 6);
    EXPECT_FALSE(b->mIsPressed);
    b->update(t0 + 2000);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 6) << "no repeats once released";
}

TEST_F(ButtonTest, AutoRepeatHeldShortlySendsExactlyOneAtRelease)
{
    GuiButton* b = button(GUI_BUTTON_FLAG_AUTOREPEAT);
    press(60, 40);
    // 300 ms is short of the 400 ms delay, so no repeat has gone out and the release has to send
    // the click itself. Otherwise a quick click on an auto-repeat button would do nothing.
    b->update(b->mPressStartTicks + 300);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 0);
    release(60, 40);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 1);
}

TEST_F(ButtonTest, AutoRepeatStartsAgainWithEachPress)
{
    GuiButton* b = button(GUI_BUTTON_FLAG_AUTOREPEAT);
    press(60, 40);
    // Past the 400 ms delay, so one repeat is sent and the release after it stays silent.
    b->update(b->mPressStartTicks + 500);
    release(60, 40);
    ASSERT_EQ(commandCount(GUI_CMD_BUTTON), 1);
    press(60, 40);
    // The mark left by the first press must be cleared by the second. If it stayed set, the short
    // second press would send nothing at its release.
    EXPECT_FALSE(b->mAutoRepeatFired);
    release(60, 40);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 2) << "a short second press clicks at release";
}

TEST_F(ButtonTest, AutoRepeatSurvivesTickWrapAround)
{
    GuiButton* b = button(GUI_BUTTON_FLAG_AUTOREPEAT);
    press(60, 40);
    // Puts the start 256 ticks before the 32-bit counter wraps. The two updates below then pass
    // 143 and 144, numbers smaller than the start, and only an unsigned difference still yields
    // 399 and 400 elapsed.
    b->mPressStartTicks = b->mLastRepeatTicks = 0xFFFFFF00u;
    b->update(0xFFFFFF00u + 399);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 0);
    b->update(0xFFFFFF00u + 400);  // wraps past zero
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 1);
}

TEST_F(ButtonTest, ToggleWithAutoRepeatLogsOnceAndNeverRepeats)
{
    GuiButton* b = nullptr;
    // The message is written while the button is constructed, so the construction itself runs
    // inside the capture. The id 42 shows that the message names the button concerned.
    std::string lines = captureDebugLines([&] { b = button(GUI_BUTTON_FLAG_TOGGLE | GUI_BUTTON_FLAG_AUTOREPEAT, 42); });
    EXPECT_NE(lines.find("error: GuiButton 42: GUI_BUTTON_FLAG_TOGGLE + GUI_BUTTON_FLAG_AUTOREPEAT combined - not "
                         "supported (see GuiButton), auto-repeat will be ignored\n"),
              std::string::npos)
        << lines;
    press(60, 40);
    EXPECT_TRUE(b->mIsPressed);
    // Far beyond the 400 ms delay: a button that still repeated would send a command here.
    b->update(SDL_GetTicks() + 5000);
    release(60, 40);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 0);
    EXPECT_TRUE(b->mIsPressed) << "behaves as a pure toggle button";
}

// --- toggle ---------------------------------------------------------------

TEST_F(ButtonTest, ToggleFlipsOnEachPressAndNeverSendsACommand)
{
    GuiButton* b = button(GUI_BUTTON_FLAG_TOGGLE);
    ToggleLog log;
    log.attach(b);
    std::string value;
    // The toggle happens on the press. The release that follows changes nothing, so two clicks
    // give exactly two listener calls, true and then false.
    clickAt(b, 60, 40);
    ASSERT_TRUE(b->getValueText(value));
    EXPECT_EQ(value, "1");
    clickAt(b, 60, 40);
    ASSERT_TRUE(b->getValueText(value));
    EXPECT_EQ(value, "0");
    EXPECT_EQ(log.states, (std::vector<bool>{true, false}));
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 0);
}

// One text given to setValueText(): the state before, whether the text is accepted, the state
// after and how often listeners are called.
struct SetValueCase {
    const char* text;
    bool startPressed;
    bool result;
    bool pressedAfter;
    int listenerCalls;
};
// The quotes keep the empty text visible in a failure message.
std::ostream& operator<<(std::ostream& os, const SetValueCase& c) { return os << '"' << c.text << '"'; }

class ToggleSetValueTest : public ButtonTest, public ::testing::WithParamInterface<SetValueCase> {};

TEST_P(ToggleSetValueTest, AcceptsBooleanTextsAndCallsListenersOnlyOnChange)
{
    const SetValueCase& c = GetParam();
    GuiButton* b = button(GUI_BUTTON_FLAG_TOGGLE);
    // Written straight to the field before the log is attached, so setting up the case adds no
    // listener call to the count.
    b->mIsPressed = c.startPressed;
    ToggleLog log;
    log.attach(b);
    EXPECT_EQ(b->setValueText(c.text), c.result) << c.text;
    EXPECT_EQ(b->mIsPressed, c.pressedAfter) << c.text;
    EXPECT_EQ(int(log.states.size()), c.listenerCalls) << c.text;
}

// The accepted texts here are "1", "0", "true" and "false", in exactly this case: "True" is
// refused. Accepted and changed are different things: "1" on a pressed button returns true but
// calls no listener. A refused text, the empty one included, leaves the state as it was.
INSTANTIATE_TEST_SUITE_P(Texts, ToggleSetValueTest,
                         ::testing::Values(SetValueCase{"true", false, true, true, 1},
                                           SetValueCase{"1", true, true, true, 0},
                                           SetValueCase{"0", true, true, false, 1},
                                           SetValueCase{"false", false, true, false, 0},
                                           SetValueCase{"yes", false, false, false, 0},
                                           SetValueCase{"True", false, false, false, 0},
                                           SetValueCase{"", true, false, true, 0}));

// --- groups ---------------------------------------------------------------

TEST_F(ButtonTest, GroupReleasesMatesWithoutTheirListeners)
{
    // The two buttons lie apart, A at x 10..69 and B at x 100..159, so that (30, 20) hits only A
    // and (120, 20) only B.
    auto* a = add(new GuiButton(nullptr, 1, 10, 10, 60, 25, kGrey, "A", GuiDefaultFont, GUI_BUTTON_FLAG_TOGGLE));
    auto* b = add(new GuiButton(nullptr, 2, 100, 10, 60, 25, kGrey, "B", GuiDefaultFont, GUI_BUTTON_FLAG_TOGGLE));
    ToggleLog logA, logB;
    logA.attach(a);
    logB.attach(b);
    GuiButtonGroup group;
    group.add(a);
    group.add(b);
    EXPECT_EQ(group.getSelected(), nullptr);

    press(120, 20);  // B on
    release(120, 20);
    EXPECT_EQ(group.getSelected(), b);
    press(30, 20);  // A on releases B
    release(30, 20);
    EXPECT_TRUE(a->mIsPressed);
    EXPECT_FALSE(b->mIsPressed);
    EXPECT_EQ(logB.states, std::vector<bool>{true}) << "B's listeners are not told of the release";
    EXPECT_EQ(group.getSelected(), a);
    // A group may end up with nothing selected: pressing the selected toggle again switches it
    // off, and no other member takes its place.
    press(30, 20);  // A off: nobody selected
    release(30, 20);
    EXPECT_FALSE(a->mIsPressed);
    EXPECT_EQ(group.getSelected(), nullptr);
    EXPECT_EQ(logA.states, (std::vector<bool>{true, false}));
}

TEST_F(ButtonTest, SetValueOnGroupedToggleReleasesMates)
{
    // Both buttons cover the same rectangle. That does no harm here, as values are set directly
    // and the mouse is not used.
    auto* a = button(GUI_BUTTON_FLAG_TOGGLE, 1);
    auto* b = button(GUI_BUTTON_FLAG_TOGGLE, 2);
    GuiButtonGroup group;
    group.add(a);
    group.add(b);
    ASSERT_TRUE(b->setValueText("1"));
    // Setting the value from the program must keep the group to one pressed member, just as a
    // mouse press does.
    ASSERT_TRUE(a->setValueText("true"));
    EXPECT_FALSE(b->mIsPressed);
    EXPECT_EQ(group.getSelected(), a);
}

TEST_F(ButtonTest, PlainButtonPressReleasesItsGroupMates)
{
    // A plain button is pressed only while held. It therefore counts as the selection between
    // press and release, and afterwards the group is empty because the toggle it released does not
    // come back.
    auto* toggle = add(new GuiButton(nullptr, 1, 10, 10, 60, 25, kGrey, "T", GuiDefaultFont, GUI_BUTTON_FLAG_TOGGLE));
    auto* plain = add(new GuiButton(nullptr, 2, 100, 10, 60, 25, kGrey, "P", GuiDefaultFont, 0));
    GuiButtonGroup group;
    group.add(toggle);
    group.add(plain);
    toggle->setValueText("1");
    press(120, 20);
    EXPECT_FALSE(toggle->mIsPressed);
    EXPECT_EQ(group.getSelected(), plain) << "pressed while held";
    release(120, 20);
    EXPECT_EQ(group.getSelected(), nullptr);
    EXPECT_EQ(commandCount(GUI_CMD_BUTTON), 1);
}

// --- drawing --------------------------------------------------------------

class ButtonDrawTest : public ButtonTest {
protected:
    const SDL_Color kBlue{0, 0, 255, 255};
    // x 20..119, y 30..54; the outline's right and bottom lines at 120 and 55.
    GuiButton* b = nullptr;
    void SetUp() override
    {
        ButtonTest::SetUp();
        // The caption is empty so that no text pixels fall on the points tested for outline, bevel
        // and face.
        b = add(new GuiButton(nullptr, 1, 20, 30, 100, 25, kGrey, "", GuiDefaultFont, 0));
    }
};

TEST_F(ButtonDrawTest, OutlineIsTwoPixelsBlackWithCutCorners)
{
    drawOn(b, kBlue);
    struct P {
        int x, y;
        bool black;
    };
    // The outline reaches one pixel past the button's size to the right and below, at x 120 and y
    // 55. The four corner pixels stay blue while their neighbours are black.
    const P points[] = {
        {20, 30, false},  {120, 30, false}, {20, 55, false},  {120, 55, false},  // cut corners
        {21, 30, true},   {119, 30, true},  {20, 31, true},   {120, 31, true},    // top two rows
        {20, 54, true},   {120, 54, true},  {21, 55, true},   {119, 55, true},    // bottom two rows
        {20, 40, true},   {21, 40, true},   {119, 40, true},  {120, 40, true},    // sides
        {121, 40, false}, {70, 56, false},  {19, 40, false},  {70, 29, false},    // nothing beyond
    };
    for (const P& p : points) {
        SDL_Color c = at(p.x, p.y);
        if (p.black)
            EXPECT_RGB(c, 0, 0, 0);
        else
            EXPECT_RGB(c, 0, 0, 255);
    }
}

TEST_F(ButtonDrawTest, BevelLevelsReleasedAndPressed)
{
    struct Level {
        bool pressed;
        int light, dark;
    };
    // Released, the top and left edges are 255 and the bottom and right ones 128. Pressed, both
    // are 192, so the raised look is gone.
    for (Level l : {Level{false, 255, 128}, Level{true, 192, 192}}) {
        b->mIsPressed = l.pressed;
        drawOn(b, kBlue);
        // Light points on the top and left, where the bevel is two pixels thick: (22, 33) is in
        // its second row and (23, 50) in its second column.
        for (SDL_Point p : {SDL_Point{22, 32}, SDL_Point{117, 32}, SDL_Point{22, 33}, SDL_Point{23, 50}})
            EXPECT_TRUE(isGrey(at(p.x, p.y), l.light)) << p.x << "," << p.y << " pressed=" << l.pressed;
        // Dark points on the bottom and right. The edges meet at a slant: in row 32 the light line
        // runs to x 117 and x 118 is dark, while one row lower x 117 is dark already.
        for (SDL_Point p : {SDL_Point{22, 53}, SDL_Point{117, 52}, SDL_Point{118, 32}, SDL_Point{117, 33}})
            EXPECT_TRUE(isGrey(at(p.x, p.y), l.dark)) << p.x << "," << p.y << " pressed=" << l.pressed;
        EXPECT_RGB(at(70, 42), 0, 0, 255);  // the face is not filled
    }
}

TEST_F(ButtonDrawTest, BackgroundColourGivesFlatFillWithoutBevel)
{
    b->setBackgroundColor(SDL_Color{200, 40, 40, 255});
    for (bool pressed : {false, true}) {
        b->mIsPressed = pressed;
        drawOn(b, kBlue);
        // The four inner corners, where the bevel would show if it were drawn, and the middle of
        // the face.
        for (SDL_Point p : {SDL_Point{22, 32}, SDL_Point{118, 32}, SDL_Point{22, 53}, SDL_Point{118, 53},
                            SDL_Point{70, 42}})
            EXPECT_RGB(at(p.x, p.y), 200, 40, 40);
        EXPECT_RGB(at(21, 40), 0, 0, 0);
    }
}

TEST_F(ButtonDrawTest, CaptionIsBlackCentredAndOnePixelLowerWhilePressed)
{
    b->mLabel = "Button 1";
    // A flat fill has no bevel. With a bevel, the two blocks compared below would differ by more
    // than the caption's position.
    b->setBackgroundColor(SDL_Color{255, 255, 255, 255});
    drawOn(b, kBlue);
    std::vector<Uint32> released = block(22, 32, 96, 21);
    b->mIsPressed = true;
    drawOn(b, kBlue);
    // The same block size taken one row lower. The blocks match pixel for pixel only if the
    // caption moved down by exactly one.
    std::vector<Uint32> pressed = block(22, 33, 96, 21);
    EXPECT_EQ(released, pressed);

    // Start values outside the possible range: if no dark pixel is found, maxX stays -1 and the
    // ASSERT below stops the test before the positions are compared.
    int darkest = 255, minX = 1000, maxX = -1;
    for (int i = 0; i < int(released.size()); ++i) {
        // One channel is enough, as the picture is black text on white. Below 128 counts as text,
        // which leaves out the pale smoothed fringe of the letters.
        int g = int(released[i] & 0xFF);
        if (g < 128) {
            minX = std::min(minX, i % 96);
            maxX = std::max(maxX, i % 96);
        }
        darkest = std::min(darkest, g);
    }
    EXPECT_EQ(darkest, 0) << "opaque black text";
    ASSERT_GE(maxX, 0);
    int tw = 0, th = 0;
    TTF_SizeUTF8(GuiDefaultFont, "Button 1", &tw, &th);
    // The block starts at x 22, so its columns are shifted back to window coordinates. For a text
    // 60 wide the expected left edge is 20 + (100 - 60) / 2 = 40 and the right one 99. Two pixels
    // of play allow for blank space and soft edges around the letters.
    const int left = 22 + minX, right = 22 + maxX, expectedLeft = 20 + (100 - tw) / 2;
    EXPECT_NEAR(left, expectedLeft, 2);
    EXPECT_NEAR(right, expectedLeft + tw - 1, 2);
}

}  // namespace
