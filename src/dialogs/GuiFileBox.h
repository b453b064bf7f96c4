#pragma once
// The open and save dialogs in one call: opened modally at their default
// size, the name field focused, the outcome handed to `done` (accepted or
// not, and the UTF-8 path chosen).
#include <functional>
#include <string>
#include <vector>

class GuiOpenFileDialog;
class GuiSaveFileDialog;

using GuiFileBoxDone = std::function<void(bool accepted, const std::string& path)>;

// Null (and `done` never called) when the window could not be made.
GuiOpenFileDialog* GuiOpenFileBox(const std::string& title, const std::string& folder,
                                  const std::vector<std::string>& extensions, GuiFileBoxDone done);
// `defaultExtension` (".txt", or empty) is appended to a typed name without one.
GuiSaveFileDialog* GuiSaveFileBox(const std::string& title, const std::string& folder,
                                  const std::vector<std::string>& extensions, const std::string& name,
                                  const std::string& defaultExtension, GuiFileBoxDone done);
