#pragma once
// File dialog for a name to save under: a new name is accepted at once, an
// existing file only when OK is pressed a second time for the same path.
#include "dialogs/GuiFileDialog.h"

class GuiSaveFileDialog : public GuiFileDialog {
public:
    GuiSaveFileDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                      const std::string& initialDir, const std::vector<std::string>& extensions,
                      const std::string& initialName);

    const char* className() const override { return "GuiSaveFileDialog"; }
    bool validateAndAccept(const std::string& fullPath) override;

private:
    std::string mOverwriteConfirmPath;

    bool refuse(const std::string& warning);
};
