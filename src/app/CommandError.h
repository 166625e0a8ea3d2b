// The error a subcommand raises for bad input: main prints it on stderr and exits with USAGE_ERROR_EXIT.
#pragma once

#include <stdexcept>

namespace SixDiceApp {

inline constexpr int USAGE_ERROR_EXIT = 2;

struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace SixDiceApp
