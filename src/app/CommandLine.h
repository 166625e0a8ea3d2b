// Parsing and running the `sixdice` command line, with whatever a command throws turned into a line on
// stderr and an exit code: no exception leaves main, so every folder a command made is cleaned up.
#pragma once

#include <CLI/CLI.hpp>

namespace SixDiceApp {

// 0 when the command ran; USAGE_ERROR_EXIT after bad input or any other failure, with
// "sixdice: <what went wrong>" on stderr; 0 after --help or --version too.
int RunCommandLine(CLI::App& app, int argc, const char* const* argv);

} // namespace SixDiceApp
