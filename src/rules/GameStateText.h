// A game state as a short text, one field a line, so that a history can store a game and pick it up
// again exactly: written by SaveGameState, read back by LoadGameState, which refuses anything else.
#pragma once

#include "rules/GameState.h"

#include <optional>
#include <string>
#include <string_view>

namespace SixDiceGame {

std::string SaveGameState(const GameState& state);
// The state `text` describes; nullopt when it is not a text SaveGameState writes or holds a value no
// game can reach (a face outside 1-6, a category outside 1-22, more rolls or boosters than a turn has).
std::optional<GameState> LoadGameState(std::string_view text);

} // namespace SixDiceGame
