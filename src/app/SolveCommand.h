// `sixdice solve`: solves the game exactly and writes the table the advisor reads.
#pragma once

#include <CLI/CLI.hpp>

namespace SixDiceApp {

void AddSolveCommand(CLI::App& app);

} // namespace SixDiceApp
