// The facts about one hand that every scoring rule reads: sorted dice, counts per value, distinct values.
#pragma once

#include "rules/FixedCapacityList.h"

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace SixDiceGame {

// The dice on the table: every hand, every roll and every combination has this many.
inline constexpr std::size_t DICE_PER_HAND = 6;

// An analysis keeps at most this many dice: one more than a hand, so that a hand with too many dice
// still reads as too long to every rule.
inline constexpr std::size_t MAX_ANALYSED_DICE = DICE_PER_HAND + 1;

// A hand: one value per die, in die order, as the roller delivers it.
using Hand = std::vector<int>;

class DiceAnalysis {
public:
    using DiceList = FixedCapacityList<int, MAX_ANALYSED_DICE>;
    using CountList = FixedCapacityList<std::pair<int, int>, MAX_ANALYSED_DICE>;

    // No hand at all: three empty containers.
    DiceAnalysis() = default;
    // The hand is copied, never changed; it is not validated (values are taken as they come, and a hand
    // longer than MAX_ANALYSED_DICE is analysed from its first MAX_ANALYSED_DICE dice).
    explicit DiceAnalysis(std::span<const int> dice);

    DiceList SortedDice;
    CountList Counts; // (value, count), ascending by value; only values that occur
    DiceList UniqueSorted;
};

} // namespace SixDiceGame
