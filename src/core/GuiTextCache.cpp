/*
 * Rasterises texts once and draws the kept result again on later calls. Both draw routes resolve
 * the colour, build a key, look it up, rasterise on a miss and then put the result where the
 * caller's callback says. The lookup has to come before the add, since it records the renderer
 * that the add rasterises for. The draw counter stamps entries as they are used: a widget's own
 * cache advances it once per endDraw, the shared route once per text, and eviction goes by those
 * stamps.
 */
#include "core/GuiTextCache.h"
#include "core/GuiTextRuns.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/GuiDeviceFont.h"
#include "core/GuiEngine.h"
#include "core/GuiScale.h"
#include "core/GuiSoftwareCanvas.h"
#include "core/GuiTheme.h"

namespace {
std::unordered_set<GuiTextCache*>& liveCaches()
{
    static std::unordered_set<GuiTextCache*> caches;
    return caches;
}

std::string keyOf(const std::string& text, SDL_Color c)
{
    // The colour takes a fixed four bytes in front, so no separator is needed: "OK" in any colour
    // gives a six-byte key.
    std::string key;
    key.reserve(text.size() + 4);
    key += static_cast<char>(c.r);
    key += static_cast<char>(c.g);
    key += static_cast<char>(c.b);
    key += static_cast<char>(c.a);
    return key += text;
}

// Fonts that render alike have the same face, style and metrics.
std::string fontPrint(TTF_Font* font)
{
    const char* family = TTF_FontFaceFamilyName(font);
    const char* style = TTF_FontFaceStyleName(font);
    std::string print = std::to_string(TTF_FontHeight(font)) + ' ' + std::to_string(TTF_FontAscent(font)) + ' ' +
                        std::to_string(TTF_GetFontStyle(font)) + ' ' + std::to_string(TTF_GetFontOutline(font)) + ' ' +
                        std::to_string(TTF_GetFontHinting(font)) + ' ' + std::to_string(TTF_GetFontKerning(font)) + ' ';
    print += family ? family : "";
    print += '/';
    print += style ? style : "";
    return print += '\n';
}

// Caches are built in place in the map's nodes and never move, which matters because they cannot
// be copied and liveCaches() holds their addresses.
std::unordered_map<SDL_Renderer*, GuiTextCache>& sharedCaches()
{
    static std::unordered_map<SDL_Renderer*, GuiTextCache> caches;
    return caches;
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

GuiTextCache::Entry* GuiTextCache::find(SDL_Renderer* renderer, TTF_Font* font, const std::string& key)
{
    if (renderer != mRenderer || font != mFont) {
        // Must run before mRenderer changes, as clear() queues the old textures under the renderer
        // that made them.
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

GuiTextCache::Entry* GuiTextCache::add(TTF_Font* font, const std::string& key, const std::string& text,
                                       SDL_Color color)
{
    // Measured with the font, rasterised with its twin on a scaled window.
    const float scale = GuiRendererScale(mRenderer);
    TTF_Font* device = GuiDeviceFont(font, scale);
    SDL_Surface* surface = GuiRenderText(device, text, color);
    if (!surface)
        return nullptr;
    // The logical size starts as the pixel size, which is right when the font is its own device
    // font; otherwise it is measured again below.
    Entry made{nullptr, surface->w, surface->h, surface->w, surface->h, mDraw, device != font ? scale : 1.0f, {}, color};
    const bool covered = device == font && GuiSoftwareCanvas::drawsToWindowSurface(mRenderer) &&
                         GuiSoftwareCanvas::coverageOf(surface, color, made.coverage);
    if (!covered)
        made.texture = SDL_CreateTextureFromSurface(mRenderer, surface);
    SDL_FreeSurface(surface);
    // Nothing is stored on failure, so the next draw of this text tries again.
    if (!covered && !made.texture)
        return nullptr;
    if (device != font)
        GuiMeasureText(font, text, made.w, made.h);
    return &(mEntries[key] = std::move(made));
}

void GuiTextCache::show(SDL_Renderer* renderer, Entry& entry, const std::function<SDL_Point(int, int)>& place)
{
    const SDL_Point at = place(entry.w, entry.h);
    if (!entry.coverage.empty()) {
        GuiSoftwareCanvas canvas;
        if (GuiSoftwareCanvas::of(renderer, canvas)) {
            canvas.blendCoverage(entry.coverage.data(), entry.deviceW, entry.deviceH, entry.deviceW, at.x, at.y,
                                 entry.color);
            return;
        }
        // The entry was kept as coverage but the canvas cannot be had now: a texture is built from
        // the coverage once and stays with the entry.
        if (!entry.texture) {
            SDL_Surface* surface =
                GuiSoftwareCanvas::surfaceOf(entry.coverage, entry.deviceW, entry.deviceH, entry.color);
            entry.texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
            SDL_FreeSurface(surface);
        }
    }
    if (entry.texture)
        GuiCopyUnscaled(renderer, entry.texture, entry.deviceW, entry.deviceH, at.x, at.y, entry.scale);
}

bool GuiTextCache::draw(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color,
                        const std::function<SDL_Point(int, int)>& place)
{
    if (!renderer || !font || text.empty())
        return false;
    // Resolved before the key is built, so the key holds the shade really drawn and not the theme
    // role.
    color = GuiResolveColor(color);
    const std::string key = keyOf(text, color);
    Entry* entry = find(renderer, font, key);
    if (!entry)
        entry = add(font, key, text, color);
    if (!entry)
        return false;
    show(renderer, *entry, place);
    return true;
}

bool GuiTextCache::drawShared(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color,
                              const std::function<SDL_Point(int, int)>& place)
{
    if (!renderer || !font || text.empty())
        return false;
    static bool hookAdded = false;
    if (!hookAdded) {
        GuiAddRendererReleaseHook(&GuiTextCache::releaseShared);
        hookAdded = true;
    }
    GuiTextCache& cache = sharedCaches()[renderer];
    color = GuiResolveColor(color);
    const std::string key = fontPrint(font) + keyOf(text, color);
    ++cache.mDraw;  // the use count orders the entries
    // The null font keeps find() from emptying the cache when fonts alternate; the print in the
    // key tells them apart instead.
    Entry* entry = cache.find(renderer, nullptr, key);
    if (!entry) {
        // Room is made before the add, so the new entry cannot be dropped before it is shown.
        if (cache.mEntries.size() >= kSharedKeep)
            cache.dropOldestHalf();
        entry = cache.add(font, key, text, color);
    }
    if (!entry)
        return false;
    cache.show(renderer, *entry, place);
    return true;
}

// Needs at least one entry, since it reads the middle stamp. Entries stamped below that one go:
// with 3, 7, 8 and 12 the middle is 8, so 3 and 7 are dropped.
void GuiTextCache::dropOldestHalf()
{
    std::vector<unsigned> uses;
    uses.reserve(mEntries.size());
    for (const auto& entry : mEntries)
        uses.push_back(entry.second.lastDraw);
    std::nth_element(uses.begin(), uses.begin() + (std::ptrdiff_t)(uses.size() / 2), uses.end());
    const unsigned median = uses[uses.size() / 2];
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (it->second.lastDraw < median) {
            EnqueueTextureForDestruction(mRenderer, it->second.texture);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

void GuiTextCache::releaseShared(SDL_Renderer* renderer)
{
    auto found = sharedCaches().find(renderer);
    if (found == sharedCaches().end())
        return;
    for (auto& entry : found->second.mEntries)
        if (entry.second.texture)
            SDL_DestroyTexture(entry.second.texture);
    // Emptied before the erase, because the cache's destructor calls clear(), which would queue
    // the textures just destroyed.
    found->second.mEntries.clear();
    sharedCaches().erase(found);
}

void GuiTextCache::endDraw()
{
    // Up to kKeep entries stay even if unused. Beyond that, whatever this draw did not touch goes,
    // so a draw using 300 texts keeps all 300.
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
    // Advanced after the sweep, which compares against the stamp of the draw now ending.
    ++mDraw;
}

void GuiTextCache::clear()
{
    for (auto& entry : mEntries)
        EnqueueTextureForDestruction(mRenderer, entry.second.texture);
    mEntries.clear();
}
