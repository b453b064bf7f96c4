// Recording: real input sequences, as injected SDL events routed by the
// engine's main loop, and the screenplay lines they give.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScreenplayFixture.h"
#include "TempPath.h"
#include "controls/GuiButton.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "menus/GuiMenuItem.h"
#include "screenplay/GuiScreenplayRecorder.h"
#include "text/GuiTextCtrl.h"

using Recorder = GuiScreenplayRecorder;
using Lines = std::vector<std::string>;

namespace {

// Starts a recorder on a window with a few named controls, feeds it input through the engine and
// hands back the lines it made. The button covers (20, 40) to (100, 70), the text field (20, 80)
// to (220, 104) and the value widget (250, 40) to (310, 70). The point (300, 250) used by several
// tests lies on no named control.
class RecorderTest : public EngineWindowTest<> {
protected:
    std::string path = uniqueTempPath("recorded.demo");
    Recorder* recorder = nullptr;
    ValueWidget* value = nullptr;
    // The event times come from this counter and not from the clock, so pauses in a recording are
    // exact and cost no real time.
    Uint32 ticks = 1000;

    void SetUp() override
    {
        EngineWindowTest<>::SetUp();
        MainAppWindow = aw;
        root->add(new GuiButton(nullptr, 7, 20, 40, 80, 30, SDL_Color{192, 192, 192, 255}, "OK", GuiDefaultFont, 0))
            ->setName("ok");
        root->add(new GuiTextCtrl(nullptr, -1, 20, 80, 200, 24, SDL_Color{255, 255, 255, 255}, GuiDefaultFace,
                                  GUI_TEXTCTRL_NONE))
            ->setName("field");
        value = root->add(new ValueWidget("val", 250, 40, 60, 30, "42"));
        auto* menu = new GuiMenu(nullptr, -1, 0, 0, 160, 0, SDL_Color{255, 255, 255, 255}, "File", GuiDefaultFont);
        menu->setName("file");
        menu->mMenuItems = {(new GuiMenuItem(101, "&Open"))->setName("open_item")};
        root->add(new GuiMenuBar(nullptr, -1, SDL_Color{192, 192, 192, 255}, "MenuBar", GuiDefaultFont))
            ->addTopMenu("&File", menu);
        recorder = new Recorder(engine);
        ASSERT_TRUE(recorder->start(path));
    }
    void TearDown() override
    {
        // The recorder was given the engine, so it goes before the base class takes the engine
        // down.
        delete recorder;
        EngineWindowTest<>::TearDown();
        std::remove(path.c_str());
    }
public:
    // These helpers are public because the input functions in kSequences are not members of the
    // class and call them on the test object.
    Uint32 id() const { return aw->id; }
    GuiWindow* top() const { return root; }
    // One event through the main loop, `after` ms after the previous one.
    void send(SDL_Event e, Uint32 after = 20)
    {
        ticks += after;
        e.common.timestamp = ticks;
        engine->injectEvent(e);
        // One turn for each event, so that the event has taken effect, for example by opening a
        // menu, before the next one is sent.
        engine->runTurn();
    }
    void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 after = 20)
    {
        // The pause applies to the motion that leads the click. The press follows 20 ms later and
        // the release 80 ms after that.
        send(makeMotion(aw->id, x, y), after);
        send(makeButton(aw->id, SDL_MOUSEBUTTONDOWN, x, y, button));
        send(makeButton(aw->id, SDL_MOUSEBUTTONUP, x, y, button), 80);
    }
    void key(SDL_Keycode k, Uint16 mod = 0)
    {
        send(makeKey(aw->id, SDL_KEYDOWN, k, mod));
        send(makeKey(aw->id, SDL_KEYUP, k, mod));
    }
    void typeText(const std::string& text)
    {
        // Each character is sent as a key press, its text and a release, as a keyboard would. The
        // recorder has to write it once, as text, and not as a key step too. The text is sent byte
        // by byte, so it must be plain ASCII.
        for (const char c : text) {
            const char one[2] = {c, 0};
            send(makeKey(aw->id, SDL_KEYDOWN, (SDL_Keycode)c));
            send(makeText(aw->id, one));
            send(makeKey(aw->id, SDL_KEYUP, (SDL_Keycode)c));
        }
    }
protected:
    // The steps between the opening comment and finish.
    Lines recorded()
    {
        // The recording is stopped first, since the closing finish line has to be there before it
        // can be checked and cut off.
        recorder->stop();
        const Lines& all = recorder->lines();
        EXPECT_GE(all.size(), 2u);
        EXPECT_EQ(all.front()[0], '#');
        EXPECT_EQ(all.back(), "finish");
        return Lines(all.begin() + 1, all.end() - 1);
    }
};

struct Sequence {
    const char* what;
    std::function<void(RecorderTest&)> input;
    Lines lines;
};

class RecorderSequenceTest : public RecorderTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(RecorderSequenceTest, GivesItsScreenplayLines)
{
    GetParam().input(*this);
    EXPECT_EQ(recorded(), GetParam().lines) << GetParam().what;
}

// Every recording opens by choosing its window. A move line comes only when the target changes,
// and a named control is written by name where a bare spot gets its coordinates.
const Sequence kSequences[] = {
    {"click on a named button", [](RecorderTest& t) { t.click(50, 55); }, {"window Test", "move_to ok", "click"}},
    {"right click where nothing is named", [](RecorderTest& t) { t.click(300, 250, SDL_BUTTON_RIGHT); },
     {"window Test", "move 300 250", "click right"}},
    {"two clicks on one control move once", [](RecorderTest& t) { t.click(50, 55); t.click(52, 57); },
     {"window Test", "move_to ok", "click", "click"}},
    {"typing into a field, blanks quoted, Return a key",
     [](RecorderTest& t) {
         // The click gives the field the focus. Return produces no text, so it ends the run of
         // typed characters and becomes a key step.
         t.click(40, 90);
         t.typeText("Hallo Welt");
         t.key(SDLK_RETURN);
     },
     {"window Test", "move_to field", "click", "type \"Hallo Welt\"", "key Return"}},
    {"long text in steps of at most 31 bytes",
     [](RecorderTest& t) {
         t.click(40, 90);
         // The 26 letters and five digits fill the 31 bytes of one step; the other five digits go
         // into the next.
         t.typeText("abcdefghijklmnopqrstuvwxyz0123456789");
     },
     {"window Test", "move_to field", "click", "type abcdefghijklmnopqrstuvwxyz01234", "type 56789"}},
    {"keys with ctrl, shift and alt; another modifier left out with a comment",
     [](RecorderTest& t) {
         t.key(SDLK_a, KMOD_LCTRL);
         t.key(SDLK_TAB, KMOD_LSHIFT);
         t.key(SDLK_d, KMOD_LALT);
         t.key(SDLK_x, KMOD_LGUI);
         // Shift pressed alone leaves no line. It only counts as part of the key pressed with it.
         t.key(SDLK_LSHIFT, KMOD_LSHIFT);
     },
     {"window Test", "key ctrl+a", "key shift+Tab", "key alt+d", "# ohne Modifikator gui (nicht abspielbar)", "key x"}},
    {"a pause of more than half a second, rounded",
     [](RecorderTest& t) {
         t.click(50, 55);
         // From press to press this is 80 + 1150 + 20 = 1250 ms, written as 1.3 s. The third click
         // follows after 80 + 300 + 20 = 400 ms, less than half a second, and gets no wait.
         t.click(50, 55, SDL_BUTTON_LEFT, 1150);
         t.click(50, 55, SDL_BUTTON_LEFT, 300);
     },
     {"window Test", "move_to ok", "click", "wait 1.3", "click", "click"}},
    {"wheel turns at one place add up",
     [](RecorderTest& t) {
         t.send(makeMotion(t.id(), 300, 250));
         t.send(makeWheel(t.id(), 300, 250, -3));
         t.send(makeWheel(t.id(), 300, 250, -2));
     },
     {"window Test", "move 300 250", "wheel -5"}},
    {"a drag presses, moves to its exact end and releases",
     [](RecorderTest& t) {
         t.send(makeMotion(t.id(), 300, 250));
         t.send(makeButton(t.id(), SDL_MOUSEBUTTONDOWN, 300, 250));
         // Press and release lie at different points, so the pair cannot be written as one click.
         t.send(makeMotion(t.id(), 340, 262));
         t.send(makeButton(t.id(), SDL_MOUSEBUTTONUP, 340, 262));
     },
     {"window Test", "move 300 250", "mouse_down", "move 340 262", "mouse_up"}},
    {"Ctrl+Shift+E writes the value under the pointer",
     [](RecorderTest& t) {
         t.send(makeMotion(t.id(), 270, 50));
         t.key(SDLK_e, KMOD_LCTRL | KMOD_LSHIFT);
         // The pointer leaves the value widget, so the second chord finds nothing to read and
         // leaves a comment, which does not disturb playback. The motions alone give no move
         // lines.
         t.send(makeMotion(t.id(), 300, 250));
         t.key(SDLK_e, KMOD_LCTRL | KMOD_LSHIFT);
     },
     {"window Test", "expect val 42", "# kein Control mit Wert unter dem Zeiger"}},
    {"a menu of the bar and its item are parts by name",
     [](RecorderTest& t) {
         SDL_Rect bar{0, 0, 0, 0}, item{0, 0, 0, 0};
         GuiObject* owner = nullptr;
         // The rectangles are asked from the window, as the layout of the bar decides them. The
         // item is looked up only after the click on its menu.
         ASSERT_TRUE(t.top()->findPart("file", owner, bar));
         t.click(bar.x + bar.w / 2, bar.y + bar.h / 2);
         ASSERT_TRUE(t.top()->findPart("open_item", owner, item));
         t.click(item.x + 10, item.y + item.h / 2);
     },
     {"window Test", "move_to file", "click", "move_to open_item", "click"}},
};

INSTANTIATE_TEST_SUITE_P(Input, RecorderSequenceTest, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // description with its blanks cannot serve as the name.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(RecorderTest, TheExpectChordNeverReachesTheProgram)
{
    send(makeMotion(aw->id, 270, 50));
    key(SDLK_e, KMOD_LCTRL | KMOD_LSHIFT);
    // The same key without modifiers has to get through, which shows that the chord is held back
    // and not the key.
    key(SDLK_e);
    int keys = 0, motions = 0;
    for (const SDL_Event& e : engine->rawCopies) {
        keys += e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
        motions += e.type == SDL_MOUSEMOTION;
    }
    EXPECT_EQ(keys, 2) << "only the plain e, down and up";
    EXPECT_EQ(motions, 1) << "everything else goes on as always";
}

TEST_F(RecorderTest, TheFileHoldsTheLinesAsTheyAreMadeAndLoadsAsAScreenplay)
{
    click(50, 55);
    std::string text;
    {
        // The recorder is still running, so the lines must have been written out already. A
        // program that crashes would thus leave a usable recording.
        std::ifstream in(path);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(text.find("move_to ok\nclick\n"), std::string::npos) << text;
    typeText("say \"hi\"");
    recorder->stop();
    // Loading and parsing need no engine, so a null pointer will do.
    GuiDemoRunner runner(nullptr);
    ASSERT_TRUE(runner.load(path)) << runner.error();
    // window, move_to, click, type and finish are the five steps; the opening comment counts as
    // none. The typed text is thus step 3, and its quotes and blank must survive writing and
    // loading.
    ASSERT_EQ(runner.steps().size(), 5u);
    EXPECT_EQ(runner.steps()[3].args[0], "say \"hi\"");
    EXPECT_EQ(runner.steps()[4].command, GuiDemoRunner::Finish);
}

TEST(RecorderTokens, EveryTextTheTokenizerCanGiveBackIsWrittenSo)
{
    for (const std::string text : {"plain", "two words", "", "say \"hi\"", "\"lead", "#x", "a\\b", "end\\\\",
                                   "q\\\\\"x", "tab\there", "Größe"}) {
        std::string token;
        ASSERT_TRUE(Recorder::quoteToken(text, token)) << text;
        std::vector<std::string> tokens;
        ASSERT_TRUE(GuiDemoRunner::tokenize("type " + token, tokens)) << token;
        // An empty text has to be written as a pair of quotes. Written as nothing, it would leave
        // only one token.
        ASSERT_EQ(tokens.size(), 2u) << token;
        EXPECT_EQ(tokens[1], text) << token;
    }
    std::string token;
    // A blank forces quotes. Inside them a backslash at the end would swallow the closing quote,
    // and one before a quote would be read as an escape. A line break would end the step.
    for (const std::string text : {"a b\\", "x \\\"y", "line\nbreak"})
        EXPECT_FALSE(Recorder::quoteToken(text, token)) << text;
}

TEST(RecorderTokens, TypedTextIsSplitBetweenCharactersAndAroundWhatQuotesCannotHold)
{
    const std::string as(29, 'a');
    // The ä fills bytes 30 and 31 exactly, so it still fits, and the ö starts the second line.
    const Lines lines = Recorder::typeLines(as + "äö");  // 29 + 2 + 2 bytes
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "type " + as + "ä");
    EXPECT_EQ(lines[1], "type ö");
    std::string joined;
    // This text cannot stand in one quoted token. It has to be cut at the awkward places so that
    // each line loads by itself and the pieces join to the original.
    for (const std::string& line : Recorder::typeLines("a b\\ c \\\"d")) {
        GuiDemoRunner runner(nullptr);
        ASSERT_TRUE(runner.loadFromString(line)) << line << ": " << runner.error();
        joined += runner.steps()[0].args[0];
    }
    EXPECT_EQ(joined, "a b\\ c \\\"d");
}

}  // namespace
