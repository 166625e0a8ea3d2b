// A scripted player for the kill test: plays game after game through taps in the headless runner on a
// real data folder, with the game's history in it, until it is killed. It continues a game the title
// offers. Before each action reaches the history, the state it leaves is appended to a log, so that the
// test can tell a state that was reached from one that never was.
// Usage: sixdice_kill_player DATA_FOLDER STATE_LOG SEED [GAMES]
// With GAMES it plays that many games to their end, then the next one up to its last entry, and exits:
// a history to look at, with a game to finish by hand.
#include "GameFixture.h"
#include "GamePlay.h"

#include "game/SixDiceGameManager.h"
#include "history/SqliteGameJournal.h"
#include "rules/GameStateText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

namespace {

using namespace SixDiceGame;
using SixDiceGame::testing::GameSession;

// Passes every call on to the history, after writing down the game in progress it leaves: its state
// and the locks on the table, one JSON line each, as the history reads them back.
class LoggingJournal final : public GameJournal {
public:
    LoggingJournal(GameJournal& history, const std::filesystem::path& log)
        : history_(history), log_(log, std::ios::app) {}

    void GameStarted(const GameState& start, std::optional<std::uint32_t> seed) override {
        Reached(start, {});
        history_.GameStarted(start, seed);
    }
    void RollLanded(const DiceLocks& lockedBefore, const Hand& faces, const GameState& after) override {
        Reached(after, lockedBefore);
        history_.RollLanded(lockedBefore, faces, after);
    }
    void LocksChanged(const DiceLocks& locks) override {
        Reached(state_, locks);
        history_.LocksChanged(locks);
    }
    void Entered(ScoreCategory category, std::int32_t score, bool doubled, const GameState& after) override {
        Reached(after, {});
        history_.Entered(category, score, doubled, after);
    }
    void BoosterGranted(BoosterKind kind, const GameState& after) override {
        Reached(after, locks_);
        history_.BoosterGranted(kind, after);
    }
    void GameEnded(GameEnding ending, const GameState& last) override { history_.GameEnded(ending, last); }

    std::optional<GameInProgress> InProgress() const override { return history_.InProgress(); }
    std::vector<RankedGame> TopGames(std::int32_t count) const override { return history_.TopGames(count); }
    GameStatistics Statistics() const override { return history_.Statistics(); }

private:
    void Reached(const GameState& state, const DiceLocks& locks) {
        state_ = state;
        locks_ = locks;
        // Written through to the system at once: a kill does not lose what the kernel holds.
        log_ << nlohmann::json{{"state", SaveGameState(state)}, {"locks", locks}}.dump() << std::endl;
    }

    GameJournal& history_;
    std::ofstream log_;
    GameState state_;
    DiceLocks locks_{};
};

// One step of the player: whatever a player would tap next on what shows.
void Step(GameSession& game, std::mt19937& random) {
    SixDiceGameManager& manager = *game.Object("Canvas/GameManager").GetComponent<SixDiceGameManager>();
    SimpleDiceController& roller = game.Roller();
    const auto chance = [&](double p) {
        return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p;
    };
    if (game.TipShown()) {
        game.CloseTip(); // confirms a zero entry, or closes a tip
    } else if (game.IsShown("Canvas/MainPanel")) {
        game.TapUi(game.IsShown("Canvas/MainPanel/Continue") ? "Canvas/MainPanel/Continue"
                                                             : "Canvas/MainPanel/Yes");
    } else if (game.IsShown("Canvas/GameOver")) {
        game.TapUi("Canvas/GameOver/Again");
    } else if (roller.IsRotating() || (!roller.HasRolled() && manager.IsAutomaticRollPending())) {
        game.Runner().Step();
    } else if (!roller.HasRolled() || (roller.GetRemainingRolls() > 0 && chance(0.6))) {
        if (roller.HasRolled() && chance(0.5)) {
            game.TapDie(std::uniform_int_distribution<int>(1, 6)(random));
        }
        game.TapUi("Canvas/GameManager/Six");
    } else {
        std::vector<ScoreCategory> open;
        for (ScoreCategory cat : ALL_CATEGORIES) {
            if (cat != ScoreCategory::Bonus && !manager.IsCategoryFilled(cat)) {
                open.push_back(cat);
            }
        }
        if (open.empty()) {
            return;
        }
        // Mostly the best entry for the hand, sometimes any: games of every kind of total.
        const auto best = std::max_element(open.begin(), open.end(), [&](ScoreCategory a, ScoreCategory b) {
            return manager.Model()->PreviewScore(a).value_or(0) <
                   manager.Model()->PreviewScore(b).value_or(0);
        });
        const ScoreCategory pick =
            chance(0.8) ? *best
                        : open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random)];
        game.TapUi(SixDiceGame::testing::ButtonPath(pick));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: sixdice_kill_player DATA_FOLDER STATE_LOG SEED [GAMES]\n";
        return 2;
    }
    const std::filesystem::path dataFolder = argv[1];
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    SixDiceHistory::SqliteGameJournal history({.dataFolder = dataFolder});
    LoggingJournal journal(history, argv[2]);
    GameSession game(dataFolder, {.seed = seed, .journal = &journal});
    std::mt19937 random(seed);
    const std::int64_t games = argc == 5 ? std::strtoll(argv[4], nullptr, 10) : -1; // -1: until killed
    const auto& manager = *game.Object("Canvas/GameManager").GetComponent<SixDiceGameManager>();
    for (;;) {
        Step(game, random);
        const auto open = std::count_if(ALL_CATEGORIES.begin(), ALL_CATEGORIES.end(), [&](ScoreCategory cat) {
            return cat != ScoreCategory::Bonus && !manager.IsCategoryFilled(cat);
        });
        const bool lastEntryLeft = open == 1 && !game.TipShown() && !game.IsShown("Canvas/MainPanel");
        if (games >= 0 && lastEntryLeft && history.Statistics().gamesFinished >= games) {
            return 0; // the history stores everything told before it goes
        }
    }
}
