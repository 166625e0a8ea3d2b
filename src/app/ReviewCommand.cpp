// Reading a game's actions from the history and printing its review, with the exact advisor over the
// solved table (or the one-turn estimate while no table fits, which the summary then says).
#include "app/ReviewCommand.h"

#include "app/GameDecisions.h"
#include "app/StoredGameActions.h"
#include "game/GameReviewText.h"
#include "solver/ExactAdvisor.h"
#include "solver/TurnEstimateAdvisor.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <memory>

namespace SixDiceApp {
namespace {

namespace fs = std::filesystem;

constexpr int BAR_WIDTH = 40; // characters of the costliest turn's bar

// CLI11 writes the parsed arguments straight into these fields, so an instance has to outlive the
// parse and still exist when the callback reads it.
struct ReviewArguments {
    std::int64_t game = 0;
    fs::path dataDir;
    fs::path table;
};

// A table that does not load is no error here: the loader's problem goes to stderr, which keeps
// stdout to the review alone, and the estimate advisor takes over.
std::unique_ptr<SixDiceGame::Advisor> AdvisorOf(const fs::path& table) {
    namespace Solver = SixDiceGame::Solver;
    Solver::SolvedTable::Loaded loaded = Solver::SolvedTable::Load(table);
    if (!loaded.table) {
        std::cerr << "sixdice: no solved table (" << loaded.problem
                  << "); the one-turn estimate weighs the game\n";
        return std::make_unique<Solver::TurnEstimateAdvisor>();
    }
    // The table is moved out of `loaded`, which must not be used for it after this line.
    return std::make_unique<Solver::ExactAdvisor>(std::move(*loaded.table));
}

void PrintReview(const SixDiceGame::GameReview& review) {
    std::cout << ReviewSummaryText(review) << '\n';
    // Needs at least one turn: over an empty range max_element returns end, which must not be
    // dereferenced.
    const double worst = *std::max_element(review.lossPerTurn.begin(), review.lossPerTurn.end());
    for (std::size_t turn = 0; turn < review.lossPerTurn.size(); ++turn) {
        const double loss = review.lossPerTurn[turn];
        // Scaled to the worst turn and rounded to the nearest character: with a worst of 8.0, a
        // loss of 3.0 gives 15 and one of 0.05 gives 0.25, so no bar. A game without any loss
        // skips the division by zero.
        const auto bar = worst > 0.0 ? static_cast<std::size_t>(loss / worst * BAR_WIDTH + 0.5) : 0;
        std::cout << fmt::format("{:>4} {:>7.1f} {}\n", turn + 1, loss, std::string(bar, '#'));
    }
    // `costliest` holds positions in `decisions`, not turn numbers.
    for (const std::size_t index : review.costliest) {
        std::cout << CostlyDecisionText(review.decisions[index]) << '\n';
    }
}

// The history is read before the table, so a game that cannot be read ends the command without the
// table being loaded.
void RunReview(const ReviewArguments& args) {
    const std::vector<SixDiceHistory::RecordedAction> actions = StoredGameActions(args.dataDir, args.game);
    const std::unique_ptr<SixDiceGame::Advisor> advisor = AdvisorOf(args.table);
    PrintReview(SixDiceGame::ReviewGame(*advisor, DecisionsOf(actions)));
}

} // namespace

void AddReviewCommand(CLI::App& app) {
    auto args = std::make_shared<ReviewArguments>();
    // Set before parsing, so it stays unless --table replaces it.
    args->table = SixDiceGame::Solver::SolvedTable::DefaultPath();
    CLI::App* review = app.add_subcommand("review", "Weigh a game from the history against optimal play");
    review->add_option("GAME", args->game, "the game's id (sixdice history --csv lists them)")->required();
    review->add_option("--data-dir", args->dataDir, "folder of the game's history (default: per-user)");
    review->add_option("--table", args->table, "the solved table (default: the cache's)");
    review->callback([args] { RunReview(*args); });
}

} // namespace SixDiceApp
