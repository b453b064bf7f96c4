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

bool GuiSaveFileDialog::refuse(const std::string& warning)
{
    setWarning(warning);
    mOverwriteConfirmPath.clear();
    return false;
}

bool GuiSaveFileDialog::validateAndAccept(const std::string& fullPath)
{
    const std::string name = getFilenameText();
    if (name.empty())
        return refuse(GuiTr("Please enter a file name."));
    // A name, not a path: a slash would save somewhere else, a NUL cut the name.
    if (name.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return refuse(GuiTr("A file name cannot contain \"/\"."));
    std::error_code ec;
    const fs::file_status status = fs::status(GuiPathFromUtf8(fullPath), ec);
    if (ec || !fs::exists(status)) {
        mSelectedPath = fullPath;
        return true;
    }
    if (fs::is_directory(status))
        return refuse(GuiTr("This is a folder, not a file name."));
    if (mOverwriteConfirmPath != fullPath) {
        mOverwriteConfirmPath = fullPath;
        setWarning(GuiTr("The file already exists. Click \"Save\" again to overwrite it."));
        return false;
    }
    mSelectedPath = fullPath;
    return true;
}
