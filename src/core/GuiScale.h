#pragma once
// The factor between the toolkit's coordinates and the screen's pixels, so
// a program looks as large on a dense screen as at 96 dpi: GUI_SCALE, else
// the X server's Xft.dpi / 96, else 1. Widgets, layouts, events and
// screenplays stay in the toolkit's (logical) coordinates; windows, the
// window picture and the pixels shown are in device pixels.
#include <SDL.h>

#include <string>

constexpr float kGuiMinScale = 0.5f;
constexpr float kGuiMaxScale = 4.0f;

// The factor windows are created with.
float GuiScaleFactor();
// Sets it for windows created from now on (tests, programs that know better).
void GuiSetScaleFactor(float scale);
// Decides it from GUI_SCALE and the X resources, once SDL's video is up.
void GuiDecideScaleFactor();

// GUI_SCALE's text as a factor; false with the reason for anything else.
bool GuiParseScale(const char* text, float& scale, std::string& error);
// Xft.dpi's text as a factor in quarter steps; false where it is no dpi.
bool GuiScaleFromDpi(const char* dpi, float& scale);

// A logical length or coordinate in device pixels.
int GuiToDevice(int logical, float scale);
// A device coordinate in logical ones (the pointer).
int GuiToLogical(int device, float scale);
// A device length (a window's size) in logical pixels, rounded.
int GuiLengthToLogical(int device, float scale);
// The device pixels a logical rectangle covers: both edges rounded, so
// neighbouring rectangles meet without a gap or an overlap.
SDL_Rect GuiDeviceRect(const SDL_Rect& logical, float scale);
// The rectangle to hand a renderer drawing at `scale` so that exactly the
// device pixels `device` are covered (SDL's software renderer truncates
// scaled rectangles, OpenGL fills by pixel centres).
SDL_FRect GuiRendererRectOf(const SDL_Rect& device, float scale);
// The smallest logical step that lands on whole device pixels (2 at 1.5, 4
// at 1.25); damage aligned to it is drawn and shown without stale seams.
int GuiDeviceGrid(float scale);

// The renderer's current scale (1 on a target texture).
float GuiRendererScale(SDL_Renderer* renderer);
// SDL_RenderFillRect that covers the rectangle's device pixels edge to edge
// at any scale, so neighbouring fills meet without a gap.
void GuiRenderFillRect(SDL_Renderer* renderer, const SDL_Rect& rect);
// SDL_RenderDrawLine whose horizontal and vertical lines are as thick as a
// logical pixel on the device grid (SDL draws them one device pixel thin at
// fractional scales, and points with gaps between them).
// Slanted lines are set logical pixel by logical pixel on that grid, so a
// check mark or an arrow keeps its weight without gaps.
void GuiRenderDrawLine(SDL_Renderer* renderer, int x1, int y1, int x2, int y2);
// Lines drawn as GuiRenderDrawLine draws each of them, in one go.
struct GuiLine {
    int x1, y1, x2, y2;
};
void GuiRenderDrawLineList(SDL_Renderer* renderer, const GuiLine* lines, int count);
// SDL_RenderDrawRect and SDL_RenderDrawPoints on the same terms.
void GuiRenderDrawRect(SDL_Renderer* renderer, const SDL_Rect& rect);
void GuiRenderDrawPoints(SDL_Renderer* renderer, const SDL_Point* points, int count);
// Connected lines through `count` points.
void GuiRenderDrawLines(SDL_Renderer* renderer, const SDL_Point* points, int count);
