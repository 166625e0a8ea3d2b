// A backend for tests that need one but no window: a fixed 1080x1920 screen, no input, no drawing,
// silent audio and an in-memory clipboard. Tests derive from it to change what they look at.
#pragma once

#include "engine/core/Backend.h"
#include "engine/services/Audio.h"
#include "engine/services/Clipboard.h"
#include "engine/services/Input.h"

namespace testutil {

class IdleBackend : public engine::Backend {
public:
    double Now() override { return 0.0; }
    engine::Vec2 ScreenSize() const override { return {1080, 1920}; }
    void PollInput(std::vector<engine::PointerEvent>&) override {}
    void Draw(engine::Engine&) override {}
    engine::AudioDevice& Audio() override { return audio_; }
    engine::Clipboard& GetClipboard() override { return clipboard_; }
    std::filesystem::path DataFolder() const override { return {}; }

private:
    engine::NullAudioDevice audio_;
    engine::InMemoryClipboard clipboard_;
};

} // namespace testutil
