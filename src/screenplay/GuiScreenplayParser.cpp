/*
 * Turns screenplay text into a list of typed steps. parse cuts the text at newlines and hands each
 * line to parseLine, which splits it into tokens, finds the first one in COMMANDS, checks the
 * argument count and lets readArguments convert the values before the step is appended. The order
 * matters, because the converters index the arguments without checking again how many there are.
 * All functions are static and share only the two constant tables; errors come back as a false
 * result and a text.
 */
#include "screenplay/GuiScreenplayParser.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/GuiObject.h"
#include "items/GuiListCtrl.h"

// The header fixes the length: a row too many does not compile, and a missing one leaves a null
// name that findCommand would compare with. A new command whose arguments need converting also
// needs a case in readArguments, otherwise they pass as plain strings.
const GuiScreenplayParser::CommandInfo GuiScreenplayParser::COMMANDS[20] = {
    {"scene", Scene, 1, 1},
    {"wait", Wait, 1, 1},
    {"window", Window, 1, 1},
    {"move", Move, 2, 3},
    {"move_to", MoveTo, 1, 2},
    {"mouse_speed", MouseSpeed, 1, 1},
    {"click", Click, 0, 1},
    {"mouse_down", MouseDown, 0, 1},
    {"mouse_up", MouseUp, 0, 1},
    {"wheel", Wheel, 1, 1},
    {"key", Key, 1, 1},
    {"type", Type, 1, 1},
    {"wait_window", WaitWindow, 2, 2},
    {"wait_window_closed", WaitWindowClosed, 2, 2},
    {"wait_command", WaitCommand, 2, 3},
    {"set", Set, 2, 2},
    {"expect", Expect, 2, 2},
    {"wait_value", WaitValue, 3, 3},
    {"finish", Finish, 0, 0},
    {"expect_picture", ExpectPicture, 2, 3},
};

const GuiScreenplayParser::GuiCommandInfo GuiScreenplayParser::GUI_COMMANDS[10] = {
    {"button", GUI_CMD_BUTTON},
    {"menu", GUI_CMD_MENU},
    {"image_panel", GUI_CMD_IMAGE_PANEL},
    {"combobox_changed", GUI_CMD_COMBOBOX_CHANGED},
    {"slider_changed", GUI_CMD_SLIDER_CHANGED},
    {"modal_closed", GUI_CMD_MODAL_CLOSED},
    {"propertygrid_changed", 1015},
    {"treelist_selected", 1016},
    {"treelist_expanded", 1017},
    {"list_selected", GuiListCtrl::CMD_SELECTED},
};

std::string GuiScreenplayParser::escapeControlBytes(const std::string& text)
{
    // The cast to unsigned keeps UTF-8 bytes from 0x80 up out of the control range; as signed
    // chars they would be negative and so below 0x20.
    auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
    if (std::none_of(text.begin(), text.end(), [&](char c) { return isControl((unsigned char)c); }))
        return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (!isControl((unsigned char)c)) {
            out += c;
            continue;
        }
        // Backslash, x, two digits and the terminator: a tab becomes \x09.
        char code[5];
        snprintf(code, sizeof code, "\\x%02x", (unsigned)(unsigned char)c);
        out += code;
    }
    return out;
}

// Fails only on a quote that is not closed. The line type "a \"b\"" gives the tokens type and a
// "b".
bool GuiScreenplayParser::tokenize(const std::string& line, std::vector<std::string>& tokens)
{
    tokens.clear();
    const size_t n = line.size();
    // The carriage return counts as blank, so lines with CRLF endings read the same.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    size_t i = 0;
    while (i < n) {
        if (blank(line[i])) {
            ++i;
            continue;
        }
        std::string token;
        // Quotes matter only at the start of a token; inside an unquoted one they are plain
        // characters. An empty pair of quotes still yields a token, which is how an empty argument
        // is written.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (c == '\\' && i + 1 < n && line[i + 1] == '"') {
                    token += '"';
                    i += 2;
                } else if (c == '\\' && i + 1 < n && line[i + 1] == '\\') {
                    // Both backslashes are kept but consumed together, so the second cannot escape
                    // a quote after it: "a\\" closes at its last quote and yields a followed by
                    // two backslashes.
                    token += "\\\\";
                    i += 2;
                } else {
                    token += c;
                    ++i;
                }
            }
            if (!closed)
                return false;
        } else {
            while (i < n && !blank(line[i]))
                token += line[i++];
        }
        tokens.push_back(token);
    }
    return true;
}

const GuiScreenplayParser::CommandInfo* GuiScreenplayParser::findCommand(const std::string& keyword)
{
    for (const CommandInfo& info : COMMANDS)
        if (keyword == info.name)
            return &info;
    return nullptr;
}

const char* GuiScreenplayParser::keywordOf(Command command)
{
    for (const CommandInfo& info : COMMANDS)
        if (info.command == command)
            return info.name;
    return "";
}

bool GuiScreenplayParser::parseNumber(const std::string& token, double& out)
{
    double value = 0;
    // Infinity, NaN and negative values are refused, zero is allowed. out is written only on
    // success.
    if (!GuiObject::parseValue(token, value) || !std::isfinite(value) || value < 0)
        return false;
    out = value;
    return true;
}

bool GuiScreenplayParser::parseInt(const std::string& token, int& out)
{
    if (token.empty())
        return false;
    const char* begin = token.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it. Where long is no wider than int, errno
    // is the only sign of overflow, as the clamped result passes the range test.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // The whole token must be used up, so 12px is refused.
    if (end == begin || end != begin + token.size())
        return false;
    // Beyond int the later pixel arithmetic would overflow.
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    out = (int)value;
    return true;
}

bool GuiScreenplayParser::parseButton(const std::string& token, int& button)
{
    // The numbers equal SDL's constants for the left, middle and right button.
    if (token == "left")
        button = 1;
    else if (token == "middle")
        button = 2;
    else if (token == "right")
        button = 3;
    else
        return false;
    return true;
}

bool GuiScreenplayParser::parseKey(const std::string& token, SDL_Keycode& key, Uint16& mods)
{
    Uint16 bits = 0;
    std::string rest = token;
    for (;;) {
        // Modifiers are taken off the front until no plus is left or the plus is the last
        // character, which is then the key itself: ctrl++ gives ctrl and the key +.
        const size_t plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 == rest.size())
            break;
        const std::string part = rest.substr(0, plus);
        if (part == "ctrl")
            bits |= KMOD_LCTRL;
        else if (part == "shift")
            bits |= KMOD_LSHIFT;
        else if (part == "alt")
            bits |= KMOD_LALT;
        else
            return false;
        rest.erase(0, plus + 1);
    }
    // A name with a zero byte inside would be looked up shortened.
    if (rest.find('\0') != std::string::npos)
        return false;
    const SDL_Keycode code = SDL_GetKeyFromName(rest.c_str());
    if (code == SDLK_UNKNOWN)
        return false;
    key = code;
    mods = bits;
    return true;
}

bool GuiScreenplayParser::parseGuiCommand(const std::string& token, int& cmd)
{
    for (const GuiCommandInfo& info : GUI_COMMANDS) {
        if (token == info.name) {
            cmd = info.cmd;
            return true;
        }
    }
    // A token that is no known name may still be the command's number.
    return parseInt(token, cmd);
}

bool GuiScreenplayParser::parse(const std::string& text, std::vector<GuiScreenplayStep>& steps, std::string& error)
{
    steps.clear();
    error.clear();
    size_t start = 0;
    int lineNumber = 1;
    for (;;) {
        const size_t end = text.find('\n', start);
        const size_t length = (end == std::string::npos ? text.size() : end) - start;
        // Checked before substr copies the line. Text ending in a newline has one more, empty
        // line, which parseLine accepts as blank.
        if (length > MAX_LINE_BYTES) {
            steps.clear();
            error = "Zeile " + std::to_string(lineNumber) + ": Zeile zu lang (mehr als " +
                    std::to_string(MAX_LINE_BYTES) + " Bytes)";
            return false;
        }
        if (!parseLine(text.substr(start, length), lineNumber, steps, error)) {
            // Steps from earlier good lines go too, so the caller cannot play half a screenplay.
            steps.clear();
            return false;
        }
        if (end == std::string::npos)
            return true;
        start = end + 1;
        ++lineNumber;
    }
}

bool GuiScreenplayParser::parseLine(const std::string& line, int lineNumber, std::vector<GuiScreenplayStep>& steps,
                                    std::string& error)
{
    auto lineError = [&](const std::string& message) {
        // The message may quote a token from the text, so its control bytes are escaped before
        // they reach a log.
        error = "Zeile " + std::to_string(lineNumber) + ": " + escapeControlBytes(message);
        return false;
    };
    // A zero byte would cut every C string made from the line.
    const size_t zero = line.find('\0');
    if (zero != std::string::npos)
        return lineError("NUL-Byte in Spalte " + std::to_string(zero + 1));
    std::vector<std::string> tokens;
    if (!tokenize(line, tokens))
        return lineError("Anführungszeichen nicht geschlossen");
    // An empty first token, written as "", is not a blank line; it goes on to findCommand and is
    // refused there.
    if (tokens.empty() || (!tokens[0].empty() && tokens[0][0] == '#'))
        return true;
    const CommandInfo* info = findCommand(tokens[0]);
    if (!info)
        return lineError("unbekannter Befehl " + tokens[0]);
    GuiScreenplayStep step;
    step.command = info->command;
    step.args.assign(tokens.begin() + 1, tokens.end());
    step.line = lineNumber;
    const int count = (int)step.args.size();
    if (count < info->minArgs || count > info->maxArgs)
        return lineError(std::string("falsche Anzahl Argumente für ") + info->name);
    std::string message;
    if (!readArguments(step, message))
        return lineError(message);
    steps.push_back(std::move(step));
    return true;
}

// The counts are checked already; each value is read as the runner plays it.
bool GuiScreenplayParser::readArguments(GuiScreenplayStep& step, std::string& message)
{
    const std::vector<std::string>& args = step.args;
    auto failWith = [&](const std::string& text) {
        message = text;
        return false;
    };
    // In the returns below, failWith runs only when the conversion failed; it stores the message
    // and yields false.
    switch (step.command) {
    case Wait:
        return parseNumber(args[0], step.seconds) || failWith("ungültige Zeit");
    case Move:
    case MoveTo:
        return readMove(step, message);
    case MouseSpeed:
        // parseNumber lets zero through, so it is excluded here.
        return (parseNumber(args[0], step.speed) && step.speed > 0) || failWith("ungültige Geschwindigkeit");
    case Click:
    case MouseDown:
    case MouseUp:
        return args.empty() || parseButton(args[0], step.button) || failWith("unbekannte Maustaste " + args[0]);
    case Wheel:
        return parseInt(args[0], step.wheelSteps) || failWith("ungültige Schrittzahl");
    case Key:
        return parseKey(args[0], step.key, step.mods) || failWith("unbekannte Taste " + args[0]);
    case Type:
        // The limit counts bytes, not characters: an umlaut in UTF-8 takes two.
        return args[0].size() <= MAX_TYPE_BYTES || failWith("Text zu lang");
    case Scene:
        return args[0].size() <= MAX_SCENE_TITLE_BYTES || failWith("Text zu lang");
    case WaitWindow:
    case WaitWindowClosed:
    case WaitValue:
        // The time is the last argument in all three commands, whatever comes before it.
        return parseNumber(args.back(), step.seconds) || failWith("ungültige Zeit");
    case ExpectPicture:
        // The tolerance is optional and has the range of a channel difference.
        return args.size() < 3 || (parseInt(args[2], step.tolerance) && step.tolerance >= 0 && step.tolerance <= 255) ||
               failWith("ungültige Toleranz");
    case WaitCommand:
        if (!parseNumber(args.back(), step.seconds))
            return failWith("ungültige Zeit");
        // With three arguments there is one between command and time: wait_command button ok 5
        // sets withSource and 5 seconds.
        step.withSource = args.size() == 3;
        return parseGuiCommand(args[0], step.guiCommand) || failWith("unbekanntes Kommando " + args[0]);
    default:
        return true;
    }
}

// move X Y [TIME] and move_to NAME [TIME]; without a time the runner takes
// one from the distance and the mouse speed.
bool GuiScreenplayParser::readMove(GuiScreenplayStep& step, std::string& message)
{
    const std::vector<std::string>& args = step.args;
    // Index of the optional time. move 10 20 0.5 has three arguments and timeArg 2, so it is
    // timed; move_to ok has one and timeArg 1, so it is not.
    size_t timeArg = 1;
    if (step.command == Move) {
        if (!parseInt(args[0], step.x) || !parseInt(args[1], step.y)) {
            message = "ungültige Koordinate";
            return false;
        }
        timeArg = 2;
    }
    step.timed = args.size() > timeArg;
    if (step.timed && !parseNumber(args[timeArg], step.seconds)) {
        message = "ungültige Zeit";
        return false;
    }
    return true;
}
