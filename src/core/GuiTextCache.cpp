#include "core/GuiTextCache.h"
#include "core/GuiTextRuns.h"

#include <unordered_set>

#include "core/GuiEngine.h"
#include "core/GuiTheme.h"

namespace {
std::unordered_set<GuiTextCache*>& liveCaches()
{
    static std::unordered_set<GuiTextCache*> caches;
    return caches;
}

std::string keyOf(const std::string& text, SDL_Color c)
{
    std::string key;
    key.reserve(text.size() + 4);
    key += static_cast<char>(c.r);
    key += static_cast<char>(c.g);
    key += static_cast<char>(c.b);
    key += static_cast<char>(c.a);
    return key += text;
}
}  // namespace

GuiTextCache::GuiTextCache()
{
    liveCaches().insert(this);
}

GuiTextCache::~GuiTextCache()
{
    clear();
    liveCaches().erase(this);
}

void GuiTextCache::clearAll()
{
    for (GuiTextCache* cache : liveCaches())
        cache->clear();
}

const GuiTextCache::Entry* GuiTextCache::find(SDL_Renderer* renderer, TTF_Font* font, const std::string& key)
{
    if (renderer != mRenderer || font != mFont) {
        clear();
        mRenderer = renderer;
        mFont = font;
    }
    auto found = mEntries.find(key);
    if (found == mEntries.end())
        return nullptr;
    found->second.lastDraw = mDraw;
    return &found->second;
}

bool GuiTextCache::draw(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color,
                        const std::function<SDL_Point(int, int)>& place)
{
    if (!renderer || !font || text.empty())
        return false;
    color = GuiResolveColor(color);
    const std::string key = keyOf(text, color);
    const Entry* entry = find(renderer, font, key);
    if (!entry) {
        SDL_Surface* surface = GuiRenderText(font, text, color);
        if (!surface)
            return false;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        const int w = surface->w, h = surface->h;
        SDL_FreeSurface(surface);
        if (!texture)
            return false;
        entry = &(mEntries[key] = Entry{texture, w, h, mDraw});
    }
    const SDL_Point at = place(entry->w, entry->h);
    const SDL_Rect dst{at.x, at.y, entry->w, entry->h};
    SDL_RenderCopy(renderer, entry->texture, nullptr, &dst);
    return true;
}

void GuiTextCache::endDraw()
{
    if (mEntries.size() > kKeep) {
        for (auto it = mEntries.begin(); it != mEntries.end();) {
            if (it->second.lastDraw != mDraw) {
                EnqueueTextureForDestruction(mRenderer, it->second.texture);
                it = mEntries.erase(it);
            } else {
                ++it;
            }
        }
    }
    ++mDraw;
}

void GuiTextCache::clear()
{
    for (auto& entry : mEntries)
        EnqueueTextureForDestruction(mRenderer, entry.second.texture);
    mEntries.clear();
}
