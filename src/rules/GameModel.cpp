// The game model's rules: pending scores, entries, new games and boosters.
#include "rules/GameModel.h"

#include "rules/DiceEvaluator.h"

namespace SixDiceGame {

// Runs the turns of a game on state_. TestHand turns a hand into pending scores, PreviewScore
// reads one of them with a waiting double applied, and Enter writes a score and closes the turn.
// NewGame leaves lastDiceValues and the budget's maxRollCount as they were.
void GameModel::NewGame() {
    state_.scoreSheet = ScoreSheet();
    state_.pendingScores.clear();
    state_.rolls.Reset();
    state_.boosters = BoosterState();
    state_.turn = 1;
}

// The returned reference is to state_.pendingScores itself, so Enter, NewGame or the next TestHand
// changes what the caller sees.
const std::map<ScoreCategory, std::int32_t>& GameModel::TestHand(const Hand& dice) {
    state_.pendingScores.clear();
    state_.lastDiceValues = dice;
    const DiceAnalysis analysis(dice);
    for (ScoreCategory cat : ALL_CATEGORIES) {
        if (cat == ScoreCategory::Bonus) {
            continue;
        }
        const std::int32_t score = DiceEvaluator::CalculateScore(cat, analysis);
        if (score >= 1 && !state_.scoreSheet.IsCategoryFilled(cat)) {
            state_.pendingScores[cat] = score;
        }
    }
    return state_.pendingScores;
}

std::optional<std::int32_t> GameModel::PreviewScore(ScoreCategory cat) const {
    const auto pending = state_.pendingScores.find(cat);
    if (pending == state_.pendingScores.end()) {
        return std::nullopt;
    }
    return state_.boosters.Preview(pending->second);
}

GameModel::Entry GameModel::Enter(ScoreCategory cat, std::int32_t score) {
    Entry entry;
    // Read before UseOn, so that it reports whether a double was waiting for this entry.
    entry.doubled = state_.boosters.isScoreDoubleActive;
    entry.score = state_.boosters.UseOn(score);
    state_.scoreSheet.SetScore(cat, entry.score);
    entry.filledCount = state_.scoreSheet.GetFilledCount();
    entry.bonus = state_.scoreSheet.SettleBonus();
    state_.pendingScores.clear();
    state_.rolls.Reset();
    ++state_.turn;
    return entry;
}

void GameModel::GrantExtraRoll() {
    state_.rolls.GiveBack();
    ++state_.boosters.addCountUses;
}

} // namespace SixDiceGame
