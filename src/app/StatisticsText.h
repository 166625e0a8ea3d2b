// The statistics figures as `sixdice stats` prints them: an aligned table with the histogram drawn in
// text, or JSON.
#pragma once

#include "stats/GameStatistics.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace SixDiceApp {

std::string FormatStatistics(const SixDiceGame::GameStatistics& figures);
nlohmann::json StatisticsToJson(const SixDiceGame::GameStatistics& figures);

} // namespace SixDiceApp
