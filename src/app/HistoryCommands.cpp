// The history commands: they read the history the game keeps and change nothing in it; a data folder
// without one reads as no game played.
#include "app/HistoryCommands.h"

#include "app/CommandError.h"
#include "app/HistoryExport.h"
#include "app/StatisticsText.h"
#include "engine/services/DataFolder.h"
#include "history/SqliteGameJournal.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <optional>

namespace SixDiceApp {
namespace {

namespace fs = std::filesystem;

// Registers the history and stats subcommands and runs them on the journal in the data folder.
// Each subcommand has its own HistoryArguments, which CLI11 fills while parsing before it calls
// the callback that leads to RunHistory or RunStats. Both get their journal from OpenHistory: a
// null pointer means there is no history file and gives empty results, while a journal that is not
// keeping raises CommandError. top and csv serve history alone, streakThreshold stats alone.
struct HistoryArguments {
    fs::path dataDir;
    std::optional<std::int32_t> top;
    bool csv = false;
    bool json = false;
    std::int32_t streakThreshold = SixDiceGame::StatisticsTally::DEFAULT_STREAK_THRESHOLD;
};

// The journal of the data folder, or nothing when it holds no history yet (none is made for reading).
std::unique_ptr<SixDiceHistory::SqliteGameJournal> OpenHistory(const HistoryArguments& args) {
    const fs::path folder = args.dataDir.empty() ? engine::DefaultDataFolder() : args.dataDir;
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as a
    // history and goes on to the journal instead of reading as no games.
    if (!fs::exists(fs::symlink_status(folder / SixDiceHistory::HISTORY_FILE_NAME, error))) {
        return nullptr;
    }
    SixDiceHistory::JournalOptions options;
    options.dataFolder = folder;
    options.streakThreshold = args.streakThreshold;
    options.warn = [](const std::string& what) { std::cerr << "sixdice: warning: " << what << '\n'; };
    auto journal = std::make_unique<SixDiceHistory::SqliteGameJournal>(options);
    // Without this check an unreadable history could pass for an empty one.
    if (!journal->IsKeeping()) {
        throw CommandError("the game history in " + folder.string() + " cannot be read");
    }
    return journal;
}

void RunHistory(const HistoryArguments& args) {
    // Option parsing rejects two forms together; this catches none at all, before the journal is
    // opened.
    if (!args.top && !args.csv && !args.json) {
        throw CommandError("history needs one of --top N, --csv or --json");
    }
    const auto journal = OpenHistory(args);
    if (args.top) {
        std::cout << FormatTopGames(journal ? journal->TopGames(*args.top)
                                            : std::vector<SixDiceGame::RankedGame>{});
    } else if (args.csv) {
        std::cout << GamesToCsv(journal ? journal->Games() : std::vector<SixDiceHistory::RecordedGame>{});
    } else {
        nlohmann::json games = nlohmann::json::array();
        // With no journal the list is empty, so the body, which uses journal, never runs on null
        // and the output is an empty array.
        for (const auto& game : journal ? journal->Games() : std::vector<SixDiceHistory::RecordedGame>{}) {
            games.push_back(GameToJson(game, journal->Actions(game.id)));
        }
        std::cout << games.dump(2) << '\n';
    }
}

void RunStats(const HistoryArguments& args) {
    const auto journal = OpenHistory(args);
    // An empty tally supplies the figures when there is no history, made with the requested
    // threshold so that both paths honour the option.
    const SixDiceGame::GameStatistics figures =
        journal ? journal->Statistics() : SixDiceGame::StatisticsTally(args.streakThreshold).Figures();
    std::cout << (args.json ? StatisticsToJson(figures).dump(2) + "\n" : FormatStatistics(figures));
}

void AddDataDir(CLI::App& command, HistoryArguments& args) {
    command.add_option("--data-dir", args.dataDir, "folder of the game's history (default: per-user)");
}

} // namespace

void AddHistoryCommands(CLI::App& app) {
    // The options write into this object and the callback reads it during parsing, after this
    // function has returned; the callback's copy of the shared pointer keeps it alive until then.
    auto history = std::make_shared<HistoryArguments>();
    CLI::App* historyCommand = app.add_subcommand("history", "Print the best games, or export every game");
    AddDataDir(*historyCommand, *history);
    CLI::Option* top = historyCommand->add_option("--top", history->top, "the N best finished games")
                           ->check(CLI::PositiveNumber);
    CLI::Option* csv = historyCommand->add_flag("--csv", history->csv, "one CSV row per game");
    CLI::Option* json =
        historyCommand->add_flag("--json", history->json, "every game with its actions, as JSON");
    // These two lines cover the three pairs; a further output form needs an exclusion against each
    // existing one.
    top->excludes(csv)->excludes(json);
    csv->excludes(json);
    historyCommand->callback([history] { RunHistory(*history); });

    auto stats = std::make_shared<HistoryArguments>();
    CLI::App* statsCommand = app.add_subcommand("stats", "Print the statistics of every game played");
    AddDataDir(*statsCommand, *stats);
    statsCommand->add_flag("--json", stats->json, "as JSON");
    statsCommand
        ->add_option("--streak-threshold", stats->streakThreshold,
                     "a streak counts games in a row with at least this total (default 300)")
        ->check(CLI::NonNegativeNumber);
    statsCommand->callback([stats] { RunStats(*stats); });
}

} // namespace SixDiceApp
