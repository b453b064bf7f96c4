#pragma once
// Builds the demo main window; shared with the benchmarks.
#include <string>
#include <vector>

#include "core/GuiEngine.h"

class Demo;
class GuiMenu;
class GuiMenuBar;
class GuiStatusBar;
class GuiTextCtrl;
class GuiCairoPanel;
class GuiImagePanel;
class GuiLabel;
class GuiListCtrl;

constexpr int WINDOW_W = 1900;
constexpr int WINDOW_H = 960;
constexpr int STATUSBAR_H = 22;

extern GuiMenuBar* menubar1;
extern GuiStatusBar* statusbar1;
extern GuiTextCtrl* text1;
extern GuiTextCtrl* text2;
extern GuiTextCtrl* eventLog;
extern GuiCairoPanel* cairo_panel;
extern GuiImagePanel* image_panel;
extern int image_center_x;
extern int image_swing;
extern GuiLabel* autoRepeatCounterLabel;
extern int g_autoRepeatCounter;
const std::vector<std::string>& kSearchDemoItems();

// The search field's change handler: "Suche: " and the text in the status
// bar, then the filter over search_results: the fruit names whose lower-cased
// form contains the lower-cased text, the selection kept when its label is
// among them.
void applySearchFilter(GuiListCtrl& results, const std::string& text);

// Fills the "Zu&letzt verwendet" submenu afresh (recent1 ... recent3).
void fillRecentFilesMenu(GuiMenu& menu);

class GuiMenuItem;
// A menu entry with its name; hasSub entries build their submenu with builder.
GuiMenuItem* newDemoMenuItem(int id, const char* label, const char* name, bool hasSub = false,
                             void (*builder)(GuiMenu&) = nullptr);
// A persistent top menu (white, default font), for a menu bar to take.
GuiMenu* newDemoTopMenu(const char* label, int width, const char* name, std::vector<GuiMenuItem*> items);
// Forgets the widgets above and zeroes the counter, for a main window built afresh.
void resetDemoGlobals();

// The HTML view's document: headings, styles, a link, lists, a table and two
// pictures (a file and an inline base64 checkerboard), as one line.
std::string demoHtmlDocument();
// The address the demo document's link points to.
extern const char* const kDemoLinkTarget;

// Opens the main window "GuiEngine" (1900 x 960, centred, resizable).
AppWindow* createDemoMainWindow(Demo* demo);
// Fills the main window's root and gives the focus to the multi-line text field.
void buildDemoMainWindow(Demo* demo, AppWindow* aw);
