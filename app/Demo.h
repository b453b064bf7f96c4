#pragma once
// The demo program's engine: logs what the widgets report, opens the
// dialogs, animates the window.
#include <string>
#include <vector>

#include "core/GuiApplication.h"

class GuiButton;
class GuiButtonGroup;
class GuiGauge;

// Demo command ids (menu items).
enum Command {
    None = 0,
    FileNew = 257,
    FileOpen = 258,
    FileSave = 259,
    FileQuit = 511,
    EditUndo = 513,
    EditRedo = 514,
    EditCopy = 515,
    EditPaste = 516,
    ViewZoomIn = 769,
    ViewZoomOut = 770,
    ToolRun = 4097,
    ToolBuild = 4098,
    AppQuit = GUI_ID_QUIT,
    Invalid = 65535
};

enum DemoMenuId {
    MENU_DLG_OPEN = 8192,
    MENU_DLG_OPEN_PNG,
    MENU_DLG_SAVE,
    MENU_DLG_COLOR,
    MENU_DLG_TEST,
    MENU_DLG_MSG_OK,
    MENU_DLG_MSG_OK_CANCEL,
    MENU_DLG_MSG_YES_NO,
    MENU_DLG_MSG_YES_NO_CANCEL,
    MENU_DLG_MSG_ON_TOP,
    MENU_DLG_INPUT,
    MENU_DLG_INPUT_MULTI
};

class Demo : public GuiApplication {
public:
    GuiButtonGroup* mBG = nullptr;
    GuiGauge* mGauge = nullptr;
    GuiGauge* mGauge2 = nullptr;

protected:
    bool onCommand(AppWindow* aw, GuiEvent& ge) override;
    void onDialogClosed(AppWindow* aw, GuiEvent& ge) override;
    void onRawEvent(AppWindow* aw, GuiEvent& ge) override;
    void onAnimate(AppWindow* aw) override;

private:
    void logCommand(const GuiEvent& ge);
    bool openDemoDialog(AppWindow* aw, int menuId);
    void openTestDialog(AppWindow* aw);
    void openFileDialog(AppWindow* aw, const std::vector<std::string>& extensions);
    void openSaveDialog(AppWindow* aw);
    void openColorDialog(AppWindow* aw);

    void handleFunctionKey(AppWindow* aw, const SDL_KeyboardEvent& key);
    void toggleTheme();
    void undoFromEditMenu(AppWindow* aw, const GuiEvent& ge);
    void advanceGauges();

    double gauge_counter = 0;
};

// Appends one line to the event log (nothing while it does not exist).
void logEvent(const std::string& line);
// The HTML view's link handler: a debug line and "Link: <target>" in the event log.
void logLinkClicked(const std::string& href);
// Logs "<name>: an" / "<name>: aus" on every toggle of the button.
void logToggles(GuiButton* button);
// Draws the drawing panel's picture for animation time t and hands it to
// the panel. Only what can differ from the last picture is painted.
void drawCairoAnimation(double t);
