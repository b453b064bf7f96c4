#pragma once
// Reads pictures for every widget that shows one. SDL_image's IMG_Load picks
// its loader by content and some of its loaders crash on damaged files, so
// the format is told here from the content and only that format's own loader
// runs. Formats read: PNG, JPEG, GIF, BMP, WebP and TIFF; GIF is decoded with
// giflib, which checks every block. Other formats (XPM among them) are
// refused. Failures leave their reason in SDL_GetError().
#include <SDL.h>

#include <string>

// The format's short name ("PNG", "JPG", "GIF", "BMP", "WEBP", "TIF", or
// "XPM", which is recognised but not read); null when none is recognised.
// The stream's position is kept.
const char* GuiImageFormatOf(SDL_RWops* rw);

// The caller frees the surface; null on failure. The stream is closed in
// every case. A non-empty mediaType ("image/png", …) must agree with the
// content.
SDL_Surface* GuiLoadImageRW(SDL_RWops* rw, const std::string& mediaType = std::string());

SDL_Surface* GuiLoadImageFile(const std::string& path);
