// Builds the analysis of one hand.
#include "rules/DiceAnalysis.h"

#include <algorithm>

namespace SixDiceGame {

DiceAnalysis::DiceAnalysis(std::span<const int> dice) {
    for (int value : dice.first(std::min(dice.size(), MAX_ANALYSED_DICE))) {
        SortedDice.push_back(value);
    }
    std::sort(SortedDice.begin(), SortedDice.end());
    for (int value : SortedDice) {
        if (!Counts.empty() && Counts.back().first == value) {
            ++Counts.back().second;
        } else {
            Counts.push_back({value, 1});
            UniqueSorted.push_back(value);
        }
    }
}

} // namespace SixDiceGame
