// Label text, its markup and automatic font sizing.
#include "engine/ui/Text.h"

#include "engine/core/Backend.h"

#include <cmath>

namespace engine {

void Text::SetText(std::string text) {
    text_ = std::move(text);
    plain_ = richText ? StripRichText(text_) : text_;
}

std::vector<TextRun> Text::Runs() const {
    if (!richText) {
        return {{text_, color}};
    }
    return ParseRichText(text_, color);
}

void Text::Fit(Vec2 size, const Backend& backend) {
    if (!autoSize) {
        return;
    }
    const auto fits = [&](float candidate) {
        const Vec2 needed = backend.MeasureText(plain_, candidate);
        return needed.x <= size.x && needed.y <= size.y;
    };
    // Whole points, largest first: a binary search over [min, max].
    float low = std::ceil(fontSizeMin);
    float high = std::floor(fontSizeMax);
    if (high < low || !fits(low)) {
        fittedSize_ = fontSizeMin;
        return;
    }
    while (low < high) {
        const float middle = std::ceil((low + high) * 0.5f);
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1.0f;
        }
    }
    fittedSize_ = low;
}

} // namespace engine
