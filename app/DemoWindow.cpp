// Index (functions, in file order):
//   kSearchDemoItems, fillRecentFilesMenu, newDemoMenuItem, newDemoTopMenu, resetDemoGlobals,
//   lowerBytes, applySearchFilter, addCaption, addNamedTo, addNamed, newButtonGroup, menuItem,
//   newTopMenu, buildFileMenu, buildEditMenu, buildHelpMenu, buildDialogsMenu, buildMenuBar,
//   buildButtonsGroup, buildChecksGroup, buildPanelGroup, buildComboGroup, newDemoSlider,
//   buildSliderGroup, buildGaugeGroup, buildListGroup, buildSearchGroup, buildImageGroup,
//   buildScrolledGroup, buildTextGroup, buildGeneralPage, buildAdvancedPage, buildInfoPage,
//   buildInputPageFields, buildInputPage, buildSizerPage, buildSplitterPage, buildNotebookGroup,
//   buildSplitterGroup, buildEventLogGroup, buildCairoGroup, buildTreeGroup, buildPropertyGroup,
//   buildHtmlGroup, checkLayout, buildStatusBar, giveInitialFocus, checkerboardBase64, demoHtmlDocument,
//   createDemoMainWindow, buildDemoMainWindow.
#include "DemoWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "Demo.h"
#include "controls/GuiButton.h"
#include "controls/GuiCairoPanel.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiGauge.h"
#include "controls/GuiImageButton.h"
#include "controls/GuiImagePanel.h"
#include "controls/GuiLabel.h"
#include "controls/GuiRadioButton.h"
#include "controls/GuiSlider.h"
#include "controls/GuiSpinBox.h"
#include "controls/GuiStatusBar.h"
#include "items/GuiPropertyGrid.h"
#include "items/GuiComboBox.h"
#include "items/GuiListCtrl.h"
#include "items/GuiTreeListCtrl.h"
#include "demo_checkerboard.h"
#include "html/GuiHtmlBox.h"
#include "kestrim/base64.h"
#include "kestrim/debug.h"
#include "layout/GuiBoxSizer.h"
#include "layout/GuiGridSizer.h"
#include "layout/GuiNotebook.h"
#include "layout/GuiPanel.h"
#include "layout/GuiScrolledPanel.h"
#include "layout/GuiSplitterWindow.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "text/GuiSearchCtrl.h"
#include "text/GuiTextCtrl.h"

// Builds the demo's main window: four columns of widget groups, a menu bar, a status bar and the
// initial focus. buildDemoMainWindow passes one Builder through the group functions; each places
// its widgets at its column's running y and moves that y on, so the call order within a column is
// the order on screen. The pointers here are shared with Demo.cpp, which logs into and animates
// the widgets; they are null until their group is built and again after resetDemoGlobals. Menu and
// button ids must agree with the numbers Demo.cpp compares against.
GuiMenuBar* menubar1 = nullptr;
GuiStatusBar* statusbar1 = nullptr;
GuiTextCtrl* text1 = nullptr;
GuiTextCtrl* text2 = nullptr;
GuiTextCtrl* eventLog = nullptr;
GuiCairoPanel* cairo_panel = nullptr;
GuiImagePanel* image_panel = nullptr;
// The panel's left edge at rest, not its middle: swingImage sets mX to this value plus or minus up
// to image_swing. With 65 the edge runs from 310 to 440.
int image_center_x = 375;
int image_swing = 65;
GuiLabel* autoRepeatCounterLabel = nullptr;
int g_autoRepeatCounter = 0;

// A name's position in this list is also its id in the results list, both when buildSearchGroup
// fills it and when applySearchFilter refills it, so reordering the names changes the ids.
const std::vector<std::string>& kSearchDemoItems()
{
    static const std::vector<std::string> items = {
        "Apfel",   "Banane",   "Birne",     "Erdbeere",    "Himbeere",    "Kirsche",      "Kiwi",
        "Mango",   "Orange",   "Pfirsich",  "Zitrone",     "Ananas",      "Aprikose",     "Brombeere",
        "Heidelbeere", "Honigmelone", "Wassermelone", "Traube", "Feige", "Granatapfel"};
    return items;
}

// Replaces the menu's items with three fixed entries. The old items are deleted first, so a
// repeated call leaves three entries rather than six. The menu must own what it holds, and
// pointers to its earlier items dangle after this call.
void fillRecentFilesMenu(GuiMenu& menu)
{
    for (GuiMenuItem* item : menu.mMenuItems)
        delete item;
    menu.mMenuItems.clear();
    menu.mMenuItems.push_back((new GuiMenuItem(1100, "Didel &1"))->setName("recent1"));
    menu.mMenuItems.push_back((new GuiMenuItem(1101, "Didel &2"))->setName("recent2"));
    menu.mMenuItems.push_back((new GuiMenuItem(1102, "Didel &3"))->setName("recent3"));
}

// setName hands the item back, so creation and naming fit into one expression inside the menu
// builders' brace lists. The builder may stay null for an item without a submenu.
GuiMenuItem* newDemoMenuItem(int id, const char* label, const char* name, bool hasSub, void (*builder)(GuiMenu&))
{
    return (new GuiMenuItem(id, label, hasSub, builder))->setName(name);
}

// Moves the vector of items into the menu, which holds the raw pointers from then on; an item must
// not go into two menus. The test dialog creates its menus here too, so a change of colour or font
// reaches both windows.
GuiMenu* newDemoTopMenu(const char* label, int width, const char* name, std::vector<GuiMenuItem*> items)
{
    auto* menu = new GuiMenu(nullptr, -1, 0, 0, width, 0, GuiPalette::kMenuBackground, label, GuiDefaultFont);
    menu->mPersistent = true;
    menu->setName(name);
    menu->mMenuItems = std::move(items);
    return menu;
}

// Forgets the widgets without deleting them. Functions such as logEvent and swingImage test these
// pointers and do nothing while they are null, so this has to run before they are called with the
// old widgets gone. image_center_x and image_swing are settings and stay.
void resetDemoGlobals()
{
    menubar1 = nullptr;
    statusbar1 = nullptr;
    text1 = text2 = eventLog = nullptr;
    cairo_panel = nullptr;
    image_panel = nullptr;
    autoRepeatCounterLabel = nullptr;
    g_autoRepeatCounter = 0;
}

// Byte by byte with the C locale's tolower: umlauts are not folded.
static std::string lowerBytes(std::string text)
{
    // tolower is defined for unsigned char values and EOF, and a UTF-8 byte above 127 can be
    // negative as a plain char, hence the cast.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Refills the list with the fruits whose name contains the text, ignoring ASCII case. An empty
// text is found at position 0 of each name, so the whole list returns. Example: "BEERE" becomes
// "beere" and leaves Erdbeere, Himbeere, Brombeere and Heidelbeere with ids 3, 4, 13 and 14.
void applySearchFilter(GuiListCtrl& results, const std::string& text)
{
    if (statusbar1)
        statusbar1->setText("Suche: " + text, 0);
    // The selected text has to be read before clear() takes the rows away. It is compared by text
    // because a row's index shifts with the filter: Brombeere is at index 13 in the full list, but
    // at 2 among the hits for "beere".
    std::string kept;
    results.getValueText(kept);
    const std::string needle = lowerBytes(text);
    results.clear();
    int restoreIndex = -1;
    const std::vector<std::string>& fruits = kSearchDemoItems();
    for (size_t i = 0; i < fruits.size(); ++i) {
        if (lowerBytes(fruits[i]).find(needle) == std::string::npos)
            continue;
        const int index = results.addItem(static_cast<int>(i), fruits[i]);
        if (!kept.empty() && fruits[i] == kept)
            restoreIndex = index;
    }
    // Still -1 when the earlier choice was filtered out or there was none; then no selection is
    // set.
    if (restoreIndex >= 0)
        results.setSelectedIndex(restoreIndex);
}

namespace {

constexpr int MENU_H = 25;
constexpr int MARGIN = 10;
constexpr int GUTTER = 20;
constexpr int GROUP_GAP = 10;
constexpr int ROW_GAP = 4;
constexpr int CAPTION_H = 18;
constexpr int ROW_H = 25;
// Equals MENU_H + MARGIN, 25 + 10, but is written as a plain number, so it has to be changed along
// with them.
constexpr int CONTENT_TOP = 35;
constexpr int CONTENT_BOTTOM = 928;
// Each column starts GUTTER past the end of the one before: 10 + 280 + 20 = 310, 310 + 280 + 20 =
// 610, 610 + 620 + 20 = 1250. Widening one means moving the columns to its right by hand.
constexpr int COL1_X = 10, COL1_W = 280;
constexpr int COL2_X = 310, COL2_W = 280;
constexpr int COL3_X = 610, COL3_W = 620;
constexpr int COL4_X = 1250, COL4_W = 640;

// The standard colours are theme colours, so the window follows a theme switch.
const SDL_Color kGrey = GuiPalette::kButtonFace;            // 192
const SDL_Color kLight = GuiPalette::kControlBackground;    // 240
const SDL_Color kPanelGrey = GuiPalette::kPanelBackground;  // 230
const SDL_Color kWhite = GuiPalette::kFieldBackground;      // 255
const SDL_Color kBlack = GuiPalette::kText;                 // 0

// Everything the group builders share: the root and each column's running y.
struct Builder {
    Demo* demo;
    AppWindow* aw;
    GuiWindow* root;
    // y[i] is the next free row of pixels in column i. A group adds its height and GROUP_GAP to
    // it; if it did not, the next group would be placed on top of it.
    int y[4] = {CONTENT_TOP, CONTENT_TOP, CONTENT_TOP, CONTENT_TOP};
};

// A group's caption across its column at the running y; the running y
// then moves below it. column is 0 to 3, the index into b.y.
GuiLabel* addCaption(Builder& b, int column, const char* text)
{
    static const int kColX[4] = {COL1_X, COL2_X, COL3_X, COL4_X};
    static const int kColW[4] = {COL1_W, COL2_W, COL3_W, COL4_W};
    // Guards the two arrays of four: for another column no label is created and no y moves.
    if (column < 0 || column > 3)
        return nullptr;
    auto* caption = b.root->add(new GuiLabel(nullptr, -1, kColX[column], b.y[column], kColW[column], CAPTION_H,
                                             kGrey, text, GuiDefaultFont, 0));
    b.y[column] += CAPTION_H;
    return caption;
}

// Adds a widget to a container with its name and tooltip.
template <class C, class T>
T* addNamedTo(C* container, T* widget, const char* name, const char* tooltip)
{
    container->add(widget);
    widget->setName(name);
    widget->setTooltip(tooltip);
    // The same pointer, still with its concrete type, so callers can go on with calls such as
    // setText or loadPNG without a cast.
    return widget;
}

// Adds a top-level widget with its name and tooltip.
template <class T>
T* addNamed(Builder& b, T* widget, const char* name, const char* tooltip)
{
    return addNamedTo(b.root, widget, name, tooltip);
}

// Button groups must outlive their buttons: kept until the program ends.
GuiButtonGroup* newButtonGroup()
{
    // The vector may move its unique_ptrs when it grows, but the groups keep their addresses, so
    // pointers returned earlier stay valid. Callers must not delete them. Building the window
    // again adds two more groups.
    static std::vector<std::unique_ptr<GuiButtonGroup>> groups;
    groups.push_back(std::make_unique<GuiButtonGroup>());
    return groups.back().get();
}

GuiMenuItem* menuItem(int id, const char* label, const char* name, bool hasSub = false,
                      void (*builder)(GuiMenu&) = nullptr)
{
    return newDemoMenuItem(id, label, name, hasSub, builder);
}

GuiMenu* newTopMenu(const char* label, int width, const char* name, std::vector<GuiMenuItem*> items)
{
    return newDemoTopMenu(label, width, name, std::move(items));
}

// FileOpen and FileSave are handled in Demo::openDemoDialog, like the entries of the Dialoge menu.
// FileNew has no case there, so onCommand logs it and returns false.
GuiMenu* buildFileMenu()
{
    return newTopMenu("Datei", 220, "file",
                      {menuItem(FileNew, "&Neu", "file_new"), menuItem(FileOpen, "Ö&ffnen...", "file_open"),
                       menuItem(0, "Zu&letzt verwendet", "file_recent", true, fillRecentFilesMenu),
                       menuItem(FileSave, "&Speichern...", "file_save"), menuItem(AppQuit, "Beenden", "file_quit")});
}

// undoFromEditMenu tests for 2001 and 2002 to undo and redo in the focused field, so the numbers
// must change together. The test dialog's menu uses the same two, but that function acts for the
// main window alone.
GuiMenu* buildEditMenu()
{
    return newTopMenu("Bearbeiten", 220, "edit",
                      {menuItem(2001, "Rückgängig", "edit_undo"), menuItem(2002, "Wiederholen", "edit_redo"),
                       menuItem(0, "Erweitert", "edit_advanced")});
}

// The labels repeat those of the edit menu, but undoFromEditMenu does not know 2003 and 2004, so
// these entries do not undo or redo there.
GuiMenu* buildHelpMenu()
{
    return newTopMenu("Help", 220, "help",
                      {menuItem(2003, "Rückgängig", "help_undo"), menuItem(2004, "Wiederholen", "help_redo"),
                       menuItem(0, "Erweitert", "help_advanced")});
}

// Each id has its case in Demo::openDemoDialog. The keys in brackets are label text and bind
// nothing: handleFunctionKey reacts to F3, F7, F8 and F9, so a change there needs a change here.
GuiMenu* buildDialogsMenu()
{
    return newTopMenu(
        "Dialoge", 300, "dialogs",
        {menuItem(MENU_DLG_OPEN, "Datei öffnen... (F7)", "dlg_open"),
         menuItem(MENU_DLG_OPEN_PNG, "Datei öffnen, nur .png...", "dlg_open_png"),
         menuItem(MENU_DLG_SAVE, "Datei speichern... (F8)", "dlg_save"),
         menuItem(MENU_DLG_COLOR, "Farbe wählen... (F9)", "dlg_color"),
         menuItem(MENU_DLG_TEST, "Testdialog... (F3)", "dlg_test"),
         menuItem(MENU_DLG_MSG_OK, "Meldung: Information, OK", "dlg_msg_ok"),
         menuItem(MENU_DLG_MSG_OK_CANCEL, "Meldung: Warnung, Enter bricht ab", "dlg_msg_ok_cancel"),
         menuItem(MENU_DLG_MSG_YES_NO, "Meldung: Frage, Ja/Nein", "dlg_msg_yes_no"),
         menuItem(MENU_DLG_MSG_YES_NO_CANCEL, "Meldung: Fehler, Ja/Nein/Abbrechen", "dlg_msg_yes_no_cancel"),
         menuItem(MENU_DLG_MSG_ON_TOP, "Meldung: im Vordergrund", "dlg_msg_on_top"),
         menuItem(MENU_DLG_INPUT, "Eingabe...", "dlg_input"),
         menuItem(MENU_DLG_INPUT_MULTI, "Eingabe, mehrzeilig...", "dlg_input_multi")});
}

void buildMenuBar(Builder& b)
{
    menubar1 = b.root->add(new GuiMenuBar(nullptr, -1, kGrey, "MenuBar", GuiDefaultFont));
    GuiMenu* file = buildFileMenu();
    GuiMenu* edit = buildEditMenu();
    GuiMenu* help = buildHelpMenu();
    GuiMenu* dialogs = buildDialogsMenu();
    // The order of these calls, not that of the builders above, is the order of the menus. Dialoge
    // marks its i as mnemonic because Datei already has the D.
    menubar1->addTopMenu("&Datei", file);
    menubar1->addTopMenu("&Bearbeiten", edit);
    menubar1->addTopMenu("D&ialoge", dialogs);
    menubar1->addTopMenu("&Hilfe", help);
}

// Column 1
void buildButtonsGroup(Builder& b)
{
    addCaption(b, 0, "Buttons");
    const int top = b.y[0];
    const int row2 = top + ROW_H + ROW_GAP, row3 = row2 + ROW_H + ROW_GAP;
    TTF_Font* font = GuiDefaultFont;
    SDL_Renderer* renderer = b.aw->renderer;
    addNamed(b, new GuiButton(nullptr, 0, COL1_X, top, 100, ROW_H, kGrey, "Button 1", font, 0), "button1",
             "Ein einfacher Button");
    auto* button2 = addNamed(b, new GuiButton(nullptr, 0, COL1_X, row2, 100, ROW_H, kGrey, "Button 2", font,
                                              GUI_BUTTON_FLAG_TOGGLE),
                             "button2", "Toggle-Button (bleibt gedrückt)");
    addNamed(b, new GuiImageButton(nullptr, 0, 130, top, 50, 50, kGrey, renderer, 0), "image_button",
             "Bild-Button (Default-Icon)");
    auto* imageToggle = addNamed(b, new GuiImageButton(nullptr, 0, 190, top, 50, 50, kGrey, renderer,
                                                       GUI_BUTTON_FLAG_TOGGLE),
                                 "image_toggle", "Bild-Toggle-Button");
    imageToggle->loadPNG(renderer, "pebble_small.png");
    // countCounterClick recognises this button by the id 5001 together with GUI_CMD_BUTTON; with
    // another id the label beside it would stay at 0.
    addNamed(b, new GuiButton(nullptr, 5001, COL1_X, row3, 100, ROW_H, kGrey, "Zähler ++", font,
                              GUI_BUTTON_FLAG_AUTOREPEAT),
             "counter", "Gedrückt halten zum Wiederholen");
    autoRepeatCounterLabel = addNamed(b, new GuiLabel(nullptr, -1, 120, row3, 60, ROW_H, kGrey, "0", font, 0),
                                      "counter_value", "Klick-/Wiederholungszähler");

    logToggles(button2);
    logToggles(imageToggle);
    // handleFunctionKey asks this group for its selected button on F6.
    b.demo->mBG = newButtonGroup();
    b.demo->mBG->add(button2);
    b.demo->mBG->add(imageToggle);
    // The taller of the rows and the image buttons decides. With top at 53, row3 is 111, and 111 -
    // 53 + 25 = 83 exceeds 50, so the next group starts at 53 + 83 + 10 = 146.
    b.y[0] = top + std::max(row3 - top + ROW_H, 50) + GROUP_GAP;
}
void buildChecksGroup(Builder& b)
{
    addCaption(b, 0, "Checkboxen & Radiobuttons");
    const int top = b.y[0], row2 = top + ROW_H + ROW_GAP;
    TTF_Font* font = GuiDefaultFont;
    auto* check1 = addNamed(b, new GuiCheckBox(nullptr, 0, COL1_X, top, 128, ROW_H, kGrey, "Checkbox 1", font, 0),
                            "checkbox1", "Unabhängige Option 1");
    auto* check2 = addNamed(b, new GuiCheckBox(nullptr, 0, COL1_X, row2, 128, ROW_H, kGrey, "Checkbox 2", font, 0),
                            "checkbox2", "Unabhängige Option 2");
    auto* radio1 = addNamed(b, new GuiRadioButton(nullptr, 0, 140, top, 100, ROW_H, kGrey, "Radio 1", font, 0),
                            "radio1", "Sich gegenseitig ausschließende Option 1");
    auto* radio2 = addNamed(b, new GuiRadioButton(nullptr, 0, 140, row2, 100, ROW_H, kGrey, "Radio 2", font, 0),
                            "radio2", "Sich gegenseitig ausschließende Option 2");
    // The casts give the list one element type; from a mix of GuiCheckBox and GuiRadioButton
    // pointers the compiler could not deduce one.
    for (GuiButton* button : {static_cast<GuiButton*>(check1), static_cast<GuiButton*>(check2),
                              static_cast<GuiButton*>(radio1), static_cast<GuiButton*>(radio2)})
        logToggles(button);
    // The radio buttons share a group so that they exclude each other; the checkboxes stay outside
    // it and switch independently.
    GuiButtonGroup* radios = newButtonGroup();
    radios->add(radio1);
    radios->add(radio2);
    b.y[0] = row2 + ROW_H + GROUP_GAP;
}
// The title goes to the panel itself instead of through addCaption, so the group takes just 70 +
// 10 = 80 of the column.
void buildPanelGroup(Builder& b)
{
    constexpr int PANEL_DEMO_H = 70;
    auto* panel = addNamed(b, new GuiPanel(nullptr, -1, COL1_X, b.y[0], COL1_W, PANEL_DEMO_H, kPanelGrey,
                                           "Panel & Sizer", GuiDefaultFont),
                           "panel", "Ein Panel mit horizontalem Sizer");
    struct Cell {
        const char *label, *name, *tooltip;
        int proportion;
    };
    const Cell cells[] = {{"A", "panel_a", "Button A auf einem Panel", 0},
                          {"B", "panel_b", "Button B (wächst mit dem Sizer)", 1},
                          {"C", "panel_c", "Button C auf einem Panel", 0}};
    auto* sizer = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 4);
    for (const Cell& cell : cells) {
        // Each button is added twice: to the panel as its child and to the sizer, which places it,
        // hence x and y of 0. B alone has proportion 1 and takes the width that A and C leave.
        auto* button = addNamedTo(panel, new GuiButton(nullptr, 0, 0, 0, 60, ROW_H, kGrey, cell.label,
                                                       GuiDefaultFont, 0),
                                  cell.name, cell.tooltip);
        sizer->add(button, cell.proportion, GUI_SIZER_ALL, 4);
    }
    panel->setSizer(sizer);
    b.y[0] += PANEL_DEMO_H + GROUP_GAP;
}
void buildComboGroup(Builder& b)
{
    addCaption(b, 0, "ComboBox");
    constexpr int COMBO_H = 24, DROP_DOWN_H = 150;
    auto* combo = addNamed(b, new GuiComboBox(nullptr, 100, COL1_X, b.y[0], COL1_W, COMBO_H, kLight, kBlack,
                                              GuiDefaultFont, DROP_DOWN_H),
                           "combo", "Klicken zum Aufklappen");
    // All entries get the id -1, so they can be told apart by index or text but not by id.
    for (int i = 0; i < 1000; ++i)
        combo->addItem(-1, "Eintrag " + std::to_string(i));
    combo->addItem(-1, "Eintrag LAST");
    combo->setSelectedIndex(0, false);
    // COMBO_H + GROUP_GAP, 24 + 10. The 150 of the drop-down are not reserved in the column.
    b.y[0] += 34;
}

const SDL_Color kSliderBackground = GuiPalette::kWindowBackground;  // 200
const SDL_Color kSliderTrack{150, 150, 150, 255};
const SDL_Color kGreen = GuiThemeColor(GuiRole::GaugeFill);  // 80, 180, 80

GuiSlider* newDemoSlider(int id, int x, int y, int w, int h, double value, GuiSliderOrientation orientation)
{
    return new GuiSlider(nullptr, id, x, y, w, h, kSliderBackground, kSliderTrack, kGreen, 0, 100, value,
                         orientation);
}

void buildSliderGroup(Builder& b)
{
    constexpr int SLIDER_H = 24;
    constexpr int VSLIDER_H = 150;
    addCaption(b, 0, "Slider & SpinBox");
    // Both sliders carry the id 2001, which is the undo entry's id as well. undoFromEditMenu also
    // checks for a menu command, so moving a slider undoes nothing, and the event log tells the
    // two sliders apart by name.
    addNamed(b, newDemoSlider(2001, COL1_X, b.y[0], 180, SLIDER_H, 25, GUI_SLIDER_HORIZONTAL), "slider",
             "Horizontaler Regler (0-100)");
    const int row2 = b.y[0] + SLIDER_H + ROW_GAP;
    addNamed(b, newDemoSlider(2001, COL1_X, row2, SLIDER_H, VSLIDER_H, 25, GUI_SLIDER_VERTICAL), "slider_vertical",
             "Vertikaler Regler (0-100)");
    addNamed(b, new GuiSpinBox(nullptr, 3001, 50, row2, 60, SLIDER_H, kWhite, kBlack, kBlack, GuiDefaultFont, 0, 100,
                               42, 1),
             "spin", "Wert per Pfeil oder Eingabe ändern");
    // The vertical slider is the tallest part and sets the group's height. The spin box stands
    // beside it at x 50, past the slider's right edge at 34.
    b.y[0] = row2 + VSLIDER_H + GROUP_GAP;
}

void buildGaugeGroup(Builder& b)
{
    constexpr int GAUGE_H = 24;
    constexpr int VGAUGE_H = 90;
    const SDL_Color background = GuiPalette::kWindowBackground;
    addCaption(b, 0, "Gauges & Labels");
    // Demo::advanceGauges drives this gauge and the vertical one with the same counter, so both
    // show the same value; it skips a pointer that is still null.
    b.demo->mGauge = addNamed(b, new GuiGauge(nullptr, 1001, COL1_X, b.y[0], COL1_W, GAUGE_H, background, kGreen,
                                              kBlack, GuiDefaultFont, GUI_GAUGE_HORIZONTAL),
                              "gauge", "Horizontale Gauge");
    const int row2 = b.y[0] + GAUGE_H + ROW_GAP;
    b.demo->mGauge2 = addNamed(b, new GuiGauge(nullptr, 1001, COL1_X, row2, 40, VGAUGE_H, background, kGreen, kBlack,
                                               GuiDefaultFont, GUI_GAUGE_VERTICAL),
                               "gauge_vertical", "Vertikale Gauge");
    addNamed(b, new GuiLabel(nullptr, 1002, 70, row2, 120, ROW_H, kGreen, "Testlabel1", GuiDefaultFont, 0), "label1",
             "Ein einfaches Label");
    // The two labels end 25 + 4 + 25 = 54 below row2, within the 90 of the vertical gauge, so the
    // group's height depends on the gauge alone.
    addNamed(b, new GuiLabel(nullptr, 1003, 70, row2 + ROW_H + ROW_GAP, 120, ROW_H, kGreen, "Testlabel2",
                             GuiDefaultFont, 0),
             "label2", "Noch ein Label");
    b.y[0] = row2 + VGAUGE_H + GROUP_GAP;
}

// Column 2
void buildListGroup(Builder& b)
{
    addCaption(b, 1, "Liste (GuiListCtrl)");
    constexpr int LIST_H = 200;
    auto* list = new GuiListCtrl(nullptr, 42, COL2_X, b.y[1], COL2_W, LIST_H, kLight, GuiDefaultFont);
    // The id and the number in the text agree for these entries, and the last one gets 10000. The
    // count in the tooltip is written by hand and has to follow the loop.
    for (int i = 0; i < 10000; ++i)
        list->addItem(i, "Eintrag " + std::to_string(i));
    list->addItem(10000, "Eintrag LAST");
    addNamed(b, list, "list", "10001 Einträge");
    b.y[1] += LIST_H + GROUP_GAP;
}
void buildSearchGroup(Builder& b)
{
    addCaption(b, 1, "Suche (GuiSearchCtrl)");
    constexpr int SEARCH_H = 24, SEARCH_RESULTS_H = 130;
    // The counter button has the id 5001 too, so the id alone does not identify a source;
    // countCounterClick therefore checks the command's type as well.
    auto* search = addNamed(b, new GuiSearchCtrl(nullptr, 5001, COL2_X, b.y[1], COL2_W, SEARCH_H, kLight,
                                                 GuiDefaultFace),
                            "search", "Obstsorte suchen");
    b.y[1] += SEARCH_H + ROW_GAP;
    auto* results = addNamed(b, new GuiListCtrl(nullptr, 5002, COL2_X, b.y[1], COL2_W, SEARCH_RESULTS_H, kWhite,
                                                GuiDefaultFont),
                             "search_results", "Suchergebnisse");
    const std::vector<std::string>& fruits = kSearchDemoItems();
    for (size_t i = 0; i < fruits.size(); ++i)
        results->addItem(static_cast<int>(i), fruits[i]);
    // Captures the two widgets and not b, which is a local of buildDemoMainWindow and gone when
    // the user types. They are raw pointers, so both widgets have to live as long as this callback
    // can be called.
    search->mOnSearchChanged = [search, results]() { applySearchFilter(*results, search->getText()); };
    b.y[1] += SEARCH_RESULTS_H + GROUP_GAP;
}
void buildImageGroup(Builder& b)
{
    addCaption(b, 1, "Bildanzeige (GuiImagePanel)");
    constexpr int IMAGE_SIZE = 150;
    // The image is 150 wide in a column of 280, which leaves 65 on each side: that is image_swing,
    // so the swing ends exactly at the column's edges. A change of IMAGE_SIZE needs new values for
    // both globals.
    image_panel = addNamed(b, new GuiImagePanel(nullptr, -1, image_center_x, b.y[1], IMAGE_SIZE, IMAGE_SIZE, kWhite),
                           "image", "pebble_small.png");
    image_panel->loadPNG(b.aw->renderer, "pebble_small.png");
    b.y[1] += IMAGE_SIZE + GROUP_GAP;
}
void buildScrolledGroup(Builder& b)
{
    addCaption(b, 1, "Scrollbares Panel (GuiScrolledPanel)");
    constexpr int SCROLLED_PANEL_H = 150;
    auto* scrolled = addNamed(b, new GuiScrolledPanel(nullptr, -1, COL2_X, b.y[1], COL2_W, SCROLLED_PANEL_H, kWhite),
                              "scrolled", "Scrollbarer Bereich mit 10 Einträgen");
    auto* sizer = new GuiBoxSizer(GUI_SIZER_VERTICAL, 4);
    // Ten rows of 25 come to 250 even without borders, more than the panel's 150, so there is
    // something to scroll.
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        auto* row = addNamedTo(scrolled, new GuiButton(nullptr, 0, 0, 0, 254, ROW_H, kGrey, "Eintrag " + n,
                                                       GuiDefaultFont, 0),
                               ("row" + n).c_str(), ("Eintrag Nr. " + n).c_str());
        sizer->add(row, 0, GUI_SIZER_ALL, 4);
    }
    scrolled->setSizer(sizer);
    b.y[1] += SCROLLED_PANEL_H + GROUP_GAP;
}

// Column 3
void buildTextGroup(Builder& b)
{
    addCaption(b, 2, "Textfelder (GuiTextCtrl)");
    constexpr int TEXT_H = 22;
    constexpr int TEXT_MULTILINE_H = 100;
    text1 = addNamed(b, new GuiTextCtrl(nullptr, -1, COL3_X, b.y[2], COL3_W, TEXT_H, kWhite, GuiDefaultFace,
                                        GUI_TEXTCTRL_NONE),
                     "text", "Einzeiliges Textfeld");
    text1->setText("Das ist ein Text mit einem\tTab");
    b.y[2] += TEXT_H + ROW_GAP;
    // More than a sample field: drawCairoAnimation writes its two debug lines into the picture,
    // and giveInitialFocus puts the caret here.
    text2 = addNamed(b, new GuiTextCtrl(nullptr, -1, COL3_X, b.y[2], COL3_W, TEXT_MULTILINE_H, kWhite, GuiDefaultFace,
                                        GUI_TEXTCTRL_MULTILINE),
                     "text_multiline", "Mehrzeiliges Textfeld");
    text2->setText("Das ist ein langer Text mit einem Tab\tund einiges Newlines.\n"
                   "Ich hoffe dies funktioniert problemlos!");
    b.y[2] += TEXT_MULTILINE_H + GROUP_GAP;
}
// Notebook pages; positions are relative to the page.
void buildGeneralPage(GuiPanel* page)
{
    auto* a = addNamedTo(page, new GuiCheckBox(nullptr, 0, 10, 10, 160, ROW_H, kWhite, "Option A", GuiDefaultFont, 0),
                         "option_a", "Schaltet Option A um");
    // 39 is 10 + ROW_H + ROW_GAP, the second row; the panes in buildSplitterGroup use the same two
    // offsets.
    auto* o = addNamedTo(page, new GuiCheckBox(nullptr, 0, 10, 39, 160, ROW_H, kWhite, "Option B", GuiDefaultFont, 0),
                         "option_b", "Schaltet Option B um");
    logToggles(a);
    logToggles(o);
}

void buildAdvancedPage(GuiPanel* page)
{
    page->add(new GuiLabel(nullptr, -1, 10, 10, 200, ROW_H, kWhite, "Grenzwert:", GuiDefaultFont, 0));
    // The id 2002 is also that of the redo entry; undoFromEditMenu reacts to menu commands alone,
    // so this slider does not trigger it.
    addNamedTo(page, newDemoSlider(2002, 10, 39, 200, 24, 50, GUI_SLIDER_HORIZONTAL), "threshold",
               "Grenzwert einstellen (0-100)");
}

void buildInfoPage(GuiPanel* page)
{
    page->add(new GuiLabel(nullptr, -1, 10, 10, 300, ROW_H, kWhite, "tindral Demo - GuiNotebook-Beispiel",
                           GuiDefaultFont, 0))
        ->setTooltip("Info-Seite des Notizbuchs");
}

// The text fields of the "Eingabe" page (`password`, `text_wrap`), below the label.
void buildInputPageFields(Builder& b, GuiPanel* page)
{
    (void)b;
    auto* password = addNamedTo(page, new GuiTextCtrl(nullptr, -1, 90, 8, 240, 22, kLight, GuiDefaultFace,
                                                      GUI_TEXTCTRL_PASSWORD),
                                "password", "Zeigt Punkte, lässt sich nicht kopieren");
    password->setText("wolken");
    // Fills the rest of the page: 6 + 608 + 6 is the notebook's width of 620, and starting at 36
    // with a height of mHeight - 42 leaves 6 below. The page's height is read once, so it must be
    // set before this call.
    auto* wrap = addNamedTo(page, new GuiTextCtrl(nullptr, -1, 6, 36, 608, page->mHeight - 42, kLight, GuiDefaultFace,
                                                  GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP),
                            "text_wrap", "Mehrzeilig mit Wortumbruch");
    wrap->setText("Dieses Textfeld bricht lange Zeilen am Wortende um und braucht deshalb keinen waagrechten "
                  "Rollbalken. Ein Wort, das breiter als das Feld ist, wird mitten im Wort getrennt: "
                  "Donaudampfschifffahrtsgesellschaftskapitänswitwenrentenversicherungsanstaltsbeamtenausbildungs"
                  "verordnungsänderungsgesetz. Tippen Sie hier weiter, um den Umbruch zu sehen.");
}

void buildInputPage(Builder& b, GuiPanel* page)
{
    page->add(new GuiLabel(nullptr, -1, 6, 8, 80, 22, kWhite, "Passwort:", GuiDefaultFont, 0));
    buildInputPageFields(b, page);
}

// The buttons are children of the page, while the sizers only arrange them, so a new button needs
// both calls. Grid and stack are nested in one outer row, and that row is the sizer the page gets.
void buildSizerPage(GuiPanel* page)
{
    auto* grid = new GuiGridSizer(2, 3, 4, 4);
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        auto* cell = page->add(new GuiButton(nullptr, 0, 0, 0, 60, ROW_H, kGrey, "Zelle " + n, GuiDefaultFont, 0));
        cell->setName("cell" + n);
        grid->add(cell, 0, GUI_SIZER_EXPAND, 0);
    }
    auto* stack = new GuiBoxSizer(GUI_SIZER_VERTICAL, 4);
    auto* top = page->add(new GuiButton(nullptr, 0, 0, 0, 60, ROW_H, kGrey, "Oben", GuiDefaultFont, 0));
    top->setName("stack_top");
    stack->add(top, 1, GUI_SIZER_EXPAND, 0);
    auto* bottom = page->add(new GuiButton(nullptr, 0, 0, 0, 60, ROW_H, kGrey, "Unten", GuiDefaultFont, 0));
    bottom->setName("stack_bottom");
    stack->add(bottom, 1, GUI_SIZER_EXPAND, 0);
    auto* row = new GuiBoxSizer(GUI_SIZER_HORIZONTAL, 4);
    // Grid and stack have proportions 3 and 1, so the grid gets three quarters of the width they
    // share.
    row->add(grid, 3, GUI_SIZER_ALL | GUI_SIZER_EXPAND, 6);
    row->add(stack, 1, GUI_SIZER_ALL | GUI_SIZER_EXPAND, 6);
    page->setSizer(row);
}

void buildSplitterPage(GuiPanel* page)
{
    // Takes the page's size at this moment, so the page must already have one.
    auto* split = page->add(new GuiSplitterWindow(nullptr, -1, 0, 0, page->mWidth, page->mHeight, kPanelGrey,
                                                  GUI_SPLITTER_HORIZONTAL));
    split->setName("splitter_horizontal");
    split->getPane1()
        ->add(new GuiButton(nullptr, 0, 10, 8, 100, ROW_H, kGrey, "Oben", GuiDefaultFont, 0))
        ->setName("split_top");
    split->getPane2()
        ->add(new GuiButton(nullptr, 0, 10, 8, 100, ROW_H, kGrey, "Unten", GuiDefaultFont, 0))
        ->setName("split_bottom");
}

void buildNotebookGroup(Builder& b)
{
    addCaption(b, 2, "Notizbuch (GuiNotebook)");
    constexpr int NOTEBOOK_H = 150;
    auto* notebook = b.root->add(new GuiNotebook(nullptr, -1, COL3_X, b.y[2], COL3_W, NOTEBOOK_H, kWhite,
                                                 GuiDefaultFont));
    notebook->setName("notebook");
    // The tabs follow the order of the addPage calls. Each page is filled as soon as it exists;
    // the input and splitter pages read its size while doing so.
    buildGeneralPage(notebook->addPage("Allgemein", "tab_general"));
    buildAdvancedPage(notebook->addPage("Erweitert", "tab_advanced"));
    buildInfoPage(notebook->addPage("Info", "tab_info"));
    buildInputPage(b, notebook->addPage("Eingabe", "tab_input"));
    buildSizerPage(notebook->addPage("Sizer", "tab_sizer"));
    buildSplitterPage(notebook->addPage("Splitter", "tab_split"));
    b.y[2] += NOTEBOOK_H + GROUP_GAP;
}
void buildSplitterGroup(Builder& b)
{
    addCaption(b, 2, "Geteiltes Fenster (GuiSplitterWindow)");
    constexpr int SPLITTER_H = 100;
    auto* splitter = b.root->add(new GuiSplitterWindow(nullptr, -1, COL3_X, b.y[2], COL3_W, SPLITTER_H, kPanelGrey,
                                                       GUI_SPLITTER_VERTICAL));
    splitter->setName("splitter");
    GuiPanel* left = splitter->getPane1();
    left->add(new GuiLabel(nullptr, -1, 10, 10, 200, ROW_H, kPanelGrey, "Linke Seite", GuiDefaultFont, 0))
        ->setTooltip("Label in der linken Pane");
    addNamedTo(left, new GuiButton(nullptr, 0, 10, 39, 100, ROW_H, kGrey, "Links", GuiDefaultFont, 0), "left",
               "Button in der linken Pane");
    GuiPanel* right = splitter->getPane2();
    right->add(new GuiLabel(nullptr, -1, 10, 10, 200, ROW_H, kPanelGrey, "Rechte Seite", GuiDefaultFont, 0))
        ->setTooltip("Label in der rechten Pane");
    addNamedTo(right, new GuiButton(nullptr, 0, 10, 39, 100, ROW_H, kGrey, "Rechts", GuiDefaultFont, 0), "right",
               "Button in der rechten Pane");
    b.y[2] += SPLITTER_H + GROUP_GAP;
}
void buildEventLogGroup(Builder& b)
{
    addCaption(b, 2, "Ereignisse (GuiTextCtrl, schreibgeschützt)");
    constexpr int EVENT_LOG_H = 100;
    // Until this assignment logEvent drops its lines, because eventLog is null. When a rebuilt
    // window brings another log control, logEvent notices the changed pointer and starts its kept
    // lines afresh.
    eventLog = addNamed(b, new GuiTextCtrl(nullptr, -1, COL3_X, b.y[2], COL3_W, EVENT_LOG_H, kWhite, GuiDefaultFace,
                                           GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_READONLY),
                        "log", "Was die Controls melden (appendText)");
    b.y[2] += EVENT_LOG_H + GROUP_GAP;
}
// The drawing panel reaches down to the content's bottom and grows with
// the window's height only.
void buildCairoGroup(Builder& b)
{
    addCaption(b, 2, "GuiCairoPanel (Custom Drawing)");
    // Takes what is left of the column: after the caption y is 641, so the height is 928 - 641 =
    // 287. Enlarging a group above shrinks the picture, and those groups have to end before
    // CONTENT_BOTTOM.
    cairo_panel = addNamed(b, new GuiCairoPanel(nullptr, -1, COL3_X, b.y[2], COL3_W, CONTENT_BOTTOM - b.y[2], kWhite,
                                                b.aw->renderer),
                           "cairo", "Live-Animation (Cairo)");
    cairo_panel->setFollowWindowSize(false, true);
    // The demo names every area it draws, before each frame: the panel need
    // not look for drawing nor keep a copy of the last picture.
    cairo_panel->setUploadOnlyWhenChanged(true);
    cairo_panel->setShowsDrawingAtOnce(true);
    // The column is used up, so this has to stay its last group.
    b.y[2] = CONTENT_BOTTOM;
}

// Column 4
void buildTreeGroup(Builder& b)
{
    addCaption(b, 3, "TreeListCtrl (GuiTreeListCtrl)");
    constexpr int TREE_H = 260;
    auto* tree = addNamed(b, new GuiTreeListCtrl(nullptr, 4001, COL4_X, b.y[3], COL4_W, TREE_H, kLight,
                                                 GuiDefaultFont),
                          "tree", "Explorer-artige Baumansicht");
    // The strings of each addItem below follow the order of these columns. The first one is the
    // name logTreeExpansion writes to the event log.
    tree->addColumn("Name", 300);
    tree->addColumn("Typ", 150);
    tree->addColumn("Größe", 120);
    // Children name their parent by the value addItem returned, with -1 for the top level, so a
    // folder must be added before its contents. The second argument is the item's own id;
    // logTreeExpansion takes the first item with a matching id, so ids should be unique.
    const int docs = tree->addItem(-1, 1, {"Dokumente", "Ordner", ""});
    const int pictures = tree->addItem(-1, 2, {"Bilder", "Ordner", ""});
    tree->addItem(docs, 11, {"Bericht.docx", "Word-Dokument", "128 KB"});
    tree->addItem(docs, 12, {"Rechnung.pdf", "PDF-Dokument", "64 KB"});
    const int archive = tree->addItem(docs, 13, {"Archiv", "Ordner", ""});
    tree->addItem(archive, 131, {"alt.docx", "Word-Dokument", "32 KB"});
    tree->addItem(pictures, 21, {"urlaub.png", "PNG-Bild", "2,1 MB"});
    tree->addItem(pictures, 22, {"profil.jpg", "JPEG-Bild", "512 KB"});
    tree->addItem(-1, 3, {"readme.txt", "Textdatei", "2 KB"});
    b.y[3] += TREE_H + GROUP_GAP;
}
void buildPropertyGroup(Builder& b)
{
    addCaption(b, 3, "PropertyGrid");
    constexpr int PROPERTY_GRID_H = 300;
    auto* grid = addNamed(b, new GuiPropertyGrid(nullptr, -1, COL4_X, b.y[3], COL4_W, PROPERTY_GRID_H, kWhite,
                                                 GuiDefaultFont, GuiDefaultFace),
                          "properties", "Eigenschaften");
    grid->addSection("Shape");
    grid->addString("Name", "PMASTER");
    grid->addInt("Width", 120);
    grid->addBool("Show Position", true);
    grid->addChoice("Flow Type", {"None", "Constant", "Pulse"}, 1);
    // These rows make the grid far longer than its 300 pixels. When a value changes,
    // logPropertyChange logs it under the row name given here.
    for (int i = 0; i < 100; ++i)
        grid->addString("Eintrag " + std::to_string(i), "Dummy");
    b.y[3] += PROPERTY_GRID_H + GROUP_GAP;
}
void buildHtmlGroup(Builder& b)
{
    // Read before addCaption moves y. Measuring from the caption makes up for its 18 pixels: with
    // captionY at 651 the view starts at 669, is 910 - 651 = 259 high and ends at 928, which is
    // CONTENT_BOTTOM.
    const int captionY = b.y[3];
    addCaption(b, 3, "HTML-Anzeige (GuiHtmlBox)");
    auto* html = addNamed(b, new GuiHtmlBox(nullptr, -1, COL4_X, b.y[3], COL4_W, 910 - captionY, kWhite,
                                            b.aw->renderer),
                          "html", "HTML-Subset-Anzeige");
    html->setLinkHandler(logLinkClicked);
    html->setHtml(demoHtmlDocument());
    b.y[3] = CONTENT_BOTTOM;
}

// Helps when group heights change: a column that is too long is reported, and building goes on.
// With the present heights the columns end at 712, 805, 928 and 928, the first two including a
// trailing GROUP_GAP.
void checkLayout(const Builder& b)
{
    for (int y : b.y)
        if (y > WINDOW_H - STATUSBAR_H)  // reaching into the status bar
            SDL_Log("Demo-Layout: Spalte endet bei y=%d, unter dem Inhaltsbereich (%d)", y, CONTENT_BOTTOM);
}

void buildStatusBar(Builder& b)
{
    statusbar1 = addNamed(b, new GuiStatusBar(nullptr, -1, kLight, GuiDefaultFont), "statusbar", "Statusleiste");
    // The constructor takes no position, so the bar is moved to the bottom here, to the same limit
    // that checkLayout tests the columns against.
    statusbar1->mY = WINDOW_H - STATUSBAR_H;
    statusbar1->setFieldWidths({-1, 200});
    // Two widths for two fields: applySearchFilter overwrites field 0 with the search text, while
    // field 1 keeps the demo's name.
    statusbar1->setText("Bereit", 0);
    statusbar1->setText("tindral Demo", 1);
}
// Needs text2, so it runs after the groups. Focus and caret are two separate steps, as in
// openTestDialog: the root window gets the focused field, and the caret manager is told to work on
// it.
void giveInitialFocus(Builder& b)
{
    if (!text2)
        return;
    b.root->setFocus(text2);
    b.demo->getCaretManager().activate(text2);
}

}  // namespace

const char* const kDemoLinkTarget = "https://www.example.com/";

// The checkerboard PNG as base64 text without line breaks.
static std::string checkerboardBase64()
{
    // The first pass has no target and just yields the length that sizes the string for the second
    // pass.
    const int length = ksBase64Encode(demo_checkerboard_png, static_cast<int>(demo_checkerboard_png_size), nullptr);
    // Gives the encoder one byte beyond the length; the resize below cuts it off again so that no
    // zero byte gets into the document.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ksBase64Encode(demo_checkerboard_png, static_cast<int>(demo_checkerboard_png_size), &text[0]);
    text.resize(static_cast<size_t>(length));
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

std::string demoHtmlDocument()
{
    // The leading std::string makes the plus signs join text; a literal plus the pointer
    // kDemoLinkTarget would not compile.
    return std::string("<h1>Überschrift 1</h1><h2>Überschrift 2</h2><h3>Überschrift 3</h3>"
                       "<p>Etwas <b>fetter</b>, <i>kursiver</i>, <u>unterstrichener</u> und "
                       "<font color=\"#cc0000\">roter</font> Text mit einem <a href=\"") +
           kDemoLinkTarget +
           "\">Link</a>.<br>Text mit der Maus markieren, Strg+C kopiert ihn.</p>"
           "<ul><li>Erster Punkt</li><li>Zweiter Punkt</li></ul>"
           "<ol><li>Schritt eins</li><li>Schritt zwei</li></ol>"
           "<table border=\"1\" cellpadding=\"6\"><tr><th>Spalte A</th><th>Spalte B</th></tr>"
           "<tr><td>1</td><td>2</td></tr></table>"
           "<p>Bild aus einer Datei:</p><img src=\"pebble_small.png\">"
           "<p>Bild als Base64 im Text:</p><img src=\"data:image/png;base64," +
           checkerboardBase64() + "\">";
}

// Creates the window without widgets; buildDemoMainWindow adds them and does nothing when given
// null.
AppWindow* createDemoMainWindow(Demo* demo)
{
    return demo->createAppWindow(demo, "GuiEngine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WINDOW_W, WINDOW_H,
                                 SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE, GuiPalette::kWindowBackground);
}

// The columns' y values are independent, so groups of different columns could swap places here,
// but not groups of the same column without changing the layout. checkLayout must follow the last
// group, because it reads the final y values.
void buildDemoMainWindow(Demo* demo, AppWindow* aw)
{
    if (!aw || !aw->main_window)
        return;
    Builder b{demo, aw, aw->main_window};
    buildMenuBar(b);
    buildButtonsGroup(b);
    buildChecksGroup(b);
    buildPanelGroup(b);
    buildComboGroup(b);
    buildSliderGroup(b);
    buildGaugeGroup(b);
    buildListGroup(b);
    buildSearchGroup(b);
    buildImageGroup(b);
    buildScrolledGroup(b);
    buildTextGroup(b);
    buildNotebookGroup(b);
    buildSplitterGroup(b);
    buildEventLogGroup(b);
    buildCairoGroup(b);
    buildTreeGroup(b);
    buildPropertyGroup(b);
    buildHtmlGroup(b);
    checkLayout(b);
    buildStatusBar(b);
    giveInitialFocus(b);
}
