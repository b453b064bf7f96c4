#pragma once
// GuiInputBox opens an input dialog modally over the main window, with the
// focus in its field, and returns at once; the text arrives with
// GUI_CMD_MODAL_CLOSED.
#include <functional>
#include <string>

#include "dialogs/GuiInputDialog.h"

// caption: the window title; style: GUI_INPUT_NONE or GUI_INPUT_MULTILINE.
// Returns the open dialog (not owned by the caller), or null when its
// window could not be made (logged).
GuiInputDialog* GuiInputBox(const std::string& message, const std::string& caption, const std::string& value,
                            long style);

// The same, with the outcome handed to `done`: accepted or not, and the text.
GuiInputDialog* GuiInputBox(const std::string& message, const std::string& caption, const std::string& value,
                            long style, std::function<void(bool accepted, const std::string& value)> done);
