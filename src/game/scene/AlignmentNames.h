// The names a scene file gives label alignments, one table that the reader and the writer share.
#pragma once

#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace SixDiceGame {

// Each table pairs a name with an alignment, and the two templates search it in opposite
// directions, so a name added to a table is at once known both ways. The array type settles which
// alignment is meant, and one pair of functions serves both tables.
inline constexpr std::array<std::pair<std::string_view, engine::HorizontalAlignment>, 3> HORIZONTAL_NAMES{{
    {"left", engine::HorizontalAlignment::Left},
    {"center", engine::HorizontalAlignment::Center},
    {"right", engine::HorizontalAlignment::Right},
}};

// Midline has no name: a scene file cannot express it.
inline constexpr std::array<std::pair<std::string_view, engine::VerticalAlignment>, 3> VERTICAL_NAMES{{
    {"top", engine::VerticalAlignment::Top},
    {"middle", engine::VerticalAlignment::Middle},
    {"bottom", engine::VerticalAlignment::Bottom},
}};

// The comparison is exact, case included: "center" is found, while "Center" or an empty name gives
// nullopt and leaves the choice of a default to the caller.
template <class Alignment, std::size_t N>
std::optional<Alignment> AlignmentNamed(const std::array<std::pair<std::string_view, Alignment>, N>& names,
                                        std::string_view name) {
    const auto found =
        std::find_if(names.begin(), names.end(), [&](const auto& entry) { return entry.first == name; });
    return found == names.end() ? std::nullopt : std::optional<Alignment>(found->second);
}

// An alignment absent from the table, such as Midline, gives nullopt. The returned view points at
// a string literal, so it stays valid for the whole run.
template <class Alignment, std::size_t N>
std::optional<std::string_view>
NameOfAlignment(const std::array<std::pair<std::string_view, Alignment>, N>& names, Alignment alignment) {
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const auto& entry) { return entry.second == alignment; });
    return found == names.end() ? std::nullopt : std::optional<std::string_view>(found->first);
}

} // namespace SixDiceGame
