// Playing screenplays on a real engine and window, with explicit ticks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "ScreenplayFixture.h"
#include "TempPath.h"
#include "core/GuiWindow.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuItem.h"
#include "screenplay/GuiScreenplayRecorder.h"

using Runner = GuiDemoRunner;

namespace {

// The window is 400 x 300 at screen (0, 0); playback starts with the cursor at (200, 150).

TEST_F(ScreenplayTest, StartPutsTheCursorAtTheMainWindowCentre)
{
    // The window sits at the screen origin, so the same numbers serve as screen and window
    // coordinates here. Only tests that place a window elsewhere can tell the two apart.
    play("wait 5");
    EXPECT_EQ(runner->targetWindowId(), aw->id);
    EXPECT_FLOAT_EQ(runner->cursorX(), 200);
    EXPECT_FLOAT_EQ(runner->cursorY(), 150);
}

TEST_F(ScreenplayTest, ClickHoldsThePressForClickHoldDividedBySpeed)
{
    for (double speed : {1.0, 2.0}) {
        // Both speeds run in one test. The list is cleared so that the counts of exactly one press
        // and one release below concern the current speed alone.
        injected.clear();
        delete runner;
        runner = new GuiDemoRunner(engine);
        runner->setSpeed(speed);
        play("click");
        runUntilDone(10, 2000);
        const auto downs = ticksOf(SDL_MOUSEBUTTONDOWN), ups = ticksOf(SDL_MOUSEBUTTONUP);
        ASSERT_EQ(downs.size(), 1u);
        ASSERT_EQ(ups.size(), 1u);
        const double held = (ups[0] - downs[0]) / 1000.0;
        const double expected = Runner::CLICK_HOLD / speed;
        EXPECT_GE(held, expected - 0.001) << speed;
        // The release can only come on a turn, and turns are 10 ms apart. The hold may therefore
        // run over by up to one turn, plus 1 ms for rounding, but it must not end early by more
        // than that 1 ms.
        EXPECT_LE(held, expected + 0.011) << speed;
        EXPECT_EQ(runner->state(), Runner::Finished);
    }
}

// The hold of a click is measured in real time, unlike the length of a wait or a move. Counted in
// script time at 0.05 s a frame, any hold longer than that would span several 300 ms frames, and a
// control could take the long press for a held button and repeat.
TEST_F(ScreenplayTest, SlowFramesDoNotStretchAClickIntoAnAutoRepeat)
{
    // 300 ms frames: script time advances 0.05 s a frame, real time 0.3 s.
    play("click");
    Uint32 tick = now;
    // The limit of 20 turns, 6 s of ticks, ends the loop even if the runner never finishes. The
    // two size checks then report the failure instead of the test hanging.
    for (int i = 0; i < 20 && runner->state() == Runner::Running; ++i)
        turn(tick += 300);
    const auto downs = ticksOf(SDL_MOUSEBUTTONDOWN), ups = ticksOf(SDL_MOUSEBUTTONUP);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0] - downs[0], 300u);  // released in the frame after the press
}

TEST_F(ScreenplayTest, ClickInjectsButtonEventsAtTheCursor)
{
    // The widget covers x 180 to 240 and y 130 to 170, so the starting cursor at (200, 150) is
    // already over it and no move step is needed.
    ValueWidget* ok = widget("ok", 180, 130, 60, 40);
    play("click right\nclick");
    runUntilDone();
    ASSERT_EQ(ok->count(SDL_MOUSEBUTTONDOWN), 2);
    // The first event the widget got must already be the press of the right click. A click without
    // a move before it sends no motion first.
    const SDL_Event& press = ok->received[0];
    EXPECT_EQ(press.button.windowID, aw->id);
    EXPECT_EQ(press.button.button, SDL_BUTTON_RIGHT);
    EXPECT_EQ(press.button.state, SDL_PRESSED);
    EXPECT_EQ(press.button.clicks, 1);
    EXPECT_EQ(press.button.x, 200);
    EXPECT_EQ(press.button.y, 150);
}

TEST_F(ScreenplayTest, ClickFindsTheCommandItCaused)
{
    widget("ok", 180, 130, 60, 40);
    // The second wait has a time limit of 0 and can only be met by a command seen before it
    // starts. It relies on the command of the click still being in the list after the first wait
    // has matched it, and it names no source, so any button would do.
    play("click\nwait_command button ok 2\nwait_command button 0\nfinish");
    runUntilDone();
    EXPECT_EQ(runner->state(), Runner::Finished) << runner->error();
    EXPECT_TRUE(engine->mQuitRequest);
}

TEST_F(ScreenplayTest, MouseUpKeepsSeenCommandsButInputStepsClearThem)
{
    widget("ok", 180, 130, 60, 40);
    // With a limit of 0 the command must have been noted by the time mouse_up is done. If mouse_up
    // emptied the list as other input steps do, a command raised by the press would be lost here.
    play("mouse_down\nmouse_up\nwait_command button ok 0");
    runUntilDone();
    EXPECT_EQ(runner->state(), Runner::Finished) << runner->error();

    delete runner;
    runner = new GuiDemoRunner(engine);
    // The key step between release and wait clears the list, so the same wait that passed above
    // now runs out. This keeps a wait from being met by a command that an earlier input caused.
    play("mouse_down\nmouse_up\nkey a\nwait_command button ok 0");
    runUntilDone();
    EXPECT_EQ(runner->state(), Runner::Failed);
    EXPECT_EQ(runner->error(), "Zeile 4: Zeitüberschreitung beim Warten auf Kommando button");
    // The log line is the error text behind the words "Demo-Fehler in ", so the line number
    // appears in both.
    EXPECT_TRUE(logged("Demo-Fehler in Zeile 4: Zeitüberschreitung beim Warten auf Kommando button"));
}

TEST_F(ScreenplayTest, WaitCommandMatchesNumberAndSource)
{
    widget("ok", 180, 130, 60, 40);
    play("click\nwait_command 1000 ok 0\nwait_command button other 0");
    runUntilDone();
    EXPECT_EQ(runner->error(), "Zeile 3: Zeitüberschreitung beim Warten auf Kommando button");
}

TEST_F(ScreenplayTest, MenuCommandsAreNamedByTheActivatedItem)
{
    // The long wait keeps the runner in the Running state, since commands handed to
    // observeCommand() at other times are ignored. The events below go to it directly, without the
    // engine.
    play("wait 5");
    GuiMenu menu(nullptr, -1, 0, 0, 100, 0, SDL_Color{255, 255, 255, 255}, "Datei", nullptr);
    menu.setName("file");
    // Both items are built with the same number, 7, and a null entry lies between them. The search
    // has to pass over the null entry, and for the number 7 the name of the later item, "second",
    // is expected.
    menu.mMenuItems.push_back((new GuiMenuItem(7, "Eins"))->setName("first"));
    menu.mMenuItems.push_back(nullptr);
    menu.mMenuItems.push_back((new GuiMenuItem(7, "Zwei"))->setName("second"));
    GuiEvent ge;
    ge.type = GE_Command;
    ge.cmd.cmd_id = GUI_CMD_MENU;
    ge.cmd.source = &menu;
    ge.cmd.source_id = 7;
    runner->observeCommand(ge);
    ge.cmd.source_id = 99;  // no such item: the menu's own name
    runner->observeCommand(ge);
    ASSERT_EQ(runner->seenCommands().size(), 2u);
    EXPECT_EQ(runner->seenCommands()[0].cmd, GUI_CMD_MENU);
    EXPECT_EQ(runner->seenCommands()[0].source, "second");
    EXPECT_EQ(runner->seenCommands()[1].source, "file");
    // A command without a source is still noted, with an empty source name, so a wait that names
    // no source can match it.
    ge.cmd.source = nullptr;
    runner->observeCommand(ge);
    EXPECT_EQ(runner->seenCommands()[2].source, "");
}

TEST_F(ScreenplayTest, CommandsAreObservedOnlyWhileRunning)
{
    // There is no play() before this, so the runner has not started and the command must leave no
    // trace in the list.
    GuiEvent ge;
    ge.type = GE_Command;
    ge.cmd.cmd_id = GUI_CMD_BUTTON;
    runner->observeCommand(ge);
    EXPECT_TRUE(runner->seenCommands().empty());
}

TEST_F(ScreenplayTest, WaitStepsThatAlreadyHoldCompleteInTheUpdateTheyStart)
{
    widget("v", 10, 10, 20, 20, "1");
    // Each of these steps holds from the start: the window "Test" is open, no window "Nope"
    // exists, v has the value 1 and a wait of 0 is over at once. None of them injects input, so a
    // single update can run through all five without waiting for a dispatch.
    play("wait_window Test 1\nwait_window_closed Nope 1\nwait_value v 1 1\nexpect v 1\nwait 0");
    runner->update(now);
    EXPECT_EQ(runner->state(), Runner::Finished) << runner->error();
    EXPECT_FALSE(engine->mQuitRequest);  // no finish step: the program keeps running
}

TEST_F(ScreenplayTest, WaitIsScaledButTimeOutsAreNot)
{
    runner->setSpeed(2);
    play("wait 1");
    const Uint32 start = now;
    const Uint32 end = runUntilDone(50);
    EXPECT_EQ(runner->state(), Runner::Finished);
    // 1 s of script time at speed 2 takes 500 ms, ten turns of 50 ms. The tolerance of 60 allows
    // for one turn more or less.
    EXPECT_NEAR(end - start, 500 + 50, 60);  // one update starts the wait

    delete runner;
    runner = new GuiDemoRunner(engine);
    runner->setSpeed(2);
    play("wait_window Dialog 1");
    const Uint32 start2 = now;
    const Uint32 end2 = runUntilDone(50);
    EXPECT_EQ(runner->state(), Runner::Failed);
    EXPECT_EQ(runner->error(), "Zeile 1: Zeitüberschreitung bei Öffnen von Fenster \"Dialog\"");
    // The limit of 1 s stays 1000 ms at speed 2, so the end must lie between 990 and 1110 ms. A
    // scaled limit would end the run near 550 ms. Speeding up a playback therefore never leaves
    // the program less time to react.
    EXPECT_NEAR(end2 - start2, 1000 + 50, 60);
    EXPECT_TRUE(engine->mQuitRequest);
}

TEST_F(ScreenplayTest, WaitWindowClosedAndWaitValueTimeOut)
{
    widget("v", 10, 10, 20, 20, "1");
    // The window "Test" stays open for the whole test, so this wait can only end by its limit of
    // 0.1 s.
    play("wait_window_closed Test 0.1");
    runUntilDone(50);
    EXPECT_EQ(runner->error(), "Zeile 1: Zeitüberschreitung bei Schließen von Fenster \"Test\"");

    delete runner;
    runner = new GuiDemoRunner(engine);
    play("wait_value v 2 0.1");
    runUntilDone(50);
    // The message gives the value read from the control and then the one waited for, so the log
    // alone shows what was wrong.
    EXPECT_EQ(runner->error(), "Zeile 1: Zeitüberschreitung: \"v\" hat \"1\" statt \"2\"");
}

TEST_F(ScreenplayTest, OneSlowFrameAdvancesAStepByAtMostTheFrameStep)
{
    // turn() moves now on to the tick it is given, so each now + 1000 below is one more second. In
    // real time the wait of 0.12 s would be over after the first slow turn; with the cap of 0.05 s
    // a turn it takes three, at 0.05, 0.10 and 0.15 s.
    play("wait 0.12");
    turn(now);          // starts the wait
    turn(now + 1000);   // 0.05 s
    turn(now + 1000);   // 0.10 s
    EXPECT_EQ(runner->state(), Runner::Running);
    turn(now + 1000);   // 0.15 s
    EXPECT_EQ(runner->state(), Runner::Finished);
}

TEST_F(ScreenplayTest, UntimedMovesAreClampedToHalfASecondAndTwoSeconds)
{
    // The limits apply only to a length worked out from distance and speed. In the third case 100
    // px at 100 px/s give 1 s, which lies inside the range and stays. A length written in the step
    // is taken as it is: 0.3 s is not raised to 0.5 s, and 0 jumps to the target.
    struct {
        const char* text;
        double seconds;
        float x;
    } cases[] = {
        {"move 300 150", 0.5, 300},   // 100 px at 500 px/s: 0.2 s, clamped up
        {"move 2200 150", 2.0, 2200}, // 2000 px: 4 s, clamped down
        {"mouse_speed 100\nmove 300 150", 1.0, 300},
        {"move 300 150 0.3", 0.3, 300},
        {"move 300 150 0", 0.0, 300},
    };
    for (const auto& c : cases) {
        delete runner;
        // A new runner starts again at (200, 150), so the distances in the table hold for each
        // case and the mouse_speed of the third does not reach the next one.
        runner = new GuiDemoRunner(engine);
        play(c.text);
        const Uint32 start = now;
        const Uint32 end = runUntilDone(10);
        EXPECT_EQ(runner->state(), Runner::Finished) << c.text;
        EXPECT_NEAR((end - start) / 1000.0, c.seconds, 0.025) << c.text;
        // In the second case the target lies far outside the window, which is 400 wide. The cursor
        // still goes there and is not held at the edge.
        EXPECT_FLOAT_EQ(runner->cursorX(), c.x) << c.text;
    }
}

TEST_F(ScreenplayTest, MovesFollowASmoothstepAndEndExactlyOnTheTarget)
{
    runner->setSpeed(2);
    play("move 300 250 1");  // 0.5 s at speed 2
    turn(now);               // starts the move at progress 0
    for (int i = 0; i < 25; ++i)
        turn(now + 10);      // 0.25 s: half way, smoothstep 0.5
    // The curve 3t² - 2t³ gives 0.5 at t = 0.5, so the cursor is half way from (200, 150) to (300,
    // 250).
    EXPECT_NEAR(runner->cursorX(), 250, 0.01);
    EXPECT_NEAR(runner->cursorY(), 200, 0.01);
    runUntilDone(10);
    EXPECT_FLOAT_EQ(runner->cursorX(), 300);
    EXPECT_FLOAT_EQ(runner->cursorY(), 250);
    // The last motion event has to carry the exact target too, in whole window pixels. Otherwise a
    // click after the move could land beside the point the script names.
    const SDL_Event* motion = lastInjected(SDL_MOUSEMOTION);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->motion.windowID, aw->id);
    EXPECT_EQ(motion->motion.x, 300);
    EXPECT_EQ(motion->motion.y, 250);
}

TEST_F(ScreenplayTest, MotionCarriesPressedButtonsAndRelativeSteps)
{
    // The pad fills the window, so it gets every motion of the drag wherever the cursor is.
    ValueWidget* pad = widget("pad", 0, 0, 400, 300);
    play("mouse_down\nmove 210 150 0.05\nmouse_up");
    runUntilDone(10);
    ASSERT_GE(pad->count(SDL_MOUSEMOTION), 1);
    int total = 0;
    for (const SDL_Event& e : pad->received) {
        if (e.type != SDL_MOUSEMOTION)
            continue;
        EXPECT_EQ(e.motion.state, SDL_BUTTON_LMASK);
        total += e.motion.xrel;
    }
    // The relative steps add up to the whole way from 200 to 210, however the turns divide it.
    // Rounding each step by itself could lose or gain a pixel that a control summing xrel would
    // then be off by.
    EXPECT_EQ(total, 10);
    EXPECT_EQ(pad->count(SDL_MOUSEBUTTONUP), 1);
}

TEST_F(ScreenplayTest, AMovedWindowCarriesThePointerAndTheMove)
{
    // Move targets are given relative to the window. After ten turns of 10 ms the move is half
    // done when the window is shifted by (50, 40), so the target on the screen goes from (300,
    // 150) to (350, 190).
    play("move 300 150 0.2");
    turn(now);
    for (int i = 0; i < 10; ++i)
        turn(now + 10);
    SDL_SetWindowPosition(aw->window, 50, 40);
    int wx = 0, wy = 0;
    // A window manager may place a window elsewhere than asked. Reading the position back makes
    // the test stop here in that case, and not at cursor values that would mislead.
    SDL_GetWindowPosition(aw->window, &wx, &wy);
    ASSERT_EQ(wx, 50);
    ASSERT_EQ(wy, 40);
    runUntilDone(10);
    EXPECT_FLOAT_EQ(runner->cursorX(), 350);
    EXPECT_FLOAT_EQ(runner->cursorY(), 190);
    const SDL_Event* motion = lastInjected(SDL_MOUSEMOTION);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->motion.x, 300);  // still the same window point
    EXPECT_EQ(motion->motion.y, 150);
}

TEST_F(ScreenplayTest, MoveToAimsAtTheVisibleCentreOfAControlOrPart)
{
    // The odd width shows the rounding: 20 + 41 / 2 is 40.5, cut to 40. The height gives 30 + 20 /
    // 2 = 40.
    widget("target", 20, 30, 41, 20);
    play("move_to target 0");
    runUntilDone();
    EXPECT_FLOAT_EQ(runner->cursorX(), 40);
    EXPECT_FLOAT_EQ(runner->cursorY(), 40);
}

TEST_F(ScreenplayTest, UnknownAndValuelessControlsFail)
{
    widget("label", 10, 10, 20, 20, "", false);
    // A dotted name whose first part exists but has no value is reported as having no value; if
    // the first part is unknown, the control is not found. Both messages show the full dotted
    // name. The waits with a limit of 5 s report the missing control or value itself, not a
    // time-out.
    struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"expect nope 1", "Zeile 1: Control \"nope\" nicht gefunden"},
        {"move_to nope", "Zeile 1: Control \"nope\" nicht gefunden"},
        {"wait_value nope 1 5", "Zeile 1: Control \"nope\" nicht gefunden"},
        {"expect label 1", "Zeile 1: Control \"label\" hat keinen Wert"},
        {"wait_value label 1 5", "Zeile 1: Control \"label\" hat keinen Wert"},
        {"set label 1", "Zeile 1: Control \"label\" hat keinen Wert"},
        {"expect label.key 1", "Zeile 1: Control \"label.key\" hat keinen Wert"},
        {"expect nope.key 1", "Zeile 1: Control \"nope.key\" nicht gefunden"},
        {"window Nope", "Zeile 1: Fenster \"Nope\" nicht gefunden"},
    };
    ValueWidget* label = static_cast<ValueWidget*>(root->findByName("label"));
    for (const auto& c : cases) {
        delete runner;
        runner = new GuiDemoRunner(engine);
        // Every case ends in a failure, which requests quit. Without the reset, the check below
        // would pass on the request left by the case before.
        engine->mQuitRequest = false;
        play(c.text);
        runUntilDone();
        EXPECT_EQ(runner->state(), Runner::Failed) << c.text;
        EXPECT_EQ(runner->error(), c.error) << c.text;
        EXPECT_TRUE(engine->mQuitRequest) << c.text;
    }
    EXPECT_EQ(label->writes, 0);  // set reads first and never writes a valueless control
}

TEST_F(ScreenplayTest, ValuesAreSetAndComparedByteExactly)
{
    ValueWidget* v = widget("v", 10, 10, 20, 20, "42");
    ValueWidget* grid = widget("grid", 40, 10, 20, 20, "");
    grid->keyed["Name"] = "Anna";
    // "grid.Name" addresses the part "Name" inside the control "grid". The last step is meant to
    // fail: the values are compared as text, so "7" and "7.0" differ although they are equal as
    // numbers.
    play("expect v 42\nset v 7\nexpect v 7\nexpect grid.Name Anna\nset grid.Name Bob\nexpect grid.Name Bob\n"
         "expect v 7.0");
    runUntilDone();
    EXPECT_EQ(v->value, "7");
    EXPECT_EQ(grid->keyed["Name"], "Bob");
    EXPECT_EQ(runner->error(), "Zeile 7: \"v\" hat \"7\" statt \"7.0\"");

    delete runner;
    runner = new GuiDemoRunner(engine);
    // The control refuses this value, and the runner turns the refusal into an error that names
    // both the value and the control.
    play("set v bad");
    runUntilDone();
    EXPECT_EQ(runner->error(), "Zeile 1: ungültiger Wert \"bad\" für Control \"v\"");
}

TEST_F(ScreenplayTest, DottedNamesPreferAWholeNameMatch)
{
    widget("a.b", 10, 10, 20, 20, "whole");
    ValueWidget* a = widget("a", 40, 10, 20, 20, "");
    a->keyed["b"] = "part";
    // The name can be read as the control "a.b" or as part "b" of the control "a", and the two
    // hold different values. Expecting "whole" passes only if the complete name is tried first.
    play("expect a.b whole");
    runUntilDone();
    EXPECT_EQ(runner->state(), Runner::Finished) << runner->error();
}

TEST_F(ScreenplayTest, UnreachableControlsNameWhatIsHit)
{
    // The centre of "covered" is (60, 70), and "cover" spans x 40 to 100 and y 50 to 110, so a
    // click there would hit "cover".
    widget("covered", 20, 40, 80, 60);
    widget("cover", 40, 50, 60, 60);
    // At (520, 40) the control itself is hit, yet the window ends at x 400. Hitting the right
    // control is not enough; the point must also lie inside the window.
    widget("beyond", 500, 20, 40, 40);
    widget("outside", 700, 20, 0, 40);  // nothing at all lies at its centre
    ValueWidget* popup = widget("", 200, 200, 100, 80);
    widget("under_popup", 210, 210, 60, 40);
    root->openPopup(popup);  // the popup is already a child; now also on the stack
    // Bring the popup on top of under_popup.
    root->mChildren.erase(std::find(root->mChildren.begin(), root->mChildren.end(), popup));
    // Later children lie on top of earlier ones. under_popup was added after the popup and would
    // itself be hit at its centre (240, 230), so the popup has to move to the end of the list to
    // cover it. As it has no name, the message gives only its class and that it is an open popup.
    root->mChildren.push_back(popup);
    struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"move_to covered", "Zeile 1: Control \"covered\" nicht erreichbar (Mitte 60,70 trifft ValueWidget \"cover\")"},
        {"move_to beyond", "Zeile 1: Control \"beyond\" nicht erreichbar (Mitte 520,40 trifft ValueWidget \"beyond\")"},
        {"move_to outside", "Zeile 1: Control \"outside\" nicht erreichbar (Mitte 700,40 liegt außerhalb des Fensters)"},
        {"move_to under_popup",
         "Zeile 1: Control \"under_popup\" nicht erreichbar (Mitte 240,230 trifft ValueWidget, offenes Popup)"},
    };
    for (const auto& c : cases) {
        delete runner;
        runner = new GuiDemoRunner(engine);
        play(c.text);
        runUntilDone();
        EXPECT_EQ(runner->error(), c.error) << c.text;
    }
}

TEST_F(ScreenplayTest, KeysAndTextAreInjectedForTheTargetWindow)
{
    ValueWidget* field = widget("field", 10, 10, 50, 20);
    // Keyboard events go to the focused control, so the field must have the focus before the first
    // step runs.
    root->setFocus(field);
    play("key ctrl+shift+z\ntype \"grüß\"");
    runUntilDone();
    // One press, one release and one text event make three. Ctrl and Shift are sent as modifier
    // bits of the z events, with no key events of their own.
    ASSERT_EQ(field->received.size(), 3u);
    const SDL_Event& down = field->received[0];
    EXPECT_EQ(down.type, SDL_KEYDOWN);
    EXPECT_EQ(down.key.windowID, aw->id);
    EXPECT_EQ(down.key.state, SDL_PRESSED);
    EXPECT_EQ(down.key.repeat, 0);
    EXPECT_EQ(down.key.keysym.sym, SDLK_z);
    EXPECT_EQ(down.key.keysym.scancode, SDL_SCANCODE_Z);
    EXPECT_EQ(down.key.keysym.mod, KMOD_LCTRL | KMOD_LSHIFT);
    EXPECT_EQ(field->received[1].type, SDL_KEYUP);
    EXPECT_EQ(field->received[1].key.state, SDL_RELEASED);
    EXPECT_EQ(field->received[2].type, SDL_TEXTINPUT);
    EXPECT_STREQ(field->received[2].text.text, "grüß");
}

// A text longer than one text event, as the recorder writes it: several
// type steps, each cut between characters, arrive whole and in order.
TEST_F(ScreenplayTest, LongRecordedTextArrivesWholeAndInOrder)
{
    ValueWidget* field = widget("field", 10, 10, 50, 20);
    root->setFocus(field);
    // The 29 letters leave two bytes of the 31 that fit in one text event, while the emoji needs
    // four, so the cut has to come before it. The literal is broken after \x9F because the
    // following "e" is a hex digit and would be read as part of the escape.
    const std::string text = std::string(29, 'a') + "\xF0\x9F\x98\x80" +  // an emoji across byte 31
                             "Gr\xC3\xBC\xC3\x9F"
                             "e aus K\xC3\xB6ln, \xE6\x9D\xB1\xE4\xBA\xAC, e\xCC\x81" +
                             std::string(40, 'z');
    std::string screenplay;
    for (const std::string& line : GuiScreenplayRecorder::typeLines(text))
        screenplay += line + "\n";
    play(screenplay);
    runUntilDone();
    EXPECT_EQ(runner->state(), Runner::Finished) << runner->error();
    std::string joined;
    for (const SDL_Event& e : field->received) {
        ASSERT_EQ(e.type, SDL_TEXTINPUT);
        joined += e.text.text;
    }
    // The text is 103 bytes long. At no more than 31 bytes an event, three events carry at most
    // 93, so at least four are needed.
    EXPECT_GT(field->received.size(), 3u);
    EXPECT_EQ(joined, text);
}

TEST_F(ScreenplayTest, WheelTurnsAtTheCursor)
{
    play("wheel -3");
    runUntilDone();
    const SDL_Event* wheel = lastInjected(SDL_MOUSEWHEEL);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->wheel.windowID, aw->id);
    EXPECT_EQ(wheel->wheel.x, 0);
    EXPECT_EQ(wheel->wheel.y, -3);
    // With the normal direction, y keeps its plain sign: negative turns the wheel towards the
    // user.
    EXPECT_EQ(wheel->wheel.direction, (Uint32)SDL_MOUSEWHEEL_NORMAL);
    EXPECT_EQ(wheel->wheel.mouseX, 200);
    EXPECT_EQ(wheel->wheel.mouseY, 150);
}

TEST_F(ScreenplayTest, NextStepWaitsUntilThePreviousEventsAreDispatched)
{
    widget("v", 10, 10, 20, 20, "1");
    play("key a\nexpect v 1");
    // A step that injects input holds back the next one until its events have been dispatched.
    // Without this, expect could read the value before the key had any effect on it.
    turn(now);  // key injects two events; expect must wait
    EXPECT_EQ(engine->m_injected.size(), 2u);
    EXPECT_EQ(runner->state(), Runner::Running);
    turn(now + 10);
    EXPECT_EQ(runner->state(), Runner::Running);
    turn(now + 10);
    EXPECT_EQ(runner->state(), Runner::Finished);
}

TEST_F(ScreenplayTest, RealKeyOrClickInterruptsAndRealMotionIsDropped)
{
    ValueWidget* pad = widget("pad", 0, 0, 400, 300);
    // The press leaves a button held by the runner, and the long wait keeps the playback alive
    // while real input arrives. Two turns are run so that the press reaches the pad first.
    play("mouse_down\nwait 10");
    turn(now + 10);
    turn(now + 10);
    ASSERT_EQ(pad->count(SDL_MOUSEBUTTONDOWN), 1);

    SDL_Event motion = makeMotion(aw->id, 5, 5);
    // SDL_PushEvent() plays the part of the real user here, as these events do not come through
    // the injection the runner uses. Motion and wheel are swallowed, since a nudged mouse would
    // otherwise disturb the script's own pointer.
    SDL_PushEvent(&motion);
    SDL_Event wheel = makeWheel(aw->id, 5, 5, 1);
    SDL_PushEvent(&wheel);
    SDL_Event got;
    EXPECT_FALSE(engine->pollEvent(got));  // both dropped
    EXPECT_EQ(runner->state(), Runner::Running);

    SDL_Event click = makeButton(aw->id, SDL_MOUSEBUTTONDOWN, 7, 8);
    SDL_PushEvent(&click);
    ASSERT_TRUE(engine->pollEvent(got));
    EXPECT_EQ(got.type, (Uint32)SDL_MOUSEBUTTONDOWN);  // the real click is kept
    EXPECT_EQ(got.button.x, 7);
    EXPECT_EQ(runner->state(), Runner::Interrupted);
    EXPECT_TRUE(logged("Demo durch Benutzereingabe unterbrochen"));
    ASSERT_TRUE(engine->pollEvent(got));
    EXPECT_EQ(got.type, (Uint32)SDL_MOUSEBUTTONUP);  // the runner let go of its own button
    // An interruption hands the program over to the user and leaves it open, whereas a failure
    // requests quit.
    EXPECT_FALSE(engine->mQuitRequest);

    // After the interruption every real event is accepted.
    while (engine->pollEvent(got)) {
    }  // empties SDL's queue up to its poll marker
    SDL_PushEvent(&motion);
    EXPECT_TRUE(engine->pollEvent(got));
    EXPECT_EQ(got.type, (Uint32)SDL_MOUSEMOTION);
}

TEST_F(ScreenplayTest, RealKeyInterrupts)
{
    // No turn is run before the key arrives. The runner counts as running from play() on, so input
    // can stop it even before the first step.
    play("wait 10");
    SDL_Event key = makeKey(aw->id, SDL_KEYDOWN, SDLK_a);
    SDL_PushEvent(&key);
    SDL_Event got;
    ASSERT_TRUE(engine->pollEvent(got));
    EXPECT_EQ(got.type, (Uint32)SDL_KEYDOWN);
    EXPECT_EQ(runner->state(), Runner::Interrupted);
    turn(now + 10);
    EXPECT_EQ(runner->state(), Runner::Interrupted);  // final
}

TEST_F(ScreenplayTest, FailureReleasesHeldButtonsAndRequestsQuit)
{
    // The two presses are never released by the script. When the third step fails, the runner has
    // to send a release for each held button, or the program would be left with both down.
    play("mouse_down\nmouse_down right\nexpect nope 1");
    runUntilDone();
    EXPECT_EQ(runner->state(), Runner::Failed);
    const auto ups = ticksOf(SDL_MOUSEBUTTONUP);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_TRUE(engine->mQuitRequest);
}

TEST_F(ScreenplayTest, WindowStepSelectsAnotherWindowByTitle)
{
    AppWindow* second = engine->openWindow(200, 100, false, "Zweites");
    ASSERT_NE(second, nullptr);
    // Moving the second window makes its coordinates differ from the screen's: the window point
    // (10, 10) is then x 510 on the screen.
    SDL_SetWindowPosition(second->window, 500, 0);
    ValueWidget* inSecond = second->main_window->add(new ValueWidget("x", 0, 0, 200, 100, "2"));
    play("window Zweites\nexpect x 2\nmove 10 10 0\nclick");
    runUntilDone();
    EXPECT_EQ(runner->state(), Runner::Finished) << runner->error();
    EXPECT_EQ(runner->targetWindowId(), second->id);
    EXPECT_FLOAT_EQ(runner->cursorX(), 510);
    ASSERT_EQ(inSecond->count(SDL_MOUSEBUTTONDOWN), 1);
}

TEST_F(ScreenplayTest, EmptyScreenplayFinishesAtOnceWithoutQuit)
{
    // A comment gives no step, so there is nothing to run. The first update already finishes, and
    // without a finish step the program stays open.
    play("# nichts\n");
    runner->update(now);
    EXPECT_EQ(runner->state(), Runner::Finished);
    EXPECT_FALSE(engine->mQuitRequest);
}

// In test mode the end of the steps ends the run as finish would; outside it
// the program stays open.
TEST_F(ScreenplayTest, StepsRunningOutWithoutFinishEndATestRunOnly)
{
    const char* const screenplays[] = {"", "# nur ein Kommentar\n\n", "wait 0.1\nscene Ende\n"};
    for (bool testMode : {true, false})
        for (const char* text : screenplays) {
            SCOPED_TRACE(std::string(testMode ? "test mode: " : "demo: ") + "\"" + text + "\"");
            // The quit request and the log outlast a runner. Both are reset so that the checks
            // below see only what this run did.
            engine->mQuitRequest = false;
            logLines.clear();
            delete runner;  // a runner plays once
            runner = new GuiDemoRunner(engine);
            runner->setTestMode(testMode);
            play(text);
            runUntilDone();
            EXPECT_EQ(runner->state(), Runner::Finished);
            EXPECT_EQ(engine->mQuitRequest, testMode);
            EXPECT_EQ(logged("Testmodus: Drehbuch endet ohne finish"), testMode);
        }
}

TEST_F(ScreenplayTest, FinishInTestModeEndsWithoutTheNotice)
{
    runner->setTestMode(true);
    play("wait 0.1\nfinish\n");
    runUntilDone();
    EXPECT_EQ(runner->state(), Runner::Finished);
    EXPECT_TRUE(engine->mQuitRequest);
    EXPECT_FALSE(logged("Testmodus: Drehbuch endet ohne finish"));
}

}  // namespace

namespace {

// Playback with a scenes file. The runner is given the file's path through an environment
// variable, and the tests compare the whole content of the file with the scenes played.
class ScenesFileTest : public ScreenplayTest {
protected:
    const std::string path = uniqueTempPath("playback_scenes.txt");

    void SetUp() override
    {
        ScreenplayTest::SetUp();
        {
            std::ofstream old(path);
            // The old content shows that a run replaces the file: the tests compare the full text,
            // so appending would leave "alt" in front.
            old << "alt\n";
        }
        // The variable is set only while the runner is built, which is when it has to be read. It
        // is removed right after, so that runners of other tests in the same process do not write
        // to this file.
        setenv("GUI_DEMO_SCENES", path.c_str(), 1);
        delete runner;
        runner = new GuiDemoRunner(engine);
        unsetenv("GUI_DEMO_SCENES");
    }
    void TearDown() override
    {
        std::remove(path.c_str());
        ScreenplayTest::TearDown();
    }
    // The tests call this while the last wait is still running, so a scene line has to be in the
    // file by then and not only when the playback ends.
    std::string content() const
    {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(ScenesFileTest, TitlesGoToTheFileNotTheScreen)
{
    play("wait 1.5\nscene \"Zwei Wörter\"\nwait 5");
    turn(now);  // the wait starts at the start tick
    // 30 turns of 50 ms make up the 1.5 s of the wait, so the scene step runs at 1500 ms. The file
    // holds the time in milliseconds, a tab and the title.
    for (int i = 0; i < 30; ++i)
        turn(now + 50);
    EXPECT_EQ(runner->sceneTitle(), "");
    EXPECT_TRUE(logged("Demo-Szene: Zwei Wörter"));
    EXPECT_EQ(content(), "1500\tZwei Wörter\n");
}

// The first frame after the start may be slow (fonts, first textures): the
// times still count from the first step.
TEST_F(ScenesFileTest, TimesCountFromTheFirstStepAfterASlowFirstFrame)
{
    play("scene Start\nwait 1.5\nscene Weiter\nwait 5");
    turn(now + 900);  // the first step starts late
    for (int i = 0; i < 30; ++i)
        turn(now + 50);
    // Counted from play(), the two lines would read 900 and 2400. The first step sets the zero
    // point instead, and the wait of 1.5 s then gives 1500.
    EXPECT_EQ(content(), "0\tStart\n1500\tWeiter\n");
}

}  // namespace
