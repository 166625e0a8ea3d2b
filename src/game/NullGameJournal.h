// The journal of a game that keeps no history: told everything, it keeps nothing, and it reads back an
// empty past. The game uses it until the app hands it a real one.
#pragma once

#include "game/GameJournal.h"

namespace SixDiceGame {

class NullGameJournal final : public GameJournal {
public:
    void GameStarted(const GameState&, std::optional<std::uint32_t>) override {}
    void RollLanded(const DiceLocks&, const Hand&, const GameState&) override {}
    void LocksChanged(const DiceLocks&) override {}
    void Entered(ScoreCategory, std::int32_t, bool, const GameState&) override {}
    void BoosterGranted(BoosterKind, const GameState&) override {}
    void GameEnded(GameEnding, const GameState&) override {}

    std::optional<GameInProgress> InProgress() const override { return std::nullopt; }
    std::vector<RankedGame> TopGames(std::int32_t) const override { return {}; }
    GameStatistics Statistics() const override { return {}; }
};

} // namespace SixDiceGame
