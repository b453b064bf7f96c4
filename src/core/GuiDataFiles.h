#pragma once
// Where the toolkit finds its data files (the default font; the demo its
// tour) when a program runs from anywhere: the working directory, beside the
// executable, the install's data folder.
#include <filesystem>
#include <string>
#include <vector>

// Directory of the running executable, empty if it cannot be found.
std::filesystem::path GuiExecutableDir();

// The folder $TINDRAL_DATA_DIR names, or empty when it is not set.
std::filesystem::path GuiChosenDataDir();

// The folders of the toolkit's and the demo's data, in order: the one named
// by $TINDRAL_DATA_DIR (an override), the install's data folder as seen from
// the executable ("../share/tindral" beside "bin/", so an install can move),
// the data folder of the install the library was built for.
std::vector<std::filesystem::path> GuiDataDirs();

// The places a data file `relative` (for example "fonts/Vera.ttf") is looked
// for, in order: below $TINDRAL_DATA_DIR if set, "data/" in the working
// directory, then below the other data folders.
std::vector<std::filesystem::path> GuiDataFileCandidates(const std::string& relative);

// The first candidate that is a regular file, or empty.
std::filesystem::path GuiFindDataFile(const std::string& relative);
