// Label text, its markup and automatic font sizing.
#include "engine/ui/Text.h"

#include "engine/core/Backend.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Text::SetText(std::string text) {
    text_ = std::move(text);
    std::string plain = richText ? StripRichText(text_) : text_;
    // Sizes are chosen for the plain text: new colours alone keep the size.
    if (plain != plain_) {
        plain_ = std::move(plain);
        fittedFor_ = {};
    }
}

std::vector<TextRun> Text::Runs() const {
    if (!richText) {
        return {{text_, color}};
    }
    return ParseRichText(text_, color);
}

Vec2 Text::LaidOutSize(float maxWidth, float size, const Backend& backend) const {
    const std::vector<LaidOutLine> lines = LayoutRuns(
        Runs(), maxWidth, [&](std::string_view piece) { return backend.MeasureText(piece, size).x; });
    float widest = 0.0f;
    for (const LaidOutLine& line : lines) {
        widest = std::max(widest, line.width);
    }
    return {widest, static_cast<float>(lines.size()) * backend.MeasureText("", size).y};
}

namespace {

// A bound of automatic sizing brought into the sizes it chooses from; NaN is no bound at all.
float Bounded(float bound, float unbounded) {
    return std::isnan(bound) ? unbounded : std::clamp(bound, Text::MIN_FONT_SIZE, Text::MAX_FONT_SIZE);
}

} // namespace

void Text::Fit(Vec2 size, const Backend& backend) {
    if (!autoSize) {
        return;
    }
    // The bounds as the search uses them: NaN never equals itself, a bounded value does.
    const float smallest = Bounded(fontSizeMin, MIN_FONT_SIZE);
    const FitInput input{&backend, size, smallest, Bounded(fontSizeMax, MAX_FONT_SIZE)};
    if (input == fittedFor_) {
        return;
    }
    fittedFor_ = input;
    const auto fits = [&](int candidate) {
        const Vec2 needed = backend.MeasureText(plain_, static_cast<float>(candidate));
        return needed.x <= size.x && needed.y <= size.y;
    };
    // Whole sizes, largest first: a binary search over [min, max] in integers, which always ends.
    int low = static_cast<int>(std::ceil(smallest));
    int high = static_cast<int>(std::floor(input.largest));
    if (high < low || !fits(low)) {
        fittedSize_ = smallest;
        return;
    }
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    fittedSize_ = static_cast<float>(low);
}

} // namespace engine
