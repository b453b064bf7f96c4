// The floor for the memory figures: SDL, SDL_ttf and cairo with one
// 1900 x 960 window drawn once through the software renderer, as the demo
// draws, and nothing of the toolkit. Runs until the window is closed.
//
//   bare_window [FONT-FILE]
#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>

#include <cstdio>

// Used when no font file is given on the command line.
static const char* defaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

static void drawCairoPicture(SDL_Renderer* renderer)
{
    // Cairo owns these pixels, and the SDL surface below is only a view of them. So the cairo
    // surface is destroyed last.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 150);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    // 6.283 is just under a full turn; cairo_fill closes the tiny gap.
    cairo_arc(cr, 100, 75, 60, 0, 6.283);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Finishes pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    // Both formats are 32-bit words with alpha on top, so nothing is converted. The stride comes
    // from cairo, which may pad rows beyond 200 * 4 = 800 bytes.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(surface), 200, 150, 32, cairo_image_surface_get_stride(surface),
        SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, view);
    const SDL_Rect at = {40, 80, 200, 150};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(view);
    cairo_surface_destroy(surface);
}

static void drawText(SDL_Renderer* renderer, TTF_Font* font)
{
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Bare window", SDL_Color{20, 20, 20, 255});
    // Without a text surface the window simply stays without its line of text.
    if (!text)
        return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    const SDL_Rect at = {40, 40, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
}

int main(int argc, char** argv)
{
    // The window surface itself, as the demo draws without a GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("BareWindow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1900, 960, 0);
    // A missing window leaves the renderer null, so the one check below covers both.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    TTF_Font* font = TTF_OpenFont(argc > 1 ? argv[1] : defaultFont, 14);
    if (!renderer || !font) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_SetRenderDrawColor(renderer, 236, 236, 236, 255);
    SDL_RenderClear(renderer);
    drawText(renderer, font);
    drawCairoPicture(renderer);
    SDL_RenderPresent(renderer);
    SDL_Event e;
    // Blocks between events, so the process idles while it is measured. An exposed window is
    // presented again without redrawing.
    while (SDL_WaitEvent(&e) && e.type != SDL_QUIT)
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
            SDL_RenderPresent(renderer);
    // Taken down in reverse: the font before SDL_ttf, the renderer before its window, SDL last.
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
