// The scoring rule of every category: what one hand is worth; 0 means the hand does not fit.
#pragma once

#include "rules/DiceAnalysis.h"
#include "rules/ScoreCategory.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace SixDiceGame {

class DiceEvaluator {
public:
    DiceEvaluator() = delete;

    // Scores of the thirteen categories worth a fixed amount.
    static const std::map<ScoreCategory, std::int32_t> FixedScores;

    // The form for scoring one hand in many categories: analyse once, pass the analysis to every call.
    static std::int32_t CalculateScore(ScoreCategory category, const DiceAnalysis& analysis);
    // Analyses the hand afresh on every call.
    static std::int32_t CalculateScore(ScoreCategory category, std::span<const int> dice);

private:
    static int GetMaxConsecutive(const std::vector<int>& uniqueSorted);
};

} // namespace SixDiceGame
