// The scoring rule of every category: what one hand is worth; 0 means the hand does not fit.
#pragma once

#include "rules/DiceAnalysis.h"
#include "rules/ScoreCategory.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <utility>

namespace SixDiceGame {

class DiceEvaluator {
public:
    DiceEvaluator() = delete;

    // The thirteen categories worth a fixed amount, and that amount.
    static constexpr std::array<std::pair<ScoreCategory, std::int32_t>, 13> FIXED_SCORE_LIST{{
        {ScoreCategory::ThreeOfAKind, 30},
        {ScoreCategory::FourOfAKind, 50},
        {ScoreCategory::FiveOfAKind, 80},
        {ScoreCategory::SixOfAKind, 120},
        {ScoreCategory::ThreeWithTwo, 40},
        {ScoreCategory::FourWithTwo, 60},
        {ScoreCategory::Airplane, 75},
        {ScoreCategory::ThreePairs, 70},
        {ScoreCategory::ContinuousThreePairs, 80},
        {ScoreCategory::DoubleThreeOfAKind, 85},
        {ScoreCategory::SmallStraight, 35},
        {ScoreCategory::BigStraight, 55},
        {ScoreCategory::FullStraight, 85},
    }};

    // The same list as a map, for readers that look categories up by key.
    static const std::map<ScoreCategory, std::int32_t> FixedScores;

    // A fixed category's amount read from a constant table; 0 for every other value.
    static constexpr std::int32_t FixedScoreOf(ScoreCategory category) {
        const auto value = static_cast<std::int32_t>(category);
        return IsValidCategory(category) ? FIXED_SCORE_BY_CATEGORY[static_cast<std::size_t>(value)] : 0;
    }

    // The form for scoring one hand in many categories: analyse once, pass the analysis to every call.
    static std::int32_t CalculateScore(ScoreCategory category, const DiceAnalysis& analysis) {
        const std::size_t rank = analysis.CombinationRank();
        if (rank < COMBINATION_COUNT && IsValidCategory(category)) {
            return ScoresOfCombinations()[rank][static_cast<std::size_t>(category) - 1];
        }
        return ScoreByRules(category, analysis);
    }
    // Analyses the hand afresh on every call.
    static std::int32_t CalculateScore(ScoreCategory category, std::span<const int> dice);

private:
    // Indexed by category value; 0 at index 0 and for the categories without a fixed amount.
    static constexpr std::array<std::int32_t, CATEGORY_COUNT + 1> FIXED_SCORE_BY_CATEGORY = [] {
        std::array<std::int32_t, CATEGORY_COUNT + 1> table{};
        for (const auto& [category, score] : FIXED_SCORE_LIST) {
            table[static_cast<std::size_t>(category)] = score;
        }
        return table;
    }();

    using ScoreTable = std::array<std::array<std::int16_t, CATEGORY_COUNT>, COMBINATION_COUNT>;

    // Every hand of the game is one of 462 combinations, each scored by the rules in all 22 categories the
    // first time any is asked for: a hand then costs a lookup per category instead of the rule's walk.
    static const ScoreTable& ScoresOfCombinations() {
        static const ScoreTable table = ScoreEveryCombination();
        return table;
    }
    static ScoreTable ScoreEveryCombination();

    // The rules themselves, for any analysis.
    static std::int32_t ScoreByRules(ScoreCategory category, const DiceAnalysis& analysis);
    static int GetMaxConsecutive(std::span<const int> uniqueSorted);
};

} // namespace SixDiceGame
