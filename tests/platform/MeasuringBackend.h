// A backend that measures text with a real font, for the tests of automatic sizing and of drawing
// labels; everything else it does is idle.
#pragma once

#include "IdleBackend.h"
#include "platform/sdl2/TextRenderer.h"

namespace engine::sdl2 {

class MeasuringBackend final : public testutil::IdleBackend {
public:
    explicit MeasuringBackend(const TextRenderer& text) : text_(text) {}
    Vec2 MeasureText(std::string_view text, float fontSize) const override {
        return text_.Measure(text, fontSize);
    }

private:
    const TextRenderer& text_;
};

} // namespace engine::sdl2
