// The history the game keeps as it plays, as the game sees it: each completed action told as it happens,
// and what earlier games left behind read back. The game names no database; the app hands it the one it
// keeps.
#pragma once

#include "rules/GameState.h"
#include "rules/ScoreCategory.h"
#include "stats/GameStatistics.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SixDiceGame {

// Which of the six dice are locked, in die order.
using DiceLocks = std::array<bool, 6>;

enum class GameEnding { Finished, Abandoned };
enum class BoosterKind { ExtraRoll, Double };

// A game a run left in progress, as its last completed action left it.
struct GameInProgress {
    std::int64_t id = 0;
    GameState state;
    DiceLocks locks{};
    std::optional<std::uint32_t> seed;
};

// One finished game of the high-score table.
struct RankedGame {
    std::int64_t id = 0;
    std::int32_t place = 0; // 1 for the best
    std::string endedAt;    // local time, "YYYY-MM-DD HH:MM"
    std::int32_t total = 0;
    bool isLatest = false; // the game that ended last in this run
};

class GameJournal {
public:
    virtual ~GameJournal() = default;

    // Each call tells one completed action, with the state it left. It returns at once: the action is
    // made safe in the order told, and a failure to store it is the journal's to report, never the game's.
    virtual void GameStarted(const GameState& start, std::optional<std::uint32_t> seed) = 0;
    virtual void RollLanded(const DiceLocks& lockedBefore, const Hand& faces, const GameState& after) = 0;
    virtual void LocksChanged(const DiceLocks& locks) = 0;
    virtual void Entered(ScoreCategory category, std::int32_t score, bool doubled,
                         const GameState& after) = 0;
    virtual void BoosterGranted(BoosterKind kind, const GameState& after) = 0;
    virtual void GameEnded(GameEnding ending, const GameState& last) = 0;

    // What earlier games left: the one still in progress, the best finished ones, the figures of all.
    virtual std::optional<GameInProgress> InProgress() const = 0;
    virtual std::vector<RankedGame> TopGames(std::int32_t count) const = 0;
    virtual GameStatistics Statistics() const = 0;
};

} // namespace SixDiceGame
