// Gathers the figures of many games, one game at a time in the order they ended, into GameStatistics.
#pragma once

#include "rules/ScoreSheet.h"
#include "stats/CategoryTally.h"
#include "stats/GameStatistics.h"

#include <cstdint>
#include <map>

namespace SixDiceGame {

class StatisticsTally {
public:
    // A total at or above this extends a streak unless the player says otherwise.
    static constexpr std::int32_t DEFAULT_STREAK_THRESHOLD = 300;

    explicit StatisticsTally(std::int32_t streakThreshold = DEFAULT_STREAK_THRESHOLD);
    // For a number of finished games known from the start (see CategoryTally's).
    StatisticsTally(std::int32_t streakThreshold, std::int64_t knownGames);

    // A finished game: its total, bonus and every category.
    void AddFinished(const ScoreSheet& sheet);
    // A finished game's total and bonus alone, its categories being summed elsewhere (Categories()).
    void AddFinishedTotal(std::int32_t total, bool reachedBonus);
    void AddAbandoned(std::int64_t games = 1);
    CategoryTally& Categories() { return categories_; }

    GameStatistics Figures() const;

private:
    std::int32_t streakThreshold_;
    std::int64_t abandoned_ = 0;
    std::int64_t finished_ = 0;
    std::int64_t totalSum_ = 0;
    std::int64_t bonuses_ = 0;
    std::map<std::int32_t, std::int64_t> gamesByBucket_;
    std::int32_t bestTotal_ = 0;
    std::int32_t streak_ = 0;
    std::int32_t bestStreak_ = 0;
    CategoryTally categories_;
};

} // namespace SixDiceGame
