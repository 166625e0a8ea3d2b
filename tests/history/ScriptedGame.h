// A whole game played on the rules model by a fixed script of a seed: rolls, lock changes, a double,
// entries, each step told to a journal as the game would tell it. The same seed always gives the same
// steps, so a test can tell which states a game reached.
#pragma once

#include "game/GameJournal.h"

#include <cstdint>
#include <vector>

namespace testutil {

struct ScriptedStep {
    enum class Kind { Start, Roll, Locks, Entry, Booster, End } kind = Kind::Start;
    SixDiceGame::DiceLocks locks{}; // before a roll, after anything else
    SixDiceGame::Hand faces;
    SixDiceGame::ScoreCategory category = SixDiceGame::ScoreCategory::Ones;
    std::int32_t score = 0;
    bool doubled = false;
    SixDiceGame::GameState after;
};

// Every step of the game of `seed`, from its start to its end (finished).
std::vector<ScriptedStep> ScriptGame(std::uint32_t seed);

// Tells `step` to the journal.
void TellStep(SixDiceGame::GameJournal& journal, const ScriptedStep& step, std::uint32_t seed);

} // namespace testutil
