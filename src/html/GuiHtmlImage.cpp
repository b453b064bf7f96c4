/*
 * Tells by the "data:" prefix whether the picture is decoded from the src itself or read from a
 * file; either way a failure is logged here before null is returned.
 */
#include "html/GuiHtmlImage.h"

#include <climits>
#include <vector>

#include "core/GuiImageFile.h"
#include "kestrim/base64.h"
#include "kestrim/debug.h"

namespace {

SDL_Surface* loadInline(const std::string& src)
{
    // The comma in this marker also guarantees that the search for the end of the media type below
    // finds something.
    const size_t marker = src.find("base64,");
    if (marker == std::string::npos) {
        KS_ERROR("GuiHtmlBox: unsupported data URI (no base64 payload)");
        return nullptr;
    }
    const std::string payload = src.substr(marker + 7);
    // The buffer is one byte longer than the payload and its size is passed as an int, so INT_MAX
    // itself is already too long.
    if (payload.size() >= static_cast<size_t>(INT_MAX)) {
        KS_ERROR("GuiHtmlBox: base64 decode failed for inline image");
        return nullptr;
    }
    std::vector<unsigned char> bytes(payload.size() + 1, 0);
    const int count = ksBase64Decode(payload.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    if (count <= 0) {
        KS_ERROR("GuiHtmlBox: base64 decode failed for inline image");
        return nullptr;
    }
    // "data:image/png;base64,…": what lies between the colon and the first ';' or ','.
    const std::string mediaType = src.substr(5, src.find_first_of(";,", 5) - 5);
    // The stream reads straight from bytes without copying, so the buffer must outlive the
    // decoding.
    SDL_Surface* image = GuiLoadImageRW(SDL_RWFromConstMem(bytes.data(), count), mediaType);
    if (!image)
        KS_ERROR("GuiHtmlBox: IMG_Load_RW failed for inline image: %s", SDL_GetError());
    return image;
}

}  // namespace

SDL_Surface* GuiHtmlLoadImage(const std::string& src)
{
    static const char kDataPrefix[] = "data:";
    if (src.compare(0, sizeof kDataPrefix - 1, kDataPrefix) == 0)
        return loadInline(src);
    SDL_Surface* image = GuiLoadImageFile(src);
    if (!image)
        KS_ERROR("GuiHtmlBox: IMG_Load failed for '%s': %s", src.c_str(), SDL_GetError());
    return image;
}
