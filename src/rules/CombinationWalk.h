// Walks the combinations of six dice: every multiset of faces once, each as its ascending hand.
#pragma once

#include "rules/DiceAnalysis.h"

#include <algorithm>
#include <array>
#include <span>

namespace SixDiceGame {

// Calls `visit` with each non-decreasing hand of faces 1..FACES_PER_DIE, in lexicographic order.
template <typename Visit> void ForEachCombination(Visit&& visit) {
    std::array<int, DICE_PER_HAND> dice{};
    dice.fill(1);
    while (true) {
        visit(std::span<const int>(dice));
        // Like an odometer: raise the last die below the top face, and level every die after it with it.
        auto raised = std::find_if(dice.rbegin(), dice.rend(), [](int face) { return face < FACES_PER_DIE; });
        if (raised == dice.rend()) {
            return;
        }
        ++*raised;
        std::fill(raised.base(), dice.end(), *raised);
    }
}

} // namespace SixDiceGame
