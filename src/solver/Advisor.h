// The advisor as the game sees it: for one moment of a turn, every keep and every entry ranked by the
// expected final total it leads to. An exact one reads the solved table; until that is ready, a one-turn
// estimate answers and says so.
#pragma once

#include "rules/GameState.h"
#include "rules/ScoreCategory.h"

#include <array>
#include <vector>

namespace SixDiceGame {

// Which dice of the hand on the table stay for the next roll, in die order.
using DiceKeep = std::array<bool, 6>;

struct KeepChoice {
    DiceKeep keep{};
    double expectedTotal = 0.0;
};

struct EntryChoice {
    ScoreCategory category = ScoreCategory::Ones;
    double expectedTotal = 0.0;
};

struct Advice {
    bool exact = false; // false: the one-turn estimate
    // Best first. No keeps once the turn has no roll left; neither keeps nor entries before its first roll.
    std::vector<KeepChoice> keeps;
    std::vector<EntryChoice> entries;
};

class Advisor {
public:
    virtual ~Advisor() = default;
    // `state` as the game model holds it: the sheet, the hand on the table, the rolls left, a waiting
    // double. Expected totals count what the sheet holds already.
    virtual Advice Advise(const GameState& state) const = 0;
};

} // namespace SixDiceGame
