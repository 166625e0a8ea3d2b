// Writes an example hand as a row of digits with the dice that form the category's combination coloured.
#pragma once

#include "rules/ScoreCategory.h"

#include <span>
#include <string>
#include <string_view>

namespace SixDiceGame {

inline constexpr std::string_view HIGHLIGHT_OPEN = "<color=#E53935>";
inline constexpr std::string_view HIGHLIGHT_CLOSE = "</color>";

// Never fails: a category whose rule picks no die gives the plain digits.
std::string FormatComboColored(ScoreCategory cat, std::span<const int> seq);

} // namespace SixDiceGame
