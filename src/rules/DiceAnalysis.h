// The facts about one hand that every scoring rule reads: sorted dice, counts per value, distinct values.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <vector>

namespace SixDiceGame {

// The dice on the table: every hand, every roll and every combination has this many.
inline constexpr std::size_t DICE_PER_HAND = 6;

// A hand: one value per die, in die order, as the roller delivers it.
using Hand = std::vector<int>;

class DiceAnalysis {
public:
    // No hand at all: three empty containers.
    DiceAnalysis() = default;
    // The hand is copied, never changed; it is not validated (length and values are taken as they come).
    explicit DiceAnalysis(std::span<const int> dice);

    std::vector<int> SortedDice;
    std::map<int, int> Counts; // ascending by value; only values that occur
    std::vector<int> UniqueSorted;
};

} // namespace SixDiceGame
