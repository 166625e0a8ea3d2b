// `sixdice score` and `sixdice explain`: the rules model from the command line.
#pragma once

#include <CLI/CLI.hpp>

namespace SixDiceApp {

void AddRulesCommands(CLI::App& app);

} // namespace SixDiceApp
