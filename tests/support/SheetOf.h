// A score sheet with the given entries filled, for tests that tally finished games.
#pragma once

#include "rules/ScoreSheet.h"

#include <cstdint>
#include <map>

namespace testutil {

inline SixDiceGame::ScoreSheet SheetOf(const std::map<SixDiceGame::ScoreCategory, std::int32_t>& scores) {
    SixDiceGame::ScoreSheet sheet;
    for (const auto& [category, score] : scores) {
        sheet.SetScore(category, score);
    }
    return sheet;
}

} // namespace testutil
