// A backend that measures text with a real font, for the tests of automatic sizing and of drawing
// labels; everything else it does is idle.
#pragma once

#include "engine/core/Backend.h"
#include "engine/services/Audio.h"
#include "engine/services/Clipboard.h"
#include "engine/services/Input.h"
#include "platform/sdl2/TextRenderer.h"

namespace engine::sdl2 {

class MeasuringBackend final : public Backend {
public:
    explicit MeasuringBackend(const TextRenderer& text) : text_(text) {}
    double Now() override { return 0.0; }
    Vec2 ScreenSize() const override { return {1080, 1920}; }
    void PollInput(std::vector<PointerEvent>&) override {}
    void Draw(Engine&) override {}
    AudioDevice& Audio() override { return audio_; }
    Clipboard& GetClipboard() override { return clipboard_; }
    std::filesystem::path DataFolder() const override { return {}; }
    Vec2 MeasureText(std::string_view text, float fontSize) const override {
        return text_.Measure(text, fontSize);
    }

private:
    const TextRenderer& text_;
    NullAudioDevice audio_;
    InMemoryClipboard clipboard_;
};

} // namespace engine::sdl2
