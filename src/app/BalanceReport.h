// The designers' balancing report over many auto-played games: the spread of totals, how often the
// bonus is reached, and what each category scores on average and how often it is sacrificed.
#pragma once

#include "rules/ScoreSheet.h"
#include "stats/StatisticsTally.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace SixDiceApp {

struct TotalsSummary {
    double mean = 0.0;
    double standardDeviation = 0.0; // of the sample (n - 1); 0 for a single game
    std::int32_t min = 0;
    std::int32_t max = 0;
    // Nearest-rank percentiles at PERCENTILES.
    std::vector<std::int32_t> percentiles;
};

// A category's mean and the share of games in which it holds 0: the statistics' own figures.
using CategorySummary = SixDiceGame::CategoryFigures;

struct BalanceReport {
    static constexpr std::array<int, 5> PERCENTILES = {10, 25, 50, 75, 90};

    std::size_t games = 0;
    TotalsSummary totals;
    double bonusRate = 0.0;
    std::vector<CategorySummary> categories; // all 22, in category order
};

// Takes the games of a report one at a time and keeps only what the report needs, so that a million
// games cost what one does: the totals as a histogram (they are small integers) for their spread, and the
// statistics' tally for the mean, the bonus rate and the categories.
class BalanceTally {
public:
    // The number of games the report covers: each game adds its share of the means as it comes.
    explicit BalanceTally(std::size_t games);

    void Add(const SixDiceGame::ScoreSheet& sheet);
    // Needs every game added.
    BalanceReport Report() const;

private:
    TotalsSummary SummariseTotals(double mean) const;

    std::size_t plannedGames_;
    std::size_t games_ = 0;
    std::map<std::int32_t, std::size_t> gamesByTotal_;
    SixDiceGame::StatisticsTally figures_;
};

std::string FormatReportTable(const BalanceReport& report);
nlohmann::json ReportToJson(const BalanceReport& report);

} // namespace SixDiceApp
