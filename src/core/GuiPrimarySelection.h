#pragma once
// The X11 primary selection: what the user last selected, pasted with the
// middle button. Where the platform has none, SDL keeps it in the process.
#include <string>

// Makes `text` the primary selection; nothing for an empty text.
void GuiSetPrimarySelection(const std::string& text);
// The primary selection's text; empty when there is none.
std::string GuiPrimarySelection();
