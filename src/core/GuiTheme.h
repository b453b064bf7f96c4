#pragma once
// The look the toolkit draws with: one colour per role and the shared
// metrics. One theme is current at a time; widgets read it when they draw,
// so switching it (GuiSetTheme) changes every window on the next frame.
#include <SDL.h>

#include <string>

enum class GuiRole : Uint8 {
    Text,
    TextOnHighlight,
    DisabledText,
    TextSelection,  // behind selected text in a text field
    SelectionTint,  // laid over selected text in the HTML view
    Link,
    WarningText,
    WindowBackground,
    ButtonFace,
    ControlBackground,  // light panels and lists beside fields
    PanelBackground,    // grouping panels a shade darker than fields
    FieldBackground,    // text fields, list fields, check and radio marks
    Page,
    Frame,           // panel frames, tab and sash lines
    ControlOutline,  // search field, combo box, property grid, swatches
    Outline,         // plain black lines: slider, status bar, menus
    Icon,            // small line icons (magnifier, clear cross)
    Separator,
    GridLine,  // HTML table lines
    Held,      // a small button held down
    Sash,
    TabActive,
    TabInactive,
    MenuBackground,
    MenuOutline,
    Highlight,  // the hovered menu entry and the open menu title
    HighlightEdge,
    RowSelection,  // selected rows of item views
    HeaderFill,
    HeaderText,
    ItemGrid,
    Twisty,
    FocusFrame,
    BevelLight,
    BevelShadow,
    BevelPressed,
    ButtonOutline,
    MarkFill,
    MarkInk,
    ScrollTrack,
    ScrollThumb,
    TooltipFill,
    TooltipEdge,
    TooltipText,
    GaugeFill,
    SliderTrack,
    SliderFill,
    SliderKnob,
    GridRow,  // the property grid's rows and its own shades
    GridSection,
    GridSelection,
    GridRowLine,
    GridText,
    GridThumb,
    GridStripOutline,
    GridEditor,
    CheckerLight,  // behind a colour with alpha in the colour picker
    CheckerDark,
    IconInfo,  // the message box's icons
    IconWarning,
    IconError,
    IconInk,
    IconMark,
    Count
};

// Geometry that several widgets share. The light theme's values are the
// class constants of the widgets (GuiScrollBar::THICKNESS and its kin).
struct GuiMetrics {
    int scrollBar = 14;      // item views, scrolled panel, HTML view, property grid
    int textScrollBar = 12;  // text control
    int scrollMinThumb = 16;
    int textScrollMinThumb = 20;
    int bevel = 2;  // button bevel lines inside the outline
    int sash = 6;
    int tabHeight = 26;
    int menuBarHeight = 25;
    int menuBarTitlePadding = 12;  // left and right of a menu bar title
    int menuItemIndent = 8;        // left of a menu entry's label
    int focusGap = 2;              // between a default button and its focus rings
};

constexpr GuiMetrics kGuiLightMetrics{};

constexpr int kGuiRoleCount = static_cast<int>(GuiRole::Count);

struct GuiTheme {
    std::string name;
    SDL_Color colors[kGuiRoleCount];
    GuiMetrics metrics;

    SDL_Color& operator[](GuiRole role) { return colors[static_cast<int>(role)]; }
    const SDL_Color& operator[](GuiRole role) const { return colors[static_cast<int>(role)]; }

    // The built-in themes: "light" is the toolkit's own look, "dark" its dark twin.
    static const GuiTheme& light();
    static const GuiTheme& dark();
    // Built-in theme by name, null for an unknown name.
    static const GuiTheme* builtIn(const std::string& name);
};

// The role's name in theme files ("button_face"), and back; false for an unknown name.
const char* GuiRoleName(GuiRole role);
bool GuiRoleFromName(const std::string& name, GuiRole& out);

const GuiTheme& GuiCurrentTheme();
inline const GuiMetrics& GuiCurrentMetrics()
{
    return GuiCurrentTheme().metrics;
}
// Counts theme switches: a widget that keeps pictures in its own colours
// draws them again when it sees a new value.
unsigned GuiThemeGeneration();

// Makes `theme` current: every window is drawn again in full on its next
// frame, render caches are dropped and texts kept in the old colours let go.
void GuiSetTheme(const GuiTheme& theme);

// A theme colour: a colour value that stands for a role of whatever theme
// is current when it is drawn. It passes wherever an SDL_Color goes (widget
// constructors included); the drawing helpers of the style module resolve it.
// Its alpha of 1 with a fixed tag in green and blue marks it.
constexpr Uint8 kGuiThemeTagG = 0x7E, kGuiThemeTagB = 0x4D;
constexpr SDL_Color GuiThemeColor(GuiRole role)
{
    return SDL_Color{static_cast<Uint8>(role), kGuiThemeTagG, kGuiThemeTagB, 1};
}
inline bool GuiIsThemeColor(SDL_Color c)
{
    return c.a == 1 && c.g == kGuiThemeTagG && c.b == kGuiThemeTagB && c.r < kGuiRoleCount;
}
// The colour to draw: a theme colour's role in the current theme, any other colour as it is.
inline SDL_Color GuiResolveColor(SDL_Color c)
{
    return GuiIsThemeColor(c) ? GuiCurrentTheme().colors[c.r] : c;
}
