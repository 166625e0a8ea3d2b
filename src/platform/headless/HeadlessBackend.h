// A full backend without a window, sound card or system clipboard: a simulated clock that moves only
// when told, scripted pointer events, a silent audio device and an in-memory clipboard. Drawing only
// counts frames.
#pragma once

#include "engine/core/Backend.h"
#include "engine/services/Audio.h"
#include "engine/services/Clipboard.h"
#include "engine/services/Input.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::headless {

struct HeadlessBackendOptions {
    Vec2 screenSize{1080.0f, 1920.0f};
    std::filesystem::path dataFolder; // empty: the per-user data folder
};

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(HeadlessBackendOptions options = {});

    double Now() override { return now_; }
    Vec2 ScreenSize() const override { return screenSize_; }
    void PollInput(std::vector<PointerEvent>& events) override;
    void Draw(Engine& engine) override;
    AudioDevice& Audio() override { return audio_; }
    Clipboard& GetClipboard() override { return clipboard_; }
    std::filesystem::path DataFolder() const override { return dataFolder_; }
    // There is no window: the request is only kept, for tests to read.
    void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
    bool FullScreen() const { return fullScreen_; }

    // Scripting.
    void AdvanceClock(double seconds) { now_ += seconds; }
    void Inject(const PointerEvent& event) { pending_.push_back(event); }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    NullAudioDevice& SilentAudio() { return audio_; }

    // How many frames were drawn.
    std::uint64_t DrawnFrames() const { return drawnFrames_; }

private:
    double now_ = 0.0;
    Vec2 screenSize_;
    std::filesystem::path dataFolder_;
    std::vector<PointerEvent> pending_;
    NullAudioDevice audio_;
    InMemoryClipboard clipboard_;
    std::uint64_t drawnFrames_ = 0;
    bool fullScreen_ = false;
};

} // namespace engine::headless
