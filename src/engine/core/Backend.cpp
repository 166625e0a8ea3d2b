// The default text measurement for backends without font metrics.
#include "engine/core/Backend.h"

#include <algorithm>

namespace engine {

Vec2 Backend::MeasureText(std::string_view text, float fontSize) const {
    float widest = 0.0f;
    float width = 0.0f;
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            widest = std::max(widest, width);
            width = 0.0f;
            ++lines;
        } else if (byte < 0x80) {
            width += 0.5f;
        } else if (byte >= 0xC0) { // the lead byte of a multi-byte character
            width += 1.0f;
        }
    }
    widest = std::max(widest, width);
    constexpr float LINE_HEIGHT = 1.2f;
    return {widest * fontSize, static_cast<float>(lines) * LINE_HEIGHT * fontSize};
}

} // namespace engine
