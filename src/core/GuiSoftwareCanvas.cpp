#include "core/GuiSoftwareCanvas.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {
void fillRow(Uint32* at, int count, Uint32 pixel)
{
    // The C library's wide fill is its tuned 32-bit fill.
    if constexpr (sizeof(wchar_t) == sizeof(Uint32)) {
        wchar_t value;
        std::memcpy(&value, &pixel, sizeof value);
        std::wmemset(reinterpret_cast<wchar_t*>(at), value, size_t(count));
    } else {
        std::fill_n(at, count, pixel);
    }
}

// SDL's blend of a colour channel at coverage a (1..254), to the bit.
inline Uint32 blendChannel(Uint32 src, Uint32 dst, Uint32 a) { return ((src * a) >> 8) + ((dst * (255 - a)) >> 8); }

// SDL's blend of the four bytes of packed pixels at alpha a (1..254).
inline Uint32 mixPacked(Uint32 src, Uint32 dst, Uint32 a)
{
    // Two bytes in one product: their halves do not overlap.
    const auto pair = [a](Uint32 s2, Uint32 d2) {
        return (((s2 * a) >> 8) & 0xff00ff) + (((d2 * (255 - a)) >> 8) & 0xff00ff);
    };
    return pair(src & 0xff00ff, dst & 0xff00ff) | (pair((src >> 8) & 0xff00ff, (dst >> 8) & 0xff00ff) << 8);
}

// A colour through coverage onto pixels whose channels lie at the given
// shifts. Where they are bytes in the order 0xAARRGGBB (packed), the fourth
// byte blends as SDL blends it, towards an opaque text pixel.
struct CoverageBlend {
    Uint32 solid;  // the fully covered pixel
    SDL_Color color;
    Uint32 rShift, gShift, bShift, rgbMask;
    bool packed;

    Uint32 pixel(Uint32 a, Uint32 d) const
    {
        if (a == 0)
            return d;
        if (a == 255)
            return solid;
        if (packed)
            return mixPacked(solid, d, a);
        const Uint32 r = blendChannel(color.r, (d >> rShift) & 0xff, a);
        const Uint32 g = blendChannel(color.g, (d >> gShift) & 0xff, a);
        const Uint32 b = blendChannel(color.b, (d >> bShift) & 0xff, a);
        return (d & ~rgbMask) | (r << rShift) | (g << gShift) | (b << bShift);
    }
};

#ifdef __SSE2__
// Four packed pixels blended by SDL's formula: per byte, a of 1..254 mixes
// ((s * a) >> 8) + ((d * (255 - a)) >> 8); 0 keeps d, 255 takes s. `a`
// holds each pixel's alpha in all four of its bytes.
inline __m128i mixFour(__m128i s, __m128i a, __m128i d)
{
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi8(char(0xff));
    const auto half = [](__m128i s16, __m128i a16, __m128i d16) {
        const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a16);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a16), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d16, inverse), 8));
    };
    const __m128i mixed =
        _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(d, zero)),
                         half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i none = _mm_cmpeq_epi8(a, zero), whole = _mm_cmpeq_epi8(a, full);
    return _mm_or_si128(_mm_andnot_si128(_mm_or_si128(none, whole), mixed),
                        _mm_or_si128(_mm_and_si128(none, d), _mm_and_si128(whole, s)));
}
#endif

// Four pixels at a time of a row whose channels are bytes (as 0xXXRRGGBB);
// returns how many were done. Most of a text is empty or fully covered.
int blendFour(const CoverageBlend& blend, const Uint8* cover, Uint32* out, int count)
{
#ifdef __SSE2__
    const __m128i solid = _mm_set1_epi32(int(blend.solid)), zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        // Sixteen empty pixels at once: the box around a text's letters is mostly empty.
        if (i + 16 <= count) {
            const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cover + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, zero)) == 0xffff) {
                i += 12;  // and the loop's four
                continue;
            }
        }
        Uint32 four;
        std::memcpy(&four, cover + i, 4);
        if (four == 0)
            continue;
        __m128i* at = reinterpret_cast<__m128i*>(out + i);
        if (four == 0xffffffffu) {
            _mm_storeu_si128(at, solid);
            continue;
        }
        // Each pixel's coverage in each of its four bytes.
        __m128i a = _mm_cvtsi32_si128(int(four));
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a);
        _mm_storeu_si128(at, mixFour(solid, a, _mm_loadu_si128(at)));
    }
    return i;
#else
    (void)blend;
    (void)cover;
    (void)out;
    (void)count;
    return 0;
#endif
}

#if defined(__GNUC__) && defined(__x86_64__)
#define TINDRAL_BLEND_AVX2 1
// blendFour's blend of the pixels' bytes as 16-bit halves, twice its width.
__attribute__((target("avx2"))) inline __m256i blendHalf(__m256i s16, __m256i a16, __m256i d16)
{
    const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), a16);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, a16), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d16, inverse), 8));
}

__attribute__((target("avx2"))) inline __m256i blendHalves(__m256i src, __m256i a, __m256i d, __m256i zero)
{
    return _mm256_packus_epi16(blendHalf(src, _mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(d, zero)),
                               blendHalf(src, _mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(d, zero)));
}

// Eight pixels at a time where the processor has AVX2; returns how many were done.
__attribute__((target("avx2"))) int blendEight(const CoverageBlend& blend, const Uint8* cover, Uint32* out, int count)
{
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi8(char(0xff));
    const __m256i solid = _mm256_set1_epi32(int(blend.solid));
    const __m256i src = _mm256_unpacklo_epi8(solid, zero);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        if (i + 32 <= count) {
            const __m256i many = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cover + i));
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(many, zero)) == -1) {
                i += 24;  // and the loop's eight
                continue;
            }
        }
        Uint64 eight;
        std::memcpy(&eight, cover + i, 8);
        if (eight == 0)
            continue;
        __m256i* at = reinterpret_cast<__m256i*>(out + i);
        if (eight == ~Uint64(0)) {
            _mm256_storeu_si256(at, solid);
            continue;
        }
        // Each pixel's coverage in each of its four bytes.
        __m256i a = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cover + i)));
        a = _mm256_or_si256(a, _mm256_slli_epi32(a, 8));
        a = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i mixed = blendHalves(src, a, d, zero);
        const __m256i none = _mm256_cmpeq_epi8(a, zero), whole = _mm256_cmpeq_epi8(a, full);
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(none, whole), mixed),
                                                _mm256_or_si256(_mm256_and_si256(none, d), _mm256_and_si256(whole, solid))));
    }
    return i;
}
#endif

// A row of 0xXXRRGGBB pixels as far as whole blocks of pixels go.
int blendPackedRow(const CoverageBlend& blend, const Uint8* cover, Uint32* out, int count)
{
    int done = 0;
#ifdef TINDRAL_BLEND_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        done = blendEight(blend, cover, out, count);
#endif
    return done + blendFour(blend, cover + done, out + done, count - done);
}

// One ARGB pixel onto a packed one: its colour bytes through its alpha,
// the fourth byte towards an opaque pixel, as SDL blends a texture.
inline Uint32 blendArgbPixel(Uint32 s, Uint32 d)
{
    const Uint32 a = s >> 24;
    if (a == 0)
        return d;
    if (a == 255)
        return s;
    return mixPacked(s | 0xff000000u, d, a);
}

// The same four pixels at a time; returns how many were done. A picture's
// rows are mostly transparent or opaque runs.
int blendArgbFour(const Uint32* from, Uint32* out, int count)
{
#ifdef __SSE2__
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        const int transparent = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
        if (transparent == 0xffff)
            continue;
        __m128i* at = reinterpret_cast<__m128i*>(out + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
            _mm_storeu_si128(at, s);
            continue;
        }
        // Each pixel's alpha in each of its four bytes.
        __m128i a = _mm_srli_epi32(s, 24);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        _mm_storeu_si128(at, mixFour(_mm_or_si128(s, alphaMask), a, _mm_loadu_si128(at)));
    }
    return i;
#else
    (void)from;
    (void)out;
    (void)count;
    return 0;
#endif
}
}  // namespace

bool GuiSoftwareCanvas::of(SDL_Renderer* renderer, GuiSoftwareCanvas& canvas)
{
#if SDL_VERSION_ATLEAST(2, 0, 22)
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
        SDL_GetRenderTarget(renderer))
        return false;
    float sx = 0.0f, sy = 0.0f;
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
    if (sx != 1.0f || sy != 1.0f || logicalW != 0 || logicalH != 0)
        return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || !surface->pixels || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface))
        return false;
    // What SDL was asked to draw before lies under what is drawn here.
    SDL_RenderFlush(renderer);
    SDL_Rect view;
    SDL_RenderGetViewport(renderer, &view);
    SDL_Rect clip = view;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_RenderGetClipRect(renderer, &clip);
        clip.x += view.x;
        clip.y += view.y;
        if (SDL_IntersectRect(&clip, &view, &clip) != SDL_TRUE)
            clip = SDL_Rect{0, 0, 0, 0};
    }
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    if (SDL_IntersectRect(&clip, &whole, &clip) != SDL_TRUE)
        clip = SDL_Rect{0, 0, 0, 0};
    canvas.mSurface = surface;
    canvas.mClip = clip;
    canvas.mOriginX = view.x;
    canvas.mOriginY = view.y;
    return true;
#else
    (void)renderer;
    (void)canvas;
    return false;
#endif
}

Uint32 GuiSoftwareCanvas::map(SDL_Color c) const { return SDL_MapRGBA(mSurface->format, c.r, c.g, c.b, c.a); }

bool GuiSoftwareCanvas::visible(int x, int y, int w, int h, SDL_Rect& out) const
{
    const SDL_Rect placed{x + mOriginX, y + mOriginY, w, h};
    return SDL_IntersectRect(&placed, &mClip, &out) == SDL_TRUE;
}

SDL_Surface* GuiSoftwareCanvas::surfaceOver(const SDL_Rect& rect, SDL_Point& corner) const
{
    SDL_Rect in;
    if (rect.w <= 0 || rect.h <= 0 || !visible(rect.x, rect.y, rect.w, rect.h, in))
        return nullptr;
    corner = SDL_Point{in.x - mOriginX, in.y - mOriginY};
    return SDL_CreateRGBSurfaceWithFormatFrom(row(in.x, in.y), in.w, in.h, 32, mSurface->pitch,
                                              mSurface->format->format);
}

void GuiSoftwareCanvas::fill(SDL_Rect rect, Uint32 pixel)
{
    SDL_Rect in;
    if (!visible(rect.x, rect.y, std::max(rect.w, 1), std::max(rect.h, 1), in))
        return;
    for (int y = in.y; y < in.y + in.h; ++y)
        fillRow(row(in.x, y), in.w, pixel);
}

// The surface rows an operation draws on are asked for all at once, so that
// they come in together rather than one cache miss after another (between
// frames the window's picture has mostly left the cache).
void GuiSoftwareCanvas::prefetchRows(const SDL_Rect& area) const
{
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Uint8* first = reinterpret_cast<const Uint8*>(row(area.x, y));
        const Uint8* last = reinterpret_cast<const Uint8*>(row(area.x + area.w - 1, y));
        for (const Uint8* p = first; p <= last; p += 64)
            __builtin_prefetch(p, 1);
        __builtin_prefetch(last, 1);
    }
}

void GuiSoftwareCanvas::blendCoverage(const Uint8* coverage, int w, int h, int pitch, int x, int y, SDL_Color color)
{
    SDL_Rect in;
    if (!visible(x, y, w, h, in))
        return;
    const SDL_PixelFormat* f = mSurface->format;
    const bool packed = f->Rshift == 16 && f->Gshift == 8 && f->Bshift == 0;
    const CoverageBlend blend{packed ? map(color) | 0xff000000u : map(color), color, f->Rshift, f->Gshift, f->Bshift,
                              f->Rmask | f->Gmask | f->Bmask, packed};
    const int left = in.x - (x + mOriginX), top = in.y - (y + mOriginY);
    prefetchRows(in);
    for (int j = 0; j < in.h; ++j) {
        const Uint8* cover = coverage + ptrdiff_t(top + j) * pitch + left;
        Uint32* out = row(in.x, in.y + j);
        const int done = packed ? blendPackedRow(blend, cover, out, in.w) : 0;
        for (int i = done; i < in.w; ++i)
            out[i] = blend.pixel(cover[i], out[i]);
    }
}

bool GuiSoftwareCanvas::blendTintedCoverage(const Uint8* coverage, int w, int h, int pitch, int x, int y,
                                            SDL_Color color)
{
    const SDL_PixelFormat* f = mSurface->format;
    if (f->Rshift != 16 || f->Gshift != 8 || f->Bshift != 0 || f->Amask != 0)
        return false;
    SDL_Rect in;
    if (!visible(x, y, w, h, in))
        return true;
    // SDL's modulating blitter: the colour premultiplied by the coverage, the
    // rest of the pixel kept in proportion, each divided down to 255 on its
    // own; it writes every pixel of the glyph's box without a fourth byte.
    const auto channel = [](Uint32 s, Uint32 d, Uint32 a) { return (s * a) / 255 + ((255 - a) * d) / 255; };
    const Uint32 solid = (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
    const int left = in.x - (x + mOriginX), top = in.y - (y + mOriginY);
    prefetchRows(in);
    for (int j = 0; j < in.h; ++j) {
        const Uint8* cover = coverage + ptrdiff_t(top + j) * pitch + left;
        Uint32* out = row(in.x, in.y + j);
        for (int i = 0; i < in.w; ++i) {
            const Uint32 a = cover[i], d = out[i];
            if (a == 0)
                out[i] = d & 0xffffff;
            else if (a == 255)
                out[i] = solid;
            else
                out[i] = (channel(color.r, (d >> 16) & 0xff, a) << 16) | (channel(color.g, (d >> 8) & 0xff, a) << 8) |
                         channel(color.b, d & 0xff, a);
        }
    }
    return true;
}

bool GuiSoftwareCanvas::blendArgb(const Uint32* pixels, int pitch, const SDL_Rect& src, int x, int y)
{
    const SDL_PixelFormat* f = mSurface->format;
    if (f->Rshift != 16 || f->Gshift != 8 || f->Bshift != 0)
        return false;
    SDL_Rect in;
    if (!visible(x, y, src.w, src.h, in))
        return true;
    const int left = src.x + in.x - (x + mOriginX), top = src.y + in.y - (y + mOriginY);
    prefetchRows(in);
    for (int j = 0; j < in.h; ++j) {
        const Uint32* from = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(pixels) +
                                                             ptrdiff_t(top + j) * pitch) + left;
        Uint32* out = row(in.x, in.y + j);
        for (int i = blendArgbFour(from, out, in.w); i < in.w; ++i)
            out[i] = blendArgbPixel(from[i], out[i]);
    }
    return true;
}

void GuiSoftwareCanvas::copyArgb(const Uint32* pixels, int pitch, const SDL_Rect& src, int x, int y)
{
    SDL_Rect in;
    if (!visible(x, y, src.w, src.h, in))
        return;
    const Uint32 keep = mSurface->format->Amask ? 0xffffffffu : 0x00ffffffu;
    const int left = src.x + in.x - (x + mOriginX), top = src.y + in.y - (y + mOriginY);
    const int count = in.w;
    prefetchRows(in);
    for (int j = 0; j < in.h; ++j) {
        const Uint32* from = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(pixels) +
                                                             ptrdiff_t(top + j) * pitch) + left;
        Uint32* to = row(in.x, in.y + j);
        for (int i = 0; i < count; ++i)
            to[i] = from[i] & keep;
    }
}

void GuiSoftwareCanvas::copy(const Uint32* pixels, int pitch, const SDL_Rect& src, int x, int y)
{
    SDL_Rect in;
    if (!visible(x, y, src.w, src.h, in))
        return;
    const int left = src.x + in.x - (x + mOriginX), top = src.y + in.y - (y + mOriginY);
    prefetchRows(in);
    for (int j = 0; j < in.h; ++j) {
        const Uint32* from = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(pixels) +
                                                             ptrdiff_t(top + j) * pitch) + left;
        std::memcpy(row(in.x, in.y + j), from, size_t(in.w) * 4);
    }
}

bool GuiSoftwareCanvas::drawsToWindowSurface(SDL_Renderer* renderer)
{
#if SDL_VERSION_ATLEAST(2, 0, 22)
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
           SDL_RenderGetWindow(renderer);
#else
    (void)renderer;
    return false;
#endif
}

Uint32 GuiSoftwareCanvas::windowFormat(SDL_Renderer* renderer)
{
#if SDL_VERSION_ATLEAST(2, 0, 22)
    SDL_Surface* surface = drawsToWindowSurface(renderer) ? SDL_GetWindowSurface(SDL_RenderGetWindow(renderer)) : nullptr;
    return surface && surface->format->BytesPerPixel == 4 ? surface->format->format : Uint32(SDL_PIXELFORMAT_UNKNOWN);
#else
    (void)renderer;
    return SDL_PIXELFORMAT_UNKNOWN;
#endif
}

bool GuiSoftwareCanvas::coverageOf(SDL_Surface* text, SDL_Color color, std::vector<Uint8>& coverage)
{
    if (!text || text->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(text))
        return false;
    const Uint32 rgb = (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
    coverage.resize(size_t(text->w) * size_t(text->h));
    for (int y = 0; y < text->h; ++y) {
        const Uint32* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(text->pixels) +
                                                           ptrdiff_t(y) * text->pitch);
        Uint8* out = coverage.data() + size_t(y) * size_t(text->w);
        for (int x = 0; x < text->w; ++x) {
            const Uint32 a = in[x] >> 24;
            if (a != 0 && (in[x] & 0xffffff) != rgb) {
                coverage.clear();
                return false;
            }
            out[x] = Uint8(a);
        }
    }
    return true;
}

SDL_Surface* GuiSoftwareCanvas::surfaceOf(const std::vector<Uint8>& coverage, int w, int h, SDL_Color color)
{
    SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!text || coverage.size() != size_t(w) * size_t(h))
        return text;
    const Uint32 rgb = (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
    for (int y = 0; y < h; ++y) {
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(text->pixels) + ptrdiff_t(y) * text->pitch);
        for (int x = 0; x < w; ++x)
            out[x] = (Uint32(coverage[size_t(y) * size_t(w) + size_t(x)]) << 24) | rgb;
    }
    return text;
}
