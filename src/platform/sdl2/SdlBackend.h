// The engine's backend on SDL2: the window's frame clock and size, SDL events as input, the scene drawn
// as table backdrop, 3D dice, then the UI, sound through SDL2_mixer, the desktop clipboard and the data
// folder. Attach it to the engine once the engine exists (fonts and sound log through it).
#pragma once

#include "engine/core/Backend.h"
#include "engine/services/Audio.h"
#include "platform/sdl2/SdlWindow.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {
class Clipboard;
class Log;
struct PointerEvent;
} // namespace engine

namespace engine::sdl2 {

class DicePainter;
class SdlAudioDevice;
class SdlClipboard;
class TextRenderer;
class TextureCache;
class UiPainter;

struct SdlBackendOptions {
    WindowOptions window;
    std::filesystem::path dataFolder; // empty: the per-user data folder
};

class SdlBackend final : public Backend {
public:
    // Throws WindowError when no window can be opened.
    SdlBackend(const SdlBackendOptions& options, Log& startupLog);
    ~SdlBackend() override;

    // Brings up text, sound and drawing with the engine's log.
    void Attach(Engine& engine);

    double Now() override { return window_.Now(); }
    Vec2 ScreenSize() const override { return screenSize_; }
    void PollInput(std::vector<PointerEvent>& events) override;
    void Draw(Engine& engine) override;
    AudioDevice& Audio() override;
    Clipboard& GetClipboard() override;
    std::filesystem::path DataFolder() const override { return dataFolder_; }
    Vec2 MeasureText(std::string_view text, float fontSize) const override;
    void SetFullScreen(bool fullScreen) override { window_.SetFullScreen(fullScreen); }

    // Whether the last PollInput found any event (input, or the window shown, moved or resized).
    bool HadEvents() const { return hadEvents_; }
    // Sleeps until an event arrives (left for the next PollInput) or the seconds pass; true on an event.
    bool WaitForEvent(double seconds) const;
    // The window was closed (or the process asked to stop).
    bool QuitRequested() const { return quit_; }
    // The next drawn frame is also saved as a PNG.
    void RequestScreenshot(std::filesystem::path file) { screenshot_ = std::move(file); }
    bool ScreenshotPending() const { return screenshot_.has_value(); }
    // Whether the last screenshot asked for was written.
    bool ScreenshotSaved() const { return screenshotSaved_; }
    const SdlWindow& Window() const { return window_; }
    bool HasFont() const;

private:
    SdlWindow window_;
    Vec2 screenSize_;
    std::filesystem::path dataFolder_;
    Log* log_;
    bool quit_ = false;
    bool hadEvents_ = false;
    std::optional<std::filesystem::path> screenshot_;
    bool screenshotSaved_ = false;
    bool prefetched_ = false; // the pictures the first frame did not show are being decoded ahead
    NullAudioDevice silent_;  // until attached
    std::unique_ptr<SdlClipboard> clipboard_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<TextureCache> pictures_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<UiPainter> ui_;
    std::unique_ptr<DicePainter> dice_;
};

} // namespace engine::sdl2
