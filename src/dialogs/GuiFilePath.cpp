/*
 * Converts between UTF-8 strings and fs::path, tests access rights and turns error codes into
 * sentences for the user. Windows uses the library's UTF-8 conversions and skips the access test;
 * other systems pass the bytes through and ask the kernel.
 */
#include "dialogs/GuiFilePath.h"

#include "i18n/GuiTranslation.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace fs = std::filesystem;

// Linux paths are bytes and UTF-8 by convention: no conversion that could
// throw on a name that is not valid UTF-8.
fs::path GuiPathFromUtf8(const std::string& text)
{
#ifdef _WIN32
    return fs::u8path(text);
#else
    return fs::path(text);
#endif
}

std::string GuiPathToUtf8(const fs::path& path)
{
#ifdef _WIN32
    return path.u8string();
#else
    return path.string();
#endif
}

bool GuiMayAccess(const std::string& path, int modes, std::error_code& error)
{
    error.clear();
#ifdef _WIN32
    (void)path;
    (void)modes;
    return true;  // permissions there are ACLs: the open call tells
#else
    // Translates the GUI_ACCESS bits to the system's. With none set the mode is 0, which on Linux
    // tests only that the path exists.
    const int mode = ((modes & GUI_ACCESS_READ) ? R_OK : 0) | ((modes & GUI_ACCESS_WRITE) ? W_OK : 0) |
                     ((modes & GUI_ACCESS_SEARCH) ? X_OK : 0);
    // AT_EACCESS checks the effective user and group, which an open call goes by, and not the real
    // ones.
    if (faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0)
        return true;
    error = std::error_code(errno, std::generic_category());
    return false;
#endif
}

std::string GuiFileErrorText(const std::error_code& error)
{
    // The portable condition lets system-specific codes for one cause reach the same branch.
    const std::error_condition cause = error.default_error_condition();
    if (cause == std::errc::permission_denied || cause == std::errc::operation_not_permitted)
        return GuiTr("Permission denied.");
    if (cause == std::errc::filename_too_long)
        return GuiTr("The name is too long.");
    if (cause == std::errc::no_such_file_or_directory)
        return GuiTr("No such file or folder.");
    if (cause == std::errc::not_a_directory)
        return GuiTr("A part of the path is not a folder.");
    if (cause == std::errc::too_many_symbolic_link_levels)
        return GuiTr("Too many symbolic links.");
    // Other causes use the library's own message, with a full stop added to match the sentences
    // above.
    return error.message() + ".";
}
