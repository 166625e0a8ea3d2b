// The game window: SDL's video start-up, a resizable high-DPI window, a renderer (accelerated with
// vsync when available, else the software renderer), the frame clock and screenshots of the frame.
#pragma once

#include "engine/core/Vector.h"
#include "platform/sdl2/ScreenMapping.h"

#include <filesystem>
#include <stdexcept>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {
class Log;
}

namespace engine::sdl2 {

// No window could be opened (no display, or the video driver refused).
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title = "SixDice";
    int width = 540;
    int height = 960;
};

class SdlWindow {
public:
    SdlWindow(const WindowOptions& options, Log& log);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    SDL_Renderer* Renderer() const { return renderer_; }
    // Window points and drawable pixels as they are now.
    ScreenMapping Mapping() const;
    // Seconds on SDL's high-resolution monotonic clock.
    double Now() const;
    // One refresh of the display the window is on (60 Hz when the display does not say). Frames are
    // paced by this, not by the renderer's vsync flag: SDL's software renderer reports vsync it does
    // not do.
    double RefreshSeconds() const;
    const std::string& RendererName() const { return rendererName_; }
    // Full screen at the desktop's own resolution (no mode change), or back to the window.
    void SetFullScreen(bool fullScreen);
    // Writes the frame drawn so far (before it is presented) as a PNG; false with a log line on failure.
    bool SaveFrame(const std::filesystem::path& file, Log& log) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
};

} // namespace engine::sdl2
