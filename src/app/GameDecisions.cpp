// Walking a game's actions in order, each one's state before it being the last one's after.
#include "app/GameDecisions.h"

namespace SixDiceApp {

std::vector<SixDiceGame::GameDecision> DecisionsOf(std::span<const SixDiceHistory::RecordedAction> actions) {
    using SixDiceHistory::ActionKind;
    std::vector<SixDiceGame::GameDecision> decisions;
    for (std::size_t i = 1; i < actions.size(); ++i) {
        const SixDiceHistory::RecordedAction& action = actions[i];
        const SixDiceGame::GameState& before = actions[i - 1].after;
        // A turn's first roll keeps nothing: there was no hand on the table to keep from.
        if (action.kind == ActionKind::Roll && before.rolls.HasSpentRoll()) {
            decisions.push_back({before, action.locks});
        } else if (action.kind == ActionKind::Entry && action.category) {
            decisions.push_back({before, *action.category});
        }
    }
    return decisions;
}

} // namespace SixDiceApp
