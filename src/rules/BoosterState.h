// The rewarded boosters of one game: the extra rolls and doubles used, the double waiting for the next
// entry, and when the in-game boosters are offered.
#pragma once

#include <cstdint>

namespace SixDiceGame {

struct BoosterState {
    static constexpr std::int32_t MAX_ADD_COUNT_USES = 2;
    static constexpr std::int32_t MAX_SCORE_DOUBLE_USES = 1;
    static constexpr std::int32_t SCORE_DOUBLE_FACTOR = 2;

    std::int32_t addCountUses = 0;
    bool isScoreDoubleActive = false; // granted, and not yet used by an entry
    std::int32_t scoreDoubleUses = 0;

    bool CanAddRoll() const { return addCountUses < MAX_ADD_COUNT_USES; }
    std::int32_t AddRollsLeft() const { return MAX_ADD_COUNT_USES - addCountUses; }
    bool CanDouble() const { return scoreDoubleUses < MAX_SCORE_DOUBLE_USES; }
    void GrantDouble() {
        isScoreDoubleActive = true;
        ++scoreDoubleUses;
    }
    // What a score is worth while the double waits.
    std::int32_t Preview(std::int32_t score) const {
        return isScoreDoubleActive ? score * SCORE_DOUBLE_FACTOR : score;
    }
    // What an entry of `score` writes: the double, when one waits, is used up by it, a 0 included.
    std::int32_t UseOn(std::int32_t score) {
        const std::int32_t written = Preview(score);
        isScoreDoubleActive = false;
        return written;
    }

    friend bool operator==(const BoosterState&, const BoosterState&) = default;
};

// The in-game boosters (where ads are allowed) go to players whose best total is at least this much from
// the start of a game, and to everyone from this many filled categories on.
inline constexpr std::int32_t BOOSTERS_FROM_HIGH_SCORE = 100;
inline constexpr std::int32_t BOOSTERS_FROM_FILLED_COUNT = 10;

constexpr bool OffersBoostersAtNewGame(std::int32_t highScore) {
    return highScore >= BOOSTERS_FROM_HIGH_SCORE;
}

constexpr bool OffersBoostersAfterEntry(std::int32_t highScore, std::int32_t filledCount) {
    return OffersBoostersAtNewGame(highScore) || filledCount >= BOOSTERS_FROM_FILLED_COUNT;
}

} // namespace SixDiceGame
