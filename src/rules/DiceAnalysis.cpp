// Builds the analysis of one hand.
#include "rules/DiceAnalysis.h"

#include <algorithm>

namespace SixDiceGame {

DiceAnalysis::DiceAnalysis(std::span<const int> dice) : SortedDice(dice.begin(), dice.end()) {
    std::sort(SortedDice.begin(), SortedDice.end());
    for (int value : SortedDice) {
        ++Counts[value];
    }
    UniqueSorted.reserve(Counts.size());
    for (const auto& [value, count] : Counts) {
        UniqueSorted.push_back(value);
    }
}

} // namespace SixDiceGame
