// The advisors' turn analysis: the solver's own steps, in doubles.
#include "solver/TurnAnalysis.h"

#include "solver/detail/TurnSteps.h"

#include <algorithm>

namespace SixDiceGame::Solver {

// Puts each hand's best entry at the tail of keep_, then works the remaining rolls in backwards.
TurnAnalysis::TurnAnalysis(std::span<const double, OPTION_COUNT> successor, double factor, int rollsLeft) {
    const DiceMultisets& dice = DiceMultisets::Get();
    detail::EntryValues<double, true>(dice, successor.data(), static_cast<float>(factor),
                                      keep_.data() + FIRST_HAND);
    // Copied before the loop, because AddRoll overwrites these hand values in place.
    std::copy(keep_.begin() + FIRST_HAND, keep_.end(), entries_.begin());
    std::array<double, KEEP_COUNT> best{};
    // Counts from 1 since the last averaging follows below: two rolls left mean one AddRoll.
    for (int roll = 1; roll < rollsLeft; ++roll) {
        detail::AddRoll<double, true>(dice, keep_.data(), best.data());
    }
    if (rollsLeft > 0) {
        detail::AverageKeeps(dice, keep_.data());
    }
}

} // namespace SixDiceGame::Solver
