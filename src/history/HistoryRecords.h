// What the history holds, as plain values: a game's row and its actions in order, for review and export.
#pragma once

#include "game/GameJournal.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace SixDiceHistory {

// Stored as these numbers: never renumber them.
enum class RecordedEnding { InProgress = 0, Finished = 1, Abandoned = 2 };
enum class ActionKind { Start = 0, Roll = 1, Locks = 2, Entry = 3, Booster = 4 };

struct RecordedGame {
    std::int64_t id = 0;
    std::time_t startedAt = 0;
    std::optional<std::time_t> endedAt;
    RecordedEnding ending = RecordedEnding::InProgress;
    std::optional<std::uint32_t> seed;
    std::int32_t total = 0;
    std::int32_t bonus = 0;
    std::int32_t extraRollsUsed = 0;
    std::int32_t doublesUsed = 0;
};

// One action and the state it left. Faces only for a roll; category, score and doubled only for an entry;
// the booster only for a booster.
struct RecordedAction {
    std::int64_t sequence = 0; // 0 for the game's start, one more with every action
    ActionKind kind = ActionKind::Start;
    SixDiceGame::DiceLocks locks{}; // before a roll; after any other action
    SixDiceGame::Hand faces;
    std::optional<SixDiceGame::ScoreCategory> category;
    std::int32_t score = 0;
    bool doubled = false;
    std::optional<SixDiceGame::BoosterKind> booster;
    SixDiceGame::GameState after;
};

// A stored time as local time in the strftime `format`, e.g. "%Y-%m-%d %H:%M".
std::string LocalTimeText(std::time_t at, const char* format);

std::string_view EndingName(RecordedEnding ending);          // "in progress", "finished", "abandoned"
std::string_view ActionKindName(ActionKind kind);            // "start", "roll", "locks", "entry", "booster"
std::string_view BoosterName(SixDiceGame::BoosterKind kind); // "extra roll", "double"

// Locks as six digits 0/1 and faces as digits 1-6, in die order, the way the history stores them.
std::string LocksText(const SixDiceGame::DiceLocks& locks);
std::optional<SixDiceGame::DiceLocks> ParseLocks(std::string_view text);
std::string FacesText(const SixDiceGame::Hand& faces);
std::optional<SixDiceGame::Hand> ParseFaces(std::string_view text);

} // namespace SixDiceHistory
