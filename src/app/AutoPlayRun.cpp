// Running one auto-played game headless and taking its entries and its end from what the auto-player
// reports.
#include "app/AutoPlayRun.h"

#include "app/RewardedVideoWiring.h"
#include "app/ScratchFolder.h"
#include "engine/scene/SceneFileReader.h"
#include "engine/ui/Button.h"
#include "game/SixDiceGameManager.h"
#include "game/scene/GameSceneFile.h"
#include "platform/headless/HeadlessRunner.h"
#include "tools/GameAutoTester.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <thread>

namespace SixDiceApp {
namespace {

using SixDiceGame::AutoPlayEnd;
using SixDiceGame::GameAutoTester;

constexpr const char* START_BUTTON = "MainPanel/Yes";
// Far more than 50 turns take even with slow dice: a run still going then is stuck.
constexpr double SECONDS_PER_TURN_LIMIT = 20.0;

engine::Button* StartButton(engine::Scene& scene) {
    engine::SceneObject* canvas = scene.Find("Canvas");
    engine::SceneObject* button = canvas ? canvas->FindChild(START_BUTTON) : nullptr;
    return button ? button->GetComponent<engine::Button>() : nullptr;
}

// A scoreboard without a category the player can enter: the game is over before it begins.
bool HasNothingToPlay(engine::Scene& scene) {
    const auto* manager = scene.FindFirst<SixDiceGame::SixDiceGameManager>();
    return manager && manager->IsGameFinished();
}

void RecordEnd(AutoPlayEnd end, AutoPlayOutcome& outcome) {
    switch (end) {
    case AutoPlayEnd::Finished:
        outcome.finished = true;
        break;
    case AutoPlayEnd::MissingComponents:
        outcome.failure = GameAutoTester::MISSING_COMPONENTS;
        break;
    case AutoPlayEnd::NoOpenCategory:
        outcome.failure = GameAutoTester::NO_OPEN_CATEGORY;
        break;
    case AutoPlayEnd::OutOfTurns:
        outcome.failure = "the auto-play stopped after " + std::to_string(GameAutoTester::MAX_TURNS) +
                          " turns before the game finished";
        break;
    }
}

// Presses the start button and lets a tester play the game to its end; `outcome` learns what it entered
// and how it ended.
void StartAndPlay(engine::headless::HeadlessRunner& runner, const AutoPlaySettings& settings,
                  AutoPlayOutcome& outcome) {
    if (HasNothingToPlay(runner.GetScene())) {
        outcome.failure = SixDiceGame::SixDiceGameManager::NO_CATEGORY_BUTTONS; // logged by the manager
        return;
    }
    engine::Button* start = StartButton(runner.GetScene());
    if (!start) {
        outcome.failure = std::string("the scene has no start button Canvas/") + START_BUTTON;
        return;
    }
    start->Press();
    auto& tester = runner.GetScene().CreateObject("GameAutoTester").AddComponent<GameAutoTester>();
    tester.stepDelay = settings.stepDelay;
    tester.advisor = settings.advisor;
    // The game settles the bonus as it goes; the sheet here does the same after every entry.
    tester.onEntry = [&outcome](const SixDiceGame::AutoPlayEntry& entry) {
        outcome.sheet.SetScore(entry.choice.category, entry.choice.score);
        outcome.sheet.SettleBonus();
    };
    tester.onEnd = [&outcome](AutoPlayEnd end) { RecordEnd(end, outcome); };
    const engine::RoutineHandle run = tester.StartAutoPlay();
    const double limit = GameAutoTester::MAX_TURNS * (SECONDS_PER_TURN_LIMIT + 2.0 * settings.stepDelay);
    if (!runner.RunUntil([&] { return !tester.IsRoutineRunning(run); }, limit)) {
        outcome.failure = "the auto-play did not end within " + std::to_string(limit) + " simulated seconds";
    }
}

} // namespace

AutoPlayOutcome PlayOneGame(const AutoPlaySettings& settings) {
    AutoPlayOutcome outcome;
    const ScratchFolder data;
    engine::headless::HeadlessRunnerOptions options;
    options.dataFolder = data.Path();
    options.assetsFolder = settings.assetsFolder;
    options.randomSeed = settings.seed;
    options.frameSeconds = settings.frameSeconds;
    engine::headless::HeadlessRunner runner(options);
    engine::Log& log = runner.GetEngine().GetLog();
    if (settings.echo) {
        log.AddSink(*settings.echo);
    }
    try {
        runner.GetEngine().LoadScene(
            "Game", [&](engine::Scene& scene) { SixDiceGame::BuildGameScene(scene, settings.sceneFile); });
        HandTheAdManagerToTheGame(runner.GetEngine());
        runner.Step();
        StartAndPlay(runner, settings, outcome);
    } catch (const engine::SceneFileError& error) {
        outcome.failure = error.what();
    }
    if (settings.echo) {
        log.RemoveSink(*settings.echo);
    }
    return outcome;
}

std::vector<PlayedGame> PlayGamesOnEveryCore(const AutoPlaySettings& settings, std::size_t games) {
    std::vector<PlayedGame> played(games);
    std::atomic<std::size_t> next = 0;
    const auto play = [&] {
        AutoPlaySettings own = settings;
        for (std::size_t game = next++; game < played.size(); game = next++) {
            // Consecutive seeds: a report is reproduced by its first seed, and any game by its own.
            own.seed = settings.seed + static_cast<std::uint32_t>(game);
            try {
                played[game].outcome = PlayOneGame(own);
            } catch (...) {
                played[game].error = std::current_exception();
            }
        }
    };
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, played.size() + 1);
    std::vector<std::jthread> workers;
    for (std::size_t i = 1; i < threads; ++i) {
        workers.emplace_back(play);
    }
    play();
    workers.clear(); // joins
    return played;
}

void StdoutLogSink::Write(engine::LogLevel level, std::string_view text) {
    std::string line = std::string("[") + engine::LogLevelName(level) + "] ";
    for (char c : text) {
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    std::cout << line << '\n';
}

} // namespace SixDiceApp
