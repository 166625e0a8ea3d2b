// Opens the history only when the file is there, so a command that reads never makes one.
#include "app/StoredGameActions.h"

#include "app/CommandError.h"
#include "engine/services/DataFolder.h"
#include "history/HistoryFile.h"
#include "history/SqliteGameJournal.h"

#include <fmt/format.h>

#include <iostream>

namespace SixDiceApp {

namespace fs = std::filesystem;

std::vector<SixDiceHistory::RecordedAction> StoredGameActions(const fs::path& dataDir, std::int64_t game) {
    const fs::path folder = dataDir.empty() ? engine::DefaultDataFolder() : dataDir;
    std::error_code error;
    // Asks about the entry itself without following a link, so a link whose target is gone still
    // counts as present. The error code overload keeps a failed lookup from throwing; it ends in
    // the same message as a missing file.
    if (!fs::exists(fs::symlink_status(folder / SixDiceHistory::HISTORY_FILE_NAME, error))) {
        throw CommandError("no game history in " + folder.string());
    }
    SixDiceHistory::JournalOptions options;
    options.dataFolder = folder;
    // Warnings go to stderr, which keeps them out of whatever the calling command prints on
    // stdout.
    options.warn = [](const std::string& what) { std::cerr << "sixdice: warning: " << what << '\n'; };
    const SixDiceHistory::SqliteGameJournal journal(options);
    std::vector<SixDiceHistory::RecordedAction> actions = journal.Actions(game);
    // A game stored without a single action is reported just like an unknown one.
    if (actions.empty()) {
        throw CommandError(fmt::format("the history in {} has no game {}", folder.string(), game));
    }
    return actions;
}

} // namespace SixDiceApp
