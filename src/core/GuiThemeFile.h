#pragma once
// Theme files: a small text format that names colours by role, so a program
// (or a user, through GUI_THEME) can bring a look of its own. See docs/themes.md.
//
//     # optional: the built-in theme to start from (else light)
//     base = dark
//     window_background = #2D2D30
//     selection_tint = #5A96E66E
//
// Eight digits give an alpha too; comments take lines of their own.
#include <string>

#include "core/GuiTheme.h"

// Reads a theme from its text. On a bad line `out` is left as it was and
// `error` names the line ("line 3: unknown role \"buton_face\"").
bool GuiParseTheme(const std::string& text, GuiTheme& out, std::string& error);
// The same from a file; a file that cannot be read is an error too.
bool GuiLoadThemeFile(const std::string& path, GuiTheme& out, std::string& error);
// A built-in theme's name ("light", "dark") or else a theme file's path.
bool GuiFindTheme(const std::string& nameOrPath, GuiTheme& out, std::string& error);
// Makes the theme GUI_THEME names current; unset or empty leaves the theme
// alone, a bad value is logged and leaves it alone too.
void GuiApplyEnvironmentTheme();
