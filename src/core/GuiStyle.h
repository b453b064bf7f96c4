#pragma once
// The toolkit's one look: the palette every widget draws with and the free
// drawing helpers (fills, outlines, bevels, marks, scroll bars, text) that
// a widget's render calls to say what to draw.
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "core/GuiTextRuns.h"
#include "core/GuiTheme.h"

// Sets the renderer's draw colour from an SDL_Color (a theme colour in the current theme's shade).
inline void GuiSetDrawColor(SDL_Renderer* r, SDL_Color c)
{
    c = GuiResolveColor(c);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
}

// The roles under the names widgets draw with: each is a theme colour, so
// it takes the current theme's shade wherever it is drawn or stored.
namespace GuiPalette {
constexpr SDL_Color kTransparent{0, 0, 0, 0};

constexpr SDL_Color kText = GuiThemeColor(GuiRole::Text);
constexpr SDL_Color kTextOnHighlight = GuiThemeColor(GuiRole::TextOnHighlight);
constexpr SDL_Color kDisabledText = GuiThemeColor(GuiRole::DisabledText);
constexpr SDL_Color kTextSelection = GuiThemeColor(GuiRole::TextSelection);
constexpr SDL_Color kLink = GuiThemeColor(GuiRole::Link);
constexpr SDL_Color kSelectionTint = GuiThemeColor(GuiRole::SelectionTint);
constexpr SDL_Color kWarningText = GuiThemeColor(GuiRole::WarningText);

constexpr SDL_Color kWindowBackground = GuiThemeColor(GuiRole::WindowBackground);
constexpr SDL_Color kButtonFace = GuiThemeColor(GuiRole::ButtonFace);
constexpr SDL_Color kControlBackground = GuiThemeColor(GuiRole::ControlBackground);
constexpr SDL_Color kPanelBackground = GuiThemeColor(GuiRole::PanelBackground);
constexpr SDL_Color kFieldBackground = GuiThemeColor(GuiRole::FieldBackground);
constexpr SDL_Color kPage = GuiThemeColor(GuiRole::Page);

constexpr SDL_Color kFrame = GuiThemeColor(GuiRole::Frame);
constexpr SDL_Color kControlOutline = GuiThemeColor(GuiRole::ControlOutline);
constexpr SDL_Color kOutline = GuiThemeColor(GuiRole::Outline);
constexpr SDL_Color kIcon = GuiThemeColor(GuiRole::Icon);
constexpr SDL_Color kSeparator = GuiThemeColor(GuiRole::Separator);
constexpr SDL_Color kGridLine = GuiThemeColor(GuiRole::GridLine);
constexpr SDL_Color kHeld = GuiThemeColor(GuiRole::Held);
constexpr SDL_Color kSash = GuiThemeColor(GuiRole::Sash);
constexpr SDL_Color kTabActive = GuiThemeColor(GuiRole::TabActive);
constexpr SDL_Color kTabInactive = GuiThemeColor(GuiRole::TabInactive);
constexpr SDL_Color kMenuBackground = GuiThemeColor(GuiRole::MenuBackground);
constexpr SDL_Color kMenuOutline = GuiThemeColor(GuiRole::MenuOutline);

constexpr SDL_Color kHighlight = GuiThemeColor(GuiRole::Highlight);
constexpr SDL_Color kHighlightEdge = GuiThemeColor(GuiRole::HighlightEdge);
constexpr SDL_Color kRowSelection = GuiThemeColor(GuiRole::RowSelection);
constexpr SDL_Color kHeaderFill = GuiThemeColor(GuiRole::HeaderFill);
constexpr SDL_Color kHeaderText = GuiThemeColor(GuiRole::HeaderText);
constexpr SDL_Color kItemGrid = GuiThemeColor(GuiRole::ItemGrid);
constexpr SDL_Color kTwisty = GuiThemeColor(GuiRole::Twisty);
constexpr SDL_Color kFocusFrame = GuiThemeColor(GuiRole::FocusFrame);

constexpr SDL_Color kBevelLight = GuiThemeColor(GuiRole::BevelLight);
constexpr SDL_Color kBevelShadow = GuiThemeColor(GuiRole::BevelShadow);
constexpr SDL_Color kBevelPressed = GuiThemeColor(GuiRole::BevelPressed);
constexpr SDL_Color kButtonOutline = GuiThemeColor(GuiRole::ButtonOutline);
constexpr SDL_Color kMarkFill = GuiThemeColor(GuiRole::MarkFill);
constexpr SDL_Color kMarkInk = GuiThemeColor(GuiRole::MarkInk);

constexpr SDL_Color kScrollTrack = GuiThemeColor(GuiRole::ScrollTrack);
constexpr SDL_Color kScrollThumb = GuiThemeColor(GuiRole::ScrollThumb);

constexpr SDL_Color kTooltipFill = GuiThemeColor(GuiRole::TooltipFill);
constexpr SDL_Color kTooltipEdge = GuiThemeColor(GuiRole::TooltipEdge);
constexpr SDL_Color kTooltipText = GuiThemeColor(GuiRole::TooltipText);
}  // namespace GuiPalette

// --- fills and outlines --------------------------------------------------

void GuiFillRect(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c);
// A one-pixel outline on the rectangle's own border pixels.
void GuiDrawOutline(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c);
// Filled, then outlined.
void GuiDrawFramedRect(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color fill, SDL_Color edge);
void GuiFillDisc(SDL_Renderer* r, int cx, int cy, int radius);

// --- buttons -------------------------------------------------------------

// The button family's two-pixel black outline with cut corners; its right
// and bottom lines lie one pixel outside the rectangle.
void GuiDrawButtonOutline(SDL_Renderer* r, const SDL_Rect& rect);
// The raised (or, pressed, flat) two-pixel bevel inside that outline.
void GuiDrawBevel(SDL_Renderer* r, const SDL_Rect& rect, bool pressed);
// Outline, then the bevel or, with an opaque face colour, a flat face.
void GuiDrawButtonFrame(SDL_Renderer* r, const SDL_Rect& rect, bool pressed, SDL_Color face);
// The two rings two and three pixels outside a widget that mark it as the default.
void GuiDrawFocusFrame(SDL_Renderer* r, const SDL_Rect& around);
// The keyboard focus cue: a dotted line on the rectangle's border pixels.
void GuiDrawFocusCue(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c = GuiPalette::kText);

// --- marks ---------------------------------------------------------------

// The 16 x 16 check box at (x, y) with its cross when checked.
void GuiDrawCheckMark(SDL_Renderer* r, int x, int y, bool checked);
// The radio disc of radius 8 around (cx, cy) with its dot when selected.
void GuiDrawRadioMark(SDL_Renderer* r, int cx, int cy, bool selected);

// --- scroll bars ---------------------------------------------------------

void GuiDrawScrollBar(SDL_Renderer* r, const SDL_Rect& track, const SDL_Rect& thumb,
                      SDL_Color trackColor = GuiPalette::kScrollTrack,
                      SDL_Color thumbColor = GuiPalette::kScrollThumb);
// The square where a vertical and a horizontal bar meet.
void GuiDrawScrollCorner(SDL_Renderer* r, const SDL_Rect& corner, SDL_Color trackColor = GuiPalette::kScrollTrack);

// --- tooltips ------------------------------------------------------------

void GuiDrawTooltipBox(SDL_Renderer* r, const SDL_Rect& box);

// --- text ----------------------------------------------------------------

enum class GuiTextTexture { Retire, Destroy };

// Draws one line of text blended in `color`. place(w, h) returns the
// top-left corner for a text of that size; it is asked only once the text
// can be drawn. The rendered text is kept for the next frames (the
// renderer's shared text cache) unless `Destroy` asks for it to go at once
// (a text that changes with every draw). False when nothing was drawn (empty
// text, no font, render error).
bool GuiDrawText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color,
                 const std::function<SDL_Point(int, int)>& place, GuiTextTexture release = GuiTextTexture::Retire);
// Captions and labels: opaque black whatever the widget's colours.
bool GuiDrawBlackText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                      const std::function<SDL_Point(int, int)>& place);
// Width of a text in a font, 0 when it cannot be measured.
int GuiTextWidth(TTF_Font* font, const std::string& text);

// The size of one line of text, measured again only when text or font change.
class GuiTextExtent {
public:
    SDL_Point of(TTF_Font* font, const std::string& text)
    {
        if (font != mFont || text != mText) {
            mFont = font;
            mText = text;
            mSize = SDL_Point{0, 0};
            if (font && !text.empty() && !GuiMeasureText(font, text, mSize.x, mSize.y))
                mSize = SDL_Point{0, 0};
        }
        return mSize;
    }

private:
    TTF_Font* mFont = nullptr;
    std::string mText;
    SDL_Point mSize{0, 0};
};

// The sizes of a few texts shown in turn (a gauge's percentages), each
// measured once for a font; forgotten past a few hundred.
class GuiTextExtents {
public:
    SDL_Point of(TTF_Font* font, const std::string& text)
    {
        if (font != mFont || mSizes.size() > 256) {
            mFont = font;
            mSizes.clear();
        }
        auto found = mSizes.find(text);
        if (found == mSizes.end())
            found = mSizes.emplace(text, GuiTextExtent().of(font, text)).first;
        return found->second;
    }

private:
    TTF_Font* mFont = nullptr;
    std::unordered_map<std::string, SDL_Point> mSizes;
};
