// `sixdice pack`, `unpack` and `md5`: the packed-text and hashing utilities from the command line.
#pragma once

#include <CLI/CLI.hpp>

namespace SixDiceApp {

void AddTextCommands(CLI::App& app);

} // namespace SixDiceApp
