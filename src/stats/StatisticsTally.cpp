// The running figures of the statistics: exact integer sums, divided once at the end.
#include "stats/StatisticsTally.h"

#include <algorithm>

namespace SixDiceGame {

// Gathers finished and abandoned games as running counts and turns them into means and rates only
// in Figures. AddFinished sends the total through AddFinishedTotal and the sheet to the category
// tally, so whoever calls AddFinishedTotal directly must feed the categories separately. Finished
// games have to arrive in the order they ended, or the streaks come out different.
StatisticsTally::StatisticsTally(std::int32_t streakThreshold) : streakThreshold_(streakThreshold) {}

StatisticsTally::StatisticsTally(std::int32_t streakThreshold, std::int64_t knownGames)
    : streakThreshold_(streakThreshold), categories_(knownGames) {}

void StatisticsTally::AddFinished(const ScoreSheet& sheet) {
    AddFinishedTotal(sheet.GetTotalScore(), sheet.HasBonus());
    categories_.Add(sheet);
}

void StatisticsTally::AddFinishedTotal(std::int32_t total, bool reachedBonus) {
    ++finished_;
    totalSum_ += total;
    bonuses_ += reachedBonus ? 1 : 0;
    // A total of 320 lands in bucket 6; a negative one is raised to 0 and counts in bucket 0.
    ++gamesByBucket_[std::max(total, 0) / GameStatistics::HISTOGRAM_BUCKET];
    bestTotal_ = std::max(bestTotal_, total);
    streak_ = total >= streakThreshold_ ? streak_ + 1 : 0;
    bestStreak_ = std::max(bestStreak_, streak_);
}

void StatisticsTally::AddAbandoned(std::int64_t games) {
    // Raises gamesPlayed alone: means, rates and the current streak stay untouched.
    abandoned_ += games;
}

GameStatistics StatisticsTally::Figures() const {
    GameStatistics figures;
    figures.gamesPlayed = finished_ + abandoned_;
    figures.gamesFinished = finished_;
    const double n = static_cast<double>(finished_);
    figures.meanTotal = finished_ > 0 ? static_cast<double>(totalSum_) / n : 0.0;
    figures.bestTotal = bestTotal_;
    figures.bonusRate = finished_ > 0 ? static_cast<double>(bonuses_) / n : 0.0;
    if (!gamesByBucket_.empty()) {
        // The map is sorted, so its last key sizes the histogram; buckets without games keep the 0
        // assigned here.
        figures.histogram.assign(static_cast<std::size_t>(gamesByBucket_.rbegin()->first) + 1, 0);
        for (const auto& [bucket, games] : gamesByBucket_) {
            figures.histogram[static_cast<std::size_t>(bucket)] = games;
        }
    }
    figures.categories = categories_.Figures(finished_);
    figures.streakThreshold = streakThreshold_;
    figures.bestStreak = bestStreak_;
    return figures;
}

} // namespace SixDiceGame
