// The auto-player (one game with its log, or many games summarised for balancing) and the scoreboard
// generator run on a scene file.
#include "app/ToolCommands.h"

#include "app/AssetsFolder.h"
#include "app/AutoPlayRun.h"
#include "app/BalanceReport.h"
#include "app/CommandError.h"
#include "app/FiniteNumber.h"
#include "app/PlayCommand.h"
#include "app/ScratchFolder.h"
#include "engine/scene/SceneFields.h"
#include "engine/scene/SceneFileReader.h"
#include "engine/services/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/GameSceneFile.h"
#include "game/scene/SceneFileWriter.h"
#include "platform/headless/HeadlessRunner.h"
#include "solver/ExactAdvisor.h"
#include "solver/Solver.h"
#include "tools/ScoreboardGenerator.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace SixDiceApp {
namespace {

// Registers two developer subcommands. The first lets the machine play: its arguments become run
// settings, and the run then takes one of three paths, in a window, headless with the log echoed,
// or as many headless games tallied into one report. The second builds a scene in a headless
// engine, has a generator add the scoreboard to its canvas, and writes the scene to a new path.
// Parsing fills a shared argument struct for each before its callback runs, and both callbacks
// turn scene file errors into command errors.
constexpr float MAX_STEP_DELAY = 60.0f;
constexpr int MAX_GAMES = 1000000;
constexpr const char* GREEDY = "greedy";
constexpr const char* OPTIMAL = "optimal";

struct AutoPlayArguments {
    bool headless = false;
    // Left empty when the option is not given, which keeps a chosen seed of 0 apart from no choice
    // at all.
    std::optional<std::uint32_t> seed;
    float stepDelay = 0.5f;
    // Empty means one game with its log; a value of 1 still gives a report, over a single game.
    std::optional<int> games;
    bool json = false;
    std::string strategy = GREEDY;
    std::string assets;
    std::string scene;
};

struct GenerateArguments {
    std::string scene;
    std::string out;
    std::string assets;
};

// A folder given by the user is taken as it stands; the search runs only without one, and only a
// search that finds nothing fails here.
std::filesystem::path AssetsOrFail(const std::string& option) {
    const std::filesystem::path folder = option.empty() ? FindAssetsFolder() : std::filesystem::path(option);
    if (folder.empty()) {
        throw CommandError("cannot find the game's assets folder; give it with --assets DIR");
    }
    return folder;
}

// The exact advisor over the cached table, solved there first when none fits (on every core, saying so).
std::shared_ptr<const SixDiceGame::Advisor> OptimalAdvisor() {
    namespace Solver = SixDiceGame::Solver;
    const std::filesystem::path path = Solver::SolvedTable::DefaultPath();
    if (path.empty()) {
        throw CommandError(
            "the optimal strategy needs a cache folder for its table: set HOME or XDG_CACHE_HOME");
    }
    Solver::SolveRequest request;
    // The core count can be reported as 0 when it is unknown, so at least one thread is asked for.
    request.threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    bool told = false;
    // The notice hangs on the first progress call and the flag keeps it to one line, so a table
    // that loads without progress calls is used silently.
    request.progress = [&told](double) {
        if (!told) {
            std::cerr << "solving the optimal strategy's table once, for the cache ...\n";
            told = true;
        }
    };
    Solver::ReadyTable ready = Solver::LoadOrSolve(path, request);
    if (!ready.table) {
        throw CommandError("no table of the optimal strategy: " + ready.problem);
    }
    return std::make_shared<Solver::ExactAdvisor>(std::move(*ready.table));
}

AutoPlaySettings SettingsOf(const AutoPlayArguments& args) {
    AutoPlaySettings settings;
    settings.assetsFolder = AssetsOrFail(args.assets);
    // Relies on the assets folder set just above, so giving another assets folder also changes the
    // default scene.
    settings.sceneFile = args.scene.empty() ? settings.assetsFolder / SixDiceGame::GAME_SCENE_FILE
                                            : std::filesystem::path(args.scene);
    settings.seed = args.seed ? *args.seed : std::random_device{}();
    settings.stepDelay = args.stepDelay;
    // Done while the settings are built, so any solving is over before a window opens or the
    // report's clock starts. With the greedy strategy the advisor keeps its default.
    if (args.strategy == OPTIMAL) {
        settings.advisor = OptimalAdvisor();
    }
    return settings;
}

// Takes its own copy of the settings because it stores a pointer to a local sink in them, which is
// valid only until this function returns.
void PlayWithLog(AutoPlaySettings settings) {
    StdoutLogSink echo;
    settings.echo = &echo;
    const AutoPlayOutcome outcome = PlayOneGame(settings);
    // Flushed before the failure is thrown, so the log comes out ahead of the error message.
    std::cout.flush();
    if (!outcome.finished) {
        throw CommandError(outcome.failure);
    }
}

// On stderr: stdout holds the report alone, the same for the same seeds on any machine.
void PrintGamesPerSecond(int games, std::chrono::steady_clock::duration took) {
    const double seconds = std::chrono::duration<double>(took).count();
    // The floor on the seconds avoids a division by zero; 500 games in 2 s print as 250 games/s.
    std::cerr << fmt::format("{} games in {:.2f} s ({:.0f} games/s)\n", games, seconds,
                             static_cast<double>(games) / std::max(seconds, 1e-9));
}

// Plays all the games first and only then walks through the results by index. The failure reported
// is therefore the one with the lowest game number, whichever game failed first in time, and a
// single failure means no report is printed.
void PlayForReport(const AutoPlaySettings& settings, int games, bool json) {
    const auto started = std::chrono::steady_clock::now();
    BalanceTally tally(static_cast<std::size_t>(games));
    // The coarser frame step is set on a copy, so the caller's settings keep their own.
    AutoPlaySettings coarse = settings;
    coarse.frameSeconds = COARSE_FRAME_SECONDS;
    const std::vector<PlayedGame> played = PlayGamesOnEveryCore(coarse, static_cast<std::size_t>(games));
    for (std::size_t game = 0; game < played.size(); ++game) {
        if (played[game].error) {
            // An exception kept with its game is raised again here, on the calling thread, with
            // its type intact so the handlers further up can still tell it apart.
            std::rethrow_exception(played[game].error);
        }
        const AutoPlayOutcome& outcome = played[game].outcome;
        if (!outcome.finished) {
            // Games are counted from 1 in the message but seeds from the base: with a base seed of
            // 42, the third game reads "game 3 (seed 44)".
            throw CommandError("game " + std::to_string(game + 1) + " (seed " +
                               std::to_string(settings.seed + static_cast<std::uint32_t>(game)) +
                               ") did not finish: " + outcome.failure);
        }
        tally.Add(outcome.sheet);
    }
    const BalanceReport report = tally.Report();
    std::cout << (json ? ReportToJson(report).dump(2) + "\n" : FormatReportTable(report));
    // Pushes the report out before the speed line goes to stderr, so the two keep their order when
    // both reach the same terminal.
    std::cout.flush();
    PrintGamesPerSecond(games, std::chrono::steady_clock::now() - started);
}

// The game plays itself in its window, on a scratch data folder like the headless runs.
void PlayInWindow(const AutoPlayArguments& args) {
    // Uses the same settings as the headless runs, so the seed, scene and strategy follow the same
    // defaults in both.
    const AutoPlaySettings settings = SettingsOf(args);
    PlayOptions options;
    options.assetsDir = settings.assetsFolder;
    options.sceneFile = settings.sceneFile;
    options.seed = settings.seed;
    const int code = RunAutoPlayWindow(options, settings.stepDelay, settings.advisor);
    if (code != 0) {
        // Carries the window's exit code out as the program's own, without an added error message.
        throw CLI::RuntimeError(code);
    }
}

void RunAutoPlay(const AutoPlayArguments& args) {
    // The report options cannot be lost on this path, because the parser refuses --games without
    // --headless.
    if (!args.headless) {
        PlayInWindow(args);
        return;
    }
    const AutoPlaySettings settings = SettingsOf(args);
    if (args.games) {
        PlayForReport(settings, *args.games, args.json);
    } else {
        PlayWithLog(settings);
    }
}

void RunGenerateScoreboard(const GenerateArguments& args) {
    // Read before the engine is set up, so a file that cannot be read fails first. The description
    // is used twice more, for the scene's name and when the scene is written.
    const nlohmann::json description = engine::SceneFileReader::ReadFile(args.scene);
    // Declared before the runner and so destroyed after it: the data folder is there for as long
    // as the engine may use it.
    const ScratchFolder data;
    engine::headless::HeadlessRunnerOptions options;
    options.dataFolder = data.Path();
    // Unlike the auto-player, this does not stop when no assets folder is found; the path is then
    // passed on empty.
    options.assetsFolder = args.assets.empty() ? FindAssetsFolder() : std::filesystem::path(args.assets);
    engine::headless::HeadlessRunner runner(options);
    StdoutLogSink echo;
    runner.GetEngine().GetLog().AddSink(echo);
    // Saved as built, before any component wakes and changes what the file says.
    const std::string sceneName = engine::SceneFields(description, args.scene).String("name", "Game");
    runner.GetEngine().LoadScene(sceneName, [&](engine::Scene& scene) {
        SixDiceGame::BuildGameScene(scene, args.scene);
        engine::SceneObject* canvas = scene.Find("Canvas");
        // A missing canvas and one without a RectTransform both end in the error below, before
        // anything is written to the output path.
        auto* canvasRect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
        if (!canvasRect) {
            throw CommandError("the scene " + args.scene +
                               " has no \"Canvas\" UI object to hold the scoreboard");
        }
        // The generator is a component, so it needs an object to live on; this one exists only for
        // that.
        engine::SceneObject& tool = scene.CreateObject("ScoreboardGenerator");
        auto& generator = tool.AddComponent<SixDiceGame::ScoreboardGenerator>();
        generator.parentCanvas = canvasRect;
        generator.GenerateScoreboard();
        tool.Destroy(); // the tool is not part of the scene it edits
        SixDiceGame::SceneFileWriter::WriteFile(args.out,
                                                SixDiceGame::SceneFileWriter::Describe(scene, &description));
    });
    runner.GetEngine().GetLog().RemoveSink(echo);
}

// A scene file problem is bad input: the message names the file and the object.
template <class Run> auto ReportingSceneErrors(Run run) {
    // The returned callable holds its own copy of the wrapped one, and with it the shared
    // arguments, so it stays valid after registration is over. Only scene file errors are
    // converted; a CommandError thrown inside passes through as it is.
    return [run] {
        try {
            run();
        } catch (const engine::SceneFileError& error) {
            throw CommandError(error.what());
        }
    };
}

} // namespace

void AddToolCommands(CLI::App& app) {
    auto play = std::make_shared<AutoPlayArguments>();
    CLI::App* autoplay =
        app.add_subcommand("autoplay", "Start a game and let the auto-player fill the sheet");
    autoplay->add_flag("--headless", play->headless, "play without a window, printing the engine log");
    autoplay->add_option("--seed", play->seed, "seed of the dice, for a reproducible game");
    // The finite check is needed besides the range: NaN compares false with both bounds, so a
    // plain range comparison would not reject it.
    autoplay->add_option("--step-delay", play->stepDelay, "seconds between the auto-player's steps")
        ->check(FINITE_NUMBER)
        ->check(CLI::Range(0.0f, MAX_STEP_DELAY));
    // The option is kept in a variable so that --json can depend on it. The needs form a chain:
    // --json requires --games, which requires --headless, so --headless has to be registered
    // before this line looks it up.
    CLI::Option* games =
        autoplay->add_option("--games", play->games, "play K games and print a balancing report")
            ->check(CLI::Range(1, MAX_GAMES))
            ->needs(autoplay->get_option("--headless"));
    autoplay->add_flag("--json", play->json, "print the balancing report as JSON")->needs(games);
    autoplay
        ->add_option(
            "--strategy", play->strategy,
            "greedy (the best entry after one roll) or optimal (the solved table's keeps and entries)")
        ->check(CLI::IsMember({GREEDY, OPTIMAL}));
    autoplay->add_option("--assets", play->assets, "the game's assets folder")->check(CLI::ExistingDirectory);
    autoplay->add_option("--scene", play->scene, "the scene file to play (default: the game's)")
        ->check(CLI::ExistingFile);
    autoplay->callback(ReportingSceneErrors([play] { RunAutoPlay(*play); }));

    auto gen = std::make_shared<GenerateArguments>();
    CLI::App* generate =
        app.add_subcommand("generate-scoreboard",
                           "Add the 22-button scoreboard panel under a scene's Canvas and save the scene");
    generate->add_option("--scene", gen->scene, "the scene file to read")
        ->required()
        ->check(CLI::ExistingFile);
    // No check that the file exists, since it is usually a new one.
    generate->add_option("--out", gen->out, "where to save the scene with the panel")->required();
    generate->add_option("--assets", gen->assets, "the game's assets folder")->check(CLI::ExistingDirectory);
    generate->callback(ReportingSceneErrors([gen] { RunGenerateScoreboard(*gen); }));
}

} // namespace SixDiceApp
