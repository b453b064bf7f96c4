#pragma once
// Rendered texts of a widget, kept between its draws: a row of an item view
// that stays in view (or scrolls by a line), or a gauge's percentage seen
// before, is not rendered again. Keyed by colour and
// text for one font and renderer; texts unused in a draw are let go once
// more than a few hundred are held.
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class GuiTextCache {
public:
    static constexpr size_t kKeep = 256;
    static constexpr size_t kSharedKeep = 512;

    GuiTextCache();
    ~GuiTextCache();
    GuiTextCache(const GuiTextCache&) = delete;
    GuiTextCache& operator=(const GuiTextCache&) = delete;

    // As GuiDrawText: place(w, h) gives the top-left corner; false when nothing was drawn.
    bool draw(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color,
              const std::function<SDL_Point(int, int)>& place);
    // Ends one draw of the widget: lets go of what it did not use, past kKeep entries.
    void endDraw();
    void clear();
    // Every cache lets go of its texts (a theme switch: their colours are old).
    static void clearAll();
    // The texts GuiDrawText draws, kept per renderer for any font (known by
    // its face and metrics, so a font opened anew at a freed address is not
    // mistaken); past kSharedKeep the least recently drawn half goes.
    static bool drawShared(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color,
                           const std::function<SDL_Point(int, int)>& place);
    // The renderer goes: its shared texts with it (before SDL destroys it).
    static void releaseShared(SDL_Renderer* renderer);
    size_t size() const { return mEntries.size(); }

private:
    struct Entry {
        SDL_Texture* texture;  // made when needed where coverage is kept
        int w, h;              // logical: as the text measures
        int deviceW, deviceH;  // the texture's pixels
        unsigned lastDraw;
        float scale;  // the device pixels per logical one it was rasterised for
        // For a window surface: the text's alpha in its colour, a quarter of
        // a texture's memory and blended straight into the surface.
        std::vector<Uint8> coverage;
        SDL_Color color;
    };
    std::unordered_map<std::string, Entry> mEntries;
    SDL_Renderer* mRenderer = nullptr;
    TTF_Font* mFont = nullptr;
    unsigned mDraw = 0;

    Entry* find(SDL_Renderer* renderer, TTF_Font* font, const std::string& key);
    Entry* add(TTF_Font* font, const std::string& key, const std::string& text, SDL_Color color);
    void show(SDL_Renderer* renderer, Entry& entry, const std::function<SDL_Point(int, int)>& place);
    void dropOldestHalf();
};
