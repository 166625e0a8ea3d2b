// End-games solved by the solver against values worked out independently: a brute force over ordered
// dice on the rules model's own score sheet, and the straight's known chance.
#include "rules/DiceEvaluator.h"
#include "rules/ScoreSheet.h"
#include "solver/Solver.h"
#include "solver/SolverCategories.h"
#include "solver/StateSpace.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace SixDiceGame::Solver {
namespace {

// The last three layers, solved once for every test here, with their unrounded values.
struct EndGames {
    // The memory comes from calloc, so it has to be released with free; the default array delete
    // would not match.
    std::unique_ptr<float[], decltype(&std::free)> floats{nullptr, &std::free};
    std::optional<SolvedTable> table;

    static const EndGames& Get() {
        static const EndGames endGames = [] {
            EndGames solved;
            const auto count = static_cast<std::size_t>(StateSpace::Get().StateCount());
            // One float for each index of the state space, zeroed, so solved values can be read at
            // the same index as the table's.
            solved.floats.reset(static_cast<float*>(std::calloc(count, sizeof(float))));
            SolveRequest request;
            request.threads = 4;
            // Layers 18, 19 and 20 cover sheets with at most three entered rows open, which limits
            // the cases below to three.
            request.lowestLayer = 18;
            // The solver writes through this view, so the buffer must exist before the solve.
            // Moving the result out later moves the pointer, not the buffer.
            request.floatValues = std::span(solved.floats.get(), count);
            solved.table = SolveInMemory(request);
            return solved;
        }();
        return endGames;
    }
    // Turns a sheet into the solver's index from the filled rows and the upper subtotal. With just
    // Sixes open, the upper mask is 31 and all 15 lower bits are set. Bonus has no bit, because
    // whether it is settled follows from the upper rows.
    std::int64_t IndexOf(const ScoreSheet& sheet) const {
        int upperMask = 0;
        std::uint32_t lowerMask = 0;
        for (int index = 0; index < ENTERED_CATEGORIES; ++index) {
            if (!sheet.IsCategoryFilled(CategoryOfIndex(index))) {
                continue;
            }
            if (index < UPPER_CATEGORIES) {
                upperMask |= 1 << index;
            } else {
                lowerMask |= 1U << (index - UPPER_CATEGORIES);
            }
        }
        const int upperClass = StateSpace::Get().ClassOf(upperMask, sheet.GetSubtotalUpper());
        // The helper returns a value, so a fatal ASSERT would not compile here; the failure is
        // recorded and the lookup goes on.
        EXPECT_GE(upperClass, 0) << "a test sheet the solver cannot reach";
        return StateSpace::Get().TableIndex(upperClass, StateSpace::LowerCode(lowerMask));
    }
};

// A sheet with every category filled but `open`, the upper rows adding up to `subtotal`.
ScoreSheet SheetWithOpen(const std::vector<ScoreCategory>& open, int subtotal) {
    ScoreSheet sheet;
    bool subtotalWritten = false;
    for (int index = 0; index < ENTERED_CATEGORIES; ++index) {
        const ScoreCategory category = CategoryOfIndex(index);
        if (std::find(open.begin(), open.end(), category) != open.end()) {
            continue;
        }
        const bool upper = index < UPPER_CATEGORIES;
        // The subtotal goes to the first closed upper row, so at least one upper row must be
        // closed or it would be lost. The 7s in the lower rows do not affect the comparison, which
        // is about points still to come.
        sheet.SetScore(category, upper && !subtotalWritten ? subtotal : (upper ? 0 : 7));
        subtotalWritten = subtotalWritten || upper;
    }
    // At 70 this puts the 80 on the sheet already, so it is not counted again among the points to
    // come.
    sheet.SettleBonus();
    return sheet;
}

// Expected points still to come, by brute force: all 6^6 ordered hands, keeps as subsets of die positions,
// each kept-or-rolled pattern averaged over every face of every rolled die.
class BruteForce {
public:
    double Future(const ScoreSheet& sheet) {
        if (sheet.IsComplete()) {
            return 0.0;
        }
        // Filled rows and upper subtotal are enough to tell futures apart: lower scores already
        // written change the total so far but not what can still be gained.
        const auto key = std::make_pair(Key(sheet), sheet.GetSubtotalUpper());
        if (const auto found = memo_.find(key); found != memo_.end()) {
            return found->second;
        }
        // Starts from the end of the turn, where each hand is worth its best entry. The loop then
        // adds the two rerolls, and the final lookup adds the first roll.
        std::vector<double> hands = EntryValues(sheet);
        for (int roll = 1; roll < 3; ++roll) {
            // Taken from the hands before this pass changes them, so they can be overwritten in
            // place without mixing two stages of the turn.
            const std::vector<double> patterns = PatternValues(hands);
            for (int hand = 0; hand < HANDS; ++hand) {
                // Stopping is always allowed, so a reroll can never lower a hand's value.
                double best = hands[static_cast<std::size_t>(hand)];
                for (int kept = 0; kept < 64; ++kept) {
                    best = std::max(best, patterns[static_cast<std::size_t>(PatternOf(hand, kept))]);
                }
                hands[static_cast<std::size_t>(hand)] = best;
            }
        }
        // The highest code has all six digits at 6, every die to be rolled, which is the position
        // before the first roll.
        const double value = PatternValues(hands)[PATTERNS - 1];
        memo_[key] = value;
        return value;
    }

private:
    static constexpr int HANDS = 46656;     // 6^6
    static constexpr int PATTERNS = 117649; // 7^6: each die a face, or 6 for "to be rolled"

    static int Key(const ScoreSheet& sheet) {
        int key = 0;
        for (const ScoreCategory category : ALL_CATEGORIES) {
            // One bit per category, Bonus included; 22 bits fit in an int.
            key = key * 2 + (sheet.IsCategoryFilled(category) ? 1 : 0);
        }
        return key;
    }
    static std::array<int, 6> Dice(int hand) {
        std::array<int, 6> dice{};
        for (int& die : dice) {
            // Die 0 is the lowest base-6 digit: hand 8 is 2 + 1 * 6 and gives the dice 3, 2, 1, 1,
            // 1, 1.
            die = hand % 6 + 1;
            hand /= 6;
        }
        return dice;
    }
    static int PatternOf(int hand, int kept) {
        // Built once, 46656 * 64 entries, because Future asks for each hand and keep twice per
        // sheet.
        static const std::vector<int> patterns = [] {
            std::vector<int> all;
            for (int each = 0; each < HANDS; ++each) {
                const std::array<int, 6> dice = Dice(each);
                for (int keep = 0; keep < 64; ++keep) {
                    int pattern = 0;
                    // Runs from the last die down so that die 0 ends up as the lowest base-7
                    // digit, the order PatternValues reads. Six ones with just die 0 kept give
                    // 117648 - 6 = 117642.
                    for (int die = 5; die >= 0; --die) {
                        const int face = dice[static_cast<std::size_t>(die)] - 1;
                        pattern = pattern * 7 + ((keep >> die & 1) != 0 ? face : 6);
                    }
                    all.push_back(pattern);
                }
            }
            return all;
        }();
        return patterns[static_cast<std::size_t>(hand * 64 + kept)];
    }
    // Every ordered hand's score in a category, worked out the first time the category is asked for.
    static int ScoreOf(ScoreCategory category, int hand) {
        static std::map<ScoreCategory, std::vector<int>> scores;
        // Creates an empty list for a new category, and emptiness marks it as not yet worked out.
        // The map is static, so later cases reuse the scores.
        auto& list = scores[category];
        if (list.empty()) {
            for (int each = 0; each < HANDS; ++each) {
                list.push_back(DiceEvaluator::CalculateScore(category, Dice(each)));
            }
        }
        return list[static_cast<std::size_t>(hand)];
    }
    std::vector<double> EntryValues(const ScoreSheet& sheet) {
        // Many of the 46656 hands share a score in a category and therefore a successor sheet, so
        // each pair is worked out once.
        std::map<std::pair<ScoreCategory, int>, double> after; // by category and score
        std::vector<double> values(HANDS);
        for (int hand = 0; hand < HANDS; ++hand) {
            double best = -1e9;
            for (const ScoreCategory category : ALL_CATEGORIES) {
                // Bonus is never chosen by a player; SettleBonus writes it after an entry.
                if (category == ScoreCategory::Bonus || sheet.IsCategoryFilled(category)) {
                    continue;
                }
                const int score = ScoreOf(category, hand);
                auto found = after.find({category, score});
                if (found == after.end()) {
                    ScoreSheet next = sheet;
                    next.SetScore(category, score);
                    next.SettleBonus();
                    // Taken as a difference of totals after settling, so a bonus won by the entry
                    // is included: 18 on Sixes at 45 gains 18 + 80 = 98.
                    const double gain = next.GetTotalScore() - sheet.GetTotalScore();
                    // The next sheet has one more row filled, so the recursion ends at a complete
                    // sheet.
                    found = after.emplace(std::make_pair(category, score), gain + Future(next)).first;
                }
                best = std::max(best, found->second);
            }
            values[static_cast<std::size_t>(hand)] = best;
        }
        return values;
    }
    // Each pattern's value: the hand's own when nothing is rolled, else the mean over its first rolled
    // die's six faces. Patterns with fewer dice to roll have lower codes in that die's digit order, so one
    // pass from the lowest code works.
    static std::vector<double> PatternValues(const std::vector<double>& hands) {
        std::vector<double> values(PATTERNS);
        for (int pattern = 0; pattern < PATTERNS; ++pattern) {
            int rest = pattern;
            int place = 1;
            int hand = 0;
            int handPlace = 1;
            // Holds the place value, a power of 7, of the first die to be rolled; -1 means that
            // every die is kept.
            int rolled = -1;
            for (int die = 0; die < 6; ++die, rest /= 7, place *= 7, handPlace *= 6) {
                const int digit = rest % 7;
                rolled = digit == 6 && rolled < 0 ? place : rolled;
                // Rebuilds the base-6 hand code. A die to be rolled adds 0, which does no harm
                // because the code is used only when there is none.
                hand += (digit == 6 ? 0 : digit) * handPlace;
            }
            if (rolled < 0) {
                values[static_cast<std::size_t>(pattern)] = hands[static_cast<std::size_t>(hand)];
                continue;
            }
            double sum = 0.0;
            for (int face = 0; face < 6; ++face) {
                // Swaps that die's 6 for a face. Pattern 6, die 0 rolled and the rest ones,
                // averages patterns 0 to 5, which are lower codes and so already done.
                sum += values[static_cast<std::size_t>(pattern - (6 - face) * rolled)];
            }
            values[static_cast<std::size_t>(pattern)] = sum / 6.0;
        }
        return values;
    }

    // Belongs to one BruteForce, and each test makes its own, so it starts empty every time.
    std::map<std::pair<int, int>, double> memo_;
};

struct EndGameCase {
    const char* name;
    std::vector<ScoreCategory> open;
    int subtotal;
};

class EndGameAgainstBruteForce : public testing::TestWithParam<EndGameCase> {};

TEST_P(EndGameAgainstBruteForce, SolverValueEqualsTheBruteForceWithinFloatRounding) {
    const EndGameCase& game = GetParam();
    const ScoreSheet sheet = SheetWithOpen(game.open, game.subtotal);
    const EndGames& solved = EndGames::Get();
    ASSERT_TRUE(solved.table.has_value());
    const std::int64_t index = solved.IndexOf(sheet);
    // Worked out from the score sheet and evaluator alone, without the solver's state space, so an
    // error there cannot hide in both values.
    const double expected = BruteForce().Future(sheet);
    EXPECT_NEAR(solved.floats[static_cast<std::size_t>(index)], expected, 2e-3);
    // The table stores fixed-point values, so half a step of rounding is allowed on top of the
    // float error.
    EXPECT_NEAR(solved.table->Value(index), expected, 0.5 / FIXED_POINT_SCALE + 2e-3);
}

using C = ScoreCategory;
// The subtotals sit around the bonus: from 45 it takes three sixes to reach 63, from 62 a single
// one does, and at 70 it is settled before the turn. The names become part of the test names, so
// they must be letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndGameAgainstBruteForce,
    testing::Values(EndGameCase{"SixesAt45", {C::Sixes}, 45}, EndGameCase{"SixesAt62", {C::Sixes}, 62},
                    EndGameCase{"ThreePairsBonusSettled", {C::ThreePairs}, 70},
                    EndGameCase{"SixesAndThreeOfAKindAt45", {C::Sixes, C::ThreeOfAKind}, 45},
                    EndGameCase{"TheTwoSumRows", {C::DiceDao, C::Stew}, 20},
                    EndGameCase{"FoursFourOfAKindStewAt50", {C::Fours, C::FourOfAKind, C::Stew}, 50},
                    EndGameCase{
                        "TheThreeStraights", {C::SmallStraight, C::BigStraight, C::FullStraight}, 63}),
    [](const testing::TestParamInfo<EndGameCase>& row) { return std::string(row.param.name); });

TEST(EndGame, OnlyFullStraightOpenIsWorth85TimesTheChanceOfTheStraight) {
    const EndGames& solved = EndGames::Get();
    ASSERT_TRUE(solved.table.has_value());
    const std::int64_t index = solved.IndexOf(SheetWithOpen({ScoreCategory::FullStraight}, 63));
    EXPECT_NEAR(solved.floats[static_cast<std::size_t>(index)], 16.73047, 1e-4);
    // Ties the literal to the chance, so the number compared above cannot drift from its
    // derivation.
    EXPECT_NEAR(85 * 0.196829080, 16.73047, 1e-5);
    EXPECT_NEAR(solved.table->Value(index), 16.73047, 0.5 / FIXED_POINT_SCALE);
}

} // namespace
} // namespace SixDiceGame::Solver
