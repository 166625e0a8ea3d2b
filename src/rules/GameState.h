// Everything one game is, as plain values: what the game model plays on, and what a history stores and
// restores. Copyable and comparable.
#pragma once

#include "rules/BoosterState.h"
#include "rules/DiceAnalysis.h"
#include "rules/RollBudget.h"
#include "rules/ScoreSheet.h"

#include <cstdint>
#include <map>

namespace SixDiceGame {

struct GameState {
    ScoreSheet scoreSheet;
    // The last hand rolled, in die order. A new game keeps it until its own first roll lands.
    Hand lastDiceValues;
    // What that hand earns in each open category, Bonus aside: only scores of 1 and more.
    std::map<ScoreCategory, std::int32_t> pendingScores;
    RollBudget rolls;
    BoosterState boosters;
    std::int32_t turn = 1; // the turn in play: 1 in a new game, one more with every entry

    friend bool operator==(const GameState&, const GameState&) = default;
};

} // namespace SixDiceGame
