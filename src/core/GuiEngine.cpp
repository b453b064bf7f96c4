// Index (the '// ---' sections, in file order):
//   texture retirement, fonts and platform, construction, process end, windows, dialog windows and
//   modality, events, start size and fullscreen.
#include "core/GuiEngine.h"
#include "core/GuiThemeFile.h"

#include <SDL_image.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#ifdef __linux__
#include <unistd.h>
#endif

#include "core/GuiDataFiles.h"
#include "core/GuiDemoRunnerHooks.h"
#include "core/GuiDeviceFont.h"
#include "core/GuiEventObserver.h"
#include "core/GuiFontFallback.h"
#include "core/GuiProcessGuards.h"
#include "core/GuiRootRoles.h"
#include "core/GuiScale.h"
#include "kestrim/debug.h"

AppWindow* MainAppWindow = nullptr;
std::vector<AppWindow*> GuiGlobalWindowList;
TTF_Font* GuiDefaultFont = nullptr;
FT_Face GuiDefaultFace = nullptr;
FT_Library ft = nullptr;
const unsigned char* GuiDefaultFontMemory = nullptr;
unsigned GuiDefaultFontMemorySize = 0;
Uint32 GuiGlobalStartTime = 0;

bool GuiEngine::sFrameRequested = true;
bool GuiEngine::sFrameRequestedNext = true;
bool GuiEngine::sHasFrameDeadline = false;
Uint32 GuiEngine::sFrameDeadline = 0;

static bool sWindowsDpiAware = false;
static const char* const kDefaultFontFile = "fonts/Vera.ttf";
static const char* const kDistributionFont = "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf";
static std::string sOwnFontFile;      // named by the program, wins over the search
static std::string sDefaultFontPath;  // found when the engine starts

// --- texture retirement ----------------------------------------------------

std::map<SDL_Renderer*, RetireBins>& _retireMap()
{
    static std::map<SDL_Renderer*, RetireBins> registry;
    return registry;
}

static void destroyBin(std::vector<SDL_Texture*>& bin)
{
    for (SDL_Texture* t : bin)
        SDL_DestroyTexture(t);
    bin.clear();
}

void EnqueueTextureForDestruction(SDL_Renderer* r, SDL_Texture* t)
{
    if (!r || !t)
        return;
    RetireBins& rb = _retireMap()[r];
    rb.bins[rb.idx].push_back(t);
}

void AfterPresentDestroyOld(SDL_Renderer* r)
{
    if (!r)
        return;
    auto it = _retireMap().find(r);
    if (it == _retireMap().end())
        return;
    RetireBins& rb = it->second;
    rb.idx = (rb.idx + 1) % rb.delay;
    destroyBin(rb.bins[rb.idx]);
}

static std::vector<void (*)(SDL_Renderer*)>& rendererReleaseHooks()
{
    static std::vector<void (*)(SDL_Renderer*)> hooks;
    return hooks;
}

void GuiAddRendererReleaseHook(void (*hook)(SDL_Renderer*))
{
    for (auto h : rendererReleaseHooks())
        if (h == hook)
            return;
    rendererReleaseHooks().push_back(hook);
}

void OnRendererDestroyed(SDL_Renderer* r)
{
    for (auto hook : rendererReleaseHooks())
        hook(r);
    auto it = _retireMap().find(r);
    if (it == _retireMap().end())
        return;
    for (auto& bin : it->second.bins)
        destroyBin(bin);
    _retireMap().erase(it);
}

void DestroyAllRetired()
{
    for (auto& entry : _retireMap())
        for (auto& bin : entry.second.bins)
            destroyBin(bin);
    _retireMap().clear();
}

// --- fonts and platform ----------------------------------------------------

void GuiSetDefaultFontFile(const std::string& path)
{
    sOwnFontFile = path;
    sDefaultFontPath.clear();
}

std::vector<std::string> GuiDefaultFontCandidates()
{
    if (!sOwnFontFile.empty())
        return {sOwnFontFile};
    std::vector<std::string> places;
    if (const char* listed = std::getenv("TINDRAL_FONT_PATH")) {
        std::stringstream list(listed);
        std::string place;
        while (std::getline(list, place, ':'))
            if (!place.empty())
                places.push_back(place);
        return places;
    }
    for (const std::filesystem::path& place : GuiDataFileCandidates(kDefaultFontFile))
        places.push_back(place.string());
    places.push_back(kDistributionFont);
    return places;
}

std::string GuiFindDefaultFont()
{
    for (const std::string& place : GuiDefaultFontCandidates()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(place, ec))
            return place;
    }
    // Found nowhere: the error names the usual place.
    return std::string("data/") + kDefaultFontFile;
}

static const char* defaultFontPath()
{
    if (sDefaultFontPath.empty())
        sDefaultFontPath = GuiFindDefaultFont();
    return sDefaultFontPath.c_str();
}

static TTF_Font* openDefaultFontFile(int pixelSize)
{
    if (GuiDefaultFontMemory) {
        SDL_RWops* rw = SDL_RWFromConstMem(GuiDefaultFontMemory, (int)GuiDefaultFontMemorySize);
        return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    }
    return TTF_OpenFont(defaultFontPath(), pixelSize);
}

TTF_Font* GuiOpenFontAtSize(int pixelSize)
{
    TTF_Font* font = openDefaultFontFile(pixelSize);
    // Its fallback faces open at the same size.
    GuiFontFallback::noteFontSize(font, pixelSize);
    // A scaled window draws its text with a twin at the scaled size.
    GuiNoteFontSize(font, pixelSize);
    return font;
}

void GuiSetDefaultFontMemory(const unsigned char* data, unsigned size)
{
    GuiDefaultFontMemory = data;
    GuiDefaultFontMemorySize = size;
}

void GuiSetWindowsDpiAware(bool enable) { sWindowsDpiAware = enable; }
bool GuiWindowsDpiAware() { return sWindowsDpiAware; }

void GuiApplyWindowsDpiHint()
{
    if (sWindowsDpiAware)
        SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");
    else
        SDL_ResetHint("SDL_WINDOWS_DPI_AWARENESS");
}

static bool isRunningUnderWine() { return std::getenv("WINEUSERNAME") != nullptr; }

AppWindow* GuiFindWindowById(Uint32 id)
{
    for (AppWindow* aw : GuiGlobalWindowList)
        if (aw->id == id)
            return aw;
    return nullptr;
}

// --- construction ----------------------------------------------------------

// The pointer comes in device pixels; widgets, layouts and screenplays work
// in logical ones. Injected (screenplay) events never pass here.
static int SDLCALL mapPointerToLogical(void*, SDL_Event* e)
{
    AppWindow* aw = GuiFindWindowById(GuiEngine::eventWindowId(*e));
    if (!aw || aw->scale == 1.0f)
        return 1;
    const float s = aw->scale;
    switch (e->type) {
    case SDL_MOUSEMOTION:
        e->motion.x = GuiToLogical(e->motion.x, s);
        e->motion.y = GuiToLogical(e->motion.y, s);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        e->button.x = GuiToLogical(e->button.x, s);
        e->button.y = GuiToLogical(e->button.y, s);
        break;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    case SDL_MOUSEWHEEL:
        e->wheel.mouseX = GuiToLogical(e->wheel.mouseX, s);
        e->wheel.mouseY = GuiToLogical(e->wheel.mouseY, s);
        break;
#endif
    default:
        break;
    }
    return 1;
}

// The renderer draws the window's logical size at its scale (fractional
// factors too: a logical size would allow only whole ones), from the top
// left corner also while the native window has not followed a resize yet.
static void fitRenderer(AppWindow* aw)
{
    SDL_RenderSetScale(aw->renderer, aw->scale, aw->scale);
    const SDL_Rect view{0, 0, aw->w, aw->h};
    SDL_RenderSetViewport(aw->renderer, &view);
}

// The window's size in logical coordinates.
static void logicalWindowSize(AppWindow* aw, int& w, int& h)
{
    SDL_GetWindowSize(aw->window, &w, &h);
    w = GuiLengthToLogical(w, aw->scale);
    h = GuiLengthToLogical(h, aw->scale);
}

// SDL's text for a failed call; some failures leave none, and an older
// text would name the wrong cause.
static std::string sdlFailure(const char* call)
{
    const char* text = SDL_GetError();
    return std::string(call) + ": " + (text && *text ? text : "no reason given");
}

FT_Face GuiOpenDefaultFaceAtSize(int pixelSize)
{
    FT_Face face = nullptr;
    FT_Error err = GuiDefaultFontMemory
                       ? FT_New_Memory_Face(ft, GuiDefaultFontMemory, (FT_Long)GuiDefaultFontMemorySize, 0, &face)
                       : FT_New_Face(ft, defaultFontPath(), 0, &face);
    if (err)
        return nullptr;
    FT_Error cmap = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (cmap)
        KS_ERROR("Fehler beim Setzen der Unicode-Charmap: %d", (int)cmap);
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixelSize);
    return face;
}

static void openDefaultFace()
{
    GuiDefaultFace = GuiOpenDefaultFaceAtSize(14);
}

static std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

// The default font at kGuiDefaultFontSize pixels, from memory or the first candidate file
// that opens (a damaged one is passed over); else why there is none.
static bool openDefaultFont(std::string& failure)
{
    if (GuiDefaultFontMemory) {
        GuiDefaultFont = GuiOpenFontAtSize(kGuiDefaultFontSize);
        if (!GuiDefaultFont)
            failure = std::string("keine Schrift gefunden (Schrift im Speicher nicht lesbar: ") + SDL_GetError() + ")";
        return GuiDefaultFont != nullptr;
    }
    const std::vector<std::string> places = GuiDefaultFontCandidates();
    for (const std::string& place : places) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(place, ec))
            continue;
        // Looked up afresh: the working directory may have changed since the last engine.
        sDefaultFontPath = place;
        GuiDefaultFont = GuiOpenFontAtSize(kGuiDefaultFontSize);
        if (GuiDefaultFont)
            return true;
        KS_ERROR("Font %s does not open: %s", place.c_str(), SDL_GetError());
    }
    sDefaultFontPath.clear();
    failure = "keine Schrift gefunden (gesucht: " + joined(places) + ")";
    return false;
}

// Cairo's text finds its fonts through fontconfig. Loaded here, a failure
// (which is short of memory: a missing configuration has a fallback) ends
// the start instead of a crash or an endless retry at the first text drawn.
static bool loadFontconfig(std::string& failure)
{
    if (FcInit())
        return true;
    failure = "Fontconfig kann seine Konfiguration nicht laden";
    return false;
}

GuiEngine::GuiEngine()
{
    KS_INFO("Initializing GuiEngine");
    KS_INFO("unsigned short = %d bytes", (int)sizeof(unsigned short));
    GuiApplyWindowsDpiHint();
    SDL_ClearError();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string reason = sdlFailure("SDL_Init");
        KS_ERROR("SDL_Init error: %s", SDL_GetError());
        SDL_Quit();
        throw Error(Error::SDL_INIT_FAILED, reason);
    }
    SDL_SetHint("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1");
    // SDL_QUIT then means a signal or the session ending; closing the last
    // window goes through windowCloseRequested like every other close.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A composition longer than 31 bytes arrives whole, not cut.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    GuiDecideScaleFactor();
    SDL_AddEventWatch(mapPointerToLogical, nullptr);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetNumVideoDisplays() >= 2 ? 1 : 0, &bounds) != 0)
        KS_ERROR("Failed to get bounds");
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        const std::string reason = sdlFailure("TTF_Init");
        KS_ERROR("TTF_Init error: %s", SDL_GetError());
        // The destructor does not run for a half-built engine.
        IMG_Quit();
        SDL_Quit();
        throw Error(Error::TTF_INIT_FAILED, reason);
    }
    FT_Init_FreeType(&ft);
    GuiInstallProcessGuards();
    std::string fontFailure;
    if (!openDefaultFont(fontFailure) || !loadFontconfig(fontFailure)) {
        // Without any font no program can show a word: the start fails.
        if (GuiDefaultFont)
            TTF_CloseFont(GuiDefaultFont);
        GuiDefaultFont = nullptr;
        GuiRemoveProcessGuards();
        FT_Done_FreeType(ft);
        ft = nullptr;
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        throw Error(Error::FONT_NOT_FOUND, fontFailure);
    }
    openDefaultFace();
    SDL_StartTextInput();
    GuiApplyEnvironmentTheme();
}

GuiEngine::~GuiEngine()
{
    m_toDestroy.clear();
    mClosingAll = true;  // no focus moves while everything goes
    while (!m_byId.empty())
        destroyWindow(m_byId.begin()->first);
    setEventObserver(nullptr);
    if (mDemoRunner) {
        mDemoRunner->releaseFonts();
        setDemoRunner(nullptr);
    }
    GuiCloseDeviceFonts();
    if (GuiDefaultFont) {
        TTF_CloseFont(GuiDefaultFont);
        GuiDefaultFont = nullptr;
    }
    if (GuiDefaultFace) {
        FT_Done_Face(GuiDefaultFace);
        GuiDefaultFace = nullptr;
    }
    if (ft) {
        FT_Done_FreeType(ft);
        ft = nullptr;
    }
    GuiFontFallback::closeAll();
    IMG_Quit();
    TTF_Quit();
    GuiRemoveProcessGuards();
    SDL_DelEventWatch(mapPointerToLogical, nullptr);
    releaseUnroutedEvents();
    SDL_Quit();
}

// --- process end -------------------------------------------------------------

bool GuiFullCleanupWanted()
{
#if defined(TINDRAL_SANITIZED) || defined(__SANITIZE_ADDRESS__)
    return true;
#else
    const char* full = SDL_getenv("GUI_FULL_CLEANUP");
    return full && *full && SDL_strcmp(full, "0") != 0;
#endif
}

void GuiEndProcess(int code)
{
    std::fflush(nullptr);
    std::_Exit(code);
}

// --- windows ---------------------------------------------------------------

// Without a GPU, the accelerated renderer is a software rasteriser (Mesa's
// llvmpipe): drawing into the window surface and showing only the damage is
// far cheaper there. SDL_RENDER_DRIVER chooses for the user: "software" the
// window surface, any other driver name the accelerated renderer.
static bool hasGpuRenderNode()
{
#ifdef __linux__
    for (int n = 128; n < 136; ++n) {
        const std::string node = "/dev/dri/renderD" + std::to_string(n);
        if (access(node.c_str(), R_OK | W_OK) == 0)
            return true;
    }
    return false;
#else
    return true;
#endif
}

bool GuiUseWindowSurface()
{
    if (isRunningUnderWine())
        return true;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && *driver)
        return SDL_strcasecmp(driver, "software") == 0;
    return !hasGpuRenderNode();
}

bool GuiIsSoftwareRasteriser(const char* glRenderer)
{
    if (!glRenderer)
        return false;
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(soft) != std::string::npos)
            return true;
    return false;
}

// The GL_RENDERER string of the renderer's current GL context, or null for
// renderers that are not GL-based.
static const char* currentGlRendererName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0)
        return nullptr;
    if (!SDL_GL_GetCurrentContext())
        return nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    return getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}

static SDL_Renderer* createWindowSurfaceRenderer(SDL_Window* window)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// A render node may have only a software rasteriser behind it (a virtual
// machine): the window surface costs a small part of its frame there.
// A driver the user named is kept whatever it is.
static bool softwareGlToBeReplaced(SDL_Renderer* renderer)
{
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && *driver)
        return false;
    const char* glName = currentGlRendererName(renderer);
    if (!GuiIsSoftwareRasteriser(glName))
        return false;
    static bool logged = false;
    if (!logged)
        KS_INFO("OpenGL renders in software (%s): drawing into the window surface instead", glName);
    logged = true;
    return true;
}

static SDL_Renderer* createRenderer(SDL_Window* window, bool windowSurface)
{
    if (windowSurface)
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
        if (!softwareGlToBeReplaced(r))
            return r;
        SDL_DestroyRenderer(r);
        if (SDL_Renderer* surface = createWindowSurfaceRenderer(window))
            return surface;
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    // No GPU (or a driver without one): draw in software rather than not start.
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

AppWindow* GuiEngine::createBareAppWindow(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                          Uint32 flags)
{
    requestFrame();
    const bool windowSurface = GuiUseWindowSurface();
    // A plain window surface (shared memory on X11), not one copied through
    // a GL texture: an update of a small area then costs little.
    if (windowSurface)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto* aw = new AppWindow();
    aw->scale = GuiScaleFactor();
    SDL_ClearError();
    aw->window = SDL_CreateWindow(title.c_str(), x, y, GuiToDevice(w, aw->scale), GuiToDevice(h, aw->scale), flags);
    if (!aw->window) {
        delete aw;
        throw std::runtime_error(sdlFailure("SDL_CreateWindow"));
    }
    SDL_ClearError();
    aw->renderer = createRenderer(aw->window, windowSurface);
    if (!aw->renderer) {
        std::string error = sdlFailure("SDL_CreateRenderer");
        SDL_DestroyWindow(aw->window);
        delete aw;
        throw std::runtime_error(error);
    }
    SDL_SetWindowData(aw->window, "AppWindow", aw);
    aw->gui_engine = ge;
    aw->w = w;
    aw->h = h;
    fitRenderer(aw);
    return aw;
}

static void allocateCanvas(AppWindow* aw, int w, int h)
{
    // Fresh zero pages are already transparent: nothing is written here.
    aw->pixels = decltype(aw->pixels)((size_t)w * (size_t)h * 4);
    aw->csurface = cairo_image_surface_create_for_data(aw->pixels.data(), CAIRO_FORMAT_ARGB32, w, h, w * 4);
    aw->cr = cairo_create(aw->csurface);
}

static void freeCanvas(AppWindow* aw)
{
    if (aw->cr)
        cairo_destroy(aw->cr);
    if (aw->csurface)
        cairo_surface_destroy(aw->csurface);
    aw->cr = nullptr;
    aw->csurface = nullptr;
    aw->pixels.clear();
    aw->pixels.shrink_to_fit();
}

bool GuiEngine::finishAppWindow(AppWindow* aw, const std::string& title, int w, int h)
{
    allocateCanvas(aw, w, h);
    aw->id = SDL_GetWindowID(aw->window);
    if (aw->id == 0) {
        SDL_DestroyWindow(aw->window);
        aw->window = nullptr;
        return false;
    }
    m_byId[aw->id] = aw;
    aw->title = title;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(aw->renderer, &info) == 0)
        KS_INFO("Renderer-info: %s", info.name);
    KS_INFO("Video-driver: %s", SDL_GetCurrentVideoDriver());
    SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "0");
    SDL_SetRenderDrawBlendMode(aw->renderer, SDL_BLENDMODE_BLEND);
    SDL_RaiseWindow(aw->window);
    cairo_set_operator(aw->cr, CAIRO_OPERATOR_OVER);
    GuiGlobalWindowList.push_back(aw);
    if (m_activeId == 0)
        m_activeId = aw->id;
    return true;
}

AppWindow* GuiEngine::createAppWindow(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                      Uint32 flags, SDL_Color color)
{
    AppWindow* aw = createBareAppWindow(ge, title, x, y, w, h, flags);
    aw->main_window = new GuiWindow(aw, -1, 0, 0, w, h, color);
    if (!finishAppWindow(aw, title, w, h)) {
        discardUnfinishedWindow(aw);
        return nullptr;
    }
    return aw;
}

// A window that never got registered: root, retired textures, renderer,
// native window, canvas and record.
void GuiEngine::discardUnfinishedWindow(AppWindow* aw)
{
    delete aw->main_window;
    if (aw->renderer) {
        OnRendererDestroyed(aw->renderer);
        SDL_DestroyRenderer(aw->renderer);
    }
    if (aw->window)
        SDL_DestroyWindow(aw->window);
    freeCanvas(aw);
    delete aw;
}

// --- dialog windows and modality --------------------------------------------

void GuiCenterOver(const SDL_Rect& parent, const SDL_Rect& bounds, int w, int h, int& x, int& y)
{
    x = parent.x + (parent.w - w) / 2;
    y = parent.y + (parent.h - h) / 2;
    if (bounds.w >= 1 && bounds.h >= 1) {
        x = std::max(bounds.x, std::min(x, bounds.x + bounds.w - w));
        y = std::max(bounds.y, std::min(y, bounds.y + bounds.h - h));
    }
}

static bool isCenteredPosition(int v) { return SDL_WINDOWPOS_ISCENTERED(v); }

void GuiEngine::resolveDialogPosition(int& x, int& y, int w, int h) const
{
    if (!MainAppWindow || !MainAppWindow->window)
        return;
    SDL_Rect parent{0, 0, 0, 0};
    SDL_GetWindowPosition(MainAppWindow->window, &parent.x, &parent.y);
    SDL_GetWindowSize(MainAppWindow->window, &parent.w, &parent.h);
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = SDL_GetWindowDisplayIndex(MainAppWindow->window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0)
        bounds = SDL_Rect{0, 0, 0, 0};
    int cx = 0, cy = 0;
    const float scale = GuiScaleFactor();
    GuiCenterOver(parent, bounds, GuiToDevice(w, scale), GuiToDevice(h, scale), cx, cy);
    if (isCenteredPosition(x))
        x = cx;
    if (isCenteredPosition(y))
        y = cy;
}

void GuiEngine::attachDialog(AppWindow* aw) const
{
    if (MainAppWindow && MainAppWindow->window && aw && aw != MainAppWindow && aw->window)
        SDL_SetWindowModalFor(aw->window, MainAppWindow->window);
}

AppWindow* GuiEngine::createBareDialogWindow(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                             Uint32 flags)
{
    const char* previous = SDL_GetHint(SDL_HINT_X11_WINDOW_TYPE);
    const std::string kept = previous ? previous : "";
    SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
    auto restore = [&] {
        if (previous)
            SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, kept.c_str());
        else
            SDL_ResetHint(SDL_HINT_X11_WINDOW_TYPE);
    };
    try {
        AppWindow* aw = createBareAppWindow(ge, title, x, y, w, h, flags);
        restore();
        return aw;
    } catch (...) {
        restore();
        throw;
    }
}

AppWindow* GuiEngine::finishDialogWindow(AppWindow* aw, const std::string& title, int w, int h)
{
    const Uint32 below = windowBelowNewDialog();
    if (!finishAppWindow(aw, title, w, h)) {
        discardUnfinishedWindow(aw);
        return nullptr;
    }
    aw->opened_over = below;
    attachDialog(aw);
    return aw;
}

// A dialog opens over the modal dialog if there is one (the only window
// that listens), else over the active window, else over the main window.
Uint32 GuiEngine::windowBelowNewDialog() const
{
    if (m_modal && m_modal->mAppWindow && byId(m_modal->mAppWindow->id))
        return m_modal->mAppWindow->id;
    if (byId(m_activeId))
        return m_activeId;
    return MainAppWindow ? MainAppWindow->id : 0;
}

// Without a window manager nobody else gives the focus back when a dialog
// goes; the window left unfocused would lose its next menu to the late
// focus-lost of the dialog's opening.
void GuiEngine::returnFocusTo(Uint32 id)
{
    if (id == 0)
        return;
    // A dialog opened while the last one closed (a chain) keeps the front.
    if (m_modal && m_modal->mAppWindow && byId(m_modal->mAppWindow->id))
        id = m_modal->mAppWindow->id;
    AppWindow* aw = byId(id);
    if (!aw || !aw->window)
        return;
    m_activeId = id;
    SDL_RaiseWindow(aw->window);
    SDL_SetWindowInputFocus(aw->window);
}

void GuiEngine::focusModalDialog()
{
    if (m_modal && m_modal->mAppWindow)
        returnFocusTo(m_modal->mAppWindow->id);
}

void GuiEngine::setWindowTitle(AppWindow* aw, const std::string& title)
{
    if (!aw)
        return;
    aw->title = title;
    if (aw->window)
        SDL_SetWindowTitle(aw->window, title.c_str());
}

bool GuiEngine::windowHasInputFocus(const AppWindow* aw) const
{
    return aw && aw->window && (SDL_GetWindowFlags(aw->window) & SDL_WINDOW_INPUT_FOCUS);
}

// A focus-lost that arrives when its window has the focus again is old news.
bool GuiEngine::isStaleFocusLoss(const SDL_Event& e) const
{
    return e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
           windowHasInputFocus(byId(e.window.windowID));
}

// createAppDialog is defined beside GuiDialog (dialogs/GuiDialog.cpp), so
// the core does not depend on the dialog classes.

void GuiEngine::openModal(GuiWindow* w)
{
    requestFrame();
    m_prevEditable = mCaretManager.getOwner();
    mCaretManager.deactivate(nullptr);
    m_modal = w;
    // A press or drag going on in another window must not outlive the dialog's opening.
    for (const auto& entry : m_byId) {
        GuiWindow* root = entry.second->main_window;
        if (root && root != w)
            root->cancelMouseCapture();
    }
    if (auto* dialog = dynamic_cast<IGuiModalRoot*>(w))
        dialog->onModalOpened();
}

void GuiEngine::closeModal(GuiWindow* w, int result)
{
    if (!w || w != m_modal)
        return;
    m_modal = nullptr;
    requestFrame();
    // The caret goes back before the command, so that whatever the
    // application does on the close (focus another field, open the next
    // dialog) is not undone afterwards.
    IEditable* previous = m_prevEditable;
    m_prevEditable = nullptr;
    mCaretManager.activate(previous);
    w->dispatchCommand(GUI_CMD_MODAL_CLOSED, result, 0, w);
}

void GuiEngine::resizeAppWindow(AppWindow* aw, int w, int h)
{
    requestFrame();
    if (!aw || w <= 0 || h <= 0 || (w == aw->w && h == aw->h))
        return;
    int ow = 0, oh = 0, lw = 0, lh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(aw->renderer, &ow, &oh);
    SDL_RenderGetLogicalSize(aw->renderer, &lw, &lh);
    SDL_GetWindowSize(aw->window, &ww, &wh);
    KS_INFO("[resize-diag] BEFORE: requested=%dx%d aw->w/h=%dx%d rendererOutput=%dx%d logicalSize=%dx%d "
            "windowSize=%dx%d",
            w, h, aw->w, aw->h, ow, oh, lw, lh, ww, wh);
    freeCanvas(aw);
    allocateCanvas(aw, w, h);
    aw->w = w;
    aw->h = h;
    fitRenderer(aw);
    SDL_GetRendererOutputSize(aw->renderer, &ow, &oh);
    SDL_RenderGetLogicalSize(aw->renderer, &lw, &lh);
    KS_INFO("[resize-diag] AFTER:  aw->w/h=%dx%d rendererOutput=%dx%d logicalSize=%dx%d", aw->w, aw->h, ow, oh, lw,
            lh);
}

// The canvas and logical size first, then the root lays out its children.
void GuiEngine::resizeWindowAndRoot(AppWindow* aw, int w, int h)
{
    resizeAppWindow(aw, w, h);
    if (aw->main_window)
        aw->main_window->resize(aw->renderer, w, h);
}

static bool belongsTo(IEditable* editable, AppWindow* aw)
{
    auto* widget = dynamic_cast<GuiObject*>(editable);
    return widget && widget->mOwner && widget->mOwner->mAppWindow == aw;
}

bool GuiEngine::destroyWindow(Uint32 id)
{
    requestFrame();
    auto found = m_byId.find(id);
    if (found == m_byId.end())
        return false;
    AppWindow* aw = found->second;
    const Uint32 below = aw->opened_over;
    const Uint32 heir = focusHeirOf(aw);
    if (m_activeId == id) {
        m_activeId = 0;
        for (const auto& entry : m_byId)
            if (entry.first != id) {
                m_activeId = entry.first;
                break;
            }
        if (m_activeId == 0)
            if (SDL_Window* focus = SDL_GetKeyboardFocus())
                if (SDL_GetWindowID(focus) != id)
                    m_activeId = SDL_GetWindowID(focus);
    }
    for (auto it = GuiGlobalWindowList.begin(); it != GuiGlobalWindowList.end(); ++it)
        if (*it == aw) {
            GuiGlobalWindowList.erase(it);
            break;
        }
    if (m_prevActiveId == id)
        m_prevActiveId = 0;
    if (MainAppWindow == aw)
        MainAppWindow = nullptr;
    if (m_modal && m_modal == aw->main_window) {
        m_modal = nullptr;
        m_modalId = 0;
        mCaretManager.activate(m_prevEditable);
    }
    if (belongsTo(mCaretManager.getOwner(), aw))
        mCaretManager.deactivate(nullptr);
    if (belongsTo(m_prevEditable, aw))
        m_prevEditable = nullptr;
    delete aw->main_window;
    aw->main_window = nullptr;
    if (aw->renderer)
        OnRendererDestroyed(aw->renderer);
    if (aw->texture)
        SDL_DestroyTexture(aw->texture);
    freeCanvas(aw);
    if (aw->window)
        SDL_SetWindowData(aw->window, "AppWindow", nullptr);
    if (aw->renderer)
        SDL_DestroyRenderer(aw->renderer);
    if (aw->window)
        SDL_DestroyWindow(aw->window);
    m_byId.erase(id);
    delete aw;
    for (auto& entry : m_byId)
        if (entry.second->opened_over == id)
            entry.second->opened_over = below;
    returnFocusTo(heir);
    return true;
}

// A dialog hands the focus to the window it was opened over; any other
// window that goes while it has the focus hands it to the main window, since
// without a window manager nobody else would and keys would go nowhere.
Uint32 GuiEngine::focusHeirOf(const AppWindow* aw) const
{
    if (mClosingAll)
        return 0;
    if (aw->opened_over)
        return aw->opened_over;
    if (MainAppWindow && MainAppWindow != aw && windowHasInputFocus(aw))
        return MainAppWindow->id;
    return 0;
}

void GuiEngine::processDestroyRequests()
{
    std::vector<Uint32> ids;
    ids.swap(m_toDestroy);
    for (Uint32 id : ids)
        destroyWindow(id);
}

AppWindow* GuiEngine::byId(Uint32 id) const
{
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

// The one held before and the new one both hear of the change.
template <class Hook>
static void replaceHook(Hook*& held, Hook* hook)
{
    if (hook == held)
        return;
    if (held)
        held->setAttached(false);
    held = hook;
    if (hook)
        hook->setAttached(true);
}

void GuiEngine::setEventObserver(GuiEventObserver* observer) { replaceHook(mEventObserver, observer); }

void GuiEngine::setDemoRunner(GuiDemoRunnerHooks* runner) { replaceHook(mDemoRunner, runner); }

bool GuiEngine::frameNeeded() const
{
    if (!mFramesOnDemand || (mDemoRunner && mDemoRunner->running()))
        return true;
    return sFrameRequested;
}

// --- events ----------------------------------------------------------------

// A composition too long for SDL_TEXTEDITING comes with text that SDL
// allocated; whoever takes the event off the queue frees it.
static void releaseEventText(SDL_Event& e)
{
    if (e.type == SDL_TEXTEDITING_EXT && e.editExt.text) {
        SDL_free(e.editExt.text);
        e.editExt.text = nullptr;
    }
}

// SDL_Quit drops what is still queued without freeing such text.
void GuiEngine::releaseUnroutedEvents()
{
    for (SDL_Event& e : m_injected)
        releaseEventText(e);
    m_injected.clear();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_TEXTEDITING_EXT, SDL_TEXTEDITING_EXT) == 1)
        releaseEventText(e);
}

bool GuiEngine::pollEvent(SDL_Event& e)
{
    if (!m_injected.empty()) {
        e = m_injected.front();
        m_injected.pop_front();
        return true;
    }
    if (!pollRealEvent(e))
        return false;
    SDL_Event next;
    while (e.type == SDL_MOUSEMOTION && peekRealEvent(next) && continuesMotion(e, next))
        pollRealEvent(e);
    return true;
}

// The next real event the runner lets through; refused ones are dropped.
bool GuiEngine::pollRealEvent(SDL_Event& e)
{
    while (SDL_PollEvent(&e)) {
        if (!mDemoRunner || mDemoRunner->acceptRealEvent(e))
            return true;
        releaseEventText(e);
    }
    return false;
}

bool GuiEngine::peekRealEvent(SDL_Event& e)
{
    while (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (!mDemoRunner || mDemoRunner->acceptRealEvent(e))
            return true;
        SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        releaseEventText(e);
    }
    return false;
}

// Only a motion that directly follows another one of the same window
// replaces it; later motions never jump ahead of other events.
bool GuiEngine::continuesMotion(const SDL_Event& motion, const SDL_Event& next)
{
    return next.type == SDL_MOUSEMOTION && next.motion.windowID == motion.motion.windowID &&
           next.motion.which == motion.motion.which;
}

void GuiEngine::takeWaitingEvents(std::vector<SDL_Event>& out)
{
    out.clear();
    // The wait that started this turn has just read the window system's
    // queue; reading it again costs a round of socket reads per turn.
    int waiting = mEventsJustRead ? SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) : 0;
    mEventsJustRead = false;
    if (waiting == 0) {
        mEventWait.read();
        waiting = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    SDL_Event e;
    // Only what is already queued: events raised while routing wait for the next turn.
    for (int i = 0; i < waiting && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1; ++i) {
        if (mDemoRunner && !mDemoRunner->acceptRealEvent(e)) {
            releaseEventText(e);
            continue;
        }
        if (e.type == SDL_MOUSEMOTION && !out.empty() && out.back().type == SDL_MOUSEMOTION &&
            continuesMotion(out.back(), e))
            out.back() = e;
        else
            out.push_back(e);
    }
}

Uint32 GuiEngine::eventWindowId(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_TEXTEDITING_EXT:
        return e.editExt.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE: return e.drop.windowID;
    default: return 0;
    }
}

// The window system lost or never had the window's picture.
static bool losesPicture(const SDL_WindowEvent& w)
{
    return w.event == SDL_WINDOWEVENT_EXPOSED || w.event == SDL_WINDOWEVENT_SHOWN ||
           w.event == SDL_WINDOWEVENT_RESTORED || w.event == SDL_WINDOWEVENT_MAXIMIZED ||
           w.event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

void GuiEngine::routeLoopEvent(SDL_Event& e)
{
    if (mEventObserver && !mEventObserver->observeEvent(e))
        return;
    if (e.type != SDL_MOUSEMOTION)  // the window asks for one when a motion needs it
        requestFrame();
    if (isStaleFocusLoss(e))
        return;  // a real loss still closes the popups
    if (e.type == SDL_WINDOWEVENT && losesPicture(e.window))
        if (AppWindow* aw = byId(e.window.windowID))
            if (aw->main_window)
                aw->main_window->damageAll();
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
        for (AppWindow* aw : GuiGlobalWindowList)
            if (aw->main_window)
                aw->main_window->renderTargetsLost(e.type == SDL_RENDER_DEVICE_RESET);
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            e.window.event = SDL_WINDOWEVENT_NONE;
            if (AppWindow* aw = byId(e.window.windowID))
                windowCloseRequested(aw);
            else
                mQuitRequest = true;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            if (AppWindow* aw = byId(e.window.windowID))
                resizeWindowAndRoot(aw, GuiLengthToLogical(e.window.data1, aw->scale),
                                    GuiLengthToLogical(e.window.data2, aw->scale));
        }
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        m_activeId = e.window.windowID;
    else if (e.type == SDL_MOUSEBUTTONDOWN)
        m_activeId = e.button.windowID;
    else if (m_activeId == 0)
        if (SDL_Window* focus = SDL_GetKeyboardFocus())
            m_activeId = SDL_GetWindowID(focus);
    const Uint32 windowId = eventWindowId(e);
    const bool consumed = handleFullscreenKey(e);
    AppWindow* target = windowId ? byId(windowId) : active();
    if (!consumed) {
        if (target) {
            GuiEvent ge;
            ge.raw = &e;
            ge.window_id = windowId;
            onEvent(target, ge);
        } else if (e.type == SDL_QUIT) {
            mQuitRequest = true;
        }
    }
    processDestroyRequests();
}

void GuiEngine::notifyQuit()
{
    const std::vector<AppWindow*> windows = GuiGlobalWindowList;
    for (AppWindow* aw : windows) {
        SDL_Event close;
        SDL_zero(close);
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        GuiEvent ge;
        ge.raw = &close;
        onEvent(aw, ge);
    }
    mQuit = true;
}

void GuiEngine::frameAllWindows()
{
    sHasFrameDeadline = false;
    const std::vector<AppWindow*> windows = GuiGlobalWindowList;
    for (AppWindow* aw : windows) {
        int w = 0, h = 0;
        logicalWindowSize(aw, w, h);
        if (w > 0 && h > 0 && (w != aw->w || h != aw->h))
            resizeWindowAndRoot(aw, w, h);
        onFrame(aw);
        AfterPresentDestroyOld(aw->renderer);
    }
}

bool GuiEngine::takeDueDeadline(Uint32 now)
{
    if (!sHasFrameDeadline || !SDL_TICKS_PASSED(now, sFrameDeadline))
        return false;
    sHasFrameDeadline = false;
    return true;
}

// One display refresh: the rate the program set, else the display's (read
// once, when the loop starts), else 60 a second.
Uint64 GuiEngine::frameInterval()
{
    if (mFrameInterval != 0)
        return mFrameInterval;
    int rate = mTargetFPSSet ? mTargetFPS : 0;
    SDL_DisplayMode mode;
    if (rate <= 0 && !GuiGlobalWindowList.empty() && GuiGlobalWindowList.front()->window) {
        const int display = SDL_GetWindowDisplayIndex(GuiGlobalWindowList.front()->window);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
            rate = mode.refresh_rate;
    }
    if (rate <= 0)
        rate = mTargetFPS > 0 ? mTargetFPS : 60;
    mFrameInterval = SDL_GetPerformanceFrequency() / (Uint64)rate;
    return mFrameInterval;
}

// Finer than SDL_Delay's whole milliseconds, which would make 58 of 60 frames.
static void sleepUntilCounter(Uint64 until)
{
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now < until)
        std::this_thread::sleep_for(std::chrono::microseconds((until - now) * 1000000 / SDL_GetPerformanceFrequency()));
}

// Waits for an event until the counter reaches `until`; true when one came.
bool GuiEngine::waitForEventUntil(Uint64 until)
{
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 leftMs = now < until ? (until - now) * 1000 / SDL_GetPerformanceFrequency() : 0;
    if (leftMs > 0 && mEventWait.wait((int)leftMs))
        return true;
    sleepUntilCounter(until);
    return false;
}

static bool closeIsQueued()
{
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0)
        return true;
    SDL_Event events[32];
    const int n = SDL_PeepEvents(events, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i)
        if (events[i].window.event == SDL_WINDOWEVENT_CLOSE)
            return true;
    return false;
}

// Input waits for the frame's slot; a close ends the wait at once, so
// closing a busy program does not wait out a refresh.
void GuiEngine::waitForSlotUnlessClosing(Uint64 until)
{
    if (waitForEventUntil(until) && !closeIsQueued())
        sleepUntilCounter(until);
}

// At most one frame per display refresh however fast input comes: a frame
// due sooner waits for its slot, and what came in meanwhile is handled first.
void GuiEngine::waitForFrameSlot()
{
    const Uint64 interval = frameInterval();
    const Uint64 now = SDL_GetPerformanceCounter();
    if (mLastFrameCounter != 0 && now - mLastFrameCounter < interval) {
        waitForSlotUnlessClosing(mLastFrameCounter + interval);
        if (m_injected.empty())
            routeTurnEvents();
    }
    mLastFrameCounter = SDL_GetPerformanceCounter();
}

void GuiEngine::beginRun()
{
    mPaced = true;
    SDL_Event discard;
    if (SDL_PollEvent(&discard))
        releaseEventText(discard);
    applyStartWindowSize();
    GuiGlobalStartTime = SDL_GetTicks();
}

void GuiEngine::routeTurnEvents()
{
    if (!m_injected.empty()) {
        // Screenplay playback: one injected event per turn, no real ones beside it.
        SDL_Event e = m_injected.front();
        m_injected.pop_front();
        routeLoopEvent(e);
        releaseEventText(e);
        return;
    }
    std::vector<SDL_Event> events;
    takeWaitingEvents(events);
    for (SDL_Event& e : events) {
        if (!mQuitRequest)  // a quit leaves the rest of the turn unrouted
            routeLoopEvent(e);
        releaseEventText(e);
    }
}

void GuiEngine::runTurn()
{
    routeTurnEvents();
    if (mDemoRunner) {
        if (mDemoRunner->running())
            requestFrame();
        mDemoRunner->update(SDL_GetTicks());
    }
    if (mQuitRequest)
        notifyQuit();
    if (mQuit)
        return;  // the windows go away: a last frame would only delay the exit
    if (takeDueDeadline(SDL_GetTicks()))
        requestFrame();
    if (frameNeeded()) {
        if (mPaced)
            waitForFrameSlot();
        if (mQuitRequest) {  // asked for while the frame waited: no last frame either
            notifyQuit();
            return;
        }
        frameAllWindows();
    }
    finishFrame();
}

void GuiEngine::waitForNextTurn(Uint32 start)
{
    if (mQuit)
        return;
    const Uint32 budget = (Uint32)(frameInterval() * 1000 / SDL_GetPerformanceFrequency());
    const Uint32 spent = SDL_GetTicks() - start;
    if (!mFramesOnDemand || mDemoRunner || !m_injected.empty() || sFrameRequested) {
        if (spent >= budget)
            return;
        if (mDemoRunner || !m_injected.empty())
            SDL_Delay(budget - spent);
        else  // input or a close starts the next turn at once; frames keep their slots
            waitForEvents((int)(budget - spent));
        return;
    }
    int timeout = -1;
    if (sHasFrameDeadline) {
        const Sint32 left = (Sint32)(sFrameDeadline - SDL_GetTicks());
        timeout = left > 0 ? (int)left : 0;
    }
    if (timeout != 0)
        waitForEvents(timeout);
}

void GuiEngine::waitForEvents(int timeoutMs)
{
    mEventsJustRead = mEventWait.wait(timeoutMs);
}

void GuiEngine::endRun()
{
    DestroyAllRetired();
    KS_INFO("Leaving loop");
    SDL_StopTextInput();
}

void GuiEngine::run()
{
    beginRun();
    while (!mQuit) {
        const Uint32 start = SDL_GetTicks();
        runTurn();
        waitForNextTurn(start);
    }
    endRun();
}

// --- start size and fullscreen ---------------------------------------------

bool GuiEngine::parseWindowSize(const std::string& text, int& w, int& h, bool& fullscreen)
{
    if (text == "fullscreen") {
        w = h = 0;
        fullscreen = true;
        return true;
    }
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != 'x')
            return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    int pw = 0, ph = 0;
    char sep = 0;
    if (!(in >> pw) || !in.get(sep) || sep != 'x' || !(in >> ph))
        return false;
    if (in.peek() != std::char_traits<char>::eof())
        return false;
    if (pw < 1 || pw > 8192 || ph < 1 || ph > 8192)
        return false;
    w = pw;
    h = ph;
    fullscreen = false;
    return true;
}

bool GuiEngine::takeCommandLineOptions(int& argc, char** argv)
{
    if (argc <= 0)
        return true;
    int kept = 1;
    bool seen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i] ? argv[i] : "") != "--window-size") {
            argv[kept++] = argv[i];
            continue;
        }
        if (seen) {
            SDL_Log("--window-size darf nur einmal angegeben werden");
            return false;
        }
        seen = true;
        int w = 0, h = 0;
        bool full = false;
        if (i + 1 >= argc || !parseWindowSize(argv[i + 1] ? argv[i + 1] : "", w, h, full)) {
            SDL_Log("--window-size braucht BREITExHOEHE (1 bis 8192) oder fullscreen");
            return false;
        }
        setStartWindowSize(w, h);
        setStartFullscreen(full);
        ++i;
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

void GuiEngine::applyStartWindowSize()
{
    if (mStartSizeApplied || !MainAppWindow)
        return;
    mStartSizeApplied = true;
    SDL_Window* window = MainAppWindow->window;
    if (mStartFullscreen) {
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            SDL_Log("Desktop-Vollbild fehlgeschlagen: %s", SDL_GetError());
    } else if (mStartW > 0 && mStartH > 0) {
        SDL_SetWindowSize(window, GuiToDevice(mStartW, MainAppWindow->scale),
                          GuiToDevice(mStartH, MainAppWindow->scale));
        int display = SDL_GetWindowDisplayIndex(window);
        if (display < 0)
            display = 0;
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    } else {
        return;
    }
    int w = 0, h = 0;
    logicalWindowSize(MainAppWindow, w, h);
    resizeWindowAndRoot(MainAppWindow, w, h);
}

void GuiEngine::toggleFullscreen()
{
    if (!MainAppWindow)
        return;
    const Uint32 flags = SDL_GetWindowFlags(MainAppWindow->window);
    const bool full = flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(MainAppWindow->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        SDL_Log("Fenstermodus konnte nicht gewechselt werden: %s", SDL_GetError());
}

bool GuiEngine::handleFullscreenKey(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN || mFullscreenKey == 0 || e.key.keysym.sym != mFullscreenKey)
        return false;
    if (e.key.keysym.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI))
        return false;
    if (!MainAppWindow || e.key.windowID != MainAppWindow->id || m_modal || mDemoRunner)
        return false;
    if (!e.key.repeat)
        toggleFullscreen();
    return true;
}
