/*
 * Turns a relative data file name into a path by listing places in order and returning the first
 * that is a regular file. GuiFindDataFile walks the list from GuiDataFileCandidates, which takes
 * its folders from GuiDataDirs. Nothing is cached, so a changed environment variable counts from
 * the next lookup.
 */
#include "core/GuiDataFiles.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace fs = std::filesystem;

#ifndef TINDRAL_DATA_DIR
#define TINDRAL_DATA_DIR ""
#endif
#ifndef TINDRAL_DATA_DIR_FROM_BIN
#define TINDRAL_DATA_DIR_FROM_BIN "../share/tindral"
#endif

fs::path GuiExecutableDir()
{
#ifdef _WIN32
    // Paths may be longer than MAX_PATH: grow until the name fits.
    std::vector<wchar_t> buffer(260);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return fs::path();
        // A name that does not fit fills the buffer and returns its size: 260 of 260 means cut, so
        // the buffer doubles to 520.
        if (length < buffer.size())
            return fs::path(std::wstring(buffer.data(), length)).parent_path();
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        return fs::path();
    return exe.parent_path();
#endif
}

fs::path GuiChosenDataDir()
{
    const char* chosen = std::getenv("TINDRAL_DATA_DIR");
    return chosen ? fs::path(chosen) : fs::path();
}

std::vector<fs::path> GuiDataDirs()
{
    std::vector<fs::path> dirs;
    if (!GuiChosenDataDir().empty())
        dirs.push_back(GuiChosenDataDir());
    const fs::path exeDir = GuiExecutableDir();
    // Without this test the joined path would be relative and start from the working directory.
    if (!exeDir.empty())
        dirs.push_back(exeDir / TINDRAL_DATA_DIR_FROM_BIN);
    const std::string installed = TINDRAL_DATA_DIR;
    if (!installed.empty())
        dirs.push_back(installed);
    return dirs;
}

std::vector<fs::path> GuiDataFileCandidates(const std::string& relative)
{
    const std::vector<fs::path> dirs = GuiDataDirs();
    auto next = dirs.begin();
    std::vector<fs::path> places;
    // GuiDataDirs puts the chosen folder first under the same test; the two must agree, or next
    // would take another folder here.
    if (!GuiChosenDataDir().empty())
        places.push_back(*next++ / relative);
    places.push_back(fs::path("data") / relative);
    for (; next != dirs.end(); ++next)
        places.push_back(*next / relative);
    return places;
}

fs::path GuiFindDataFile(const std::string& relative)
{
    for (const fs::path& place : GuiDataFileCandidates(relative)) {
        std::error_code ec;
        if (fs::is_regular_file(place, ec))
            return place;
    }
    return fs::path();
}
