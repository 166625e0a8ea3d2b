// A command-line check that a number is finite. CLI11's range checks let "nan" through, since every
// comparison with it is false; put this check before them.
#pragma once

#include <CLI/CLI.hpp>

#include <cmath>
#include <string>

namespace SixDiceApp {

inline const CLI::Validator FINITE_NUMBER(
    [](std::string& text) {
        double value = 0.0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value)) {
            return "needs a finite number, not '" + text + "'";
        }
        return std::string();
    },
    ""); // no word of its own in --help: the range beside it says enough

} // namespace SixDiceApp
