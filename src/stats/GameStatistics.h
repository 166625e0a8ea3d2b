// The figures of many games: what the statistics screen, `sixdice stats` and the balancing report show.
// Plain values; the tally that gathers them lives beside this header.
#pragma once

#include "rules/ScoreCategory.h"

#include <cstdint>
#include <vector>

namespace SixDiceGame {

struct CategoryFigures {
    ScoreCategory category = ScoreCategory::Ones;
    double mean = 0.0;     // over finished games
    double zeroRate = 0.0; // share of finished games in which it holds 0
};

struct GameStatistics {
    // The histogram's buckets: [0, 50), [50, 100), ...
    static constexpr std::int32_t HISTOGRAM_BUCKET = 50;

    std::int64_t gamesPlayed = 0; // every game that ended, finished or abandoned
    std::int64_t gamesFinished = 0;
    double meanTotal = 0.0; // over finished games
    std::int32_t bestTotal = 0;
    double bonusRate = 0.0; // share of finished games that reached the upper bonus
    // Finished games per bucket of totals, from the bucket of 0 to the one of the best total.
    std::vector<std::int64_t> histogram;
    std::vector<CategoryFigures> categories; // every category, in category order
    std::int32_t streakThreshold = 0;
    std::int32_t bestStreak = 0; // most finished games in a row with a total at or above the threshold
};

} // namespace SixDiceGame
