// The facts about one hand that every scoring rule reads: sorted dice, counts per value, distinct values.
#pragma once

#include "rules/FixedCapacityList.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace SixDiceGame {

// The dice on the table: every hand, every roll and every combination has this many.
inline constexpr std::size_t DICE_PER_HAND = 6;

// An analysis keeps at most this many dice: one more than a hand, so that a hand with too many dice
// still reads as too long to every rule.
inline constexpr std::size_t MAX_ANALYSED_DICE = DICE_PER_HAND + 1;

// A die shows 1 to this many pips.
inline constexpr int FACES_PER_DIE = 6;

// Six dice showing faces 1..6 fall into this many combinations when their order is ignored.
inline constexpr std::size_t COMBINATION_COUNT = 462;

// A hand: one value per die, in die order, as the roller delivers it.
using Hand = std::vector<int>;

// The counts of a hand as a map from value to count, kept in fixed storage: it enumerates its
// (value, count) entries in ascending order of value, as a std::map does, and looks a value up by key.
class CountMap : public FixedCapacityList<std::pair<int, int>, MAX_ANALYSED_DICE> {
public:
    const_iterator find(int value) const {
        return std::find_if(begin(), end(), [value](const auto& entry) { return entry.first == value; });
    }
    bool contains(int value) const { return find(value) != end(); }
    // The count of `value`; throws std::out_of_range when no die shows it, as std::map::at does.
    int at(int value) const {
        const const_iterator entry = find(value);
        if (entry == end()) {
            throw std::out_of_range("no die of the hand shows this value");
        }
        return entry->second;
    }
};

class DiceAnalysis {
public:
    using DiceList = FixedCapacityList<int, MAX_ANALYSED_DICE>;
    using CountList = CountMap;

    // No hand at all: three empty containers.
    DiceAnalysis() = default;
    // The hand is copied, never changed; it is not validated (values are taken as they come, and a hand
    // longer than MAX_ANALYSED_DICE is analysed from its first MAX_ANALYSED_DICE dice).
    explicit DiceAnalysis(std::span<const int> dice);

    DiceList SortedDice;
    CountList Counts; // (value, count), ascending by value; only values that occur
    DiceList UniqueSorted;

    // Which of the COMBINATION_COUNT combinations the hand shows, numbered from 0 (six ones);
    // COMBINATION_COUNT itself unless the hand is six dice showing faces 1..6.
    std::size_t CombinationRank() const { return combinationRank_; }

private:
    std::size_t combinationRank_ = COMBINATION_COUNT;
};

} // namespace SixDiceGame
