#pragma once
// Paths cross the toolkit's interfaces as UTF-8 strings; these convert
// them to and from the file system's own path type at every call.
#include <filesystem>
#include <string>

std::filesystem::path GuiPathFromUtf8(const std::string& text);
std::string GuiPathToUtf8(const std::filesystem::path& path);
