#pragma once
// Loads a picture named by an HTML img src: a file path, or a data URI with
// a base64 payload. Failures are reported as error debug lines.
#include <SDL.h>

#include <string>

// The caller frees the surface; null when the picture cannot be loaded.
SDL_Surface* GuiHtmlLoadImage(const std::string& src);
