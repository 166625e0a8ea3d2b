// Statistics of the balancing report and its two forms: an aligned table and JSON.
#include "app/BalanceReport.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>

namespace SixDiceApp {
namespace {

using SixDiceGame::ScoreCategory;

TotalsSummary SummariseTotals(std::vector<std::int32_t> totals) {
    std::sort(totals.begin(), totals.end());
    const double n = static_cast<double>(totals.size());
    TotalsSummary summary;
    summary.mean = std::accumulate(totals.begin(), totals.end(), 0.0) / n;
    double squares = 0.0;
    for (std::int32_t total : totals) {
        squares += (total - summary.mean) * (total - summary.mean);
    }
    summary.standardDeviation = totals.size() > 1 ? std::sqrt(squares / (n - 1.0)) : 0.0;
    summary.min = totals.front();
    summary.max = totals.back();
    for (int percent : BalanceReport::PERCENTILES) {
        // Nearest rank: the smallest total with at least percent% of the games at or below it.
        const auto rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * n));
        summary.percentiles.push_back(totals[std::max<std::size_t>(rank, 1) - 1]);
    }
    return summary;
}

std::string Percent(double rate) {
    return fmt::format("{:.1f}%", rate * 100.0);
}

} // namespace

BalanceReport SummariseGames(const std::vector<SixDiceGame::ScoreSheet>& sheets) {
    assert(!sheets.empty() && "SummariseGames needs at least one game; play one before summarising");
    BalanceReport report;
    report.games = sheets.size();
    std::vector<std::int32_t> totals;
    std::size_t bonuses = 0;
    for (const SixDiceGame::ScoreSheet& sheet : sheets) {
        totals.push_back(sheet.GetTotalScore());
        bonuses += sheet.HasBonus() ? 1 : 0;
    }
    report.totals = SummariseTotals(std::move(totals));
    const double n = static_cast<double>(sheets.size());
    report.bonusRate = static_cast<double>(bonuses) / n;
    for (ScoreCategory cat : SixDiceGame::ALL_CATEGORIES) {
        CategorySummary summary{cat};
        for (const SixDiceGame::ScoreSheet& sheet : sheets) {
            const std::int32_t score = sheet.Scores.at(cat).value_or(0);
            summary.mean += score / n;
            summary.zeroRate += score == 0 ? 1.0 / n : 0.0;
        }
        report.categories.push_back(summary);
    }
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
