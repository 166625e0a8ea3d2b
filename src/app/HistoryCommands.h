// `sixdice history` (the high-score table, CSV or JSON of every game) and `sixdice stats`, read from the
// history in the data folder.
#pragma once

#include <CLI/CLI.hpp>

namespace SixDiceApp {

void AddHistoryCommands(CLI::App& app);

} // namespace SixDiceApp
