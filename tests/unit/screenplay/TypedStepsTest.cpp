// The parser's typed steps: what each argument becomes when a screenplay is
// read, so the runner plays values instead of reading text again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "screenplay/GuiScreenplayParser.h"

namespace {

using Parser = GuiScreenplayParser;
using Step = GuiScreenplayStep;

// One screenplay line and the complete step expected from it. Fields left at their defaults are
// compared too, so a case also shows that the parser does not set values the line never mentions.
struct TypedCase {
    const char* line;
    Step::Command command;
    // The values the line sets; the others keep their defaults.
    double seconds = 0;
    // Tells a duration that was given from one that was left out: "move 10 20 0.5" sets it, "move
    // -5 +7" does not.
    bool timed = false;
    int x = 0, y = 0;
    double speed = 0;
    // Left is expected both when no button is named, as in "click", and when it is named, as in
    // "mouse_up left".
    int button = SDL_BUTTON_LEFT;
    int wheelSteps = 0;
    SDL_Keycode key = SDLK_UNKNOWN;
    Uint16 mods = 0;
    int guiCommand = 0;
    bool withSource = false;
    int tolerance = 0;
};

// Builds a case for commands with a required time. It leaves timed false, because that flag marks
// only the optional duration of move and move_to.
TypedCase wait(const char* line, Step::Command command, double seconds)
{
    TypedCase c{line, command};
    c.seconds = seconds;
    return c;
}

std::vector<TypedCase> typedCases()
{
    std::vector<TypedCase> cases;
    // A quoted argument may hold spaces and non-ASCII letters. A title has no typed value, so all
    // the others stay at their defaults.
    cases.push_back({"scene \"Zwei Wörter\"", Step::Scene});
    cases.push_back(wait("wait 1.5", Step::Wait, 1.5));
    // Zero is a valid time, not a missing one.
    cases.push_back(wait("wait 0", Step::Wait, 0));
    // Coordinates take either sign, and "+7" reads as plain 7.
    TypedCase move{"move -5 +7", Step::Move};
    move.x = -5;
    move.y = 7;
    cases.push_back(move);
    TypedCase timedMove{"move 10 20 0.5", Step::Move};
    timedMove.x = 10;
    timedMove.y = 20;
    timedMove.timed = true;
    timedMove.seconds = 0.5;
    cases.push_back(timedMove);
    cases.push_back({"move_to ok", Step::MoveTo});
    TypedCase timedMoveTo{"move_to ok 0.3", Step::MoveTo};
    timedMoveTo.timed = true;
    timedMoveTo.seconds = 0.3;
    cases.push_back(timedMoveTo);
    TypedCase speed{"mouse_speed 900", Step::MouseSpeed};
    speed.speed = 900;
    cases.push_back(speed);
    cases.push_back({"click", Step::Click});
    TypedCase right{"click right", Step::Click};
    right.button = SDL_BUTTON_RIGHT;
    cases.push_back(right);
    TypedCase middle{"mouse_down middle", Step::MouseDown};
    middle.button = SDL_BUTTON_MIDDLE;
    cases.push_back(middle);
    cases.push_back({"mouse_up left", Step::MouseUp});
    TypedCase wheel{"wheel -3", Step::Wheel};
    wheel.wheelSteps = -3;
    cases.push_back(wheel);
    // Modifiers become the left-hand flags only. The mask is compared for equality, so KMOD_CTRL,
    // which also holds the right-hand bit, would not match.
    TypedCase key{"key ctrl+shift+z", Step::Key};
    key.key = SDLK_z;
    key.mods = KMOD_LCTRL | KMOD_LSHIFT;
    cases.push_back(key);
    // The plus sign is both separator and key: in "ctrl++" the first one ends the modifier and the
    // second is the key itself.
    TypedCase plus{"key ctrl++", Step::Key};
    plus.key = SDLK_PLUS;
    plus.mods = KMOD_LCTRL;
    cases.push_back(plus);
    cases.push_back({"type abc", Step::Type});
    // The quotes keep the title one argument, so the 3 after it is read as the time.
    cases.push_back(wait("wait_window \"Datei öffnen\" 3", Step::WaitWindow, 3));
    cases.push_back(wait("wait_window_closed Dialog 2.5", Step::WaitWindowClosed, 2.5));
    TypedCase menu = wait("wait_command menu 2", Step::WaitCommand, 2);
    menu.guiCommand = GUI_CMD_MENU;
    cases.push_back(menu);
    // With three arguments the middle one names the source, which sets withSource. The time is
    // still the last one.
    TypedCase sourced = wait("wait_command treelist_expanded tree 0.5", Step::WaitCommand, 0.5);
    sourced.guiCommand = 1017;
    sourced.withSource = true;
    cases.push_back(sourced);
    // A command may be given as a number instead of a name, and the number is then taken as it is.
    TypedCase numbered = wait("wait_command 4242 1", Step::WaitCommand, 1);
    numbered.guiCommand = 4242;
    cases.push_back(numbered);
    cases.push_back({"set slider1 42", Step::Set});
    cases.push_back({"expect grid.Name \"a b\"", Step::Expect});
    // Only the last argument becomes a number here; the expected value 50 has no typed field.
    cases.push_back(wait("wait_value gauge 50 1", Step::WaitValue, 1));
    cases.push_back({"expect_picture window a.png", Step::ExpectPicture});
    TypedCase tolerant{"expect_picture button1 b.png 12", Step::ExpectPicture};
    tolerant.tolerance = 12;
    cases.push_back(tolerant);
    cases.push_back({"finish", Step::Finish});
    return cases;
}

TEST(ScreenplayTypedSteps, EveryArgumentIsReadOnceIntoItsValue)
{
    for (const TypedCase& c : typedCases()) {
        std::vector<Step> steps;
        std::string error;
        // Stops the test on failure, because the checks below read the first step.
        ASSERT_TRUE(Parser::parse(c.line, steps, error)) << c.line << ": " << error;
        ASSERT_EQ(steps.size(), 1u) << c.line;
        const Step& s = steps[0];
        EXPECT_EQ(s.command, c.command) << c.line;
        EXPECT_EQ(s.line, 1) << c.line;
        EXPECT_DOUBLE_EQ(s.seconds, c.seconds) << c.line;
        EXPECT_EQ(s.timed, c.timed) << c.line;
        EXPECT_EQ(s.x, c.x) << c.line;
        EXPECT_EQ(s.y, c.y) << c.line;
        EXPECT_DOUBLE_EQ(s.speed, c.speed) << c.line;
        EXPECT_EQ(s.button, c.button) << c.line;
        EXPECT_EQ(s.wheelSteps, c.wheelSteps) << c.line;
        EXPECT_EQ(s.key, c.key) << c.line;
        EXPECT_EQ(s.mods, c.mods) << c.line;
        EXPECT_EQ(s.guiCommand, c.guiCommand) << c.line;
        EXPECT_EQ(s.withSource, c.withSource) << c.line;
        EXPECT_EQ(s.tolerance, c.tolerance) << c.line;
    }
}

// A fault anywhere rejects the whole text, names its own line and leaves no
// steps; the lines before it do not count.
TEST(ScreenplayTypedSteps, TheFirstBadLineNamesItselfAndLeavesNoSteps)
{
    struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 0\n# Kommentar\n\nklick", "Zeile 4: unbekannter Befehl klick"},
        {"wait 0\r\nmove 1 x\r\nfinish", "Zeile 2: ungültige Koordinate"},
        {"key Return\nkey Kringel\nkey Nirgends", "Zeile 2: unbekannte Taste Kringel"},
        {"\n\n\nexpect_picture window a.png 256", "Zeile 4: ungültige Toleranz"},
        {"wait_command klick x", "Zeile 1: ungültige Zeit"},
        {"scene A\nscene \"offen", "Zeile 2: Anführungszeichen nicht geschlossen"},
    };
    for (const auto& c : cases) {
        // Starts with three steps in the list, so the check for an empty one shows that a failed
        // parse clears what the caller passed in.
        std::vector<Step> steps(3);
        std::string error;
        EXPECT_FALSE(Parser::parse(c.text, steps, error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(steps.empty()) << c.text;
    }
}

TEST(ScreenplayTypedSteps, ArgumentsStayAsWrittenBesideTheirValues)
{
    std::vector<Step> steps;
    std::string error;
    ASSERT_TRUE(Parser::parse("# Kopf\nmove 10 20 0.5\nwait_command menu file_open 2\n", steps, error));
    ASSERT_EQ(steps.size(), 2u);
    // The arguments leave out the command word and keep the text as written, "0.5" and not a
    // number.
    EXPECT_EQ(steps[0].args, (std::vector<std::string>{"10", "20", "0.5"}));
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].args, (std::vector<std::string>{"menu", "file_open", "2"}));
    EXPECT_EQ(steps[1].line, 3);
    EXPECT_TRUE(error.empty());
}

}  // namespace
