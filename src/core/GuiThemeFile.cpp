/*
 * Turns theme text into a GuiTheme line by line, and finds a theme by built-in name, by path or
 * through GUI_THEME. Parsing fills a local theme that is copied out after the last line, so a bad
 * line cannot leave the caller with half a theme. Error text grows on its way up: applyLine gives
 * the reason, GuiParseTheme adds the line number and GuiLoadThemeFile the path.
 */
#include "core/GuiThemeFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/GuiColorText.h"
#include "kestrim/debug.h"

namespace {
std::string trimmed(const std::string& s)
{
    // The carriage return is in the set because files are opened in binary and getline cuts at the
    // newline alone, so CRLF lines arrive with it at their end.
    const size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return "";
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

std::string lineError(int number, const std::string& what)
{
    return "line " + std::to_string(number) + ": " + what;
}

bool isHexColor(const std::string& value)
{
    // Seven characters are # with six digits, nine are # with eight.
    if (value.size() != 7 && value.size() != 9)
        return false;
    SDL_Color probe{0, 0, 0, 255};
    return value[0] == '#' && ParseHexColor(value, probe);
}

// One "key = value" line into the theme; false with the reason otherwise.
bool applyLine(const std::string& key, const std::string& value, GuiTheme& theme, std::string& why)
{
    if (key == "base") {
        const GuiTheme* base = GuiTheme::builtIn(value);
        if (!base) {
            why = "unknown base theme \"" + value + "\" (light or dark)";
            return false;
        }
        // The base replaces all colours and metrics, including those set by earlier lines, so it
        // belongs above the role lines. The name survives, whichever of the two comes first.
        const std::string name = theme.name;
        theme = *base;
        theme.name = name;
        return true;
    }
    if (key == "name") {
        theme.name = value;
        return true;
    }
    GuiRole role;
    if (!GuiRoleFromName(key, role)) {
        why = "unknown role \"" + key + "\"";
        return false;
    }
    SDL_Color c{0, 0, 0, 255};
    if (!isHexColor(value) || !ParseHexColor(value, c)) {
        why = "\"" + value + "\" is not a colour (#RRGGBB or #RRGGBBAA)";
        return false;
    }
    theme[role] = c;
    return true;
}
}  // namespace

bool GuiParseTheme(const std::string& text, GuiTheme& out, std::string& error)
{
    // Roles the text leaves out keep their light colours. The name is cleared so that
    // GuiLoadThemeFile can tell when the text gave none.
    GuiTheme theme = GuiTheme::light();
    theme.name.clear();
    std::istringstream in(text);
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#')
            continue;
        // The value is one word; comments take lines of their own.
        const size_t eq = line.find('=');
        // Without an equals sign the rest is empty and the line is refused below. For "link =
        // #0000EE blue" the value is "#0000EE" and the tail "blue", which is refused as well; a
        // theme name with a blank in it fails the same way.
        const std::string rest = eq == std::string::npos ? "" : trimmed(line.substr(eq + 1));
        const std::string value = rest.substr(0, rest.find_first_of(" \t"));
        const std::string tail = trimmed(rest.substr(value.size()));
        if (value.empty() || !tail.empty()) {
            error = lineError(number, "expected role = #RRGGBB");
            return false;
        }
        std::string why;
        if (!applyLine(trimmed(line.substr(0, eq)), value, theme, why)) {
            error = lineError(number, why);
            return false;
        }
    }
    out = theme;
    return true;
}

bool GuiLoadThemeFile(const std::string& path, GuiTheme& out, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // An empty file ends here too, since inserting no characters sets the fail bit of `text`.
    if (!file || !(text << file.rdbuf())) {
        error = "cannot read theme file \"" + path + "\"";
        return false;
    }
    if (!GuiParseTheme(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    if (out.name.empty())
        out.name = path;
    return true;
}

bool GuiFindTheme(const std::string& nameOrPath, GuiTheme& out, std::string& error)
{
    // A built-in name wins over a file called the same; "./dark" would reach the file.
    if (const GuiTheme* builtIn = GuiTheme::builtIn(nameOrPath)) {
        out = *builtIn;
        return true;
    }
    return GuiLoadThemeFile(nameOrPath, out, error);
}

void GuiApplyEnvironmentTheme()
{
    const char* value = std::getenv("GUI_THEME");
    if (!value || !*value)
        return;
    GuiTheme theme;
    std::string error;
    if (!GuiFindTheme(value, theme, error)) {
        KS_ERROR("GUI_THEME: %s", error.c_str());
        return;
    }
    GuiSetTheme(theme);
}
