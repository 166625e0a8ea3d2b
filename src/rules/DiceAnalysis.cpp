// Builds the analysis of one hand.
#include "rules/DiceAnalysis.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace SixDiceGame {
namespace {

constexpr std::size_t RANK_BASE_ROWS = DICE_PER_HAND + FACES_PER_DIE - 1;

// BINOMIALS[n][k] = n choose k, for the ranks below.
constexpr auto BINOMIALS = [] {
    std::array<std::array<std::int32_t, DICE_PER_HAND + 1>, RANK_BASE_ROWS> table{};
    for (std::size_t n = 0; n < RANK_BASE_ROWS; ++n) {
        table[n][0] = 1;
        for (std::size_t k = 1; k <= DICE_PER_HAND && k <= n; ++k) {
            table[n][k] = table[n - 1][k - 1] + table[n - 1][k];
        }
    }
    return table;
}();
static_assert(BINOMIALS[RANK_BASE_ROWS - 1][DICE_PER_HAND - 1] +
                  BINOMIALS[RANK_BASE_ROWS - 1][DICE_PER_HAND] ==
              static_cast<std::int32_t>(COMBINATION_COUNT));

// Sorted faces 1..6 plus their positions make a strictly increasing sequence in 0..10; its rank among
// all such sequences (the combinatorial number system) numbers the combinations densely from 0.
std::size_t RankOf(const DiceAnalysis::DiceList& sorted) {
    if (sorted.size() != DICE_PER_HAND || sorted[0] < 1 || sorted[DICE_PER_HAND - 1] > FACES_PER_DIE) {
        return COMBINATION_COUNT;
    }
    std::int32_t rank = 0;
    for (std::size_t i = 0; i < DICE_PER_HAND; ++i) {
        rank += BINOMIALS[static_cast<std::size_t>(sorted[i] - 1) + i][i + 1];
    }
    return static_cast<std::size_t>(rank);
}

// Insertion sort: a hand is a handful of dice, where std::sort's call into memmove costs more than the sort.
void SortFew(DiceAnalysis::DiceList& dice) {
    for (auto next = dice.begin(); next != dice.end(); ++next) {
        const int value = *next;
        auto hole = next;
        for (; hole != dice.begin() && *(hole - 1) > value; --hole) {
            *hole = *(hole - 1);
        }
        *hole = value;
    }
}

} // namespace

DiceAnalysis::DiceAnalysis(std::span<const int> dice) {
    for (int value : dice.first(std::min(dice.size(), MAX_ANALYSED_DICE))) {
        SortedDice.push_back(value);
    }
    SortFew(SortedDice);
    for (int value : SortedDice) {
        if (!Counts.empty() && Counts.back().first == value) {
            ++Counts.back().second;
        } else {
            Counts.push_back({value, 1});
            UniqueSorted.push_back(value);
        }
    }
    combinationRank_ = RankOf(SortedDice);
}

} // namespace SixDiceGame
