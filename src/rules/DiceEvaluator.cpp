// The 22 scoring rules, read off a DiceAnalysis.
#include "rules/DiceEvaluator.h"

#include "rules/CombinationWalk.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace SixDiceGame {

// Scores one hand in one category. For six dice showing 1 to 6, the header's CalculateScore reads
// a table that ScoreEveryCombination fills once by running ScoreByRules over the combinations;
// other analyses go to ScoreByRules directly. ScoreByRules turns away wrong hand sizes and
// categories, then either adds up dice or asks the helpers whether the pattern is there, which
// earns the fixed amount or 0. Several helpers need Counts and UniqueSorted to ascend by value.
const std::map<ScoreCategory, std::int32_t> DiceEvaluator::FixedScores(FIXED_SCORE_LIST.begin(),
                                                                       FIXED_SCORE_LIST.end());

namespace {

int CountOf(const DiceAnalysis& analysis, int value) {
    for (const auto& [present, count] : analysis.Counts) {
        if (present == value) {
            return count;
        }
    }
    return 0;
}

bool HasCountAtLeast(const DiceAnalysis& analysis, int bound) {
    return std::any_of(analysis.Counts.begin(), analysis.Counts.end(),
                       [bound](const auto& entry) { return entry.second >= bound; });
}

int ValuesWithCountAtLeast(const DiceAnalysis& analysis, int bound) {
    return static_cast<int>(std::count_if(analysis.Counts.begin(), analysis.Counts.end(),
                                          [bound](const auto& entry) { return entry.second >= bound; }));
}

// The lowest value whose count reaches the bound, if any.
std::optional<int> LowestWithCountAtLeast(const DiceAnalysis& analysis, int bound) {
    for (const auto& [value, count] : analysis.Counts) {
        if (count >= bound) {
            return value;
        }
    }
    return std::nullopt;
}

// A value of `bound` or more dice, plus a pair of another value.
bool HasGroupWithPair(const DiceAnalysis& analysis, int bound) {
    // Two triples pass with bound 3: for 2 2 2 5 5 5 the group is 2 and the three fives serve as
    // the pair. Six equal dice fail, since no other value is left.
    const std::optional<int> group = LowestWithCountAtLeast(analysis, bound);
    return group && std::any_of(analysis.Counts.begin(), analysis.Counts.end(), [&](const auto& entry) {
               return entry.first != *group && entry.second >= 2;
           });
}

bool HasAirplane(const DiceAnalysis& analysis) {
    // Among six dice at most one value can reach four, so the lowest is the only candidate. 2 3 3
    // 3 3 4 fits; with 1 as the body the count of 0 is zero and the test fails.
    const std::optional<int> body = LowestWithCountAtLeast(analysis, 4);
    return body && CountOf(analysis, *body - 1) > 0 && CountOf(analysis, *body + 1) > 0;
}

// Three values of two or more dice each, the next pair value one above the previous one.
bool HasContinuousThreePairs(const DiceAnalysis& analysis) {
    std::optional<int> previousPair;
    // Counts steps between neighbouring pairs, not the pairs, so 2 means three values: 2 2 3 3 4 4
    // takes it through 0, 1, 2.
    int run = 0;
    for (const auto& [value, count] : analysis.Counts) {
        if (count < 2) {
            continue;
        }
        run = previousPair && value == *previousPair + 1 ? run + 1 : 0;
        if (run >= 2) {
            return true;
        }
        previousPair = value;
    }
    return false;
}

std::int32_t SumOfDice(const DiceAnalysis& analysis) {
    return std::accumulate(analysis.SortedDice.begin(), analysis.SortedDice.end(), 0);
}

} // namespace

// Length of the longest run of neighbouring values, 0 for an empty list: 1 2 3 5 6 gives 3. The
// input must ascend without duplicates, because a repeated value would restart the run at 1.
int DiceEvaluator::GetMaxConsecutive(std::span<const int> uniqueSorted) {
    int best = 0;
    int run = 0;
    for (std::size_t i = 0; i < uniqueSorted.size(); ++i) {
        run = (i > 0 && uniqueSorted[i] == uniqueSorted[i - 1] + 1) ? run + 1 : 1;
        best = std::max(best, run);
    }
    return best;
}

std::int32_t DiceEvaluator::CalculateScore(ScoreCategory category, std::span<const int> dice) {
    return CalculateScore(category, DiceAnalysis(dice));
}

DiceEvaluator::ScoreTable DiceEvaluator::ScoreEveryCombination() {
    ScoreTable table{};
    ForEachCombination([&](std::span<const int> combo) {
        const DiceAnalysis analysis(combo);
        for (ScoreCategory cat : ALL_CATEGORIES) {
            // The rank is the row, so each combination must be six faces of 1 to 6; the rank of
            // another hand would lie past the table. ScoreByRules is called because CalculateScore
            // would re-enter the initialisation of the static table being filled.
            table[analysis.CombinationRank()][static_cast<std::size_t>(cat) - 1] =
                static_cast<std::int16_t>(ScoreByRules(cat, analysis));
        }
    });
    return table;
}

std::int32_t DiceEvaluator::ScoreByRules(ScoreCategory category, const DiceAnalysis& analysis) {
    if (analysis.SortedDice.size() != DICE_PER_HAND || !IsValidCategory(category)) {
        return 0;
    }
    if (IsUpperCategory(category)) {
        const int face = static_cast<int>(category);
        // The category's value is also its face: three fours in category 4 give 3 * 4 = 12.
        return CountOf(analysis, face) * face;
    }
    bool fits = false;
    switch (category) {
    case ScoreCategory::Bonus:
        return 0;
    case ScoreCategory::DiceDao:
    case ScoreCategory::Stew:
        return SumOfDice(analysis);
    case ScoreCategory::ThreeOfAKind:
        fits = HasCountAtLeast(analysis, 3);
        break;
    case ScoreCategory::FourOfAKind:
        fits = HasCountAtLeast(analysis, 4);
        break;
    case ScoreCategory::FiveOfAKind:
        fits = HasCountAtLeast(analysis, 5);
        break;
    case ScoreCategory::SixOfAKind:
        fits = HasCountAtLeast(analysis, 6);
        break;
    case ScoreCategory::ThreeWithTwo:
        fits = HasGroupWithPair(analysis, 3);
        break;
    case ScoreCategory::FourWithTwo:
        fits = HasGroupWithPair(analysis, 4);
        break;
    case ScoreCategory::Airplane:
        fits = HasAirplane(analysis);
        break;
    case ScoreCategory::ThreePairs:
        // Four equal dice count as one value here, so 2 2 2 2 5 5 reaches 2 and fails.
        fits = ValuesWithCountAtLeast(analysis, 2) >= 3;
        break;
    case ScoreCategory::ContinuousThreePairs:
        fits = HasContinuousThreePairs(analysis);
        break;
    case ScoreCategory::DoubleThreeOfAKind:
        fits = ValuesWithCountAtLeast(analysis, 3) >= 2;
        break;
    case ScoreCategory::SmallStraight:
        fits = GetMaxConsecutive(analysis.UniqueSorted) >= 4;
        break;
    case ScoreCategory::BigStraight:
        fits = GetMaxConsecutive(analysis.UniqueSorted) >= 5;
        break;
    case ScoreCategory::FullStraight:
        fits = GetMaxConsecutive(analysis.UniqueSorted) == 6;
        break;
    default:
        return 0;
    }
    return fits ? FixedScoreOf(category) : 0;
}

} // namespace SixDiceGame
