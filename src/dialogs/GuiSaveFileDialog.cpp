/*
 * Accepts a path for saving after checking the name, the folder, and then either the folder's or
 * the existing file's access rights. An existing file needs two attempts: the first remembers the
 * path in mOverwriteConfirmPath and warns, the second with the same path goes through. Refusals
 * for other reasons pass through refuse, which drops that memory.
 */
#include "dialogs/GuiSaveFileDialog.h"

#include <filesystem>
#include <system_error>

#include "dialogs/GuiFilePath.h"
#include "i18n/GuiTranslation.h"

namespace fs = std::filesystem;

GuiSaveFileDialog::GuiSaveFileDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                                     const std::string& initialDir, const std::vector<std::string>& extensions,
                                     const std::string& initialName)
    : GuiFileDialog(aw, id, x, y, width, height, color, initialDir, extensions, GuiTr("Save"))
{
    if (!initialName.empty())
        setFilenameText(initialName);
}

// Forgetting the path here means that a confirmation interrupted by another refusal has to be
// asked for again.
bool GuiSaveFileDialog::refuse(const std::string& warning)
{
    setWarning(warning);
    mOverwriteConfirmPath.clear();
    return false;
}

bool GuiSaveFileDialog::validateAndAccept(const std::string& fullPath)
{
    const std::string name = getFilenameText();
    const fs::path path = GuiPathFromUtf8(fullPath);
    // A path ending in a separator, such as "docs/", has no file name part even though the field
    // is not empty.
    if (name.empty() || !path.has_filename())
        return refuse(GuiTr("Please enter a file name."));
    // The file system would read a name only up to a NUL: another file.
    if (!isTypeableName(name))
        return refuse(GuiTr("A file name cannot contain control characters."));
    std::error_code ec;
    // A typed path may name other folders; the one it names must be there
    // and take a new file.
    const std::string folder = GuiPathToUtf8(path.parent_path());
    // A parent that exists but is not a directory gives false without an error, and gets the same
    // message as a missing one.
    if (!fs::is_directory(path.parent_path(), ec)) {
        if (ec && ec != std::errc::no_such_file_or_directory)
            return refuse(GuiFileErrorText(ec) + "\n" + folder);
        return refuse(std::string(GuiTr("The folder does not exist:")) + "\n" + folder);
    }
    const fs::file_status status = fs::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        return refuse(GuiFileErrorText(ec));
    // Creating a file takes rights on the folder, while overwriting one below takes write access
    // to the file itself.
    if (ec || !fs::exists(status)) {
        if (!GuiMayAccess(folder, GUI_ACCESS_WRITE | GUI_ACCESS_SEARCH, ec))
            return refuse(GuiFileErrorText(ec) + "\n" + folder);
        mSelectedPath = fullPath;
        return true;
    }
    if (fs::is_directory(status))
        return refuse(GuiTr("This is a folder, not a file name."));
    if (!GuiMayAccess(fullPath, GUI_ACCESS_WRITE, ec))
        return refuse(GuiFileErrorText(ec));
    // After a warning for "a.txt", changing the name to an existing "b.txt" warns afresh, because
    // the remembered path differs.
    if (mOverwriteConfirmPath != fullPath) {
        mOverwriteConfirmPath = fullPath;
        setWarning(GuiTr("The file already exists. Click \"Save\" again to overwrite it."));
        return false;
    }
    mSelectedPath = fullPath;
    return true;
}
