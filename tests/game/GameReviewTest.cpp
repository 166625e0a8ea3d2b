// The review of a game's decisions against known advice: each loss, their sum per turn and in all, the
// costliest three, and decisions the advisor does not rank.
#include "game/GameReview.h"

#include "FakeAdvisor.h"

#include <gtest/gtest.h>

#include <map>

namespace SixDiceGame {
namespace {

constexpr DiceKeep FIRST_TWO{true, true, false, false, false, false};
constexpr DiceKeep SECOND_AND_THIRD{false, true, true, false, false, false};
constexpr DiceKeep LAST_TWO{false, false, false, false, true, true};

GameState StateAt(std::int32_t turn, std::int32_t rollsSpent, Hand hand) {
    GameState state;
    state.turn = turn;
    state.rolls.currentRollCount = rollsSpent;
    state.rolls.hasRolled = true;
    state.lastDiceValues = std::move(hand);
    return state;
}

// The advice in each situation of the game below, by turn and rolls spent.
class ScriptedGame : public ::testing::Test {
protected:
    void SetUp() override {
        advisor.SetAnswer([this](const GameState& state) {
            const auto found = answers.find({state.turn, state.rolls.currentRollCount});
            return found == answers.end() ? Advice{} : found->second;
        });
    }

    std::map<std::pair<std::int32_t, std::int32_t>, Advice> answers{
        // Turn 1, first roll: 1 1 1 3 4 5. Keeping two 1s (at other places in the ranking) costs 4.
        {{1, 1}, {true, {{LAST_TWO, 230.0}, {SECOND_AND_THIRD, 226.0}}, {{ScoreCategory::Ones, 220.0}}}},
        // Turn 1, second roll: entering Ones costs 5 against rolling once more.
        {{1, 2}, {true, {{LAST_TWO, 210.0}}, {{ScoreCategory::Sixes, 207.0}, {ScoreCategory::Ones, 205.0}}}},
        // Turn 2: 10 lost; turn 3: the best entry; turn 5 an estimate, 1 lost.
        {{2, 3}, {true, {}, {{ScoreCategory::Stew, 190.0}, {ScoreCategory::ThreeWithTwo, 180.0}}}},
        {{3, 3}, {true, {}, {{ScoreCategory::Fives, 170.0}, {ScoreCategory::Twos, 150.0}}}},
        {{4, 3}, {true, {}, {{ScoreCategory::Fours, 160.0}}}},
        {{5, 3}, {false, {}, {{ScoreCategory::Threes, 150.5}, {ScoreCategory::Twos, 149.5}}}},
    };
    testutil::FakeAdvisor advisor;
    const std::vector<GameDecision> decisions{
        {StateAt(1, 1, {1, 1, 1, 3, 4, 5}), FIRST_TWO},
        {StateAt(1, 2, {1, 1, 2, 2, 6, 6}), ScoreCategory::Ones},
        {StateAt(2, 3, {2, 2, 2, 5, 5, 1}), ScoreCategory::ThreeWithTwo},
        {StateAt(3, 3, {5, 5, 5, 5, 1, 2}), ScoreCategory::Fives},
        {StateAt(4, 3, {4, 4, 1, 1, 2, 3}), ScoreCategory::Stew}, // not among the ranked entries
        {StateAt(5, 3, {2, 2, 3, 3, 4, 6}), ScoreCategory::Twos},
    };
};

TEST_F(ScriptedGame, EachDecisionLosesItsShortfallAgainstTheBestMoveAndTheLossesAddUp) {
    const GameReview review = ReviewGame(advisor, decisions);
    ASSERT_EQ(review.decisions.size(), 5u) << "the entry the advisor does not rank is left out";
    const double losses[] = {4.0, 5.0, 10.0, 0.0, 1.0};
    for (std::size_t i = 0; i < review.decisions.size(); ++i) {
        EXPECT_DOUBLE_EQ(review.decisions[i].loss, losses[i]) << "decision " << i;
        EXPECT_DOUBLE_EQ(review.decisions[i].bestTotal - review.decisions[i].chosenTotal, losses[i]);
    }
    EXPECT_EQ(review.decisions[0].hand, (Hand{1, 1, 1, 3, 4, 5}));
    EXPECT_DOUBLE_EQ(review.totalLoss, 20.0);
    std::array<double, GameReview::TURNS> perTurn{};
    perTurn[0] = 9.0;
    perTurn[1] = 10.0;
    perTurn[4] = 1.0;
    EXPECT_EQ(review.lossPerTurn, perTurn);
    EXPECT_FALSE(review.exact) << "turn 5 was weighed by the estimate";
}

TEST_F(ScriptedGame, TheCostliestAreTheThreeLargestLossesCostliestFirstAndNeverALosslessOne) {
    EXPECT_EQ(ReviewGame(advisor, decisions).costliest, (std::vector<std::size_t>{2, 1, 0}));
    // Two costly decisions and the best entry: only the two are named.
    const std::vector<GameDecision> fewer{decisions[3], decisions[1], decisions[5]};
    EXPECT_EQ(ReviewGame(advisor, fewer).costliest, (std::vector<std::size_t>{1, 2}));
    EXPECT_TRUE(ReviewGame(advisor, {}).costliest.empty());
}

TEST_F(ScriptedGame, AGameOfBestMovesLosesNothingAndItsReviewIsExact) {
    const std::vector<GameDecision> best{decisions[3]};
    const GameReview review = ReviewGame(advisor, best);
    EXPECT_TRUE(review.exact);
    EXPECT_DOUBLE_EQ(review.totalLoss, 0.0);
    EXPECT_TRUE(review.costliest.empty());
}

} // namespace
} // namespace SixDiceGame
