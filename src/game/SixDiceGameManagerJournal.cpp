// Telling the journal what the game does: the journal handed in, the locks on the table, a game's start
// and end. The rolls, entries and boosters are told where they happen.
#include "game/SixDiceGameManager.h"

#include "engine/core/Engine.h"
#include "game/DiceClickController.h"

namespace SixDiceGame {

void SixDiceGameManager::UseJournal(GameJournal& journal, std::optional<std::uint32_t> seed) {
    journal_ = &journal;
    seed_ = seed;
    resumable_ = journal.InProgress();
    ShowContinueOffer();
}

DiceLocks SixDiceGameManager::LocksOnTable() const {
    const auto* locks = GetEngine().GetScene().FindFirst<DiceClickController>();
    return locks ? locks->Locks() : DiceLocks{};
}

void SixDiceGameManager::OnLocksChanged() {
    journal_->LocksChanged(LocksOnTable());
}

void SixDiceGameManager::TellGameStarted() {
    journal_->GameStarted(model->State(), seed_);
    seed_.reset();
    gameOpen_ = true;
}

void SixDiceGameManager::TellGameEnded(GameEnding ending) {
    journal_->GameEnded(ending, model->State());
    gameOpen_ = false;
}

} // namespace SixDiceGame
