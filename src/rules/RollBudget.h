// The rolls of one turn: how many of the turn's three are spent, and whether the turn has rolled yet.
#pragma once

#include <algorithm>
#include <cstdint>

namespace SixDiceGame {

struct RollBudget {
    static constexpr std::int32_t ROLLS_PER_TURN = 3;

    std::int32_t currentRollCount = 0; // rolls spent in this turn
    std::int32_t maxRollCount = ROLLS_PER_TURN;
    bool hasRolled = false; // from the turn's first roll until the turn closes

    bool CanRoll() const { return currentRollCount < maxRollCount; }
    void Spend() {
        hasRolled = true;
        ++currentRollCount;
    }
    bool HasSpentRoll() const { return currentRollCount > 0; }
    // One spent roll of the turn back; nothing while none is spent.
    void GiveBack() {
        if (currentRollCount > 0) {
            --currentRollCount;
        }
    }
    std::int32_t Remaining() const { return std::max(0, maxRollCount - currentRollCount); }
    // A new turn: the full budget, nothing rolled.
    void Reset() {
        hasRolled = false;
        currentRollCount = 0;
    }

    friend bool operator==(const RollBudget&, const RollBudget&) = default;
};

} // namespace SixDiceGame
