// The rules of one game over its plain state: scoring the hand on the table, entering a score with the
// double and the bonus, the roll budget and the boosters. The scene view drives it; it knows no scene.
#pragma once

#include "rules/GameState.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace SixDiceGame {

class GameModel {
public:
    // What one entry did.
    struct Entry {
        std::int32_t score = 0; // as written: doubled when a double waited
        bool doubled = false;
        std::int32_t filledCount = 0;      // categories filled with this entry, before the bonus it settled
        std::optional<std::int32_t> bonus; // the bonus this entry settled, if it settled one
    };

    GameModel() = default;
    // Takes up a game where `state` left it.
    explicit GameModel(GameState state) : state_(std::move(state)) {}

    const GameState& State() const { return state_; }

    // An empty sheet, no booster used, the full roll budget, turn 1. The last hand stays.
    void NewGame();

    // The hand on the table becomes the last hand; returns what it earns in each open category.
    const std::map<ScoreCategory, std::int32_t>& TestHand(const Hand& dice);
    // What an open category's preview shows for the hand on the table: its pending score, counted twice
    // while a double waits. Nothing when the hand earns nothing there.
    std::optional<std::int32_t> PreviewScore(ScoreCategory cat) const;

    // Writes `score` (doubled when a double waits) into `cat`, settles the bonus when it is due, and
    // closes the turn: nothing pending, the next turn's full roll budget. The caller enters open
    // categories only.
    Entry Enter(ScoreCategory cat, std::int32_t score);

    RollBudget& Rolls() { return state_.rolls; }
    const RollBudget& Rolls() const { return state_.rolls; }

    const BoosterState& Boosters() const { return state_.boosters; }
    // An extra roll: one spent roll of the turn back, and one of the game's extra rolls used.
    void GrantExtraRoll();
    // The next entry counts double; one of the game's doubles used.
    void GrantDouble() { state_.boosters.GrantDouble(); }

private:
    GameState state_;
};

} // namespace SixDiceGame
