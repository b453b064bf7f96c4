/*
 * Builds a sample of each widget in a table and compares its rendered pictures under the light and
 * the dark theme. A table entry makes the widget from a set of colours and names the theme roles
 * it must show; build puts it into a fresh window and picture draws a frame and reads it back. One
 * test swaps plain colours for theme colours and expects the same light picture. The other
 * switches the theme under a living widget, checks the pixels of the named roles and switches
 * back. The theme is global, so the fixture restores the light one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "controls/GuiButton.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiGauge.h"
#include "controls/GuiLabel.h"
#include "controls/GuiRadioButton.h"
#include "controls/GuiSlider.h"
#include "controls/GuiSpinBox.h"
#include "controls/GuiStatusBar.h"
#include "core/GuiTheme.h"
#include "html/GuiHtmlBox.h"
#include "items/GuiComboBox.h"
#include "items/GuiListCtrl.h"
#include "items/GuiPropertyGrid.h"
#include "items/GuiTreeListCtrl.h"
#include "layout/GuiNotebook.h"
#include "layout/GuiPanel.h"
#include "layout/GuiScrolledPanel.h"
#include "layout/GuiSplitterWindow.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "text/GuiSearchCtrl.h"
#include "text/GuiTextCtrl.h"

namespace {

// The colours a program passes: the standard ones as plain values, as
// programs always did, or as theme colours.
struct Colours {
    SDL_Color face, window, light, panel, field, text, green;
};

// These are filled by position, in the order face, window, light, panel, field, text, green. The
// values have to equal the light theme's, or the comparison of plain and themed pictures fails.
const Colours kPlain{{192, 192, 192, 255}, {200, 200, 200, 255}, {240, 240, 240, 255}, {230, 230, 230, 255},
                     {255, 255, 255, 255}, {0, 0, 0, 255},       {80, 180, 80, 255}};
const Colours kThemed{GuiPalette::kButtonFace,          GuiPalette::kWindowBackground, GuiPalette::kControlBackground,
                      GuiPalette::kPanelBackground,     GuiPalette::kFieldBackground,  GuiPalette::kText,
                      GuiThemeColor(GuiRole::GaugeFill)};

// One row of the table. The function returns a new widget that build adds to the root window; the
// window argument serves widgets that need a renderer when they are made. A role may be listed in
// faces only if the sample really draws it, because a role without a solid pixel fails the test.
struct Kind {
    const char* name;
    std::function<GuiObject*(GuiWindow*, const Colours&)> make;
    std::vector<GuiRole> faces;  // roles of the widget's faces and lines
    GuiRole text;                // the role of its text; Count: it shows none
};

// Called from within the make functions, so the font pointer is read when a widget is built and
// not when the table is first set up.
TTF_Font* font()
{
    return GuiDefaultFont;
}

// The table is built on the first call and kept for the rest of the run. To cover a new widget,
// add a row with the roles it draws; both tests go through the whole table.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> table = {
        {"button",
         [](GuiWindow*, const Colours& c) {
             return new GuiButton(nullptr, 1, 20, 20, 120, 30, c.face, "Knopf", font(), 0);
         },
         {GuiRole::BevelLight, GuiRole::BevelShadow, GuiRole::ButtonOutline},
         GuiRole::Text},
        {"check box",
         [](GuiWindow*, const Colours& c) {
             return new GuiCheckBox(nullptr, 1, 20, 20, 140, 25, c.face, "Kasten", font(), 0);
         },
         {GuiRole::MarkFill, GuiRole::MarkInk},
         GuiRole::Text},
        {"radio button",
         [](GuiWindow*, const Colours& c) {
             return new GuiRadioButton(nullptr, 1, 20, 20, 140, 25, c.face, "Knopf", font(), 0);
         },
         {GuiRole::MarkFill},
         GuiRole::Text},
        {"label",
         [](GuiWindow*, const Colours& c) {
             return new GuiLabel(nullptr, 1, 20, 20, 140, 25, c.green, "Etikett", font(), 0);
         },
         {GuiRole::WindowBackground},
         GuiRole::Text},
        {"gauge",
         [](GuiWindow*, const Colours& c) {
             auto* g =
                 new GuiGauge(nullptr, 1, 20, 20, 200, 24, c.window, c.green, c.text, font(), GUI_GAUGE_HORIZONTAL);
             // The gauge's text role is checked, so it needs a text to show.
             g->setValueText("40");
             return g;
         },
         {GuiRole::GaugeFill, GuiRole::WindowBackground},
         GuiRole::Text},
        {"slider",
         [](GuiWindow*, const Colours& c) {
             // The grey is a plain colour in both sets, so it does not depend on which one is
             // passed.
             return new GuiSlider(nullptr, 1, 20, 20, 200, 24, c.window, SDL_Color{150, 150, 150, 255}, c.green, 0, 100,
                                  50, GUI_SLIDER_HORIZONTAL);
         },
         {GuiRole::GaugeFill, GuiRole::Outline},
         GuiRole::Count},
        {"spin box",
         [](GuiWindow*, const Colours& c) {
             return new GuiSpinBox(nullptr, 1, 20, 20, 80, 24, c.field, c.text, c.text, font(), 0, 100, 42, 1);
         },
         {GuiRole::FieldBackground},
         GuiRole::Text},
        {"status bar",
         [](GuiWindow*, const Colours& c) {
             auto* s = new GuiStatusBar(nullptr, 1, c.light, font());
             s->setText("Bereit", 0);
             return s;
         },
         {GuiRole::ControlBackground, GuiRole::Outline},
         GuiRole::Text},
        {"text field",
         [](GuiWindow*, const Colours& c) {
             auto* t = new GuiTextCtrl(nullptr, 1, 20, 20, 200, 24, c.field, GuiDefaultFace, 0);
             t->setText("Hallo Welt");
             return t;
         },
         {GuiRole::FieldBackground},
         GuiRole::Text},
        {"search field",
         [](GuiWindow*, const Colours& c) {
             return new GuiSearchCtrl(nullptr, 1, 20, 20, 200, 24, c.light, GuiDefaultFace);
         },
         {GuiRole::FieldBackground, GuiRole::ControlOutline},
         GuiRole::Count},
        {"list",
         [](GuiWindow*, const Colours& c) {
             // The scroll track and thumb are among the expected roles, so there must be more
             // entries than fit into a height of 120.
             auto* l = new GuiListCtrl(nullptr, 1, 20, 20, 200, 120, c.light, font());
             for (int i = 0; i < 12; ++i)
                 l->addItem(i, "Eintrag " + std::to_string(i));
             // Without a selected row the RowSelection role would not be drawn.
             l->setSelectedIndex(1);
             return l;
         },
         {GuiRole::ControlBackground, GuiRole::RowSelection, GuiRole::ScrollTrack, GuiRole::ScrollThumb},
         GuiRole::Text},
        {"tree list",
         [](GuiWindow*, const Colours& c) {
             auto* t = new GuiTreeListCtrl(nullptr, 1, 20, 20, 260, 120, c.light, font());
             t->addColumn("Name", 120);
             t->addColumn("Typ", 100);
             // The returned value is passed as the parent of the next item; the root itself has
             // none and gets -1.
             const int root = t->addItem(-1, 1, {"Wurzel", "Ordner"});
             t->addItem(root, 2, {"Blatt", "Datei"});
             return t;
         },
         {GuiRole::HeaderFill, GuiRole::ControlBackground, GuiRole::ItemGrid},
         GuiRole::Text},
        {"combo box",
         [](GuiWindow*, const Colours& c) {
             auto* b = new GuiComboBox(nullptr, 1, 20, 20, 200, 24, c.light, c.text, font(), 100);
             b->addItem(1, "Wahl");
             // Selects the entry so that its text is shown in the closed box.
             b->setSelectedIndex(0, false);
             return b;
         },
         {GuiRole::ControlBackground, GuiRole::ControlOutline},
         GuiRole::Text},
        {"property grid",
         [](GuiWindow*, const Colours& c) {
             auto* g = new GuiPropertyGrid(nullptr, 1, 20, 20, 260, 120, c.field, font(), GuiDefaultFace);
             g->addSection("Teil");
             g->addString("Name", "Wert");
             g->addBool("An", true);
             return g;
         },
         {GuiRole::GridSection, GuiRole::GridRow, GuiRole::GridRowLine, GuiRole::ControlOutline},
         GuiRole::GridText},
        {"menu bar",
         [](GuiWindow*, const Colours& c) {
             auto* bar = new GuiMenuBar(nullptr, 1, c.face, "Leiste", font());
             bar->addTopMenu("&Datei", new GuiMenu(nullptr, -1, 0, 0, 120, 0, c.field, "Datei", font()));
             return bar;
         },
         {GuiRole::MenuBackground, GuiRole::MenuOutline},
         GuiRole::Text},
        {"panel",
         [](GuiWindow*, const Colours& c) {
             return new GuiPanel(nullptr, 1, 20, 20, 200, 100, c.panel, "Gruppe", font());
         },
         {GuiRole::PanelBackground, GuiRole::Frame},
         GuiRole::Text},
        {"scrolled panel",
         [](GuiWindow*, const Colours& c) {
             auto* p = new GuiScrolledPanel(nullptr, 1, 20, 20, 200, 100, c.field);
             // The child is larger than the panel in both directions, 300 by 300 in 200 by 100, so
             // it is seen cut off and fewer roles are listed than for the button alone.
             p->add(new GuiButton(nullptr, 2, 0, 0, 300, 300, c.face, "Groß", font(), 0));
             return p;
         },
         {GuiRole::FieldBackground, GuiRole::BevelLight, GuiRole::ButtonOutline},
         GuiRole::Count},
        {"notebook",
         [](GuiWindow*, const Colours& c) {
             auto* n = new GuiNotebook(nullptr, 1, 20, 20, 260, 120, c.field, font());
             // Two pages are needed, since one tab is active and the expected roles include the
             // inactive one.
             n->addPage("Erste");
             n->addPage("Zweite");
             return n;
         },
         {GuiRole::TabActive, GuiRole::TabInactive, GuiRole::Frame},
         GuiRole::Text},
        {"splitter",
         [](GuiWindow*, const Colours& c) { return new GuiSplitterWindow(nullptr, 1, 20, 20, 260, 120, c.panel, 0); },
         {GuiRole::Sash, GuiRole::Frame},
         GuiRole::Count},
        {"html view",
         [](GuiWindow* root, const Colours& c) {
             // This widget takes a renderer at construction, which is why the make functions are
             // given the window.
             auto* h = new GuiHtmlBox(nullptr, 1, 20, 20, 260, 120, c.field, root->renderer());
             h->setHtml("<h1>Titel</h1><p>Text mit <a href=\"x\">Link</a></p>");
             return h;
         },
         {GuiRole::FieldBackground},
         GuiRole::Text},
    };
    return table;
}

// Alpha is left out, because colours read from a picture are given 255 whatever the theme colour
// holds.
bool same(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<Uint32> pixels;  // ARGB8888
    // Does not check its arguments: x and y must lie within the picture. The pixels are stored row
    // by row, w to a row.
    SDL_Color at(int x, int y) const
    {
        const Uint32 p = pixels[size_t(y) * w + x];
        return SDL_Color{Uint8(p >> 16), Uint8(p >> 8), Uint8(p), 255};
    }
    bool operator==(const Picture& o) const { return w == o.w && h == o.h && pixels == o.pixels; }
};

class ThemeTableTest : public EngineWindowTest<> {
protected:
    void TearDown() override
    {
        // The light theme is put back before the base class tears down, so a test that stops
        // halfway under the dark theme does not affect the next one.
        GuiSetTheme(GuiTheme::light());
        EngineWindowTest<>::TearDown();
    }

    // Opens a new window for each widget, so nothing of the previous sample is in the picture.
    // open has to come first, as root is used right after it. The root gets the window colour of
    // the same set, because the pictures also take in the area around the widget.
    GuiObject* build(const Kind& kind, const Colours& c)
    {
        open(400, 200);
        root->mColor = c.window;
        return root->add(kind.make(root, c));
    }
    Picture picture()
    {
        // Draws the frame first, so a theme set just before is in the pixels that are read.
        frame();
        Picture p;
        SDL_GetRendererOutputSize(aw->renderer, &p.w, &p.h);
        p.pixels.resize(size_t(p.w) * p.h);
        SDL_RenderReadPixels(aw->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, p.pixels.data(), p.w * 4);
        return p;
    }
};

// How far a colour runs from (x, y) in steps of (dx, dy), the pixel itself included.
int run(const Picture& p, int x, int y, int dx, int dy)
{
    // The start must lie within the picture, since its colour is read before the loop tests the
    // bounds. The result is at least 1 and at most 64, which limits the work on large faces.
    const SDL_Color c = p.at(x, y);
    int n = 0;
    while (x >= 0 && y >= 0 && x < p.w && y < p.h && same(p.at(x, y), c) && n < 64) {
        ++n;
        x += dx;
        y += dy;
    }
    return n;
}

// A pixel of a face or line, not of a text edge (a glyph's stem may have a
// uniform grey edge, but it is short): it lies inside an area of its colour
// or on a line of it longer than a capital letter.
bool solid(const Picture& p, int x, int y)
{
    // Both runs count the pixel itself, hence the - 1: in the middle of five equal pixels they
    // give 3 + 3 - 1 = 5. A line one pixel thick and 30 long passes by its length, while a stem 2
    // wide and 8 high fails on both counts.
    const int across = run(p, x, y, 1, 0) + run(p, x, y, -1, 0) - 1;
    const int down = run(p, x, y, 0, 1) + run(p, x, y, 0, -1) - 1;
    return (across >= 3 && down >= 3) || across >= 12 || down >= 12;
}

TEST_F(ThemeTableTest, ThemeColoursDrawTheLightPictureOfPlainOnes)
{
    // The first picture is kept while the second widget is built in a window of its own. The
    // comparison takes in size and full pixel words, not just the widget's area.
    for (const Kind& kind : kinds()) {
        build(kind, kPlain);
        const Picture plain = picture();
        build(kind, kThemed);
        EXPECT_TRUE(picture() == plain) << kind.name;
    }
}

// Every solid pixel of a listed role's light colour takes a dark colour of
// a role with that light colour (roles share light shades: white is a field,
// a bevel's light side and a tab), never a colour a role keeps in both.
bool recolours(SDL_Color before, SDL_Color after)
{
    const GuiTheme &light = GuiTheme::light(), &dark = GuiTheme::dark();
    // Role values are taken to run from 0 to kGuiRoleCount - 1 without gaps. Roles that look alike
    // in both themes are passed over, since they cannot show that a pixel changed.
    for (int i = 0; i < kGuiRoleCount; ++i) {
        const GuiRole role = static_cast<GuiRole>(i);
        if (same(before, light[role]) && !same(light[role], dark[role]) && same(after, dark[role]))
            return true;
    }
    return false;
}

TEST_F(ThemeTableTest, DarkThemeRecoloursEveryFaceLineAndText)
{
    const GuiTheme &light = GuiTheme::light(), &dark = GuiTheme::dark();
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        // The bounds are taken once and used for both pictures, as nothing moves the widget in
        // between.
        const SDL_Rect area = build(kind, kThemed)->drawnBounds();
        const Picture before = picture();
        // The widget is not rebuilt for the dark theme, so it has to take up the new colours when
        // it is drawn again.
        GuiSetTheme(dark);
        const Picture after = picture();
        std::vector<int> seen(kind.faces.size(), 0);
        int wrong = 0;
        // The drawn bounds may reach beyond the picture, and at does no checking, so the loops are
        // held to the part inside it.
        for (int y = std::max(0, area.y); y < std::min(before.h, area.y + area.h); ++y)
            for (int x = std::max(0, area.x); x < std::min(before.w, area.x + area.w); ++x) {
                // Judged in the light picture; blended glyph edges would match no dark role
                // exactly.
                if (!solid(before, x, y))
                    continue;
                bool matched = false;
                // Goes on after a match, because roles may share a light colour and the pixel then
                // counts for each of them.
                for (size_t i = 0; i < kind.faces.size(); ++i)
                    if (same(before.at(x, y), light[kind.faces[i]])) {
                        matched = true;
                        ++seen[i];
                    }
                // wrong goes up only for a matched pixel that was not recoloured, as the
                // conditions are tested in order. The first three are reported, which is enough to
                // fail and keeps the output short.
                if (matched && !recolours(before.at(x, y), after.at(x, y)) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " keeps its light look " << int(before.at(x, y).r)
                                  << "," << int(before.at(x, y).g) << "," << int(before.at(x, y).b) << ": "
                                  << int(after.at(x, y).r) << "," << int(after.at(x, y).g) << ","
                                  << int(after.at(x, y).b);
            }
        // A role that was not found would have had nothing to check above, so its absence is a
        // failure too.
        for (size_t i = 0; i < kind.faces.size(); ++i)
            EXPECT_GT(seen[i], 0) << GuiRoleName(kind.faces[i]) << " is not drawn";
        // Text is looked for by its exact colour, so just the fully inked pixels count, not the
        // blended edges. Both themes must show some, and after the switch no pixel in the area may
        // still have the light text colour.
        if (kind.text != GuiRole::Count) {
            int lightText = 0, darkText = 0, kept = 0;
            for (int y = std::max(0, area.y); y < std::min(before.h, area.y + area.h); ++y)
                for (int x = std::max(0, area.x); x < std::min(before.w, area.x + area.w); ++x) {
                    lightText += same(before.at(x, y), light[kind.text]);
                    darkText += same(after.at(x, y), dark[kind.text]);
                    kept += same(after.at(x, y), light[kind.text]);
                }
            EXPECT_GT(lightText, 0) << "text";
            EXPECT_GT(darkText, 0) << "text";
            EXPECT_EQ(kept, 0) << "text keeps its light colour";
        }
        // Going back must bring back the whole first picture, which shows that the dark pass left
        // nothing behind in the widget.
        GuiSetTheme(light);
        EXPECT_TRUE(picture() == before) << "back to light";
    }
}

}  // namespace
