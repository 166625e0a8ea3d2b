// The combinations of six dice that satisfy a category, and their order by rarity.
#pragma once

#include "rules/DiceAnalysis.h"
#include "rules/ScoreCategory.h"

#include <cstdint>
#include <span>
#include <vector>

namespace SixDiceGame {

// A hand written in ascending order; it stands for every throw showing those values.
using Combo = std::vector<int>;

// Every combination (of the 462) scoring above 0 in `cat`, in lexicographic order.
std::vector<Combo> GetAllCombos(ScoreCategory cat);

// A copy ordered rarest first: fewer distinct throws first, then lexicographic.
std::vector<Combo> SortCombosByRarity(const std::vector<Combo>& combos);

// How many ordered throws of six dice show this combination: 720 / prod(count!).
std::int32_t GetPermutationCount(std::span<const int> seq);

// 1 * 2 * ... * n; 1 below 2.
std::int32_t Factorial(int n);

} // namespace SixDiceGame
