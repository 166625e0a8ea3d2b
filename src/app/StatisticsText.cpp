// The table and the JSON of the statistics.
#include "app/StatisticsText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace SixDiceApp {
namespace {

using SixDiceGame::GameStatistics;

// The longest bar of the text histogram, in characters.
constexpr std::int64_t BAR_WIDTH = 40;

// Takes a share from 0 to 1, so 0.256 becomes "25.6%". It returns text so that the callers can
// right-align the number and its sign as one column.
std::string Percent(double rate) {
    return fmt::format("{:.1f}%", rate * 100.0);
}

// Both ends belong to the bucket, hence the minus one: if buckets were 50 wide, index 2 would give
// "100-149".
std::string Bucket(std::size_t index) {
    const auto from = static_cast<std::int32_t>(index) * GameStatistics::HISTOGRAM_BUCKET;
    return fmt::format("{}-{}", from, from + GameStatistics::HISTOGRAM_BUCKET - 1);
}

} // namespace

std::string FormatStatistics(const GameStatistics& figures) {
    std::string table = fmt::format("{:<22}{:>10}\n", "games played", figures.gamesPlayed);
    table += fmt::format("{:<22}{:>10}\n", "games finished", figures.gamesFinished);
    table += fmt::format("{:<22}{:>10.1f}\n", "mean total", figures.meanTotal);
    table += fmt::format("{:<22}{:>10}\n", "best total", figures.bestTotal);
    table += fmt::format("{:<22}{:>10}\n", "bonus rate", Percent(figures.bonusRate));
    // The label is formatted on its own first, so the threshold counts towards the 22 columns and
    // the figure stays aligned.
    table += fmt::format("{:<22}{:>10}\n\n", fmt::format("best streak (>= {})", figures.streakThreshold),
                         figures.bestStreak);
    table += fmt::format("{:<22}{:>10}\n", "total", "games");
    // For an empty histogram max_element returns the end iterator, which must not be read, so the
    // peak is then 0.
    const std::int64_t most =
        figures.histogram.empty() ? 0 : *std::max_element(figures.histogram.begin(), figures.histogram.end());
    // The fraction is dropped before the division: with buckets 50 wide, a mean of 149.9 becomes
    // 149 and then index 2. A mean beyond the last bucket matches no row, so no marker is drawn.
    const auto meanBucket = static_cast<std::size_t>(figures.meanTotal) /
                            static_cast<std::size_t>(GameStatistics::HISTOGRAM_BUCKET);
    for (std::size_t i = 0; i < figures.histogram.size(); ++i) {
        const std::int64_t games = figures.histogram[i];
        // Rounded up, so a bucket with even one game shows a mark: with a peak of 200, one game
        // gives (40 + 199) / 200 = 1, and the peak itself gives exactly 40. A peak of 0 skips the
        // division.
        const std::int64_t bar = most > 0 ? (games * BAR_WIDTH + most - 1) / most : 0;
        std::string row = fmt::format("{:<22}{:>10}", Bucket(i), games);
        if (bar > 0) {
            row += "  " + std::string(static_cast<std::size_t>(bar), '#');
        }
        // With no finished games there is no mean to point at, so the marker is left out.
        if (i == meanBucket && figures.gamesFinished > 0) {
            row += "  <- mean";
        }
        table += row + '\n';
    }
    table += fmt::format("\n{:<22}{:>10}{:>11}\n", "category", "mean", "zero rate");
    for (const SixDiceGame::CategoryFigures& category : figures.categories) {
        table +=
            fmt::format("{:<22}{:>10.1f}{:>11}\n", SixDiceGame::CategoryEnumeratorName(category.category),
                        category.mean, Percent(category.zeroRate));
    }
    return table;
}

// Carries the same figures as the text table but unrounded, with rates left as shares instead of
// percentages. The bar lengths and the mean marker are not included, as they can be worked out
// from the numbers.
nlohmann::json StatisticsToJson(const GameStatistics& figures) {
    nlohmann::json histogram = nlohmann::json::array();
    for (std::size_t i = 0; i < figures.histogram.size(); ++i) {
        const auto from = static_cast<std::int32_t>(i) * GameStatistics::HISTOGRAM_BUCKET;
        // The bounds are two inclusive numbers that match the text labels, so a reader need not
        // split a string.
        histogram.push_back({{"from", from},
                             {"to", from + GameStatistics::HISTOGRAM_BUCKET - 1},
                             {"games", figures.histogram[i]}});
    }
    nlohmann::json categories = nlohmann::json::array();
    for (const SixDiceGame::CategoryFigures& category : figures.categories) {
        categories.push_back({{"category", SixDiceGame::CategoryEnumeratorName(category.category)},
                              {"mean", category.mean},
                              {"zeroRate", category.zeroRate}});
    }
    return {{"gamesPlayed", figures.gamesPlayed},
            {"gamesFinished", figures.gamesFinished},
            {"meanTotal", figures.meanTotal},
            {"bestTotal", figures.bestTotal},
            {"bonusRate", figures.bonusRate},
            {"streakThreshold", figures.streakThreshold},
            {"bestStreak", figures.bestStreak},
            {"histogram", histogram},
            {"categories", categories}};
}

} // namespace SixDiceApp
