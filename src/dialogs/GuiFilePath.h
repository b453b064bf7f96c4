#pragma once
// Paths cross the toolkit's interfaces as UTF-8 strings; these convert
// them to and from the file system's own path type at every call.
#include <filesystem>
#include <string>
#include <system_error>

std::filesystem::path GuiPathFromUtf8(const std::string& text);
std::string GuiPathToUtf8(const std::filesystem::path& path);

// What a program may do with a file or folder, for GuiMayAccess.
enum GuiAccessMode { GUI_ACCESS_READ = 1, GUI_ACCESS_WRITE = 2, GUI_ACCESS_SEARCH = 4 };

// Whether this process may do all of `modes` (GuiAccessMode bits) with the
// path, asked as its effective user; false with the cause otherwise.
bool GuiMayAccess(const std::string& path, int modes, std::error_code& error);

// Why a file operation failed, for a user: a translated sentence for the
// common causes (permission denied, name too long, ...), the system's own
// text otherwise.
std::string GuiFileErrorText(const std::error_code& error);
