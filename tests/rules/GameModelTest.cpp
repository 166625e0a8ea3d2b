// The game model without a scene: pending scores, entries with the double and the bonus, the roll budget,
// the boosters and their offers, new games, and the state as plain values.
#include "rules/GameModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace SixDiceGame;
using C = ScoreCategory;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

// Threes 9, Fives 15, ThreeOfAKind 30, ThreeWithTwo 40, DoubleThreeOfAKind 85, the two sums 24.
const Hand TWO_TRIPLES{3, 3, 3, 5, 5, 5};

TEST(GameModel, PendingScoresAreTheOpenCategoriesTheHandEarnsInNeverBonusNeverZero) {
    GameModel model;
    // Enter takes the amount from its caller and needs no hand on the table. Filling this category
    // first is what keeps its 85 out of the list below.
    model.Enter(C::DoubleThreeOfAKind, 85);
    EXPECT_THAT(model.TestHand(TWO_TRIPLES),
                ElementsAre(Pair(C::Threes, 9), Pair(C::Fives, 15), Pair(C::ThreeOfAKind, 30),
                            Pair(C::ThreeWithTwo, 40), Pair(C::DiceDao, 24), Pair(C::Stew, 24)));
    EXPECT_EQ(model.State().lastDiceValues, TWO_TRIPLES);

    // The categories that only the two triples earned, such as Threes and ThreeWithTwo, have to
    // disappear. The sums follow the new dice: 1 + 2 + 2 + 4 + 6 + 6 = 21.
    EXPECT_THAT(model.TestHand({1, 2, 2, 4, 6, 6}),
                ElementsAre(Pair(C::Ones, 1), Pair(C::Twos, 4), Pair(C::Fours, 4), Pair(C::Sixes, 12),
                            Pair(C::DiceDao, 21), Pair(C::Stew, 21)))
        << "a new hand replaces every pending score";
    EXPECT_EQ(model.PreviewScore(C::Twos), 4);
    // A category without a pending score previews as no value rather than 0, so the caller can
    // tell the two apart.
    EXPECT_EQ(model.PreviewScore(C::ThreeOfAKind), std::nullopt);
}

TEST(GameModel, AnEntryWritesTheSheetAndClosesTheTurn) {
    GameModel model;
    // Two rolls are spent first, so that the full budget after the entry proves a reset.
    model.Rolls().Spend();
    model.Rolls().Spend();
    model.TestHand(TWO_TRIPLES);
    const GameModel::Entry entry = model.Enter(C::Stew, 24);
    EXPECT_EQ(entry.score, 24);
    EXPECT_FALSE(entry.doubled);
    EXPECT_EQ(entry.filledCount, 1);
    EXPECT_EQ(entry.bonus, std::nullopt);

    const GameState& state = model.State();
    EXPECT_EQ(state.scoreSheet.Scores.at(C::Stew), 24);
    EXPECT_TRUE(state.pendingScores.empty());
    EXPECT_EQ(state.rolls, RollBudget{}) << "the next turn has its full budget";
    // A new model starts at turn 1, and each entry moves it on by one.
    EXPECT_EQ(state.turn, 2);
    EXPECT_EQ(state.lastDiceValues, TWO_TRIPLES) << "the hand stays on the table";
}

TEST(GameModel, ADoubleCountsInThePreviewAndIsUsedUpByTheNextEntryEvenAZero) {
    struct Case {
        const char* what;
        ScoreCategory cat;
        std::int32_t score;
        std::int32_t written;
    };
    // The second case enters 0, where doubling changes nothing. It shows that the double is used
    // up by the entry itself and not by a gain in points.
    for (const Case& c :
         {Case{"a scoring entry", C::ThreeOfAKind, 30, 60}, Case{"a zero entry", C::Ones, 0, 0}}) {
        SCOPED_TRACE(c.what);
        GameModel model;
        model.TestHand(TWO_TRIPLES);
        model.GrantDouble();
        EXPECT_TRUE(model.Boosters().isScoreDoubleActive);
        // The double is applied when a score is read for preview or written by Enter, while the
        // pending scores keep 30. Enter therefore takes the raw amount; passing the previewed 60
        // would double it twice.
        EXPECT_EQ(model.PreviewScore(C::ThreeOfAKind), 60);
        EXPECT_EQ(model.State().pendingScores.at(C::ThreeOfAKind), 30) << "pending scores stay raw";

        const GameModel::Entry entry = model.Enter(c.cat, c.score);
        EXPECT_TRUE(entry.doubled);
        EXPECT_EQ(entry.score, c.written);
        EXPECT_EQ(model.State().scoreSheet.Scores.at(c.cat), c.written);
        EXPECT_FALSE(model.Boosters().isScoreDoubleActive);
        // Using the double ends its active state but not the record that it was granted, so a
        // second one stays barred.
        EXPECT_FALSE(model.Boosters().CanDouble()) << "one double a game";

        model.TestHand(TWO_TRIPLES);
        // The second turn gives the plain 24, not 48, so nothing of the double is left over.
        EXPECT_EQ(model.PreviewScore(C::Stew), 24);
        EXPECT_FALSE(model.Enter(C::Stew, 24).doubled);
    }
}

TEST(GameModel, TheEntryThatMakesTheBonusDueSettlesItAfterCountingItself) {
    GameModel model;
    model.Enter(C::Sixes, 30);
    model.Enter(C::Fives, 25);
    // The upper total becomes 30 + 25 + 8 = 63, exactly the threshold, so reaching it is enough.
    const GameModel::Entry reaching = model.Enter(C::Fours, 8);
    EXPECT_EQ(reaching.filledCount, 3) << "counted before the bonus it settles";
    EXPECT_EQ(reaching.bonus, 80);
    // The settled bonus fills a category of its own: three entries plus Bonus make four, and 63 +
    // 80 makes the total 143.
    EXPECT_EQ(model.State().scoreSheet.GetFilledCount(), 4);
    EXPECT_EQ(model.State().scoreSheet.GetTotalScore(), 143);
    EXPECT_EQ(model.Enter(C::Ones, 1).bonus, std::nullopt) << "settled once";

    GameModel low;
    // Category numbers 1 to 6 are the upper categories in face order, so the face can be used as
    // the category. While one of them is open the bonus stays undecided and no value is returned.
    for (int face = 1; face <= 5; ++face) {
        EXPECT_EQ(low.Enter(ScoreCategory{face}, face).bonus, std::nullopt);
    }
    // The upper total is 1 + 2 + 3 + 4 + 5 + 6 = 21, so the bonus is settled at 0. That differs
    // from no value, which means that this entry settled nothing.
    EXPECT_EQ(low.Enter(C::Sixes, 6).bonus, 0) << "the last upper entry below 63";
}

TEST(GameModel, RollBudgetOfThreeWithRollsGivenBack) {
    RollBudget rolls;
    EXPECT_FALSE(rolls.hasRolled);
    EXPECT_FALSE(rolls.HasSpentRoll());
    // The budget cannot rise above three: giving back before any roll leaves it unchanged instead
    // of saving up a fourth.
    rolls.GiveBack();
    EXPECT_EQ(rolls.Remaining(), 3) << "nothing spent, nothing to give back";
    for (int roll = 0; roll < 3; ++roll) {
        ASSERT_TRUE(rolls.CanRoll());
        rolls.Spend();
    }
    EXPECT_FALSE(rolls.CanRoll());
    EXPECT_EQ(rolls.Remaining(), 0);
    EXPECT_TRUE(rolls.hasRolled);
    // A roll given back after the budget ran out makes rolling possible again, with one left and
    // not a full turn.
    rolls.GiveBack();
    EXPECT_TRUE(rolls.CanRoll());
    EXPECT_EQ(rolls.Remaining(), 1);
    rolls.Reset();
    EXPECT_EQ(rolls, RollBudget{});
}

TEST(GameModel, TwoExtraRollsAGameEachGivingBackASpentRoll) {
    GameModel model;
    // Two rolls have to be spent first, because giving back has no effect on an untouched budget.
    // The remaining rolls then go from 1 to 2 to 3, one for each booster.
    model.Rolls().Spend();
    model.Rolls().Spend();
    EXPECT_EQ(model.Boosters().AddRollsLeft(), 2);
    model.GrantExtraRoll();
    EXPECT_EQ(model.Rolls().Remaining(), 2);
    EXPECT_EQ(model.Boosters().AddRollsLeft(), 1);
    EXPECT_TRUE(model.Boosters().CanAddRoll());
    model.GrantExtraRoll();
    EXPECT_EQ(model.Rolls().Remaining(), 3);
    // The uses are counted over the game, apart from the roll budget, and two is the limit.
    EXPECT_EQ(model.Boosters().addCountUses, 2);
    EXPECT_FALSE(model.Boosters().CanAddRoll());
}

TEST(GameModel, BoostersAreOfferedFromABestOfOneHundredOrTheTenthFilledCategory) {
    struct Case {
        std::int32_t highScore;
        std::int32_t filledCount;
        bool atNewGame;
        bool afterEntry;
    };
    // The rows sit on both sides of each limit: 99 and 9 offer nothing, 99 and 10 offer only after
    // an entry, and 100 is enough at both moments with a single filled category.
    for (const Case& c : {Case{0, 1, false, false}, Case{99, 9, false, false}, Case{99, 10, false, true},
                          Case{100, 1, true, true}, Case{5000, 22, true, true}}) {
        SCOPED_TRACE(std::to_string(c.highScore) + " best, " + std::to_string(c.filledCount) + " filled");
        EXPECT_EQ(OffersBoostersAtNewGame(c.highScore), c.atNewGame);
        EXPECT_EQ(OffersBoostersAfterEntry(c.highScore, c.filledCount), c.afterEntry);
    }
}

TEST(GameModel, ANewGameClearsEverythingButTheLastHand) {
    GameModel model;
    // The moves before the reset change the sheet, the turn, the rolls, the pending scores and
    // both boosters, so a field that NewGame forgot would differ from a fresh state.
    model.TestHand(TWO_TRIPLES);
    model.GrantDouble();
    model.Rolls().Spend();
    model.GrantExtraRoll();
    model.Enter(C::Stew, 24);
    model.Rolls().Spend();
    model.TestHand({1, 1, 1, 1, 1, 1});

    model.NewGame();
    GameState fresh;
    // The last hand is the only field set on the fresh state, so the whole comparison below states
    // the one exception.
    fresh.lastDiceValues = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(model.State(), fresh);
}

TEST(GameModel, TheStateIsPlainValuesACopyGoesItsOwnWayAndAGameResumesFromIt) {
    GameModel played;
    played.Rolls().Spend();
    played.TestHand(TWO_TRIPLES);
    played.GrantDouble();
    // Stored by value, so it keeps this moment while the model it came from plays on.
    const GameState saved = played.State();

    GameModel resumed(saved);
    EXPECT_EQ(resumed.State(), saved);
    // 85 doubled is 170. The waiting double is part of the state, so it is restored with it.
    EXPECT_EQ(resumed.Enter(C::DoubleThreeOfAKind, 85).score, 170) << "the double waits in the copy too";
    EXPECT_EQ(played.State(), saved) << "the copy played on, the original did not";
    EXPECT_NE(resumed.State(), saved);
    // The original makes the same move only after the copy has, so equal states show that the
    // outcome depends on the state alone.
    EXPECT_EQ(played.Enter(C::DoubleThreeOfAKind, 85).score, 170);
    EXPECT_EQ(played.State(), resumed.State()) << "the same moves from the same state";
}

} // namespace
