#include "dialogs/GuiFilePath.h"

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
