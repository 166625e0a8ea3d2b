// Statistics of the balancing report and its two forms: an aligned table and JSON.
#include "app/BalanceReport.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace SixDiceApp {
namespace {

// Turns finished games into a balancing report and writes that report in two forms. BalanceTally
// counts each sheet's total in an ordered histogram and passes the sheet on to the statistics
// tally. Once the last planned game is in, Report takes the mean, bonus rate and categories from
// that tally and works out spread and percentiles from the histogram. Both writers pair percentile
// i with PERCENTILES[i], so they need a report that Report has filled. Rates stay fractions until
// the table prints them, 0.125 as 12.5%.
std::string Percent(double rate) {
    return fmt::format("{:.1f}%", rate * 100.0);
}

} // namespace

// The categories are summed as each game's share, in the order the games come, so that a report of the
// same games reads digit for digit as it always has.
BalanceTally::BalanceTally(std::size_t games)
    : plannedGames_(games),
      figures_(SixDiceGame::StatisticsTally::DEFAULT_STREAK_THRESHOLD, static_cast<std::int64_t>(games)) {
    // Report's own check would pass at 0 of 0 games, yet SummariseTotals reads the first and last
    // histogram entries, which an empty map does not have.
    assert(games > 0 && "a balancing report needs at least one game");
}

void BalanceTally::Add(const SixDiceGame::ScoreSheet& sheet) {
    assert(games_ < plannedGames_ && "more games added than the tally was made for");
    ++games_;
    ++gamesByTotal_[sheet.GetTotalScore()];
    figures_.AddFinished(sheet);
}

TotalsSummary BalanceTally::SummariseTotals(double mean) const {
    const double n = static_cast<double>(games_);
    TotalsSummary summary;
    summary.mean = mean;
    // Deviations from the known mean, one game at a time from the lowest total up.
    double squares = 0.0;
    for (const auto& [total, count] : gamesByTotal_) {
        const double deviation = total - summary.mean;
        // Adding the square count times, rather than adding count times the square, keeps the
        // rounding of a game-by-game sum; the product could differ in the last digits.
        for (std::size_t game = 0; game < count; ++game) {
            squares += deviation * deviation;
        }
    }
    // Totals 200 and 220 have mean 210 and squares 100 + 100, so the result is the root of 200 /
    // 1, about 14.1. A single game would divide by zero.
    summary.standardDeviation = games_ > 1 ? std::sqrt(squares / (n - 1.0)) : 0.0;
    summary.min = gamesByTotal_.begin()->first;
    summary.max = gamesByTotal_.rbegin()->first;
    for (int percent : BalanceReport::PERCENTILES) {
        // Nearest rank: the smallest total with at least percent% of the games at or below it.
        const auto rank = std::max<std::size_t>(static_cast<std::size_t>(std::ceil(percent / 100.0 * n)), 1);
        std::size_t atOrBelow = 0;
        for (const auto& [total, count] : gamesByTotal_) {
            atOrBelow += count;
            // With 10 games the 25th percentile has rank ceil(2.5) = 3; if the two lowest totals
            // hold 2 games and 1 game, the running count goes 2, 3 and the second total is taken.
            // The rank never exceeds the number of games, so each percentile adds exactly one
            // entry, in PERCENTILES order.
            if (atOrBelow >= rank) {
                summary.percentiles.push_back(total);
                break;
            }
        }
    }
    return summary;
}

BalanceReport BalanceTally::Report() const {
    assert(games_ == plannedGames_ && "BalanceTally::Report needs every planned game; Add the rest first");
    const SixDiceGame::GameStatistics figures = figures_.Figures();
    BalanceReport report;
    report.games = games_;
    report.totals = SummariseTotals(figures.meanTotal);
    report.bonusRate = figures.bonusRate;
    report.categories = figures.categories;
    return report;
}

std::string FormatReportTable(const BalanceReport& report) {
    const TotalsSummary& totals = report.totals;
    std::string table = fmt::format("{:<22}{:>10}\n", "games", report.games);
    table += fmt::format("{:<22}{:>10.1f}\n", "total mean", totals.mean);
    table += fmt::format("{:<22}{:>10.1f}\n", "total sd", totals.standardDeviation);
    table += fmt::format("{:<22}{:>10}\n", "total min", totals.min);
    for (std::size_t i = 0; i < BalanceReport::PERCENTILES.size(); ++i) {
        table += fmt::format("{:<22}{:>10}\n", fmt::format("total p{}", BalanceReport::PERCENTILES[i]),
                             totals.percentiles[i]);
    }
    table += fmt::format("{:<22}{:>10}\n", "total max", totals.max);
    table += fmt::format("{:<22}{:>10}\n\n", "bonus rate", Percent(report.bonusRate));
    table += fmt::format("{:<22}{:>10}{:>11}\n", "category", "mean", "zero rate");
    for (const CategorySummary& summary : report.categories) {
        // The widths match the heading row above. They are minimums, so a name longer than 22
        // characters is not cut but pushes its row to the right.
        table += fmt::format("{:<22}{:>10.1f}{:>11}\n", SixDiceGame::CategoryEnumeratorName(summary.category),
                             summary.mean, Percent(summary.zeroRate));
    }
    return table;
}

nlohmann::json ReportToJson(const BalanceReport& report) {
    nlohmann::json percentiles = nlohmann::json::object();
    for (std::size_t i = 0; i < BalanceReport::PERCENTILES.size(); ++i) {
        percentiles[fmt::format("p{}", BalanceReport::PERCENTILES[i])] = report.totals.percentiles[i];
    }
    nlohmann::json categories = nlohmann::json::array();
    for (const CategorySummary& summary : report.categories) {
        // A braced list of pairs that each start with a string becomes a JSON object; an entry
        // without its key would turn the whole list into an array.
        categories.push_back({{"category", SixDiceGame::CategoryEnumeratorName(summary.category)},
                              {"mean", summary.mean},
                              {"zeroRate", summary.zeroRate}});
    }
    return {{"games", report.games},
            {"total",
             {{"mean", report.totals.mean},
              {"sd", report.totals.standardDeviation},
              {"min", report.totals.min},
              {"max", report.totals.max},
              {"percentiles", percentiles}}},
            {"bonusRate", report.bonusRate},
            {"categories", categories}};
}

} // namespace SixDiceApp
