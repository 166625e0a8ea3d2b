// The history as a player takes it away: the high-score table as text, one CSV row per game, and JSON of
// every game with its actions.
#pragma once

#include "game/GameJournal.h"
#include "history/HistoryRecords.h"

#include <nlohmann/json_fwd.hpp>

#include <ctime>
#include <string>
#include <vector>

namespace SixDiceApp {

std::string FormatTopGames(const std::vector<SixDiceGame::RankedGame>& ranked);
std::string GamesToCsv(const std::vector<SixDiceHistory::RecordedGame>& games);
nlohmann::json GameToJson(const SixDiceHistory::RecordedGame& game,
                          const std::vector<SixDiceHistory::RecordedAction>& actions);

} // namespace SixDiceApp
