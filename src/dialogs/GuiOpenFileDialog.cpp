/*
 * Checks a path in stages and stores it in mSelectedPath only if it exists, is not a directory and
 * may be read. A directory is navigated into instead, and the other refusals show a warning; both
 * return false. One status query serves the existence and directory tests.
 */
#include "dialogs/GuiOpenFileDialog.h"

#include <filesystem>
#include <system_error>

#include "dialogs/GuiFilePath.h"
#include "i18n/GuiTranslation.h"

namespace fs = std::filesystem;

GuiOpenFileDialog::GuiOpenFileDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                                     const std::string& initialDir, const std::vector<std::string>& extensions)
    : GuiFileDialog(aw, id, x, y, width, height, color, initialDir, extensions, GuiTr("Open"))
{
}

bool GuiOpenFileDialog::validateAndAccept(const std::string& fullPath)
{
    if (getFilenameText().empty()) {
        setWarning(GuiTr("Please select a file."));
        return false;
    }
    // The file system would read a name only up to a NUL: another file.
    std::error_code ec;
    const fs::file_status status = fs::status(GuiPathFromUtf8(fullPath), ec);
    // A missing file can show up as an error code or as a not-found status without one, so both
    // are tested. Other errors keep their own text below.
    if (fullPath.find('\0') != std::string::npos || (!ec && !fs::exists(status)) ||
        ec == std::errc::no_such_file_or_directory) {
        setWarning(GuiTr("File not found."));
        return false;
    }
    if (ec) {
        setWarning(GuiFileErrorText(ec));
        return false;
    }
    if (fs::is_directory(status)) {
        navigateTo(fullPath);
        return false;
    }
    // A file the program could not read is no choice either.
    if (!GuiMayAccess(fullPath, GUI_ACCESS_READ, ec)) {
        setWarning(GuiFileErrorText(ec));
        return false;
    }
    mSelectedPath = fullPath;
    return true;
}
