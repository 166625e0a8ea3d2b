// `sixdice advise`: every keep and every entry of one moment of a turn, ranked by expected final total.
#pragma once

#include <CLI/CLI.hpp>

namespace SixDiceApp {

void AddAdviseCommand(CLI::App& app);

} // namespace SixDiceApp
