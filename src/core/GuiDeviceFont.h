#pragma once
// Text on a scaled window: measured with the toolkit's (logical) font, drawn
// with its twin opened at the scaled size, so glyphs are rasterised for the
// device pixels they land on and stay sharp instead of being stretched.
#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

// Remembers the pixel size a font was opened at (GuiOpenFontAtSize does).
void GuiNoteFontSize(TTF_Font* font, int pixelSize);
// The font to rasterise with where the renderer draws at `scale`: the font
// itself at scale 1, for fonts of unknown size and where the twin fails.
TTF_Font* GuiDeviceFont(TTF_Font* font, float scale);
// The same for the text control's FreeType face: a twin of the default face
// (other faces have none and are drawn as they are).
FT_Face GuiDeviceFace(FT_Face face, float scale);
// Closes every twin (before TTF_Quit and FreeType's end).
void GuiCloseDeviceFonts();

// Copies a texture rasterised in device pixels with its top-left corner at
// logical (x, y), pixel for pixel.
void GuiCopyUnscaled(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h, int x, int y, float scale);
// The same with the corner at device pixel (x, y).
void GuiCopyAtDevicePixel(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h, int x, int y, float scale);
