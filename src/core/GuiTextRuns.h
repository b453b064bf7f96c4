#pragma once
// One line of text as the toolkit measures and draws it with SDL_ttf: code
// points the font lacks come from fallback faces (GuiFontFallback), the
// runs are put in visual order by the bidirectional algorithm (fribidi) and
// each run is shaped by SDL_ttf's HarfBuzz in its script and direction.
// Text the font draws alone and that holds nothing right-to-left goes to
// SDL_ttf whole, so its widths and pixels are what they always were.
//
// A line is as tall as its tallest face: the top is the largest ascent of
// the faces used, the bottom the largest descent, all on one baseline; with
// the primary face alone that is the font's own height.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>

// TTF_SizeUTF8 with fallback and bidi; false when nothing can be measured.
bool GuiMeasureText(TTF_Font* font, const std::string& text, int& w, int& h);
// TTF_RenderUTF8_Blended with fallback and bidi; null for empty text or failure.
SDL_Surface* GuiRenderText(TTF_Font* font, const std::string& text, SDL_Color color);
// True when the text is drawn in runs (a face other than the font's, or
// right-to-left); false when SDL_ttf takes it whole.
bool GuiTextNeedsRuns(TTF_Font* font, const std::string& text);
// A combining mark: drawn on the letter before it, with no advance of its own.
bool GuiIsCombiningMark(uint32_t cp);
// A virama (Indic scripts): the letter after it joins the letter before it.
bool GuiIsVirama(uint32_t cp);
