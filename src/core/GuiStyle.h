#pragma once
// The toolkit's one look: the palette every widget draws with and the free
// drawing helpers (fills, outlines, bevels, marks, scroll bars, text) that
// a widget's render calls to say what to draw.
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <unordered_map>

// Sets the renderer's draw colour from an SDL_Color.
inline void GuiSetDrawColor(SDL_Renderer* r, SDL_Color c) { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }

namespace GuiPalette {
constexpr SDL_Color kBlack{0, 0, 0, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kTransparent{0, 0, 0, 0};

// Text: captions, labels and entries are black; on a highlight they turn white.
constexpr SDL_Color kText = kBlack;
constexpr SDL_Color kTextOnHighlight = kWhite;
constexpr SDL_Color kTextSelection{0, 0, 255, 255};  // behind selected text in a text field
constexpr SDL_Color kLink{0, 0, 238, 255};
constexpr SDL_Color kSelectionTint{51, 153, 255, 90};  // laid over selected text in the HTML view

// Grey levels of frames and surfaces.
constexpr SDL_Color kFrame{120, 120, 120, 255};           // panel frames, tab and sash lines
constexpr SDL_Color kControlOutline{80, 80, 80, 255};     // search field, combo box, property grid
constexpr SDL_Color kIcon{100, 100, 100, 255};            // small line icons (magnifier, clear cross)
constexpr SDL_Color kSeparator{160, 160, 160, 255};       // field separators
constexpr SDL_Color kGridLine{180, 180, 180, 255};
constexpr SDL_Color kHeld{180, 180, 180, 255};            // a small button held down
constexpr SDL_Color kSash{200, 200, 200, 255};
constexpr SDL_Color kWindowBackground{200, 200, 200, 255};
constexpr SDL_Color kButtonFace{192, 192, 192, 255};
constexpr SDL_Color kTabActive = kWhite;
constexpr SDL_Color kTabInactive{210, 210, 210, 255};
constexpr SDL_Color kPage = kWhite;

// Highlights: the hovered menu entry and the open menu title.
constexpr SDL_Color kHighlight{0, 0, 150, 255};
constexpr SDL_Color kHighlightEdge{160, 160, 200, 255};
constexpr SDL_Color kRowSelection{0, 120, 215, 255};  // selected rows of item views
constexpr SDL_Color kHeaderFill{225, 225, 225, 255};    // column headers of item views
constexpr SDL_Color kItemGrid{210, 210, 210, 255};      // column lines of item views
constexpr SDL_Color kTwisty{90, 90, 90, 255};           // expand boxes of tree rows
constexpr SDL_Color kFocusFrame{32, 96, 208, 255};     // ring around the default button

// Button bevel grey levels.
constexpr Uint8 kBevelLight = 255;
constexpr Uint8 kBevelShadow = 128;
constexpr Uint8 kBevelPressed = 192;
constexpr Uint8 kButtonOutline = 0;

constexpr SDL_Color kScrollTrack{230, 230, 230, 255};
constexpr SDL_Color kScrollThumb{160, 160, 160, 255};

constexpr SDL_Color kTooltipFill{255, 255, 225, 255};
constexpr SDL_Color kTooltipEdge = kBlack;
constexpr SDL_Color kTooltipText = kBlack;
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
// can be drawn. The texture goes to texture retirement unless `Destroy` asks
// for it to go at once. False when nothing was drawn (empty text, no font,
// render error).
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
            if (font && !text.empty() && TTF_SizeUTF8(font, text.c_str(), &mSize.x, &mSize.y) != 0)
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
