// The history's writes. The in-memory copy of the game in play changes only after its transaction
// commits, so a failed write leaves the writer and the file agreeing.
#include "history/HistoryWriter.h"

#include "rules/GameStateText.h"

#include <sqlite3.h>

namespace SixDiceHistory {

using SixDiceGame::GameState;

namespace {

// Fills the fields that every kind of action has; the caller adds what its kind needs, and Append
// gives the sequence number.
RecordedAction Action(ActionKind kind, const SixDiceGame::DiceLocks& locks, const GameState& after) {
    RecordedAction action;
    action.kind = kind;
    action.locks = locks;
    action.after = after;
    return action;
}

} // namespace

// With no stored action the writer's game stays as it was, so nothing is taken up. One row is
// enough to go on from, because each action stores both the locks and the whole state.
void HistoryWriter::Adopt(std::int64_t gameId) {
    SqliteStatement last(db_, "SELECT sequence, locks, state FROM actions WHERE game_id = ?1 "
                              "ORDER BY sequence DESC LIMIT 1");
    last.Bind(1, gameId);
    if (!last.Step()) {
        return;
    }
    const auto locks = ParseLocks(last.Text(1));
    const auto state = SixDiceGame::LoadGameState(last.Text(2));
    // Both texts must parse before game_ is set, so a damaged row throws and never leaves a
    // half-restored game in play.
    if (!locks || !state) {
        throw SqliteError(SQLITE_CORRUPT,
                          "the last action of game " + std::to_string(gameId) + " cannot be read");
    }
    // Numbering goes on after the stored one: a last sequence of 7 makes the next action 8, which
    // keeps the key (game_id, sequence) unique.
    game_ = GameInPlay{gameId, last.Integer(0) + 1, *locks, *state};
}

// Closing the old game, inserting the new row and storing its Start action share one transaction,
// so the file gets all three or none.
void HistoryWriter::StartGame(std::time_t at, const GameState& start, std::optional<std::uint32_t> seed) {
    SqliteTransaction transaction(db_);
    if (game_) {
        Close(at, RecordedEnding::Abandoned, game_->state);
    }
    SqliteStatement insert(db_, "INSERT INTO games (started_at, seed) VALUES (?1, ?2)");
    insert.Bind(1, static_cast<std::int64_t>(at)).Bind(2, seed).Run();
    // The id is that of the row just inserted, and the Start action takes sequence 0.
    const GameInPlay started{db_.LastInsertId(), 0, {}, start};
    // Append works on game_, so the new game must be in place before the commit. The old one is
    // kept here and put back if the append or the commit throws, matching the rollback.
    const std::optional<GameInPlay> before = game_;
    game_ = started;
    try {
        Append(Action(ActionKind::Start, {}, start));
        transaction.Commit();
    } catch (...) {
        game_ = before;
        throw;
    }
}

// Needs no check for a game in play, since it reads nothing from game_ and Append passes the
// action over when there is none. The locks stored are the ones given by the caller, not the
// remembered ones.
void HistoryWriter::Roll(const SixDiceGame::DiceLocks& lockedBefore, const SixDiceGame::Hand& faces,
                         const GameState& after) {
    RecordedAction roll = Action(ActionKind::Roll, lockedBefore, after);
    roll.faces = faces;
    Append(roll);
}

// A change of locks leaves the game state alone, so the last state is stored again and the row can
// still restore the game by itself.
void HistoryWriter::ChangeLocks(const SixDiceGame::DiceLocks& locks) {
    if (game_) {
        Append(Action(ActionKind::Locks, locks, game_->state));
    }
}

// The locks come from the last action, so this relies on actions arriving in the order they were
// played.
void HistoryWriter::Enter(SixDiceGame::ScoreCategory category, std::int32_t score, bool doubled,
                          const GameState& after) {
    if (game_) {
        RecordedAction entry = Action(ActionKind::Entry, game_->locks, after);
        entry.category = category;
        entry.score = score;
        entry.doubled = doubled;
        Append(entry);
    }
}

void HistoryWriter::GrantBooster(SixDiceGame::BoosterKind kind, const GameState& after) {
    if (game_) {
        RecordedAction booster = Action(ActionKind::Booster, game_->locks, after);
        booster.booster = kind;
        Append(booster);
    }
}

// Any ending other than Finished is stored as Abandoned. The game is forgotten only after the
// commit; if a write throws, it is still in play here.
void HistoryWriter::EndGame(std::time_t at, SixDiceGame::GameEnding ending, const GameState& last) {
    if (!game_) {
        return;
    }
    SqliteTransaction transaction(db_);
    Close(at,
          ending == SixDiceGame::GameEnding::Finished ? RecordedEnding::Finished : RecordedEnding::Abandoned,
          last);
    transaction.Commit();
    game_.reset();
}

void HistoryWriter::Append(const RecordedAction& action) {
    if (!game_) {
        return;
    }
    // SQLite is in autocommit mode only while no transaction is open. Under StartGame this is
    // false and the insert joins that transaction, as a second BEGIN would fail; otherwise Append
    // opens and commits its own.
    const bool own = sqlite3_get_autocommit(db_.Handle()) != 0;
    std::optional<SqliteTransaction> transaction;
    if (own) {
        transaction.emplace(db_);
    }
    RecordedAction numbered = action;
    numbered.sequence = game_->nextSequence;
    InsertAction(numbered);
    UpdateGameRow(action.after);
    if (transaction) {
        transaction->Commit();
    }
    // Reached only when both writes, and the commit if it is Append's own, succeeded. A failed
    // action therefore does not use up its number.
    ++game_->nextSequence;
    game_->locks = action.locks;
    game_->state = action.after;
}

// Parameters left unbound are stored as NULL, so faces, category, score, doubled and booster are
// filled only for the actions that have them.
void HistoryWriter::InsertAction(const RecordedAction& action) {
    SqliteStatement insert(db_,
                           "INSERT INTO actions (game_id, sequence, kind, locks, faces, category, score, "
                           "doubled, booster, state) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    insert.Bind(1, game_->id).Bind(2, action.sequence).Bind(3, static_cast<std::int64_t>(action.kind));
    insert.Bind(4, LocksText(action.locks));
    if (action.kind == ActionKind::Roll) {
        insert.Bind(5, FacesText(action.faces));
    }
    if (action.kind == ActionKind::Entry) {
        insert.Bind(6, static_cast<std::int64_t>(*action.category))
            .Bind(7, std::int64_t{action.score})
            .Bind(8, std::int64_t{action.doubled ? 1 : 0});
    }
    if (action.booster) {
        insert.Bind(9, static_cast<std::int64_t>(*action.booster));
    }
    insert.Bind(10, SixDiceGame::SaveGameState(action.after)).Run();
}

// The condition ending = 0 keeps a closed game's figures fixed: the update then matches no row and
// is not an error.
void HistoryWriter::UpdateGameRow(const GameState& state) {
    SqliteStatement update(db_, "UPDATE games SET total = ?2, bonus = ?3, extra_rolls_used = ?4, "
                                "doubles_used = ?5 WHERE id = ?1 AND ending = 0");
    update.Bind(1, game_->id)
        .Bind(2, std::int64_t{state.scoreSheet.GetTotalScore()})
        .Bind(3, std::int64_t{state.scoreSheet.GetBonusScore()})
        .Bind(4, std::int64_t{state.boosters.addCountUses})
        .Bind(5, std::int64_t{state.boosters.scoreDoubleUses})
        .Run();
}

// Inside the caller's transaction. A game another process closed meanwhile stays as that one left it.
void HistoryWriter::Close(std::time_t at, RecordedEnding ending, const GameState& last) {
    // Must come before the ending is set, because UpdateGameRow changes only games still in
    // progress.
    UpdateGameRow(last);
    SqliteStatement close(db_, "UPDATE games SET ended_at = ?2, ending = ?3 WHERE id = ?1 AND ending = ?4");
    close.Bind(1, game_->id)
        .Bind(2, static_cast<std::int64_t>(at))
        .Bind(3, static_cast<std::int64_t>(ending))
        .Bind(4, static_cast<std::int64_t>(RecordedEnding::InProgress))
        .Run();
    // Only finished games count in the sums. Zero changed rows means the game was already closed,
    // and adding its scores again would count them twice.
    if (ending != RecordedEnding::Finished || sqlite3_changes(db_.Handle()) == 0) {
        return;
    }
    SqliteStatement add(db_,
                        "INSERT INTO category_sums (category, score_sum, zero_count) VALUES (?1, ?2, ?3) "
                        "ON CONFLICT (category) DO UPDATE SET score_sum = score_sum + excluded.score_sum, "
                        "zero_count = zero_count + excluded.zero_count");
    for (const SixDiceGame::ScoreCategory category : SixDiceGame::ALL_CATEGORIES) {
        // A category without a score counts as 0 and so raises zero_count. If one game scores 25
        // in a category and the next leaves it empty, its row holds score_sum 25 and zero_count 1.
        const std::int32_t score = last.scoreSheet.Scores.at(category).value_or(0);
        add.Bind(1, static_cast<std::int64_t>(category))
            .Bind(2, std::int64_t{score})
            .Bind(3, std::int64_t{score == 0 ? 1 : 0})
            .Run();
        add.Reset();
    }
}

} // namespace SixDiceHistory
