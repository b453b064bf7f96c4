#pragma once
// File dialog that accepts only an existing file; a folder typed into the
// name field is opened instead.
#include "dialogs/GuiFileDialog.h"

class GuiOpenFileDialog : public GuiFileDialog {
public:
    GuiOpenFileDialog(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color,
                      const std::string& initialDir, const std::vector<std::string>& extensions);

    const char* className() const override { return "GuiOpenFileDialog"; }
    bool validateAndAccept(const std::string& fullPath) override;
};
