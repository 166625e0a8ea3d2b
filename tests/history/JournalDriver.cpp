// Plays scripted games into the history of a data folder, as the game would, until that history holds
// the number of finished games asked for: `history_journal_driver <data folder> <games> <first seed>
// [--no-resume]`. A game left in progress is taken up where it was left, unless told not to (two drivers
// at once would both take up the same one). Meant to be killed at any moment.
#include "JournalTestSupport.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// The step after the one that left `left`: where a resumed game goes on.
std::size_t ResumePoint(const std::vector<testutil::ScriptedStep>& steps,
                        const SixDiceGame::GameInProgress& left) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].after == left.state && steps[i].locks == left.locks) {
            return i + 1;
        }
    }
    std::cerr << "history_journal_driver: game " << left.id << " is in a state its script never reached\n";
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    const bool resume = argc == 4;
    if (argc != 4 && !(argc == 5 && std::string(argv[4]) == "--no-resume")) {
        std::cerr << "usage: history_journal_driver <data folder> <games> <first seed> [--no-resume]\n";
        return 1;
    }
    const std::int64_t games = std::stoll(argv[2]);
    const auto firstSeed = static_cast<std::uint32_t>(std::stoul(argv[3]));
    SixDiceHistory::JournalOptions options;
    options.dataFolder = argv[1];
    options.warn = [](const std::string& what) { std::cerr << "warning: " << what << '\n'; };
    SixDiceHistory::SqliteGameJournal journal(options);
    if (!journal.IsKeeping()) {
        return 3; // it has warned why
    }
    if (const auto left = resume ? journal.InProgress() : std::nullopt) {
        const std::uint32_t seed = left->seed.value_or(0);
        const auto steps = testutil::ScriptGame(seed);
        testutil::TellSteps(journal, steps, ResumePoint(steps, *left), steps.size(), seed);
    }
    while (journal.Statistics().gamesFinished < games) {
        const auto seed = firstSeed + static_cast<std::uint32_t>(journal.Games().size());
        const auto steps = testutil::ScriptGame(seed);
        testutil::TellSteps(journal, steps, 0, steps.size(), seed);
    }
    return 0;
}
