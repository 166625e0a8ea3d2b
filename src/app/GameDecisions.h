// A stored game's decisions for its review, from the actions the history kept: each roll after a turn's
// first with the dice it kept, and each entry, with the state each was made in.
#pragma once

#include "game/GameReview.h"
#include "history/HistoryRecords.h"

#include <span>
#include <vector>

namespace SixDiceApp {

std::vector<SixDiceGame::GameDecision> DecisionsOf(std::span<const SixDiceHistory::RecordedAction> actions);

} // namespace SixDiceApp
