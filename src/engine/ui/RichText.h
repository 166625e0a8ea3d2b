// The colour markup of labels: "<color=#E53935>…</color>" and named colours such as "<color=red>".
// Tags nest; an unknown tag stays visible as text; a closing tag with nothing open is dropped.
#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A piece of label text drawn in one colour.
struct TextRun {
    std::string text;
    Color color;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The runs of `markup`, in order; text outside any tag has `baseColor`.
std::vector<TextRun> ParseRichText(std::string_view markup, Color baseColor);
// The text without its markup.
std::string StripRichText(std::string_view markup);
// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; nothing for anything else.
std::optional<Color> ParseColorValue(std::string_view value);

} // namespace engine
