// `sixdice review GAME`: a game from the history weighed against optimal play, as the review panel does
// at game over: each turn's loss as a bar, the total loss and the three costliest decisions.
#pragma once

#include <CLI/CLI.hpp>

namespace SixDiceApp {

void AddReviewCommand(CLI::App& app);

} // namespace SixDiceApp
