// Taking up a game that an earlier run left in progress, however that run ended: the next run's title
// offers 继续游戏, and continuing brings back the sheet, the hand with the dice showing it, the locks, the
// rolls left, the boosters and the header exactly as the last completed action left them. A roll still
// in flight when the run ended is not charged: the game comes back as it was before that roll.
#include "GameFixture.h"
#include "GamePlay.h"
#include "MemoryGameJournal.h"

#include "game/SixDiceGameManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace SixDiceGame::testing {
namespace {

constexpr const char* CONTINUE = "Canvas/MainPanel/Continue";

class Resume : public ::testing::Test {
protected:
    // A new run on the same data folder and journal; the one before it ends without a word.
    void Run() {
        play.reset();
        game.reset();
        game = std::make_unique<GameSession>(folder.Path(), GameOptions{.seed = 4, .journal = &journal});
        play = std::make_unique<GamePlay>(*game);
    }

    testutil::TempFolder folder;
    MemoryGameJournal journal;
    std::unique_ptr<GameSession> game;
    std::unique_ptr<GamePlay> play;
};

// Where the first run stops, through taps.
struct Stop {
    const char* what;
    std::function<void(GamePlay&, GameSession&)> reach;
};

void RollAndLockFirstDie(GamePlay& play, GameSession& game) {
    play.Roll();
    if (!game.IsDieLocked(1)) {
        game.TapDie(1);
    }
}

TEST_F(Resume, EveryTurnStateComesBackExactly) {
    const std::vector<Stop> stops = {
        {"before the first roll", [](GamePlay&, GameSession&) {}},
        {"after one roll with a lock", RollAndLockFirstDie},
        {"after two rolls with locks",
         [](GamePlay& player, GameSession& session) {
             RollAndLockFirstDie(player, session);
             player.Roll();
             session.TapDie(2);
         }},
        {"after three rolls with locks",
         [](GamePlay& player, GameSession& session) {
             RollAndLockFirstDie(player, session);
             player.Roll();
             session.TapDie(5);
             player.Roll();
         }},
        {"in a later turn, after an entry and a roll",
         [](GamePlay& player, GameSession& session) {
             player.Roll();
             player.Enter(ScoreCategory::Stew);
             player.WaitForAutomaticRoll();
             session.TapDie(3);
         }},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.what);
        Run();
        play->StartGame();
        stop.reach(*play, *game);
        const Table before = Look(*game);

        Run();
        ASSERT_TRUE(game->IsShown(CONTINUE));
        game->TapUi(CONTINUE);
        EXPECT_FALSE(game->IsShown("Canvas/MainPanel"));
        EXPECT_EQ(Look(*game), before);
        game->TapUi("Canvas/ExitGame");
        game->TapUi("Canvas/MainPanel/Yes");
        if (game->TipShown()) {
            game->CloseTip(); // drops the game, for the next stop's
        }
    }
}

TEST_F(Resume, AfterTheLastEntryTheTurnTakesItsAutomaticRollOnContinuing) {
    Run();
    play->StartGame();
    play->Roll();
    play->Enter(ScoreCategory::Stew);
    const Table before = Look(*game); // the run ends in the delay before the automatic roll

    Run();
    game->TapUi(CONTINUE);
    EXPECT_EQ(Look(*game), before);
    play->WaitForAutomaticRoll();
    EXPECT_EQ(game->Roller().GetRemainingRolls(), 2);
}

TEST_F(Resume, ARollInFlightComesBackAsTheStateBeforeIt) {
    Run();
    play->StartGame();
    RollAndLockFirstDie(*play, *game);
    const Table before = Look(*game);
    game->TapUi("Canvas/GameManager/Six");
    game->Runner().RunFor(0.3);
    ASSERT_TRUE(game->Roller().IsRotating());

    Run();
    game->TapUi(CONTINUE);
    EXPECT_EQ(Look(*game), before) << "the roll in flight is neither charged nor kept";
    play->Roll();
    EXPECT_EQ(game->Roller().GetRemainingRolls(), 1);
}

TEST_F(Resume, StartInsteadOfContinueAsksThenRecordsTheKeptGameAsAbandoned) {
    Run();
    play->StartGame();
    play->Roll();
    const GameState left = journal.InProgress()->state;

    Run();
    game->TapUi("Canvas/MainPanel/Yes");
    ASSERT_TRUE(game->TipShown());
    EXPECT_EQ(game->TipText(), SixDiceGameManager::NEW_GAME_QUESTION);
    game->CloseTip();
    const auto ended = journal.CallsOf<MemoryGameJournal::Ended>();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].ending, GameEnding::Abandoned);
    EXPECT_EQ(ended[0].last, left);
    EXPECT_FALSE(game->Roller().HasRolled());

    game->TapUi("Canvas/ExitGame");
    Run(); // the new game, untouched, is still the one in progress
    EXPECT_TRUE(game->IsShown(CONTINUE));
}

// Locks the journal kept from before an entry do not come back in the turn after it, which has not
// rolled: no die can be locked before a roll.
TEST_F(Resume, ATurnThatHasNotRolledComesBackWithNoDieLocked) {
    Run();
    GameState entered;
    entered.scoreSheet.SetScore(ScoreCategory::Stew, 20);
    entered.lastDiceValues = {1, 2, 3, 4, 5, 5};
    entered.turn = 2;
    journal.GameStarted(entered, std::nullopt);
    journal.LocksChanged({true, false, true, false, false, false});

    Run();
    game->TapUi(CONTINUE);
    for (int die = 1; die <= 6; ++die) {
        EXPECT_FALSE(game->IsDieLocked(die)) << "die " << die;
    }
    EXPECT_EQ(game->FacesOnTable(), entered.lastDiceValues);
    play->WaitForAutomaticRoll();
}

TEST_F(Resume, AKeptGameWithEveryCategoryFilledEndsOnContinuing) {
    Run();
    GameState full;
    for (ScoreCategory cat : ALL_CATEGORIES) {
        full.scoreSheet.SetScore(cat, cat == ScoreCategory::Bonus ? 0 : 1);
    }
    full.turn = 22;
    journal.GameStarted(full, std::nullopt); // the last entry was kept, the game's end was not

    Run();
    game->TapUi(CONTINUE);
    EXPECT_TRUE(game->IsShown("Canvas/GameOver"));
    const auto ended = journal.CallsOf<MemoryGameJournal::Ended>();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].ending, GameEnding::Finished);
    EXPECT_EQ(ended[0].last.scoreSheet.GetTotalScore(), 21);
}

} // namespace
} // namespace SixDiceGame::testing
