// The scripted player killed with SIGKILL at random moments while it plays on a real data folder: after
// every kill, the game the next start would continue is one the player actually reached (its state and
// locks both), never a mixed or broken one, and neither the finished games nor the lifetime sum ever go
// backwards. SIXDICE_KILLS sets the number of kills (50 by default); the figures go to standard output.
#include "RunProgram.h"
#include "TempFolder.h"

#include "engine/core/Engine.h"
#include "game/SixDiceGameManager.h"
#include "history/SqliteGameJournal.h"
#include "rules/GameStateText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

namespace {

using namespace SixDiceGame;

constexpr int DEFAULT_KILLS = 50;

int Kills() {
    const char* kills = std::getenv("SIXDICE_KILLS");
    return kills ? std::atoi(kills) : DEFAULT_KILLS;
}

std::int64_t LifetimeSum(const std::filesystem::path& folder) {
    std::ifstream file(folder / engine::SETTINGS_FILE_NAME);
    const nlohmann::json settings = nlohmann::json::parse(file, nullptr, false);
    return settings.is_object() ? settings.value(HISTORICAL_TOTAL_KEY, std::int64_t{0}) : 0;
}

// Every game in progress the player reached, in the order reached: one JSON line each.
std::vector<std::string> ReachedStates(const std::filesystem::path& log) {
    std::vector<std::string> lines;
    std::ifstream file(log);
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(KillTest, EveryStartAfterAKillResumesAReachedStateAndNothingGoesBackwards) {
    const testutil::TempFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    const std::filesystem::path log = folder.Path() / "reached.jsonl";
    std::filesystem::create_directories(data);
    std::mt19937 random(20261224);
    std::int64_t finished = 0;
    std::int64_t lifetime = 0;
    int resumed = 0;
    int resumedTheLast = 0;
    std::size_t mostActionsBehind = 0;
    const int kills = Kills();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        {
            testutil::RunningProgram player(
                {.path = SIXDICE_KILL_PLAYER,
                 .arguments = {data.string(), log.string(), std::to_string(kill + 1)},
                 .timeLimit = std::chrono::seconds(60)});
            ASSERT_TRUE(player.Started());
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 1500)(random)));
            ASSERT_FALSE(player.HasEnded()) << player.Wait().err;
            player.Kill();
            player.Wait();
        }
        const std::vector<std::string> reached = ReachedStates(log);
        SixDiceHistory::SqliteGameJournal history(
            {.dataFolder = data,
             .warn = [](const std::string& warning) { ADD_FAILURE() << "the history warned: " << warning; }});
        if (const std::optional<GameInProgress> game = history.InProgress()) {
            // What the game takes up: a turn that has not rolled shows no lock.
            const DiceLocks locks = game->state.rolls.hasRolled ? game->locks : DiceLocks{};
            const std::string kept =
                nlohmann::json{{"state", SaveGameState(game->state)}, {"locks", locks}}.dump();
            const auto found = std::find(reached.rbegin(), reached.rend(), kept);
            ASSERT_NE(found, reached.rend()) << "a state never reached: " << kept;
            ++resumed;
            mostActionsBehind =
                std::max(mostActionsBehind, static_cast<std::size_t>(found - reached.rbegin()));
            resumedTheLast += found == reached.rbegin() ? 1 : 0;
        }
        const std::int64_t nowFinished = history.Statistics().gamesFinished;
        const std::int64_t nowLifetime = LifetimeSum(data);
        EXPECT_GE(nowFinished, finished);
        EXPECT_GE(nowLifetime, lifetime);
        finished = nowFinished;
        lifetime = nowLifetime;
    }
    std::printf("kills %d, a game in progress after %d of them (%d at the last state reached, at most %zu "
                "actions behind), %lld games finished, lifetime sum %lld\n",
                kills, resumed, resumedTheLast, mostActionsBehind, static_cast<long long>(finished),
                static_cast<long long>(lifetime));
}

} // namespace
