// Rich-text colour markup parsing.
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {
namespace {

// Walks the markup from tag to tag with a stack of open colours, giving each stretch of text the
// colour on top. Stripping runs the same parser and joins the pieces, so plain text and coloured
// runs agree on what counts as a tag.
constexpr std::array<std::pair<std::string_view, Color>, 8> NAMED_COLORS{{
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"green", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"orange", {1.0f, 0.5f, 0.0f, 1.0f}},
    {"purple", {0.627f, 0.125f, 0.941f, 1.0f}},
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
}};

std::optional<float> HexChannel(std::string_view digits) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // The whole text must be digits: "1Z" stops at the Z and is refused rather than read as 1.
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    // One digit spans the full range too: "F" gives 15 / 15 = 1, just as "FF" gives 255 / 255.
    const float max = digits.size() == 1 ? 15.0f : 255.0f;
    return static_cast<float>(value) / max;
}

std::optional<Color> ParseHex(std::string_view hex) {
    const std::size_t width = hex.size() == 3 ? 1 : 2;
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    // Alpha stays 1 unless eight digits supply a fourth channel.
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i * width < hex.size(); ++i) {
        const auto channel = HexChannel(hex.substr(i * width, width));
        if (!channel) {
            return std::nullopt;
        }
        channels[i] = *channel;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) {
        return;
    }
    // Joins neighbours of equal colour, so an unknown tag and the text around it form one run.
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), color});
    }
}

} // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        return ParseHex(value.substr(1));
    }
    for (const auto& [name, color] : NAMED_COLORS) {
        // The match is exact, so "Red" is not found.
        if (name == value) {
            return color;
        }
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view markup, Color baseColor) {
    constexpr std::string_view OPEN = "color=";
    constexpr std::string_view CLOSE = "/color";
    std::vector<TextRun> runs;
    std::vector<Color> open{baseColor};
    while (!markup.empty()) {
        const std::size_t start = markup.find('<');
        // With no '<', or none closed by a later '>', the rest is plain text: "1 < 2" comes out
        // unchanged.
        const std::size_t end = start == std::string_view::npos ? start : markup.find('>', start);
        if (end == std::string_view::npos) {
            Append(runs, markup, open.back());
            break;
        }
        Append(runs, markup.substr(0, start), open.back());
        const std::string_view tag = markup.substr(start + 1, end - start - 1);
        if (tag == CLOSE) {
            // The base colour is never popped, so open.back() always has something to return.
            if (open.size() > 1) {
                open.pop_back();
            }
        } else if (const auto color =
                       tag.starts_with(OPEN) ? ParseColorValue(tag.substr(OPEN.size())) : std::nullopt) {
            open.push_back(*color);
        } else {
            // Takes in both brackets, so the unrecognised tag shows exactly as written, in the
            // current colour.
            Append(runs, markup.substr(start, end - start + 1), open.back());
        }
        markup.remove_prefix(end + 1);
    }
    return runs;
}

std::string StripRichText(std::string_view markup) {
    std::string plain;
    // The colour passed does not matter here, as only the text of the runs is used.
    for (const TextRun& run : ParseRichText(markup, WHITE)) {
        plain += run.text;
    }
    return plain;
}

} // namespace engine
