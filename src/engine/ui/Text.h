// A rich-text label: text with colour markup, font size, alignment, colour, and optional automatic
// sizing that picks the largest size between a minimum and a maximum at which the text fits.
#pragma once

#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

class Backend;

enum class HorizontalAlignment { Left, Center, Right };
// Middle and Midline both centre the glyphs of the lines (from the font's metrics), not their boxes,
// so that hanzi and digits in one row line up.
enum class VerticalAlignment { Top, Middle, Midline, Bottom };

class Text final : public Cloneable<Text, Graphic> {
public:
    // The sizes automatic sizing chooses from, whatever its bounds say: no label of the 1920-unit
    // canvas needs more than 1000 (a line 1200 units high), and the search over them always ends.
    static constexpr float MIN_FONT_SIZE = 1.0f;
    static constexpr float MAX_FONT_SIZE = 1000.0f;

    float fontSize = 36.0f;
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool richText = true;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // The text without markup, and its coloured runs (colour markup only when richText is on).
    const std::string& PlainText() const { return plain_; }
    std::vector<TextRun> Runs() const;
    // The size to draw at: fontSize, or the size automatic sizing chose at the last layout.
    float ResolvedFontSize() const { return autoSize ? fittedSize_ : fontSize; }

    // The room the text takes laid out in lines at most `maxWidth` wide at font size `size`, broken as
    // it is drawn: the widest line and the height of all lines, in the units of `size`.
    Vec2 LaidOutSize(float maxWidth, float size, const Backend& backend) const;

    // Layout: chooses the automatic size for a rectangle of `size` reference units. Runs every layout,
    // so it measures again only when the text, the rectangle, the bounds or the backend changed.
    void Fit(Vec2 size, const Backend& backend);

private:
    // What the last fit was chosen for; `backend` is null until the first fit and after new text.
    struct FitInput {
        const Backend* backend = nullptr;
        Vec2 size;
        float smallest = 0.0f;
        float largest = 0.0f;

        friend bool operator==(const FitInput&, const FitInput&) = default;
    };

    std::string text_;
    std::string plain_;
    float fittedSize_ = 36.0f;
    FitInput fittedFor_;
};

} // namespace engine
