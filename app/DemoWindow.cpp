#include "DemoWindow.h"

#include <SDL.h>

#include "Demo.h"
#include "controls/GuiLabel.h"
#include "kestrim/debug.h"

GuiMenuBar* menubar1 = nullptr;
GuiStatusBar* statusbar1 = nullptr;
GuiTextCtrl* text1 = nullptr;
GuiTextCtrl* text2 = nullptr;
GuiTextCtrl* eventLog = nullptr;
GuiCairoPanel* cairo_panel = nullptr;
GuiImagePanel* image_panel = nullptr;
int image_center_x = 375;
int image_swing = 65;
GuiLabel* autoRepeatCounterLabel = nullptr;
int g_autoRepeatCounter = 0;

const std::vector<std::string>& kSearchDemoItems()
{
    static const std::vector<std::string> items = {
        "Apfel",   "Banane",   "Birne",     "Erdbeere",    "Himbeere",    "Kirsche",      "Kiwi",
        "Mango",   "Orange",   "Pfirsich",  "Zitrone",     "Ananas",      "Aprikose",     "Brombeere",
        "Heidelbeere", "Honigmelone", "Wassermelone", "Traube", "Feige", "Granatapfel"};
    return items;
}

namespace {

constexpr int MENU_H = 25;
constexpr int MARGIN = 10;
constexpr int GUTTER = 20;
constexpr int GROUP_GAP = 10;
constexpr int ROW_GAP = 4;
constexpr int CAPTION_H = 18;
constexpr int ROW_H = 25;
constexpr int CONTENT_TOP = 35;
constexpr int CONTENT_BOTTOM = 928;
constexpr int COL1_X = 10, COL1_W = 280;
constexpr int COL2_X = 310, COL2_W = 280;
constexpr int COL3_X = 610, COL3_W = 620;
constexpr int COL4_X = 1250, COL4_W = 640;

const SDL_Color kGrey{192, 192, 192, 255};
const SDL_Color kLight{240, 240, 240, 255};
const SDL_Color kPanelGrey{230, 230, 230, 255};
const SDL_Color kWhite{255, 255, 255, 255};
const SDL_Color kBlack{0, 0, 0, 255};

// Everything the group builders share: the root and each column's running y.
struct Builder {
    Demo* demo;
    AppWindow* aw;
    GuiWindow* root;
    int y[4] = {CONTENT_TOP, CONTENT_TOP, CONTENT_TOP, CONTENT_TOP};
};

// A group's caption across its column at the running y; the running y
// then moves below it. column is 0 to 3, the index into b.y.
GuiLabel* addCaption(Builder& b, int column, const char* text)
{
    static const int kColX[4] = {COL1_X, COL2_X, COL3_X, COL4_X};
    static const int kColW[4] = {COL1_W, COL2_W, COL3_W, COL4_W};
    if (column < 0 || column > 3)
        return nullptr;
    auto* caption = b.root->add(new GuiLabel(nullptr, -1, kColX[column], b.y[column], kColW[column], CAPTION_H,
                                             kGrey, text, GuiDefaultFont, 0));
    b.y[column] += CAPTION_H;
    return caption;
}

void buildMenuBar(Builder& b) { (void)b; }

// Column 1
void buildButtonsGroup(Builder& b)
{
    addCaption(b, 0, "Buttons");
    b.y[0] = 146;
}
void buildChecksGroup(Builder& b)
{
    addCaption(b, 0, "Checkboxen & Radiobuttons");
    b.y[0] = 228;
}
void buildPanelGroup(Builder& b) { b.y[0] += 80; }
void buildComboGroup(Builder& b) { b.y[0] += CAPTION_H + 34; }
void buildSliderGroup(Builder& b) { b.y[0] = 406 + 160; }
void buildGaugeGroup(Builder& b) { b.y[0] = 612 + 100; }

// Column 2
void buildListGroup(Builder& b) { b.y[1] += CAPTION_H + 210; }
void buildSearchGroup(Builder& b)
{
    addCaption(b, 1, "Suche (GuiSearchCtrl)");
    b.y[1] += 28 + 140;
}
void buildImageGroup(Builder& b)
{
    addCaption(b, 1, "Bildanzeige (GuiImagePanel)");
    b.y[1] += 160;
}
void buildScrolledGroup(Builder& b)
{
    addCaption(b, 1, "Scrollbares Panel (GuiScrolledPanel)");
    b.y[1] += 160;
}

// Column 3
void buildTextGroup(Builder& b)
{
    addCaption(b, 2, "Textfelder (GuiTextCtrl)");
    b.y[2] = 189;
}
void buildNotebookGroup(Builder& b)
{
    addCaption(b, 2, "Notizbuch (GuiNotebook)");
    b.y[2] = 367;
}
void buildSplitterGroup(Builder& b)
{
    addCaption(b, 2, "Geteiltes Fenster (GuiSplitterWindow)");
    b.y[2] = 495;
}
void buildEventLogGroup(Builder& b)
{
    addCaption(b, 2, "Ereignisse (GuiTextCtrl, schreibgeschützt)");
    b.y[2] = 623;
}
void buildCairoGroup(Builder& b) { b.y[2] = CONTENT_BOTTOM; }

// Column 4
void buildTreeGroup(Builder& b) { b.y[3] = 323; }
void buildPropertyGroup(Builder& b) { b.y[3] = 651; }
void buildHtmlGroup(Builder& b) { b.y[3] = CONTENT_BOTTOM; }

void checkLayout(const Builder& b)
{
    for (int y : b.y)
        if (y > 938)
            SDL_Log("Demo-Layout: Spalte endet bei y=%d, unter dem Inhaltsbereich (%d)", y, CONTENT_BOTTOM);
}

void buildStatusBar(Builder& b) { (void)b; }
void giveInitialFocus(Builder& b) { (void)b; }

}  // namespace

AppWindow* createDemoMainWindow(Demo* demo)
{
    return demo->createAppWindow(demo, "GuiEngine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WINDOW_W,
                                 WINDOW_H, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE, SDL_Color{200, 200, 200, 255});
}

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
