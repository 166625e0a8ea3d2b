// `sixdice autoplay` and `sixdice generate-scoreboard`: the developer tools from the command line.
#pragma once

#include <CLI/CLI.hpp>

namespace SixDiceApp {

void AddToolCommands(CLI::App& app);

} // namespace SixDiceApp
