#pragma once
// What the engine sets up around the process while it runs: a lost X
// connection ends the program with a line of its own and exit code 2 (the
// program could not run) instead of Xlib's silent exit 1, and SIGHUP ends
// it like SIGTERM (a quit request) instead of killing it.
#include <string>

// After SDL's video start; the X handler only when SDL drives X11.
void GuiInstallProcessGuards();
// Before SDL shuts down; puts SIGHUP back as it was.
void GuiRemoveProcessGuards();
// The exit code after a lost X connection.
constexpr int GUI_EXIT_DISPLAY_LOST = 2;
