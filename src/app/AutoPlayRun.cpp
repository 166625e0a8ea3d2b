// Running one auto-played game headless and reading its entries from the run's log lines.
#include "app/AutoPlayRun.h"

#include "app/RewardedVideoWiring.h"
#include "app/ScratchFolder.h"
#include "engine/ui/Button.h"
#include "game/SixDiceGameManager.h"
#include "game/scene/GameSceneFile.h"
#include "game/scene/SceneFileReader.h"
#include "platform/headless/HeadlessRunner.h"
#include "tools/GameAutoTester.h"

#include <charconv>
#include <iostream>

namespace SixDiceApp {
namespace {

using SixDiceGame::GameAutoTester;

constexpr const char* START_BUTTON = "MainPanel/Yes";
// Far more than 50 turns take even with slow dice: a run still going then is stuck.
constexpr double SECONDS_PER_TURN_LIMIT = 20.0;

std::string_view Before(std::string_view format, std::string_view field) {
    return format.substr(0, format.find(field));
}

// Follows the run's lines: its entries, whether it saw the game over, and its last error.
class RunTally final : public engine::LogSink {
public:
    explicit RunTally(AutoPlayOutcome& outcome) : outcome_(outcome) {}

    void Write(engine::LogLevel level, std::string_view text) override {
        if (level == engine::LogLevel::Error &&
            (text == GameAutoTester::MISSING_COMPONENTS || text == GameAutoTester::NO_OPEN_CATEGORY ||
             text == SixDiceGame::SixDiceGameManager::NO_CATEGORY_BUTTONS)) {
            outcome_.failure = std::string(text);
        } else if (text.starts_with(Before(GameAutoTester::GAME_OVER_FORMAT, "{0}"))) {
            outcome_.finished = true;
        } else if (text.starts_with(Before(GameAutoTester::CHOICE_FORMAT, "{0}"))) {
            ReadChoice(text.substr(Before(GameAutoTester::CHOICE_FORMAT, "{0}").size()));
        }
    }

private:
    void ReadChoice(std::string_view fields) {
        const std::string_view format = GameAutoTester::CHOICE_FORMAT;
        const std::string_view separator =
            format.substr(format.find("{0}") + 3, format.find("{1}") - format.find("{0}") - 3);
        const std::size_t split = fields.find(separator);
        const auto cat = SixDiceGame::ParseCategory(fields.substr(0, split));
        const std::string_view number = fields.substr(split + separator.size());
        std::int32_t score = 0;
        const auto parsed = std::from_chars(number.data(), number.data() + number.size(), score);
        if (cat && parsed.ec == std::errc{}) {
            outcome_.sheet.SetScore(*cat, score);
        }
    }

    AutoPlayOutcome& outcome_;
};

engine::Button* StartButton(engine::Scene& scene) {
    engine::SceneObject* canvas = scene.Find("Canvas");
    engine::SceneObject* button = canvas ? canvas->FindChild(START_BUTTON) : nullptr;
    return button ? button->GetComponent<engine::Button>() : nullptr;
}

// The bonus as the manager settles it once the upper section is done.
void SettleBonus(SixDiceGame::ScoreSheet& sheet) {
    if (!sheet.IsCategoryFilled(SixDiceGame::ScoreCategory::Bonus)) {
        sheet.SetScore(SixDiceGame::ScoreCategory::Bonus, sheet.GetBonusScore());
    }
}

// Presses the start button and lets a tester play the game to its end; `outcome` learns why not.
void StartAndPlay(engine::headless::HeadlessRunner& runner, const AutoPlaySettings& settings,
                  AutoPlayOutcome& outcome) {
    if (!outcome.failure.empty()) {
        return; // the scene's start-up already said why it cannot be played
    }
    engine::Button* start = StartButton(runner.GetScene());
    if (!start) {
        outcome.failure = std::string("the scene has no start button Canvas/") + START_BUTTON;
        return;
    }
    start->Press();
    auto& tester = runner.GetScene().CreateObject("GameAutoTester").AddComponent<GameAutoTester>();
    tester.stepDelay = settings.stepDelay;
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
    engine::headless::HeadlessRunner runner(options);
    RunTally tally(outcome);
    engine::Log& log = runner.GetEngine().GetLog();
    log.AddSink(tally);
    if (settings.echo) {
        log.AddSink(*settings.echo);
    }
    try {
        runner.GetEngine().LoadScene(
            "Game", [&](engine::Scene& scene) { SixDiceGame::BuildGameScene(scene, settings.sceneFile); });
        HandTheAdManagerToTheGame(runner.GetEngine());
        runner.Step();
        StartAndPlay(runner, settings, outcome);
    } catch (const SixDiceGame::SceneFileError& error) {
        outcome.failure = error.what();
    }
    log.RemoveSink(tally);
    if (settings.echo) {
        log.RemoveSink(*settings.echo);
    }
    if (!outcome.finished && outcome.failure.empty()) {
        outcome.failure = "the auto-play stopped after " + std::to_string(GameAutoTester::MAX_TURNS) +
                          " turns before the game finished";
    }
    SettleBonus(outcome.sheet);
    return outcome;
}

void StdoutLogSink::Write(engine::LogLevel level, std::string_view text) {
    std::string line = std::string("[") + engine::LogLevelName(level) + "] ";
    for (char c : text) {
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    std::cout << line << '\n';
}

} // namespace SixDiceApp
