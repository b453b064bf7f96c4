#pragma once
// Where the toolkit finds its data files (the default font) when a program
// runs from anywhere: the working directory, beside the executable, the
// install's data folder.
#include <filesystem>
#include <string>
#include <vector>

// Directory of the running executable, empty if it cannot be found.
std::filesystem::path GuiExecutableDir();

// The places a data file `relative` (for example "fonts/Vera.ttf") is looked
// for, in order: "data/" in the working directory, "../share/tindral/" beside
// the executable, the data folder of the install the library was built for.
std::vector<std::filesystem::path> GuiDataFileCandidates(const std::string& relative);

// The first candidate that is a regular file, or empty.
std::filesystem::path GuiFindDataFile(const std::string& relative);
