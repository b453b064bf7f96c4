#pragma once
// Pictures of controls for the screenplay's picture checks: read back from
// the renderer, compared with a stored PNG within a tolerance, and the
// actual and difference pictures a failed check leaves beside the stored one.
#include <SDL.h>

#include <memory>
#include <string>

struct GuiSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using GuiSurfacePtr = std::unique_ptr<SDL_Surface, GuiSurfaceDeleter>;

class GuiPictureCheck {
public:
    struct Result {
        bool sameSize = false;
        int differing = 0;  // pixels with a channel further off than the tolerance
        int largest = 0;    // largest difference of one channel, 0..255
    };

    // The pixels of `area` of the renderer's current target, as RGBA32; null
    // (with SDL's error) when they cannot be read.
    static GuiSurfacePtr capture(SDL_Renderer* renderer, const SDL_Rect& area);
    static Result compare(SDL_Surface* actual, SDL_Surface* expected, int tolerance);
    // The expected picture faded, with the differing pixels in red; a size
    // mismatch gives the actual picture's size, all of it red where only it has pixels.
    static GuiSurfacePtr diffPicture(SDL_Surface* actual, SDL_Surface* expected, int tolerance);
    // A PNG as RGBA32, or null.
    static GuiSurfacePtr load(const std::string& path);
    static bool save(SDL_Surface* picture, const std::string& path);
};
