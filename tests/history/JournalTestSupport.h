// What the history tests share: a journal on a folder, a scripted game told to it up to a step, and the
// integrity check of the file.
#pragma once

#include "ScriptedGame.h"
#include "history/SqliteGameJournal.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testutil {

// A journal on `folder` whose warnings are kept in `warnings`.
std::unique_ptr<SixDiceHistory::SqliteGameJournal> OpenJournal(const std::filesystem::path& folder,
                                                               std::vector<std::string>& warnings);

// Tells steps [from, to) of `steps` to the journal.
void TellSteps(SixDiceGame::GameJournal& journal, const std::vector<ScriptedStep>& steps, std::size_t from,
               std::size_t to, std::uint32_t seed);

// SQLite's own integrity check of the history file in `folder`: "ok" when sound.
std::string IntegrityOf(const std::filesystem::path& folder);

} // namespace testutil
