// Exhaustive enumeration of the combinations of six dice, scored by the evaluator, and rarity order.
#include "rules/CategoryCombos.h"

#include "rules/CombinationWalk.h"
#include "rules/DiceEvaluator.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

namespace SixDiceGame {
// Lists the hands that satisfy a category by trying every combination and keeping those that score
// above 0. Sorting then puts first the hands that the fewest ordered throws produce, a number
// worked out from factorials of how often each face occurs.
std::vector<Combo> GetAllCombos(ScoreCategory cat) {
    std::vector<Combo> result;
    ForEachCombination([&](std::span<const int> combo) {
        if (DiceEvaluator::CalculateScore(cat, combo) > 0) {
            result.emplace_back(combo.begin(), combo.end());
        }
    });
    return result;
}

std::vector<Combo> SortCombosByRarity(const std::vector<Combo>& combos) {
    // Each count is worked out once, not at every comparison; (count, combo) pairs order as wanted.
    std::vector<std::pair<std::int32_t, Combo>> keyed;
    keyed.reserve(combos.size());
    for (const Combo& combo : combos) {
        keyed.emplace_back(GetPermutationCount(combo), combo);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<Combo> sorted;
    sorted.reserve(keyed.size());
    for (auto& [count, combo] : keyed) {
        // The pairs are not needed after this, so each hand is moved out instead of copied.
        sorted.push_back(std::move(combo));
    }
    return sorted;
}

std::int32_t GetPermutationCount(std::span<const int> seq) {
    std::array<int, FACES_PER_DIE + 1> counts{};
    for (int value : seq) {
        assert(value >= 0 && value <= FACES_PER_DIE && "GetPermutationCount takes die values 1..6 only");
        ++counts[static_cast<std::size_t>(value)];
    }
    std::int32_t divisor = 1;
    for (int face = 1; face <= FACES_PER_DIE; ++face) {
        divisor *= Factorial(counts[static_cast<std::size_t>(face)]);
    }
    // The dividend is fixed at 6! = 720, so `seq` must hold a full hand. For 1,1,1,2,2,3 the
    // divisor is 3! * 2! * 1! = 12, giving 60 throws.
    return Factorial(static_cast<int>(DICE_PER_HAND)) / divisor;
}

std::int32_t Factorial(int n) {
    assert(n <= 12 && "Factorial above 12 does not fit 32 bits");
    std::int32_t product = 1;
    for (int i = 2; i <= n; ++i) {
        product *= i;
    }
    return product;
}

} // namespace SixDiceGame
