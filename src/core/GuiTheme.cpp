/*
 * Builds the two built-in themes from one table of roles, holds the single current theme and
 * switches it. The table also serves the name lookups, so a role's colours and its name in theme
 * files come from one row. Callers read the current theme by reference to one static object; a
 * switch overwrites that object in place, so a reference kept across it sees the new colours.
 * GuiSetTheme compares and saves the old theme before replacing it, then raises the generation
 * counter, empties the text cache and goes over the open windows.
 */
#include "core/GuiTheme.h"

#include <cstring>

#include "core/GuiEngine.h"
#include "core/GuiTextCache.h"
#include "core/GuiWindow.h"

namespace {
struct RoleEntry {
    GuiRole role;
    const char* name;
    SDL_Color light;
    SDL_Color dark;
};

constexpr SDL_Color grey(Uint8 v)
{
    return SDL_Color{v, v, v, 255};
}
constexpr SDL_Color rgb(Uint8 r, Uint8 g, Uint8 b)
{
    return SDL_Color{r, g, b, 255};
}

// One line per role, in the order of GuiRole. The light column is the
// toolkit's look as it always was; the dark column keeps every text role at
// a contrast of 4.5:1 or more on the backgrounds it is drawn on.
const RoleEntry kRoles[] = {
    {GuiRole::Text, "text", grey(0), grey(230)},
    {GuiRole::TextOnHighlight, "text_on_highlight", grey(255), grey(255)},
    {GuiRole::DisabledText, "disabled_text", grey(128), grey(175)},
    {GuiRole::TextSelection, "text_selection", rgb(0, 0, 255), rgb(38, 79, 140)},
    {GuiRole::SelectionTint, "selection_tint", SDL_Color{51, 153, 255, 90}, SDL_Color{90, 150, 230, 110}},
    {GuiRole::Link, "link", rgb(0, 0, 238), rgb(120, 175, 255)},
    {GuiRole::WarningText, "warning_text", rgb(200, 0, 0), rgb(255, 120, 120)},
    {GuiRole::WindowBackground, "window_background", grey(200), rgb(45, 45, 48)},
    {GuiRole::ButtonFace, "button_face", grey(192), rgb(62, 62, 66)},
    {GuiRole::ControlBackground, "control_background", grey(240), rgb(52, 52, 56)},
    {GuiRole::PanelBackground, "panel_background", grey(230), rgb(50, 50, 54)},
    {GuiRole::FieldBackground, "field_background", grey(255), rgb(30, 30, 32)},
    {GuiRole::Page, "page", grey(255), rgb(36, 36, 39)},
    {GuiRole::Frame, "frame", grey(120), rgb(96, 96, 102)},
    {GuiRole::ControlOutline, "control_outline", grey(80), rgb(112, 112, 118)},
    {GuiRole::Outline, "outline", grey(0), rgb(120, 120, 126)},
    {GuiRole::Icon, "icon", grey(100), rgb(176, 176, 180)},
    {GuiRole::Separator, "separator", grey(160), rgb(84, 84, 88)},
    {GuiRole::GridLine, "grid_line", grey(180), rgb(82, 82, 86)},
    {GuiRole::Held, "held", grey(180), rgb(78, 78, 84)},
    {GuiRole::Sash, "sash", grey(200), rgb(58, 58, 62)},
    {GuiRole::TabActive, "tab_active", grey(255), rgb(36, 36, 39)},
    {GuiRole::TabInactive, "tab_inactive", grey(210), rgb(56, 56, 60)},
    {GuiRole::MenuBackground, "menu_background", grey(255), rgb(40, 40, 43)},
    {GuiRole::MenuOutline, "menu_outline", grey(0), rgb(104, 104, 110)},
    {GuiRole::Highlight, "highlight", rgb(0, 0, 150), rgb(44, 84, 160)},
    {GuiRole::HighlightEdge, "highlight_edge", rgb(160, 160, 200), rgb(86, 116, 190)},
    {GuiRole::RowSelection, "row_selection", rgb(0, 120, 215), rgb(0, 88, 168)},
    {GuiRole::HeaderFill, "header_fill", grey(225), rgb(54, 54, 58)},
    {GuiRole::HeaderText, "header_text", grey(0), grey(225)},
    {GuiRole::ItemGrid, "item_grid", grey(210), rgb(64, 64, 68)},
    {GuiRole::Twisty, "twisty", grey(90), rgb(182, 182, 186)},
    {GuiRole::FocusFrame, "focus_frame", rgb(32, 96, 208), rgb(96, 154, 255)},
    {GuiRole::BevelLight, "bevel_light", grey(255), rgb(104, 104, 110)},
    {GuiRole::BevelShadow, "bevel_shadow", grey(128), rgb(24, 24, 27)},
    {GuiRole::BevelPressed, "bevel_pressed", grey(192), rgb(62, 62, 66)},
    {GuiRole::ButtonOutline, "button_outline", grey(0), rgb(14, 14, 16)},
    {GuiRole::MarkFill, "mark_fill", grey(255), rgb(30, 30, 32)},
    {GuiRole::MarkInk, "mark_ink", grey(0), rgb(222, 222, 226)},
    {GuiRole::ScrollTrack, "scroll_track", grey(230), rgb(40, 40, 43)},
    {GuiRole::ScrollThumb, "scroll_thumb", grey(160), rgb(98, 98, 104)},
    {GuiRole::TooltipFill, "tooltip_fill", rgb(255, 255, 225), rgb(58, 58, 48)},
    {GuiRole::TooltipEdge, "tooltip_edge", grey(0), rgb(124, 124, 112)},
    {GuiRole::TooltipText, "tooltip_text", grey(0), rgb(236, 236, 222)},
    {GuiRole::GaugeFill, "gauge_fill", rgb(80, 180, 80), rgb(60, 150, 70)},
    {GuiRole::SliderTrack, "slider_track", grey(220), rgb(60, 60, 64)},
    {GuiRole::SliderFill, "slider_fill", rgb(100, 150, 220), rgb(70, 118, 196)},
    {GuiRole::SliderKnob, "slider_knob", grey(60), rgb(200, 200, 204)},
    {GuiRole::GridRow, "grid_row", grey(255), rgb(30, 30, 32)},
    {GuiRole::GridSection, "grid_section", grey(210), rgb(54, 54, 58)},
    {GuiRole::GridSelection, "grid_selection", rgb(190, 220, 255), rgb(40, 68, 108)},
    {GuiRole::GridRowLine, "grid_row_line", grey(200), rgb(60, 60, 64)},
    {GuiRole::GridText, "grid_text", grey(20), rgb(226, 226, 230)},
    {GuiRole::GridThumb, "grid_thumb", grey(180), rgb(98, 98, 104)},
    {GuiRole::GridStripOutline, "grid_strip_outline", grey(140), rgb(82, 82, 88)},
    {GuiRole::GridEditor, "grid_editor", grey(240), rgb(48, 48, 52)},
    {GuiRole::CheckerLight, "checker_light", grey(255), rgb(92, 92, 96)},
    {GuiRole::CheckerDark, "checker_dark", grey(200), rgb(62, 62, 66)},
    {GuiRole::IconInfo, "icon_info", rgb(38, 102, 204), rgb(70, 130, 220)},
    {GuiRole::IconWarning, "icon_warning", rgb(243, 179, 25), rgb(226, 168, 40)},
    {GuiRole::IconError, "icon_error", rgb(204, 30, 30), rgb(214, 64, 64)},
    {GuiRole::IconInk, "icon_ink", grey(0), rgb(24, 24, 26)},
    {GuiRole::IconMark, "icon_mark", grey(255), rgb(246, 246, 246)},
};
// GuiRoleName uses a role's value as its row index, so a forgotten row would shift the names after
// it. The check covers the count alone: two swapped rows still compile and swap their names, while
// their colours stay right because makeTheme stores them by e.role.
static_assert(sizeof kRoles / sizeof kRoles[0] == kGuiRoleCount, "one line per role");

// The colour array starts uninitialised, so the table must set each role. The metrics keep the
// defaults of GuiMetrics for light and dark alike, which means a switch between the built-in
// themes needs no new layout.
GuiTheme makeTheme(const char* name, bool dark)
{
    GuiTheme theme;
    theme.name = name;
    for (const RoleEntry& e : kRoles)
        theme[e.role] = dark ? e.dark : e.light;
    return theme;
}

GuiTheme& currentTheme()
{
    // Made on first use, so code that runs during static initialisation can already ask for it. It
    // is a copy of the light theme, and a switch leaves the built-in one untouched.
    static GuiTheme current = GuiTheme::light();
    return current;
}

// Compare it for a difference, not for a larger value: an unsigned counter wraps to 0.
unsigned sGeneration = 0;

bool sameMetrics(const GuiMetrics& a, const GuiMetrics& b)
{
    // Comparing bytes works because GuiMetrics holds nothing but ints, with no padding between
    // them. A field of another type may need a comparison field by field.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameColor(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Dialog roots hold the window background as a plain colour: one that has
// the old theme's takes the new one's.
void retintRoot(GuiWindow* root, const GuiTheme& from, const GuiTheme& to)
{
    // The match is by value, so a root given grey 200 by hand counts as the light theme's and
    // becomes 45, 45, 48 under the dark one. A root of a different colour keeps it.
    if (sameColor(root->mColor, from[GuiRole::WindowBackground]))
        root->mColor = to[GuiRole::WindowBackground];
}
}  // namespace

const GuiTheme& GuiTheme::light()
{
    static const GuiTheme theme = makeTheme("light", false);
    return theme;
}

const GuiTheme& GuiTheme::dark()
{
    static const GuiTheme theme = makeTheme("dark", true);
    return theme;
}

// The match is exact, case included. The result points at a static object, which the caller must
// not free.
const GuiTheme* GuiTheme::builtIn(const std::string& name)
{
    if (name == "light")
        return &light();
    if (name == "dark")
        return &dark();
    return nullptr;
}

const char* GuiRoleName(GuiRole role)
{
    const int i = static_cast<int>(role);
    // The range check keeps GuiRole::Count, or a number cast from outside, from reading past the
    // table. The result is then an empty string and not null.
    return i >= 0 && i < kGuiRoleCount ? kRoles[i].name : "";
}

// Searches row by row and leaves `out` as it was when the name is unknown.
bool GuiRoleFromName(const std::string& name, GuiRole& out)
{
    for (const RoleEntry& e : kRoles)
        if (name == e.name) {
            out = e.role;
            return true;
        }
    return false;
}

const GuiTheme& GuiCurrentTheme()
{
    return currentTheme();
}

unsigned GuiThemeGeneration()
{
    return sGeneration;
}

void GuiSetTheme(const GuiTheme& theme)
{
    // Must be worked out before the assignment below, after which the two sets of metrics would be
    // equal and no window would be laid out again.
    const bool relayout = !sameMetrics(theme.metrics, currentTheme().metrics);
    // A copy and not a reference: the next line overwrites the object, and retintRoot still needs
    // the old window background.
    const GuiTheme previous = currentTheme();
    currentTheme() = theme;
    // Counts each call, even one that sets the same theme again.
    ++sGeneration;
    GuiTextCache::clearAll();
    for (AppWindow* aw : GuiGlobalWindowList) {
        // An entry can be null or have no main window; it is passed over.
        if (!aw || !aw->main_window)
            continue;
        retintRoot(aw->main_window, previous, theme);
        // The size stays the same; the call is made for its side effect, which is to run followers
        // and sizer again with the new metrics. When the metrics are equal this work is saved.
        if (relayout)
            aw->main_window->resize(aw->renderer, aw->w, aw->h);
        aw->main_window->renderTargetsLost(false);
    }
}
