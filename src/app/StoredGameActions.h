// A game's actions read from the history of a data folder, for the commands that weigh a stored game
// (`review`, `advise --game`): a clear error when the folder keeps no history or not that game.
#pragma once

#include "history/HistoryRecords.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace SixDiceApp {

// `dataDir` empty: the player's own data folder. Never empty: an unknown game is a CommandError.
std::vector<SixDiceHistory::RecordedAction> StoredGameActions(const std::filesystem::path& dataDir,
                                                              std::int64_t game);

} // namespace SixDiceApp
