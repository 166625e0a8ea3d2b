// The history tests' shared helpers.
#include "JournalTestSupport.h"

#include "history/SqliteDatabase.h"

namespace testutil {

// Opens journals, replays ranges of scripted steps into them, and checks the database file through
// a connection of its own.
std::unique_ptr<SixDiceHistory::SqliteGameJournal> OpenJournal(const std::filesystem::path& folder,
                                                               std::vector<std::string>& warnings) {
    SixDiceHistory::JournalOptions options;
    options.dataFolder = folder;
    // Holds a reference, so the caller's vector must outlive the journal.
    options.warn = [&warnings](const std::string& what) { warnings.push_back(what); };
    return std::make_unique<SixDiceHistory::SqliteGameJournal>(options);
}

void TellSteps(SixDiceGame::GameJournal& journal, const std::vector<ScriptedStep>& steps, std::size_t from,
               std::size_t to, std::uint32_t seed) {
    for (std::size_t i = from; i < to; ++i) {
        TellStep(journal, steps[i], seed);
    }
}

std::string IntegrityOf(const std::filesystem::path& folder) {
    // Opening creates a missing file, so call this only where a history exists.
    SixDiceHistory::SqliteDatabase db(folder / SixDiceHistory::HISTORY_FILE_NAME);
    return db.QueryText("PRAGMA integrity_check");
}

} // namespace testutil
