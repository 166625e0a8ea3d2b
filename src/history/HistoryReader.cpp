// The history's reads. The high-score table and the statistics read indexes and kept sums only, so they
// cost the same with ten games as with a hundred thousand.
#include "history/HistoryReader.h"

#include "rules/GameStateText.h"
#include "stats/StatisticsTally.h"

#include <sqlite3.h>

#include <ctime>

namespace SixDiceHistory {
namespace {

// Answers each question with its own SQL on the database the reader was given, and turns the rows
// into plain values. Locks, faces and states are stored as text and parsed on the way out; one
// that fails to parse ends the call with an SqliteError instead of a partial result. No rows are
// kept between calls. The two constants let the queries compare the ending column with the enum's
// stored numbers.
constexpr std::int64_t IN_PROGRESS = static_cast<std::int64_t>(RecordedEnding::InProgress);
constexpr std::int64_t FINISHED = static_cast<std::int64_t>(RecordedEnding::Finished);

// Uses SQLite's own corruption code, so a caller can handle a row that does not parse like a
// damaged database.
[[noreturn]] void Unreadable(std::int64_t gameId) {
    throw SqliteError(SQLITE_CORRUPT, "an action of game " + std::to_string(gameId) + " cannot be read");
}

} // namespace

std::optional<SixDiceGame::GameInProgress> HistoryReader::InProgress() {
    // The descending sort puts the newest open game's last action on top: with games 5 and 7 open,
    // and 7 holding actions 0 to 3, the one row is action 3 of game 7. The join drops a game that
    // has no actions.
    SqliteStatement latest(
        db_, "SELECT g.id, g.seed, a.locks, a.state FROM games g JOIN actions a ON "
             "a.game_id = g.id WHERE g.ending = ?1 ORDER BY g.id DESC, a.sequence DESC LIMIT 1");
    latest.Bind(1, IN_PROGRESS);
    if (!latest.Step()) {
        return std::nullopt;
    }
    const auto locks = ParseLocks(latest.Text(2));
    const auto state = SixDiceGame::LoadGameState(latest.Text(3));
    if (!locks || !state) {
        Unreadable(latest.Integer(0));
    }
    const auto seed = latest.OptionalInteger(1);
    return SixDiceGame::GameInProgress{latest.Integer(0), *state, *locks,
                                       seed ? std::optional(static_cast<std::uint32_t>(*seed))
                                            : std::nullopt};
}

std::vector<SixDiceGame::RankedGame> HistoryReader::TopGames(std::int32_t count) {
    // The id settles games with equal total and end time, so the order does not vary between
    // calls. SQLite takes a negative LIMIT as no limit.
    SqliteStatement best(db_, "SELECT id, ended_at, total FROM games WHERE ending = ?1 "
                              "ORDER BY total DESC, ended_at, id LIMIT ?2");
    best.Bind(1, FINISHED).Bind(2, std::int64_t{count});
    std::vector<SixDiceGame::RankedGame> ranked;
    while (best.Step()) {
        // The size before the push gives the place, so equal totals still get different places:
        // two games of 300 at the top are 1 and 2.
        ranked.push_back(
            {.id = best.Integer(0),
             .place = static_cast<std::int32_t>(ranked.size()) + 1,
             .endedAt = LocalTimeText(static_cast<std::time_t>(best.Integer(1)), "%Y-%m-%d %H:%M"),
             .total = static_cast<std::int32_t>(best.Integer(2))});
    }
    return ranked;
}

SixDiceGame::GameStatistics HistoryReader::Statistics(std::int32_t streakThreshold) {
    SixDiceGame::StatisticsTally tally(streakThreshold);
    // Read in the order the games ended, because a streak depends on which games follow one
    // another.
    SqliteStatement finished(db_, "SELECT total, bonus FROM games WHERE ending = ?1 ORDER BY ended_at, id");
    finished.Bind(1, FINISHED);
    while (finished.Step()) {
        tally.AddFinishedTotal(static_cast<std::int32_t>(finished.Integer(0)), finished.Integer(1) > 0);
    }
    // Only Abandoned is numbered above Finished; a new ending with a higher number would be
    // counted here too.
    SqliteStatement abandoned(db_, "SELECT count(*) FROM games WHERE ending > ?1");
    abandoned.Bind(1, FINISHED);
    // count(*) without GROUP BY yields one row even from an empty table, so the result of Step is
    // not needed.
    abandoned.Step();
    tally.AddAbandoned(abandoned.Integer(0));
    SqliteStatement sums(db_, "SELECT category, score_sum, zero_count FROM category_sums");
    while (sums.Step()) {
        const auto category = static_cast<SixDiceGame::ScoreCategory>(sums.Integer(0));
        // A stored number that is no category is skipped, not treated as an error.
        if (SixDiceGame::IsValidCategory(category)) {
            tally.Categories().AddSums(category, {sums.Integer(1), sums.Integer(2)});
        }
    }
    return tally.Figures();
}

std::vector<RecordedGame> HistoryReader::Games() {
    SqliteStatement all(db_, "SELECT id, started_at, ended_at, ending, seed, total, bonus, extra_rolls_used, "
                             "doubles_used FROM games ORDER BY id");
    std::vector<RecordedGame> games;
    while (all.Step()) {
        // NULL stays an empty optional, so a game without an end time or a seed is not given a
        // made-up 0.
        const auto ended = all.OptionalInteger(2);
        const auto seed = all.OptionalInteger(4);
        games.push_back({.id = all.Integer(0),
                         .startedAt = static_cast<std::time_t>(all.Integer(1)),
                         .endedAt = ended ? std::optional(static_cast<std::time_t>(*ended)) : std::nullopt,
                         .ending = static_cast<RecordedEnding>(all.Integer(3)),
                         .seed = seed ? std::optional(static_cast<std::uint32_t>(*seed)) : std::nullopt,
                         .total = static_cast<std::int32_t>(all.Integer(5)),
                         .bonus = static_cast<std::int32_t>(all.Integer(6)),
                         .extraRollsUsed = static_cast<std::int32_t>(all.Integer(7)),
                         .doublesUsed = static_cast<std::int32_t>(all.Integer(8))});
    }
    return games;
}

std::vector<RecordedAction> HistoryReader::Actions(std::int64_t gameId) {
    SqliteStatement rows(db_, "SELECT sequence, kind, locks, faces, category, score, doubled, booster, state "
                              "FROM actions WHERE game_id = ?1 ORDER BY sequence");
    rows.Bind(1, gameId);
    std::vector<RecordedAction> actions;
    while (rows.Step()) {
        const auto locks = ParseLocks(rows.Text(2));
        const auto faces = ParseFaces(rows.Text(3));
        const auto state = SixDiceGame::LoadGameState(rows.Text(8));
        // One bad row gives up the whole list. Faces may be empty without failing, as ParseFaces
        // accepts an empty text.
        if (!locks || !faces || !state) {
            Unreadable(gameId);
        }
        RecordedAction action;
        action.sequence = rows.Integer(0);
        action.kind = static_cast<ActionKind>(rows.Integer(1));
        action.locks = *locks;
        action.faces = *faces;
        action.after = *state;
        // The category column marks an entry: when it is NULL, score and doubled are not read and
        // keep their defaults of 0 and false.
        if (const auto category = rows.OptionalInteger(4)) {
            action.category = static_cast<SixDiceGame::ScoreCategory>(*category);
            action.score = static_cast<std::int32_t>(rows.Integer(5));
            action.doubled = rows.Integer(6) != 0;
        }
        if (const auto booster = rows.OptionalInteger(7)) {
            action.booster = static_cast<SixDiceGame::BoosterKind>(*booster);
        }
        actions.push_back(std::move(action));
    }
    return actions;
}

} // namespace SixDiceHistory
