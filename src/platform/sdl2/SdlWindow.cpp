// Video, window and renderer start-up with the software fallback; TTF and image decoders with them.
#include "platform/sdl2/SdlWindow.h"

#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>

namespace engine::sdl2 {
namespace {

// Brings SDL up in a fixed order: hints, video, window, renderer, then fonts and image decoders.
// Failure of the video, window or renderer throws WindowError, while a failed font library is only
// logged. The software renderer is used when SDL's driver hint asks for it or when no accelerated
// one can be made. The other methods query the live window and renderer on each call, so sizes and
// refresh rate are never stale copies.
bool WantsSoftware() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && std::strcmp(driver, "software") == 0;
}

} // namespace

SdlWindow::SdlWindow(const WindowOptions& options, Log& log) {
    // Linear filtering for scaled pictures; set before any texture exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Without this, the software renderer's window surface goes through OpenGL on X11: slower frames.
    if (WantsSoftware()) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw WindowError(std::string("cannot start SDL's video: ") + SDL_GetError());
    }
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        // The error text is copied before the clean-up calls, which may overwrite it. The clean-up
        // is done by hand because a destructor does not run for an object whose constructor
        // throws.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot open the window: " + reason);
    }
    // A null here leads into the same fallback whether software was asked for or the accelerated
    // renderer failed.
    renderer_ = WantsSoftware()
                    ? nullptr
                    : SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        // Repeated for the case where acceleration was tried first and failed, since the hint was
        // not set above then.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot draw in the window: " + reason);
    }
    // Zeroed first, so a failed query leaves the name null and "?" is stored.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "?";
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (TTF_Init() != 0) {
        log.Error(std::string("SDL_ttf does not start: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

// Tears down in reverse: the renderer before its window, both before the video subsystem. Fonts
// and textures made by others must already be released when this runs.
SdlWindow::~SdlWindow() {
    IMG_Quit();
    TTF_Quit();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit(); // also lets go of what SDL set up on the side (D-Bus)
}

// On a high-DPI display the two sizes differ: a window of 540x960 points at scale 2 has 1080x1920
// pixels. Mouse positions come in points, drawing happens in pixels.
ScreenMapping SdlWindow::Mapping() const {
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight);
    return {{static_cast<float>(windowWidth), static_cast<float>(windowHeight)},
            {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)}};
}

double SdlWindow::Now() const {
    // Both values become doubles before dividing, which keeps the fraction: 1500 ticks at 1000 per
    // second give 1.5. The starting point is arbitrary, so only differences between two calls mean
    // anything.
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double SdlWindow::RefreshSeconds() const {
    constexpr int FALLBACK_HZ = 60;
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it is unknown; the check also prevents a division by zero.
    const bool known = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
    return 1.0 / (known ? mode.refresh_rate : FALLBACK_HZ);
}

void SdlWindow::SetFullScreen(bool fullScreen) {
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::SaveFrame(const std::filesystem::path& file, Log& log) const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    // The && skips the read when no surface could be made. The pitch is passed because rows may be
    // padded: 541 pixels take 1623 bytes, stored as 1624.
    bool saved = surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                                 surface->pitch) == 0;
    saved = saved && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) {
        // The error is read before the surface is freed, while it still describes the failed step.
        log.Error("Cannot save the screenshot " + file.string() + ": " + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace engine::sdl2
