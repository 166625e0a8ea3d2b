// The advisors on end-games whose best play is known in closed form: the straight chased with two or
// three rolls, a waiting double on the last entry, the bonus a doubled entry settles.
#include "solver/ExactAdvisor.h"
#include "solver/Solver.h"
#include "solver/SolverCategories.h"
#include "solver/TurnEstimateAdvisor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace SixDiceGame::Solver {
namespace {

// Solves on first use and shares the result between the tests, as the solve is the costly part.
// Layer 20 means 20 of the 21 entered rows are filled, which matches the sheets LastTurn builds.
const ExactAdvisor& LastTurnAdvisor() {
    static const ExactAdvisor advisor = [] {
        SolveRequest request;
        request.lowestLayer = 20;
        return ExactAdvisor(*SolveInMemory(request));
    }();
    return advisor;
}

// Every row filled but `open`: the upper rows add up to `subtotal`, each lower row holds 10.
GameState LastTurn(ScoreCategory open, int subtotal, Hand hand, int rollsSpent) {
    GameState state;
    bool subtotalWritten = false;
    for (int index = 0; index < ENTERED_CATEGORIES; ++index) {
        const ScoreCategory category = CategoryOfIndex(index);
        if (category != open) {
            const bool upper = index < UPPER_CATEGORIES;
            // The first closed upper row carries the whole subtotal and the others get 0. With
            // Sixes open and 45 asked for, Ones holds 45 and Twos to Fives hold 0; the sum is what
            // counts, not whether dice could give that row.
            state.scoreSheet.SetScore(category, upper ? (subtotalWritten ? 0 : subtotal) : 10);
            subtotalWritten = subtotalWritten || upper;
        }
    }
    // Has to follow the fills, since it reads the subtotal. At 63 it writes 80; at 45 with Sixes
    // open it writes nothing, so the bonus can still be won by the last entry.
    state.scoreSheet.SettleBonus();
    state.lastDiceValues = std::move(hand);
    state.rolls.currentRollCount = rollsSpent;
    // Set apart from the count because a count of 0 can also mean that an extra roll was given
    // back after the first.
    state.rolls.hasRolled = true;
    return state;
}

TEST(ExactAdvisor, ChasesTheStraightWithTheRightFiveDice) {
    for (const int rollsSpent : {1, 0}) { // 0: an extra roll given back after the first
        const GameState state = LastTurn(ScoreCategory::FullStraight, 63, {5, 1, 2, 5, 3, 4}, rollsSpent);
        const Advice advice = LastTurnAdvisor().Advise(state);
        const double total = state.scoreSheet.GetTotalScore();
        EXPECT_TRUE(advice.exact);
        // Each of 1, 2, 3 and 4 is kept or not and the fives are kept 0, 1 or 2 times: 2^4 * 3 =
        // 48, less the keep of all six dice.
        ASSERT_EQ(advice.keeps.size(), 47U) << "every multiset of the hand but all six";
        const DiceKeep best = advice.keeps.front().keep;
        EXPECT_EQ(std::count(best.begin(), best.end(), true), 5);
        EXPECT_FALSE(best[0] && best[3]) << "one of the two fives goes";
        const int rolls = 3 - rollsSpent;
        // One die must still show a six, at 1/6 a roll. Two rolls succeed with chance 1 - 25/36,
        // worth about 25.97 points; three with 1 - 125/216, worth about 35.81.
        EXPECT_NEAR(advice.keeps.front().expectedTotal, total + 85 * (1 - std::pow(5.0 / 6.0, rolls)), 0.02);
        ASSERT_EQ(advice.entries.size(), 1U);
        EXPECT_EQ(advice.entries.front().category, ScoreCategory::FullStraight);
        // Entered now, the hand has two fives and no six, so the straight scores 0 and the total
        // stays as it is.
        EXPECT_DOUBLE_EQ(advice.entries.front().expectedTotal, total);
    }
}

TEST(ExactAdvisor, WaitingDoubleCountsOnThisEntryAndItsBonus) {
    struct Row {
        bool doubled;
        double points; // over the sheet's total
    };
    // Two sixes score 12 and bring the subtotal to 57, short of the bonus. Doubled they score 24
    // and bring it to 69, so the same entry also earns the 80.
    for (const Row row : {Row{false, 12.0}, Row{true, 24.0 + 80.0}}) {
        GameState state = LastTurn(ScoreCategory::Sixes, 45, {6, 1, 6, 1, 1, 2}, 3);
        state.boosters.isScoreDoubleActive = row.doubled;
        const Advice advice = LastTurnAdvisor().Advise(state);
        EXPECT_TRUE(advice.keeps.empty()) << "no roll left";
        ASSERT_EQ(advice.entries.size(), 1U);
        EXPECT_DOUBLE_EQ(advice.entries.front().expectedTotal, state.scoreSheet.GetTotalScore() + row.points);
    }
}

TEST(TurnEstimateAdvisor, OnTheLastTurnItAgreesWithTheExactOneButSaysItIsAnEstimate) {
    const GameState state = LastTurn(ScoreCategory::Sixes, 45, {6, 1, 6, 1, 1, 2}, 1);
    const Advice exact = LastTurnAdvisor().Advise(state);
    // Needs no table: with one row open no later turn exists for the estimate to leave out, so
    // both advisors should reach the same values.
    const Advice estimate = TurnEstimateAdvisor().Advise(state);
    EXPECT_FALSE(estimate.exact);
    ASSERT_EQ(estimate.keeps.size(), exact.keeps.size());
    for (std::size_t i = 0; i < exact.keeps.size(); ++i) {
        // Compares by rank, so both lists must also be in the same order of value.
        EXPECT_NEAR(estimate.keeps[i].expectedTotal, exact.keeps[i].expectedTotal, 0.02);
    }
    // The flags follow the dice as they lie in the hand, so places 0 and 2 are the two sixes.
    EXPECT_EQ(estimate.keeps.front().keep, (DiceKeep{true, false, true, false, false, false}));
}

TEST(Advisors, SayNothingBeforeTheTurnsFirstRoll) {
    GameState state = LastTurn(ScoreCategory::Sixes, 45, {6, 1, 6, 1, 1, 2}, 0);
    // The hand still holds six dice, as it would after the previous turn, and they must not be
    // ranked as if they had just been rolled.
    state.rolls.hasRolled = false;
    const TurnEstimateAdvisor estimate;
    for (const Advisor* advisor :
         {static_cast<const Advisor*>(&LastTurnAdvisor()), static_cast<const Advisor*>(&estimate)}) {
        const Advice advice = advisor->Advise(state);
        EXPECT_TRUE(advice.keeps.empty());
        EXPECT_TRUE(advice.entries.empty());
    }
}

} // namespace
} // namespace SixDiceGame::Solver

namespace SixDiceGame::Solver {
namespace {

TEST(ExactAdvisor, ASubtotalOnlyADoubleReachesIsReadNearbyAndNotCalledExact) {
    GameState state;
    state.scoreSheet.SetScore(ScoreCategory::Ones, 8); // four ones, doubled: no plain game gets there
    state.lastDiceValues = {1, 2, 3, 4, 5, 6};
    state.rolls.currentRollCount = 1;
    state.rolls.hasRolled = true;
    // Just the flag is checked. The shared advisor solved from layer 20 up, and this sheet has a
    // single row filled, so its expected totals would prove nothing here.
    EXPECT_FALSE(LastTurnAdvisor().Advise(state).exact);
    // Replaces the 8 with what four ones score undoubled. The rest of the state is unchanged, so
    // the subtotal alone turns the flag.
    state.scoreSheet.SetScore(ScoreCategory::Ones, 4);
    EXPECT_TRUE(LastTurnAdvisor().Advise(state).exact);
}

} // namespace
} // namespace SixDiceGame::Solver
