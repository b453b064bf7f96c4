// Index (functions, in file order):
//   logEvent, logLinkClicked, logToggles, countCounterClick, logSliderDebugLine, commandLabel,
//   logMenuCommand, logPropertyChange, logTreeExpansion, logCommand, logInputOutcome, logFileOutcome,
//   logColorOutcome, logDialogOutcome, onDialogClosed, showMessageBox, openDemoDialog, testDialogMenu,
//   testDialogItem, buildTestDialogMenuBar, openTestDialog, startFolder, openFileDialog, openSaveDialog,
//   openColorDialog, onCommand, toggleTheme, undoFromEditMenu, handleFunctionKey, onRawEvent,
//   animationTime, swingImage, cairoShapesAt, cairoCircleArea, cairoLineSpan, cairoShapeAreas,
//   cairoTextBand, CairoBackdrop, CairoCircleMask, drawCairoPicture, drawCairoAnimation, animateCairoPanel,
//   showStillCairoPanel, advanceGauges, onAnimate.
#include "Demo.h"

#include "DemoWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>

#include "controls/GuiButton.h"
#include "controls/GuiCairoPanel.h"
#include "controls/GuiGauge.h"
#include "controls/GuiImagePanel.h"
#include "controls/GuiLabel.h"
#include "controls/GuiSlider.h"
#include "dialogs/GuiColorPickerDialog.h"
#include "dialogs/GuiDialog.h"
#include "dialogs/GuiDialogFactory.h"
#include "dialogs/GuiInputBox.h"
#include "dialogs/GuiMessageBox.h"
#include "dialogs/GuiOpenFileDialog.h"
#include "dialogs/GuiSaveFileDialog.h"
#include "items/GuiPropertyGrid.h"
#include "items/GuiTreeListCtrl.h"
#include "kestrim/debug.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "text/GuiTextCtrl.h"

// Appends one line to the event log; past LOG_MAX_LINES only the newest
// LOG_KEEP_LINES stay.
void logEvent(const std::string& line)
{
    static const size_t LOG_MAX_LINES = 200;
    static const size_t LOG_KEEP_LINES = 150;
    static std::deque<std::string> lines;
    static const GuiTextCtrl* linesOf = nullptr;  // the log control the kept lines are shown in
    if (!eventLog)
        return;
    if (linesOf != eventLog || (eventLog->getText().empty() && !lines.empty())) {
        lines.clear();
        linesOf = eventLog;
    }
    lines.push_back(line);
    if (lines.size() <= LOG_MAX_LINES) {
        eventLog->appendText(lines.size() == 1 ? line : "\n" + line);
        return;
    }
    lines.erase(lines.begin(), lines.end() - (std::ptrdiff_t)LOG_KEEP_LINES);
    std::string text;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (i)
            text += '\n';
        text += lines[i];
    }
    eventLog->setText(text);
    eventLog->appendText("\n" + lines.back());
}

void logLinkClicked(const std::string& href)
{
    KS_INFO("GuiHtmlBox link clicked: %s", href.c_str());
    logEvent("Link: " + href);
}

void logToggles(GuiButton* button)
{
    if (!button)
        return;
    button->onToggled.push_back(
        [](GuiButton* b, bool pressed) { logEvent(b->mName + (pressed ? ": an" : ": aus")); });
}

// The counter button (id 5001) counts every command, auto-repeats included.
static void countCounterClick(const GuiEvent& ge)
{
    if (ge.cmd.cmd_id != GUI_CMD_BUTTON || ge.cmd.source_id != 5001)
        return;
    ++g_autoRepeatCounter;
    if (autoRepeatCounterLabel)
        autoRepeatCounterLabel->setValueText(std::to_string(g_autoRepeatCounter));
}

static void logSliderDebugLine(const GuiEvent& ge)
{
    if (ge.cmd.cmd_id != GUI_CMD_SLIDER_CHANGED)
        return;
    if (const auto* slider = dynamic_cast<const GuiSlider*>(ge.cmd.source))
        KS_INFO("Slider %d changed -> value=%.2f", slider->mId, slider->getValue());
}

// The name a command's source is logged under.
static std::string commandLabel(const GuiObject* source)
{
    return source->mName.empty() ? std::string(source->className()) : source->mName;
}

// "Menü: " and the activated item's label without its mnemonic markers.
static void logMenuCommand(const GuiEvent& ge)
{
    const auto* menu = dynamic_cast<const GuiMenu*>(ge.cmd.source);
    if (!menu)
        return;
    for (const GuiMenuItem* item : menu->mMenuItems) {
        if (!item || item->mId != ge.cmd.source_id)
            continue;
        std::string label = item->mLabel;
        label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
        logEvent("Menü: " + label);
        return;
    }
}

// "<grid>.<row name> = <value>" for the row the command names.
static void logPropertyChange(const GuiEvent& ge)
{
    const auto* grid = dynamic_cast<const GuiPropertyGrid*>(ge.cmd.source);
    if (!grid)
        return;
    if (const GuiPropertyGrid::PropertyRow* row = grid->getRow((int)ge.cmd.param))
        logEvent(commandLabel(grid) + "." + row->name + " = " + row->value);
}

// "Name: aufgeklappt" or "Name: eingeklappt" for the first item with the command's id.
static void logTreeExpansion(const GuiEvent& ge)
{
    const auto* tree = dynamic_cast<const GuiTreeListCtrl*>(ge.cmd.source);
    if (!tree)
        return;
    for (int i = 0; i < tree->getItemCount(); ++i) {
        const GuiTreeListCtrl::Item* item = tree->getItem(i);
        if (item->id != ge.cmd.param)
            continue;
        const std::string name = item->columns.empty() ? std::string() : item->columns.front();
        logEvent(name + (item->expanded ? ": aufgeklappt" : ": eingeklappt"));
        return;
    }
}

void Demo::logCommand(const GuiEvent& ge)
{
    if (hasModal() || !ge.cmd.source)
        return;
    switch (ge.cmd.cmd_id) {
    case GUI_CMD_BUTTON:
        logEvent("Button: " + commandLabel(ge.cmd.source));
        break;
    case GUI_CMD_MENU:
        logMenuCommand(ge);
        break;
    case GUI_CMD_COMBOBOX_CHANGED:
    case GUI_CMD_SLIDER_CHANGED:
    case GuiTreeListCtrl::CMD_SELECTED: {
        std::string value;
        if (!ge.cmd.source->getValueText(value))
            value.clear();
        logEvent(commandLabel(ge.cmd.source) + " = " + value);
        break;
    }
    case GuiPropertyGrid::kChangedCommand:
        logPropertyChange(ge);
        break;
    case GuiTreeListCtrl::CMD_EXPANDED:
        logTreeExpansion(ge);
        break;
    default:
        break;
    }
}

// --- dialogs -----------------------------------------------------------------

// How an input dialog ended: its text on one line, or that it was cancelled.
static void logInputOutcome(const GuiInputDialog& dlg, ModalResult result)
{
    std::string value = dlg.getValue();
    std::replace(value.begin(), value.end(), '\n', '|');
    const bool accepted = result == ModalResult::Ok && dlg.wasAccepted();
    logEvent(std::string(dlg.className()) + ": " + (accepted ? value : "abgebrochen"));
}

static void logFileOutcome(const GuiFileDialog& dlg, ModalResult result)
{
    const std::string name = dlg.className();
    const bool accepted = result == ModalResult::Ok && dlg.wasAccepted();
    if (accepted)
        KS_INFO("%s: %s", name.c_str(), dlg.getSelectedPath().c_str());
    else
        KS_INFO("%s: abgebrochen", name.c_str());
    logEvent(name + ": " + (accepted ? dlg.getSelectedPath() : "abgebrochen"));
}

static void logColorOutcome(const GuiColorPickerDialog& dlg, ModalResult result)
{
    const std::string name = dlg.className();
    const bool accepted = result == ModalResult::Ok && dlg.wasAccepted();
    const std::string outcome = accepted ? ColorToHex(dlg.getSelectedColor()) : "abgebrochen";
    KS_INFO("%s: %s", name.c_str(), outcome.c_str());
    logEvent(name + ": " + outcome);
}

// How a dialog ended, in the event log.
static void logDialogOutcome(const GuiEvent& ge)
{
    if (auto* color = dynamic_cast<const GuiColorPickerDialog*>(ge.cmd.source)) {
        logColorOutcome(*color, ModalResult(ge.cmd.source_id));
        return;
    }
    if (auto* file = dynamic_cast<const GuiFileDialog*>(ge.cmd.source)) {
        logFileOutcome(*file, ModalResult(ge.cmd.source_id));
        return;
    }
    if (auto* input = dynamic_cast<const GuiInputDialog*>(ge.cmd.source)) {
        logInputOutcome(*input, ModalResult(ge.cmd.source_id));
        return;
    }
    switch (ModalResult(ge.cmd.source_id)) {
    case ModalResult::Ok:
        logEvent("Dialog: OK");
        break;
    case ModalResult::Yes:
        logEvent("Dialog: Ja");
        break;
    case ModalResult::No:
        logEvent("Dialog: Nein");
        break;
    default:
        logEvent("Dialog: Abbrechen");
        break;
    }
}

void Demo::onDialogClosed(AppWindow* aw, GuiEvent& ge) { logDialogOutcome(ge); }

static void showMessageBox(const char* message, const char* caption, long style)
{
    GuiMessageBox(message, caption, style, -1, -1);
}

bool Demo::openDemoDialog(AppWindow* aw, int menuId)
{
    switch (menuId) {
    case FileOpen:
    case MENU_DLG_OPEN:
        openFileDialog(aw, {});
        return true;
    case MENU_DLG_OPEN_PNG:
        openFileDialog(aw, {".png"});
        return true;
    case FileSave:
    case MENU_DLG_SAVE:
        openSaveDialog(aw);
        return true;
    case MENU_DLG_COLOR:
        openColorDialog(aw);
        return true;
    case MENU_DLG_TEST:
        openTestDialog(aw);
        return true;
    case MENU_DLG_MSG_OK:
        showMessageBox("Eine Meldung mit nur einem Button.", "Meldung", GUI_MB_ICON_INFO | GUI_MB_CENTER);
        return true;
    case MENU_DLG_MSG_OK_CANCEL:
        showMessageBox("Mit OK bestätigen oder abbrechen. Enter bricht hier ab.", "Bestätigung",
                       GUI_MB_OK_CANCEL | GUI_MB_ICON_WARNING | GUI_MB_CENTER | GUI_MB_DEFAULT_BUTTON_2);
        return true;
    case MENU_DLG_MSG_YES_NO:
        showMessageBox("Soll die Demo wirklich weiterlaufen?", "Frage",
                       GUI_MB_YES_NO | GUI_MB_ICON_QUESTION | GUI_MB_CENTER);
        return true;
    case MENU_DLG_MSG_YES_NO_CANCEL:
        showMessageBox("Soll die Demo wirklich weiterlaufen?", "Frage",
                       GUI_MB_YES | GUI_MB_NO | GUI_MB_CANCEL | GUI_MB_ICON_ERROR | GUI_MB_CENTER |
                           GUI_MB_DEFAULT_BUTTON_3);
        return true;
    case MENU_DLG_MSG_ON_TOP:
        showMessageBox("Diese Meldung bleibt über allen Fenstern, wenn der Fenstermanager das unterstützt.",
                       "Im Vordergrund", GUI_MB_ICON_INFO | GUI_MB_CENTER | GUI_MB_STAY_ON_TOP);
        return true;
    case MENU_DLG_INPUT:
        GuiInputBox("Neuer Name:", "Eingabe", "Rechteck", GUI_INPUT_NONE);
        return true;
    case MENU_DLG_INPUT_MULTI:
        GuiInputBox("Beschriftung (Enter beginnt eine neue Zeile):", "Eingabe, mehrzeilig", "Erste Zeile",
                    GUI_INPUT_MULTILINE);
        return true;
    default:
        return false;
    }
}

// The test dialog's menu bar and its two menus.
namespace {
GuiMenu* testDialogMenu(const char* label, const char* name, std::vector<GuiMenuItem*> items)
{
    return newDemoTopMenu(label, 220, name, std::move(items));
}

GuiMenuItem* testDialogItem(int id, const char* label, const char* name, bool hasSub = false)
{
    return newDemoMenuItem(id, label, name, hasSub, hasSub ? fillRecentFilesMenu : nullptr);
}

void buildTestDialogMenuBar(GuiWindow* root)
{
    auto* bar = root->add(new GuiMenuBar(nullptr, -1, GuiPalette::kButtonFace, "MenuBar", GuiDefaultFont));
    bar->addTopMenu("&Datei", testDialogMenu("Datei", "file",
                                             {testDialogItem(FileNew, "&New", "file_new"),
                                              testDialogItem(FileOpen, "Ö&ffnen...", "file_open"),
                                              testDialogItem(0, "Zu&letzt verwendet", "file_recent", true)}));
    bar->addTopMenu("&Bearbeiten", testDialogMenu("Bearbeiten", "edit",
                                                  {testDialogItem(2001, "Rückgängig", "edit_undo"),
                                                   testDialogItem(2002, "Wiederholen", "edit_redo"),
                                                   testDialogItem(0, "Erweitert", "edit_advanced")}));
}
}  // namespace

void Demo::openTestDialog(AppWindow* aw)
{
    (void)aw;
    AppWindow* dialog = nullptr;
    try {
        dialog = createAppDialog(this, "GuiEngine 2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                 SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE, GuiPalette::kWindowBackground);
    } catch (const std::runtime_error& e) {
        KS_ERROR("Test dialog window could not be created: %s", e.what());
    }
    if (!dialog)
        return;
    GuiWindow* root = dialog->main_window;
    const SDL_Color grey = GuiPalette::kButtonFace;
    buildTestDialogMenuBar(root);
    auto* ok = root->add(new GuiButton(nullptr, 1, 10, 50, 100, 25, grey, "Ok", GuiDefaultFont, 0));
    ok->setName("ok");
    ok->setTooltip("Übernehmen und schließen");
    auto* cancel = root->add(new GuiButton(nullptr, 0, 10, 80, 100, 25, grey, "Cancel", GuiDefaultFont, 0));
    cancel->setName("cancel");
    cancel->setTooltip("Verwerfen und schließen");
    auto* text =
        root->add(new GuiTextCtrl(nullptr, -1, 10, 220, 1004, 22, GuiPalette::kFieldBackground, GuiDefaultFace, 0));
    text->setName("text");
    text->setTooltip("Textfeld im Testdialog");
    openModal(root);
    root->setFocus(text);
    getCaretManager().activate(text);
}
// Both file dialogs start in the user's home folder.
static std::string startFolder()
{
    const char* home = std::getenv("HOME");
    return home ? home : "/";
}

void Demo::openFileDialog(AppWindow* aw, const std::vector<std::string>& extensions)
{
    (void)aw;
    if (auto* dlg = GuiCreateDialog<GuiOpenFileDialog>("Datei öffnen", SDL_WINDOWPOS_CENTERED,
                                                       SDL_WINDOWPOS_CENTERED, 480, 420, startFolder(), extensions))
        openModal(dlg);
}
void Demo::openSaveDialog(AppWindow* aw)
{
    (void)aw;
    if (auto* dlg = GuiCreateDialog<GuiSaveFileDialog>("Datei speichern", SDL_WINDOWPOS_CENTERED,
                                                       SDL_WINDOWPOS_CENTERED, 480, 420, startFolder(),
                                                       std::vector<std::string>(), std::string("unbenannt.txt")))
        openModal(dlg);
}
void Demo::openColorDialog(AppWindow* aw)
{
    (void)aw;
    if (auto* dlg = GuiCreateDialog<GuiColorPickerDialog>("Farbe wählen", SDL_WINDOWPOS_CENTERED,
                                                          SDL_WINDOWPOS_CENTERED, 320, 310,
                                                          SDL_Color{40, 90, 220, 255}))
        openModal(dlg);
}

// The demo's own part of a command: log it, count the counter's clicks and
// open the dialogs of the main window's menus.
bool Demo::onCommand(AppWindow* aw, GuiEvent& ge)
{
    logCommand(ge);
    countCounterClick(ge);
    logSliderDebugLine(ge);
    if (ge.cmd.source)
        KS_INFO("EVENT FROM %s [%d] window-id:%d", ge.cmd.source->className(), ge.cmd.source->mId,
                (int)ge.window_id);
    else
        KS_INFO("EVENT FROM *NULL* !");
    if (ge.cmd.cmd_id == GUI_CMD_COMBOBOX_CHANGED && ge.cmd.source)
        KS_INFO("ComboBox %d changed -> id=%d", ge.cmd.source->mId, (int)ge.cmd.param);
    if (isMainWindow(ge.window_id) && ge.cmd.cmd_id == GUI_CMD_MENU && openDemoDialog(aw, ge.cmd.source_id))
        return true;
    undoFromEditMenu(aw, ge);
    if (ge.cmd.source_id == AppQuit)
        KS_INFO(isMainWindow(ge.window_id) ? "Demo-app shutdown" : "Closing window");
    KS_INFO("cmd-id:%d   source_id:%d   param: %d", ge.cmd.cmd_id, ge.cmd.source_id, (int)ge.cmd.param);
    return false;
}

// Light and dark in turn; a theme from GUI_THEME's file gives way to the dark one.
void Demo::toggleTheme()
{
    const bool dark = GuiCurrentTheme().name != "dark";
    GuiSetTheme(dark ? GuiTheme::dark() : GuiTheme::light());
    logEvent(dark ? "Farbschema: dunkel" : "Farbschema: hell");
}

// "Rückgängig" and "Wiederholen" of the main window's Bearbeiten menu also
// undo and redo in the focused field.
void Demo::undoFromEditMenu(AppWindow* aw, const GuiEvent& ge)
{
    if (!isMainWindow(ge.window_id) || ge.cmd.cmd_id != GUI_CMD_MENU)
        return;
    if (ge.cmd.source_id == 2001)
        editFocused(aw, GUI_ID_UNDO);
    else if (ge.cmd.source_id == 2002)
        editFocused(aw, GUI_ID_REDO);
}

void Demo::handleFunctionKey(AppWindow* aw, const SDL_KeyboardEvent& key)
{
    if (key.keysym.sym == SDLK_f)
        KS_INFO("KEY PRESSED");
    if (key.keysym.sym == SDLK_F3)
        openTestDialog(aw);
    if (key.keysym.sym == SDLK_F4)
        GuiMessageBox("Das ist nur eine simple MessageBox mit einem sehr langen Text um zu sehen ob die "
                      "Zeilentrennung gut funktioniert!\n\nHier geht es weiter!",
                      "Caption", GUI_MB_CENTER, 200, 800);
    if (key.keysym.sym == SDLK_F7)
        openFileDialog(aw, {});
    if (key.keysym.sym == SDLK_F8)
        openSaveDialog(aw);
    if (key.keysym.sym == SDLK_F9)
        openColorDialog(aw);
    if (key.keysym.sym == SDLK_F12)
        toggleTheme();
    if (key.keysym.sym == SDLK_F6 && mBG) {
        if (GuiButton* selected = mBG->getSelected())
            KS_INFO("BUTTON %d", selected->mId);
    }
}

void Demo::onRawEvent(AppWindow* aw, GuiEvent& ge)
{
    if (ge.raw->type == SDL_WINDOWEVENT)
        KS_INFO("SDL_WINDOWEVENT");
    if (ge.raw->type == SDL_KEYDOWN)
        handleFunctionKey(aw, ge.raw->key);
}

constexpr double kPi = 3.14159265358979323846;

// Animation time: one radian per 300 ms since the start.
static double animationTime() { return double(SDL_GetTicks() - GuiGlobalStartTime) / 300.0; }

// The image swings around its resting x.
static void swingImage(double t)
{
    if (!image_panel)
        return;
    image_panel->mX = image_center_x + int(std::lround(-std::sin(t) * image_swing));
}

// Where the circle of radius 40 and its line to (300, 30) lie at time t.
struct CairoShapes {
    double cx, cy;
};
static CairoShapes cairoShapesAt(double t)
{
    const double s = std::sin(t);
    return CairoShapes{300 + 100 * s, 200 - 30 * s * s};
}

// The pixels the circle and the line may touch, antialiasing and the line's
// width included: one box for the circle, and for the line one box per
// band of kCairoBand rows, so that the areas follow the slanted line.
constexpr int kCairoReach = 3;
constexpr int kCairoBand = 32;
constexpr int kCairoLineTop = 30 - kCairoReach;

static SDL_Rect cairoCircleArea(const CairoShapes& at)
{
    constexpr double kReach = 40 + kCairoReach;
    const int x0 = int(std::floor(at.cx - kReach)), y0 = int(std::floor(at.cy - kReach));
    return SDL_Rect{x0, y0, int(std::ceil(at.cx + kReach)) - x0, int(std::ceil(at.cy + kReach)) - y0};
}

// The columns the line covers in the rows [y0, y1); empty when it does not reach them.
static SDL_Rect cairoLineSpan(const CairoShapes& at, int y0, int y1)
{
    const double top = std::max(30.0, double(y0 - kCairoReach));
    const double bottom = std::min(at.cy, double(y1 + kCairoReach));
    if (top > bottom)
        return SDL_Rect{0, 0, 0, 0};
    const auto xAt = [&](double y) { return 300 + (at.cx - 300) * (y - 30) / (at.cy - 30); };
    const double a = xAt(top), b = xAt(bottom);
    const int x0 = int(std::floor(std::min(a, b))) - kCairoReach;
    const int x1 = int(std::ceil(std::max(a, b))) + kCairoReach;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// Where the pictures of two moments differ at most (the text aside).
static std::vector<SDL_Rect> cairoShapeAreas(const CairoShapes& was, const CairoShapes& now)
{
    std::vector<SDL_Rect> areas{GuiObject::unite(cairoCircleArea(was), cairoCircleArea(now))};
    const int bottom = int(std::ceil(std::max(was.cy, now.cy))) + kCairoReach;
    for (int y = kCairoLineTop; y < bottom; y += kCairoBand) {
        const int end = y + kCairoBand;
        const SDL_Rect band = GuiObject::unite(cairoLineSpan(was, y, end), cairoLineSpan(now, y, end));
        if (band.w > 0)
            areas.push_back(band);
    }
    return areas;
}

// The band the two text lines at y 210 and 230 (size 15) are drawn in.
static SDL_Rect cairoTextBand(int width) { return SDL_Rect{0, 190, width, 50}; }

// What lies under the moving shapes: white, a red square and the
// multi-line field's state. Only the text's band is kept as pixels (painted
// once per width and text); white and the square are plain fills. Each
// picture copies its areas back from it instead of drawing them again.
class CairoBackdrop {
public:
    ~CairoBackdrop() { release(); }
    // The backdrop's pixels of the areas, row by row into the surface.
    void copyInto(cairo_surface_t* target, const char* const* lines, const std::vector<SDL_Rect>& areas)
    {
        cairo_surface_flush(target);
        const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
        const int stride = cairo_image_surface_get_stride(target);
        unsigned char* to = cairo_image_surface_get_data(target);
        const SDL_Rect rows = cairoTextBand(w);
        const unsigned char* band = bandFor(w, lines);
        const int bandStride = mBand ? cairo_image_surface_get_stride(mBand) : 0;
        const SDL_Rect all{0, 0, w, h};
        for (const SDL_Rect& area : areas) {
            SDL_Rect in;
            if (SDL_IntersectRect(&area, &all, &in) != SDL_TRUE)
                continue;
            for (int y = in.y; y < in.y + in.h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(to + size_t(y) * size_t(stride));
                if (band && y >= rows.y && y < rows.y + rows.h)
                    std::memcpy(row + in.x, band + size_t(y - rows.y) * size_t(bandStride) + size_t(in.x) * 4,
                                size_t(in.w) * 4);
                else
                    fillRow(row, y, in.x, in.x + in.w);
            }
        }
        cairo_surface_mark_dirty(target);
    }

private:
    static constexpr int kSquare = 50;
    static constexpr Uint32 kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u;
    cairo_surface_t* mBand = nullptr;
    int mW = 0;
    std::string mText;

    static void fillRow(Uint32* row, int y, int x0, int x1)
    {
        const int redEnd = y < kSquare ? std::min(x1, kSquare) : x0;
        std::fill(row + x0, row + std::max(x0, redEnd), kRed);
        std::fill(row + std::max(x0, redEnd), row + x1, kWhite);
    }
    const unsigned char* bandFor(int w, const char* const* lines)
    {
        const std::string text = lines ? std::string(lines[0]) + '\n' + lines[1] : std::string();
        if (!lines) {
            release();
            return nullptr;
        }
        if (!mBand || mW != w || text != mText) {
            release();
            mBand = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, cairoTextBand(w).h);
            mW = w;
            mText = text;
            paintBand(cairo_create(mBand), lines);
        }
        cairo_surface_flush(mBand);
        return cairo_image_surface_get_data(mBand);
    }
    void release()
    {
        if (mBand)
            cairo_surface_destroy(mBand);
        mBand = nullptr;
        mText.clear();
    }
    static void paintBand(cairo_t* cr, const char* const* lines)
    {
        const int top = cairoTextBand(0).y;
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_select_font_face(cr, "Monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 15);
        cairo_move_to(cr, 0, 210 - top);
        cairo_show_text(cr, lines[0]);
        cairo_move_to(cr, 0, 230 - top);
        cairo_show_text(cr, lines[1]);
        cairo_destroy(cr);
    }
};

static CairoBackdrop cairo_backdrop;

// The half-transparent circle through a mask of its coverage: cairo fills
// the circle into the mask at the circle's box, and the mask is put onto
// the picture in one go. The pixels are those of a fill on the picture
// itself, which composites each row on its own, at a third of the cost;
// only a circle that reaches past the picture's edges is filled there.
class CairoCircleMask {
public:
    ~CairoCircleMask() { release(); }
    // False (nothing drawn) where the circle is to be filled on the picture.
    bool fill(cairo_t* cr, const CairoShapes& at)
    {
        cairo_surface_t* target = cairo_get_target(cr);
        const SDL_Rect box = cairoCircleArea(at);
        if (box.x < 0 || box.y < 0 || box.x + box.w > cairo_image_surface_get_width(target) ||
            box.y + box.h > cairo_image_surface_get_height(target) || !fits(box.w, box.h))
            return false;
        cairo_surface_flush(mMask);
        std::memset(cairo_image_surface_get_data(mMask), 0,
                    size_t(cairo_image_surface_get_stride(mMask)) * size_t(cairo_image_surface_get_height(mMask)));
        cairo_surface_mark_dirty(mMask);
        cairo_new_path(mCr);
        cairo_arc(mCr, at.cx - box.x, at.cy - box.y, 40, 0, 2 * kPi);
        cairo_fill(mCr);
        cairo_mask_surface(cr, mMask, box.x, box.y);
        return true;
    }

private:
    static constexpr int kSide = 2 * (40 + kCairoReach) + 2;  // any box of the circle
    cairo_surface_t* mMask = nullptr;
    cairo_t* mCr = nullptr;

    bool fits(int w, int h)
    {
        if (!mMask) {
            mMask = cairo_image_surface_create(CAIRO_FORMAT_A8, kSide, kSide);
            mCr = cairo_create(mMask);
            cairo_set_source_rgb(mCr, 1, 1, 1);
        }
        return cairo_surface_status(mMask) == CAIRO_STATUS_SUCCESS && w <= kSide && h <= kSide;
    }
    void release()
    {
        if (mCr)
            cairo_destroy(mCr);
        if (mMask)
            cairo_surface_destroy(mMask);
        mCr = nullptr;
        mMask = nullptr;
    }
};

static CairoCircleMask cairo_circle_mask;

// A red square, the multi-line field's state, and a half-transparent
// circle on a line that follow t: the areas that can differ from the last
// picture get the backdrop again, then the circle and the line are drawn on
// top, without a clip (all they touch lies in those areas, and unclipped
// cairo takes its quicker path).
static void drawCairoPicture(cairo_t* cr, const CairoShapes& at, const char* const* lines,
                             const std::vector<SDL_Rect>& areas)
{
    cairo_backdrop.copyInto(cairo_get_target(cr), lines, areas);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(cr, 0, 1, 0, 0.5);
    if (!cairo_circle_mask.fill(cr, at)) {
        cairo_new_path(cr);
        cairo_arc(cr, at.cx, at.cy, 40, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_move_to(cr, at.cx, at.cy);
    cairo_line_to(cr, 300, 30);
    cairo_stroke(cr);
}

// What the panel holds: the shapes and the text of the last picture.
static CairoShapes cairo_last_shapes{300, 200};
static std::string cairo_last_text;

void drawCairoAnimation(double t)
{
    if (!cairo_panel || !cairo_panel->mCr)
        return;
    const CairoShapes at = cairoShapesAt(t);
    const char** lines = text2 ? text2->debugString() : nullptr;
    std::string text = lines ? std::string(lines[0]) + '\n' + lines[1] : std::string();
    // A new surface (or one not shown yet) is painted whole; otherwise only
    // where the shapes were or are, and the text band when the text changed.
    std::vector<SDL_Rect> areas{SDL_Rect{0, 0, cairo_panel->mWidth, cairo_panel->mHeight}};
    if (!cairo_panel->mContentChanged) {
        areas = cairoShapeAreas(cairo_last_shapes, at);
        if (text != cairo_last_text)
            areas.push_back(cairoTextBand(cairo_panel->mWidth));
    }
    drawCairoPicture(cairo_panel->mCr, at, lines, areas);
    cairo_last_shapes = at;
    cairo_last_text = std::move(text);
    cairo_panel->contentChanged(areas);
}

static void animateCairoPanel(double t)
{
    if (cairo_panel && cairo_panel->needsRedraw())
        drawCairoAnimation(t);
}

// Standing still, the panel keeps the shapes of the start and shows only
// what the multi-line field's caret does.
static void showStillCairoPanel()
{
    if (!cairo_panel)
        return;
    static const cairo_surface_t* painted = nullptr;  // a resize makes a new surface
    const char** lines = text2 ? text2->debugString() : nullptr;
    const bool textMoved = lines && cairo_last_text != std::string(lines[0]) + '\n' + lines[1];
    if (cairo_panel->mCSurface != painted || textMoved)
        drawCairoAnimation(0);
    painted = cairo_panel->mCSurface;
}

// Both gauges show the counter, which runs from 0 to 100 and starts over.
void Demo::advanceGauges()
{
    if (mGauge2)
        mGauge2->setProgress(gauge_counter);
    if (mGauge)
        mGauge->setProgress(gauge_counter);
    gauge_counter += 1;
    if (gauge_counter > 100)
        gauge_counter = 0;
}

void Demo::onAnimate(AppWindow* aw)
{
    if (animationsStill()) {
        showStillCairoPanel();
        return;
    }
    const double t = animationTime();
    advanceGauges();
    swingImage(t);
    animateCairoPanel(t);
    requestFrame();  // the swing goes on: a frame every pass
}
