/*
 * Turns a stream into an SDL_Surface by asking a table of content tests which format it holds and
 * then running the loader in the matching row. The entry points for paths, streams and format
 * names all use that table, so a new row reaches them all. GIF takes a longer way: the stream is
 * read into memory, giflib pulls its bytes from there through a callback, and the first frame
 * becomes 32-bit ARGB pixels.
 */
#include "core/GuiImageFile.h"

#include <SDL_image.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using FormatTest = int (*)(SDL_RWops*);
using FormatLoader = SDL_Surface* (*)(SDL_RWops*);

struct ImageFormat {
    const char* name;
    FormatTest test;
    FormatLoader load;  // null: recognised but refused
    const char* mediaTypes;  // the media types that name it, each followed by a space
};

SDL_Surface* loadGif(SDL_RWops* rw);

const ImageFormat kFormats[] = {
    {"PNG", IMG_isPNG, IMG_LoadPNG_RW, "image/png "},
    {"JPG", IMG_isJPG, IMG_LoadJPG_RW, "image/jpeg image/jpg image/pjpeg "},
    {"GIF", IMG_isGIF, loadGif, "image/gif "},
    {"BMP", IMG_isBMP, IMG_LoadBMP_RW, "image/bmp image/x-bmp image/x-ms-bmp "},
    {"WEBP", IMG_isWEBP, IMG_LoadWEBP_RW, "image/webp "},
    {"TIF", IMG_isTIF, IMG_LoadTIF_RW, "image/tiff "},
    {"XPM", IMG_isXPM, nullptr, "image/x-xpixmap image/x-xpm "},
};

// The first matching row wins. SDL_image's tests put the stream back where it was, so each row
// sees the same bytes and the loader later starts at the picture's beginning.
const ImageFormat* formatOf(SDL_RWops* rw)
{
    if (!rw)
        return nullptr;
    for (const ImageFormat& format : kFormats)
        if (format.test(rw))
            return &format;
    return nullptr;
}

bool namesFormat(const ImageFormat& format, const std::string& mediaType)
{
    std::string lower;
    for (char c : mediaType)
        lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // The added space anchors the end of the name: "image/jp" is not found in the JPG row, while
    // "IMAGE/JPEG" is, once lowered.
    return std::strstr(format.mediaTypes, (lower + " ").c_str()) != nullptr;
}

bool readAll(SDL_RWops* rw, std::vector<unsigned char>& bytes)
{
    unsigned char chunk[16384];
    size_t got;
    // SDL_RWread gives 0 at the end and on an error alike, so a stream that breaks off yields the
    // bytes before the break and giflib judges them.
    while ((got = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    return !bytes.empty();
}

struct GifSource {
    const std::vector<unsigned char>* bytes;
    size_t at;
};

int readGifBytes(GifFileType* gif, GifByteType* out, int count)
{
    auto* src = static_cast<GifSource*>(gif->UserData);
    const size_t left = src->bytes->size() - src->at;
    // A negative count must be caught before the cast, which would make it huge and let the copy
    // run past `out`. With 10 bytes left and 16 asked for, 10 are copied and returned, and giflib
    // takes the short count as a failed read.
    const size_t n = count < 0 ? 0 : std::min(left, size_t(count));
    std::memcpy(out, src->bytes->data() + src->at, n);
    src->at += n;
    return int(n);
}

// The first frame, in its own size as SDL_image gives it; index values
// outside the colour map and the transparent index are left clear.
SDL_Surface* frameSurface(GifFileType* gif)
{
    const SavedImage& frame = gif->SavedImages[0];
    const int w = frame.ImageDesc.Width, h = frame.ImageDesc.Height;
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    if (w <= 0 || h <= 0 || !map || !frame.RasterBits) {
        SDL_SetError("damaged GIF data: no picture in its first frame");
        return nullptr;
    }
    GraphicsControlBlock control{};
    // No raster byte can equal this value, so a frame without a transparent index keeps all its
    // colours.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, 0, &control);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found on a byte pointer
        // before the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            const int index = frame.RasterBits[size_t(y) * w + x];
            if (index >= map->ColorCount || index == control.TransparentColor) {
                row[x] = 0;
                continue;
            }
            const GifColorType& c = map->Colors[index];
            row[x] = 0xFF000000u | Uint32(c.Red) << 16 | Uint32(c.Green) << 8 | c.Blue;
        }
    }
    return surface;
}

SDL_Surface* loadGif(SDL_RWops* rw)
{
    std::vector<unsigned char> bytes;
    if (!readAll(rw, bytes)) {
        SDL_SetError("damaged GIF data: empty");
        return nullptr;
    }
    GifSource source{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, readGifBytes, &error);
    if (!gif) {
        SDL_SetError("damaged GIF data: %s", GifErrorString(error));
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (DGifSlurp(gif) != GIF_OK)
        SDL_SetError("damaged GIF data: %s", GifErrorString(gif->Error));
    else if (gif->ImageCount < 1)
        SDL_SetError("damaged GIF data: no frame");
    else
        surface = frameSurface(gif);
    // Runs after success and failure alike. The surface has its own pixels and outlives the
    // handle, but gif->Error must be read before this call.
    DGifCloseFile(gif, &error);
    return surface;
}

}  // namespace

const char* GuiImageFormatOf(SDL_RWops* rw)
{
    const ImageFormat* format = formatOf(rw);
    return format ? format->name : nullptr;
}

// The first check that fails sets the error: JPEG bytes announced as "image/png" give "the data is
// JPG, not image/png".
SDL_Surface* GuiLoadImageRW(SDL_RWops* rw, const std::string& mediaType)
{
    if (!rw)
        return nullptr;  // SDL_RWFrom… has set the error
    const ImageFormat* format = formatOf(rw);
    SDL_Surface* surface = nullptr;
    if (!format)
        SDL_SetError("unknown image format (PNG, JPEG, GIF, BMP, WebP and TIFF are read)");
    else if (!format->load)
        SDL_SetError("%s pictures are not read (PNG, JPEG, GIF, BMP, WebP and TIFF are)", format->name);
    else if (!mediaType.empty() && !namesFormat(*format, mediaType))
        SDL_SetError("the data is %s, not %s", format->name, mediaType.c_str());
    else
        surface = format->load(rw);
    SDL_RWclose(rw);
    return surface;
}

SDL_Surface* GuiLoadImageFile(const std::string& path)
{
    return GuiLoadImageRW(SDL_RWFromFile(path.c_str(), "rb"));
}
