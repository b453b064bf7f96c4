// Reading screenplays: tokens, keywords, argument checks and the messages
// that name the bad line. Loading needs no video subsystem.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "TempPath.h"
#include "screenplay/GuiDemoRunner.h"

namespace {

using Runner = GuiDemoRunner;

struct LineCase {
    const char* line;
    const char* error;  // empty: the line loads
};

// One row per message of the failure table, plus lines that must pass.
const LineCase kLines[] = {
    {"scene Start", ""},
    {"scene \"Zwei Wörter\"", ""},
    {"scene Zwei Wörter", "Zeile 1: falsche Anzahl Argumente für scene"},
    {"scene", "Zeile 1: falsche Anzahl Argumente für scene"},
    {"Scene Start", "Zeile 1: unbekannter Befehl Scene"},
    {"klick", "Zeile 1: unbekannter Befehl klick"},
    {"scene \"offen", "Zeile 1: Anführungszeichen nicht geschlossen"},
    {"# \"unclosed", "Zeile 1: Anführungszeichen nicht geschlossen"},
    {"wait 0", ""},
    {"wait 1.5", ""},
    {"wait 1e-1", ""},
    {"wait  \t 2\r", ""},
    {"wait -1", "Zeile 1: ungültige Zeit"},
    {"wait 1s", "Zeile 1: ungültige Zeit"},
    {"wait \"\"", "Zeile 1: ungültige Zeit"},
    {"wait 1,5", "Zeile 1: ungültige Zeit"},
    {"wait inf", "Zeile 1: ungültige Zeit"},
    {"wait 1e999", "Zeile 1: ungültige Zeit"},
    {"window GuiEngine", ""},
    {"window", "Zeile 1: falsche Anzahl Argumente für window"},
    {"move 10 20 0.5", ""},
    {"move -5 7", ""},
    {"move +5 7", ""},
    {"move 1.5 2", "Zeile 1: ungültige Koordinate"},
    {"move 1 x", "Zeile 1: ungültige Koordinate"},
    {"move 99999999999 1", "Zeile 1: ungültige Koordinate"},
    {"move 1 2 x", "Zeile 1: ungültige Zeit"},
    {"move x 2 x", "Zeile 1: ungültige Koordinate"},
    {"move 1", "Zeile 1: falsche Anzahl Argumente für move"},
    {"move 1 2 3 4", "Zeile 1: falsche Anzahl Argumente für move"},
    {"move_to button1", ""},
    {"move_to button1 0.3", ""},
    {"move_to button1 bald", "Zeile 1: ungültige Zeit"},
    {"mouse_speed 800", ""},
    {"mouse_speed 0", "Zeile 1: ungültige Geschwindigkeit"},
    {"mouse_speed schnell", "Zeile 1: ungültige Geschwindigkeit"},
    {"click", ""},
    {"click left", ""},
    {"click middle", ""},
    {"click right", ""},
    {"click Left", "Zeile 1: unbekannte Maustaste Left"},
    {"mouse_down rechts", "Zeile 1: unbekannte Maustaste rechts"},
    {"mouse_up x", "Zeile 1: unbekannte Maustaste x"},
    {"click left right", "Zeile 1: falsche Anzahl Argumente für click"},
    {"wheel -3", ""},
    {"wheel 2.5", "Zeile 1: ungültige Schrittzahl"},
    {"wheel", "Zeile 1: falsche Anzahl Argumente für wheel"},
    {"key Return", ""},
    {"key ctrl+shift+z", ""},
    {"key +", ""},
    {"key ctrl++", ""},
    {"key alt+F4", ""},
    {"key ctrl+", "Zeile 1: unbekannte Taste ctrl+"},
    {"key Ctrl+z", "Zeile 1: unbekannte Taste Ctrl+z"},
    {"key meta+z", "Zeile 1: unbekannte Taste meta+z"},
    {"key +z", "Zeile 1: unbekannte Taste +z"},
    {"key Kringel", "Zeile 1: unbekannte Taste Kringel"},
    {"type abc", ""},
    {"type \"say \\\"hi\\\"\"", ""},
    {"wait_window Dialog 2", ""},
    {"wait_window Dialog", "Zeile 1: falsche Anzahl Argumente für wait_window"},
    {"wait_window Dialog lange", "Zeile 1: ungültige Zeit"},
    {"wait_window_closed Dialog -2", "Zeile 1: ungültige Zeit"},
    {"wait_command menu 2", ""},
    {"wait_command menu file_open 2", ""},
    {"wait_command 1001 2", ""},
    {"wait_command treelist_expanded 0.5", ""},
    {"wait_command list_selected list1 1", ""},
    {"wait_command klick 2", "Zeile 1: unbekanntes Kommando klick"},
    {"wait_command Button 2", "Zeile 1: unbekanntes Kommando Button"},
    {"wait_command klick x", "Zeile 1: ungültige Zeit"},
    {"wait_command menu", "Zeile 1: falsche Anzahl Argumente für wait_command"},
    {"set slider1 42", ""},
    {"set slider1", "Zeile 1: falsche Anzahl Argumente für set"},
    {"expect grid.Name \"a b\"", ""},
    {"wait_value gauge 50 1", ""},
    {"wait_value gauge 50 x", "Zeile 1: ungültige Zeit"},
    {"finish", ""},
    {"finish now", "Zeile 1: falsche Anzahl Argumente für finish"},
};

// Each row gets a fresh runner, so no error or step carries over. The table also fixes which check
// wins when a line has two faults: "move x 2 x" reports the coordinate before the time, while
// "wait_command klick x" reports the time before the unknown command. Reordering the checks in the
// parser changes these messages.
TEST(ScreenplayParser, EveryLineLoadsOrNamesItsFault)
{
    for (const LineCase& c : kLines) {
        Runner runner(nullptr);
        const bool loaded = runner.loadFromString(c.line);
        EXPECT_EQ(loaded, c.error[0] == '\0') << c.line;
        EXPECT_EQ(runner.error(), c.error) << c.line;
        // A good line yields exactly one step, a bad one none.
        EXPECT_EQ(runner.steps().size(), loaded ? 1u : 0u) << c.line;
    }
}

TEST(ScreenplayParser, StepsKeepCommandArgumentsAndLine)
{
    Runner runner(nullptr);
    ASSERT_TRUE(runner.loadFromString("# Kopf\n\nwindow GuiEngine\r\n  \t\nmove 10 20 0.5\nfinish"));
    const auto& steps = runner.steps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].command, Runner::Window);
    EXPECT_EQ(steps[0].args, std::vector<std::string>{"GuiEngine"});
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].command, Runner::Move);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the commas
    // inside the braces.
    EXPECT_EQ(steps[1].args, (std::vector<std::string>{"10", "20", "0.5"}));
    EXPECT_EQ(steps[1].line, 5);
    EXPECT_EQ(steps[2].command, Runner::Finish);
    EXPECT_TRUE(steps[2].args.empty());
    EXPECT_EQ(steps[2].line, 6);
}

TEST(ScreenplayParser, EmptyAndCommentOnlyTextsLoadWithoutSteps)
{
    // A comment may follow the # directly and may contain quotes as long as they are closed; an
    // unclosed one is an error even there, as the table above shows.
    for (const char* text : {"", "\n\n", "# nur ein Kommentar\n   \n#x \"a\"\n", "#"}) {
        Runner runner(nullptr);
        EXPECT_TRUE(runner.loadFromString(text)) << text;
        EXPECT_TRUE(runner.steps().empty());
        EXPECT_TRUE(runner.error().empty());
    }
}

TEST(ScreenplayParser, FirstBadLineWinsAndStepsAreEmptied)
{
    Runner runner(nullptr);
    EXPECT_FALSE(runner.loadFromString("scene A\nwait 1\nwait x\nklick\n"));
    EXPECT_EQ(runner.error(), "Zeile 3: ungültige Zeit");
    EXPECT_TRUE(runner.steps().empty());
    // A later good load clears the error and replaces the steps.
    EXPECT_TRUE(runner.loadFromString("wait 1"));
    EXPECT_TRUE(runner.error().empty());
    EXPECT_EQ(runner.steps().size(), 1u);
}

TEST(ScreenplayParser, ByteOrderMarkBecomesPartOfTheFirstToken)
{
    Runner runner(nullptr);
    // The three bytes are the UTF-8 byte order mark. They are not skipped, so the first word is no
    // longer the keyword scene, and the message repeats them unescaped because they are not
    // control bytes.
    EXPECT_FALSE(runner.loadFromString("\xEF\xBB\xBFscene A"));
    EXPECT_EQ(runner.error(), "Zeile 1: unbekannter Befehl \xEF\xBB\xBFscene");
}

// The tokens are compared only when ok is true; what a failed call leaves in the output is not
// fixed by these tests.
struct TokenCase {
    const char* line;
    bool ok;
    std::vector<std::string> tokens;
};

TEST(ScreenplayTokenizer, QuotesEscapesAndWhiteSpace)
{
    // Quotes have meaning only at the start of a token: a"b" stays one word with its quotes, while
    // "a"b ends at the closing quote and gives a and b. Within quotes a backslash matters only
    // before a quote, so a lone one is kept. Space, tab and carriage return separate tokens; the
    // vertical tab does not.
    const TokenCase cases[] = {
        {"type \"say \\\"hi\\\"\"", true, {"type", "say \"hi\""}},
        // Two backslashes stay two and do not escape the closing quote.
        {"scene \"a\\\\\" b", true, {"scene", "a\\\\", "b"}},
        {"\"a\"b", true, {"a", "b"}},
        {"a\"b\"", true, {"a\"b\""}},
        {"\"\"", true, {""}},
        {"\"lone \\ backslash\"", true, {"lone \\ backslash"}},
        {"\t a \r b\r", true, {"a", "b"}},
        {"a\vb", true, {"a\vb"}},
        {"\"open", false, {}},
        {"\"ends in escape\\\"", false, {}},
        {"# \"unclosed", false, {}},
    };
    for (const TokenCase& c : cases) {
        std::vector<std::string> tokens;
        EXPECT_EQ(Runner::tokenize(c.line, tokens), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(tokens, c.tokens) << c.line;
        }
    }
}

// The limit lies between 31 and 32 bytes. The last two rows tell bytes from characters: 30
// characters in 31 bytes load, 31 characters in 32 bytes do not.
TEST(ScreenplayParser, TypeTextLimitCountsBytes)
{
    const std::string thirty(30, 'a');
    const std::string umlaut = "\xC3\xA4";  // two bytes
    struct {
        std::string text;
        bool ok;
    } cases[] = {
        {std::string(31, 'a'), true},
        {std::string(32, 'a'), false},
        {std::string(29, 'a') + umlaut, true},   // 31 bytes
        {thirty + umlaut, false},                // 32 bytes, 31 characters
    };
    for (const auto& c : cases) {
        Runner runner(nullptr);
        EXPECT_EQ(runner.loadFromString("type \"" + c.text + "\""), c.ok) << c.text.size();
        if (!c.ok) {
            EXPECT_EQ(runner.error(), "Zeile 1: Text zu lang");
        } else {
            EXPECT_EQ(runner.steps()[0].args[0], c.text);
        }
    }
}

TEST(ScreenplayValueReaders, KeysWithModifiers)
{
    SDL_Keycode key = 0;
    Uint16 mods = 0;
    ASSERT_TRUE(Runner::parseKey("ctrl+shift+z", key, mods));
    EXPECT_EQ(key, SDLK_z);
    // These are the bits of SDL's left Ctrl and left Shift modifiers; the Alt case below expects
    // the left Alt bit.
    EXPECT_EQ(mods, 0x0040 | 0x0001);
    ASSERT_TRUE(Runner::parseKey("+", key, mods));
    EXPECT_EQ(key, SDLK_PLUS);
    EXPECT_EQ(mods, 0);
    // The first plus separates the modifier and the second is the key itself. With a single plus,
    // "ctrl+" has no key name left and fails below.
    ASSERT_TRUE(Runner::parseKey("ctrl++", key, mods));
    EXPECT_EQ(key, SDLK_PLUS);
    EXPECT_EQ(mods, 0x0040);
    ASSERT_TRUE(Runner::parseKey("alt+Return", key, mods));
    EXPECT_EQ(key, SDLK_RETURN);
    EXPECT_EQ(mods, 0x0100);
    // Values that none of the calls above produced, so a write to either output by a failing call
    // would show at the end.
    key = 7;
    mods = 9;
    EXPECT_FALSE(Runner::parseKey("ctrl+", key, mods));
    EXPECT_FALSE(Runner::parseKey("", key, mods));
    EXPECT_FALSE(Runner::parseKey("SHIFT+a", key, mods));
    // The explicit length keeps the zero byte and the b in the string; built from the bare literal
    // it would be just "a".
    EXPECT_FALSE(Runner::parseKey(std::string("a\0b", 3), key, mods));
    EXPECT_EQ(key, 7);  // untouched on failure
    EXPECT_EQ(mods, 9);
}

// The expected numbers are SDL's button numbers for left, middle and right. Only the exact
// lower-case words are accepted, so "1" is refused although it is the number of the left button.
TEST(ScreenplayValueReaders, ButtonsAreCaseSensitive)
{
    int button = 0;
    EXPECT_TRUE(Runner::parseButton("left", button));
    EXPECT_EQ(button, 1);
    EXPECT_TRUE(Runner::parseButton("middle", button));
    EXPECT_EQ(button, 2);
    EXPECT_TRUE(Runner::parseButton("right", button));
    EXPECT_EQ(button, 3);
    for (const char* bad : {"Left", "RIGHT", "", "1", "links"})
        EXPECT_FALSE(Runner::parseButton(bad, button)) << bad;
}

TEST(ScreenplayValueReaders, NumbersIntegersAndCommands)
{
    double d = -1;
    EXPECT_TRUE(Runner::parseNumber(" 2.5", d));
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_TRUE(Runner::parseNumber("+3e1", d));
    EXPECT_DOUBLE_EQ(d, 30);
    // Leading space is accepted, but trailing space is not. C's strtod would read -0.1, 0x10 and
    // nan, so a parser built on it has to refuse these separately.
    for (const char* bad : {"", "2.5 ", "-0.1", "0x10", "nan", "1..2"})
        EXPECT_FALSE(Runner::parseNumber(bad, d)) << bad;

    int i = 0;
    EXPECT_TRUE(Runner::parseInt(" -12", i));
    EXPECT_EQ(i, -12);
    // The last entry is one more than a 32-bit int can hold and must fail instead of wrapping; the
    // largest value that fits is accepted just below.
    for (const char* bad : {"", "12 ", "1e2", "0x1", "-", "2147483648"})
        EXPECT_FALSE(Runner::parseInt(bad, i)) << bad;
    EXPECT_TRUE(Runner::parseInt("2147483647", i));
    EXPECT_EQ(i, 2147483647);

    // Names map to fixed command numbers, and an integer in text form stands for itself, even a
    // negative one. A screenplay can therefore wait for commands that have no name here.
    struct {
        const char* name;
        int cmd;
    } commands[] = {{"button", 1000},          {"menu", 1001},          {"image_panel", 1002},
                    {"combobox_changed", 1003}, {"slider_changed", 1004}, {"modal_closed", 9999},
                    {"propertygrid_changed", 1015}, {"treelist_selected", 1016}, {"treelist_expanded", 1017},
                    {"list_selected", 1018},
                    {"4242", 4242}, {"-7", -7}};
    for (const auto& c : commands) {
        // Starts at 0, a value no row expects, so a call that reported success without storing a
        // result would be noticed.
        int cmd = 0;
        EXPECT_TRUE(Runner::parseGuiCommand(c.name, cmd)) << c.name;
        EXPECT_EQ(cmd, c.cmd) << c.name;
    }
    int cmd = 0;
    EXPECT_FALSE(Runner::parseGuiCommand("Menu", cmd));
}

TEST(ScreenplayParser, KeywordTableMatchesTheCommandValues)
{
    const char* names[] = {"scene", "wait", "window", "move", "move_to", "mouse_speed", "click",
                           "mouse_down", "mouse_up", "wheel", "key", "type", "wait_window",
                           "wait_window_closed", "wait_command", "set", "expect", "wait_value", "finish"};
    // Every table entry must sit at the index equal to its command value, so that a command can be
    // used as an index. A new command has to take the same position in the enumeration, in
    // COMMANDS and in the list above, and the bound 19 has to grow with it.
    for (int i = 0; i < 19; ++i) {
        EXPECT_STREQ(Runner::COMMANDS[i].name, names[i]);
        EXPECT_EQ((int)Runner::COMMANDS[i].command, i);
        EXPECT_STREQ(Runner::keywordOf((Runner::Command)i), names[i]);
    }
}

TEST(ScreenplayParser, LoadReadsFilesAndNamesUnreadableOnes)
{
    const std::string path = uniqueTempPath("screenplay_parser_load.demo");
    {
        // The inner scope closes the stream, which writes the buffered text to disk before load
        // opens the file.
        std::ofstream out(path, std::ios::binary);
        out << "scene \"Hallo Welt\"\nwait 0\n";
    }
    Runner runner(nullptr);
    EXPECT_TRUE(runner.load(path));
    EXPECT_EQ(runner.steps().size(), 2u);
    std::remove(path.c_str());

    const std::string missing = uniqueTempPath("no_such_screenplay.demo");
    // The same runner has just loaded two steps, so this also shows that a failed load empties
    // them.
    EXPECT_FALSE(runner.load(missing));
    EXPECT_EQ(runner.error(), "Drehbuch nicht lesbar: " + missing);
    EXPECT_TRUE(runner.steps().empty());

    // A directory can be opened for reading on some platforms and fails only at the read, so a
    // check of the open alone would not be enough for this message.
    EXPECT_FALSE(runner.load(::testing::TempDir()));
    EXPECT_EQ(runner.error(), "Drehbuch nicht lesbar: " + ::testing::TempDir());
}

TEST(ScreenplayParser, LoadStopsAtTheSizeBound)
{
    Runner runner(nullptr);
    // The device delivers zero bytes without end, so the bound has to act while reading; asking
    // for the file size beforehand would not help. The error names the size and not a NUL byte, so
    // the bound is applied before the content is examined.
    EXPECT_FALSE(runner.load("/dev/zero"));
    EXPECT_EQ(runner.error(), "Drehbuch zu groß: /dev/zero (mehr als 64 MB)");
    EXPECT_TRUE(runner.steps().empty());
}

TEST(ScreenplayParser, LinesTitlesAndZeroBytesAreBounded)
{
    // Two bytes short of the limit because the "# " in front of it fills the line up. The first
    // case is exactly 65536 bytes long and loads; the second adds one byte and fails, even though
    // it is a comment. The messages contain the number literally, so a change of MAX_LINE_BYTES
    // must be repeated there.
    const std::string longest(Runner::MAX_LINE_BYTES - 2, 'a');
    struct {
        std::string text;
        const char* error;  // empty: the text loads
    } cases[] = {
        {"# " + longest, ""},
        {"wait 0\n# " + longest + "a", "Zeile 2: Zeile zu lang (mehr als 65536 Bytes)"},
        {"wait " + std::string(Runner::MAX_LINE_BYTES, ' ') + "0", "Zeile 1: Zeile zu lang (mehr als 65536 Bytes)"},
        {"scene " + std::string(Runner::MAX_SCENE_TITLE_BYTES, 'x'), ""},
        {"scene " + std::string(Runner::MAX_SCENE_TITLE_BYTES + 1, 'x'), "Zeile 1: Text zu lang"},
        {std::string("type \"a\0b\"", 10), "Zeile 1: NUL-Byte in Spalte 8"},
        {std::string("wait 0\n\0", 8), "Zeile 2: NUL-Byte in Spalte 1"},
        {std::string("# a\0b", 5), "Zeile 1: NUL-Byte in Spalte 4"},
        {std::string("key F\0\x01", 7), "Zeile 1: NUL-Byte in Spalte 6"},
        {"key F\x01", "Zeile 1: unbekannte Taste F\\x01"},
        {"sce\x1bne x", "Zeile 1: unbekannter Befehl sce\\x1bne"},
    };
    // Columns in the NUL messages count bytes from 1: in type "a the zero byte follows seven
    // others and is reported in column 8. It is reported ahead of other faults, as the key row
    // shows, and also inside comments. These texts are built with an explicit length because a
    // plain literal would end at the zero byte.
    for (const auto& c : cases) {
        Runner runner(nullptr);
        EXPECT_EQ(runner.loadFromString(c.text), *c.error == '\0') << c.error;
        // Control bytes from the screenplay appear in the message as visible escapes, so F
        // followed by byte 1 is named F\x01.
        EXPECT_EQ(runner.error(), c.error);
    }
}

TEST(ScreenplayParser, ControlBytesAreEscapedForMessages)
{
    EXPECT_EQ(Runner::escapeControlBytes("plain Wörter"), "plain Wörter");
    // Tab and newline are escaped as well, which keeps a message on one line. Each byte becomes \x
    // and two lower-case hex digits, so newline gives \x0a, while the bytes of the umlaut above
    // pass unchanged.
    EXPECT_EQ(Runner::escapeControlBytes(std::string("\x01\t\n\x7f", 4)), "\\x01\\x09\\x0a\\x7f");
    EXPECT_EQ(Runner::escapeControlBytes(std::string("a\0b", 3)), "a\\x00b");
}

}  // namespace
