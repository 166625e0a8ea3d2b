// A game journal kept in memory for the tests: it records every call in order and reads back the game
// in progress as the calls left it, so that a later game session on the same journal can take it up.
#pragma once

#include "game/GameJournal.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace SixDiceGame::testing {

// Stores each journal call as a struct in one ordered list and at the same time keeps the state a
// real journal would have to give back. GameStarted opens the game in progress, rolls, locks,
// entries and boosters update it, and GameEnded closes it, moving a finished game to the list that
// TopGames ranks. Calls without a game in progress are still recorded but change no game.
// Statistics are not computed from the calls; the test sets them.
class MemoryGameJournal final : public GameJournal {
public:
    struct Started {
        GameState state;
        std::optional<std::uint32_t> seed;
    };
    struct Rolled {
        DiceLocks lockedBefore;
        Hand faces;
        GameState after;
    };
    struct Locked {
        DiceLocks locks;
    };
    struct EntryMade {
        ScoreCategory category;
        std::int32_t score;
        bool doubled;
        GameState after;
    };
    struct Boosted {
        BoosterKind kind;
        GameState after;
    };
    struct Ended {
        GameEnding ending;
        GameState last;
    };
    using Call = std::variant<Started, Rolled, Locked, EntryMade, Boosted, Ended>;

    std::vector<Call> calls;
    // What Statistics() answers: a test writes the figures it wants shown.
    GameStatistics statistics;

    void GameStarted(const GameState& start, std::optional<std::uint32_t> seed) override {
        calls.emplace_back(Started{start, seed});
        // Ids start at 1, so the initial 0 of latestFinished_ matches no game. A game still in
        // progress is replaced without being recorded as ended.
        inProgress_ = GameInProgress{++lastId_, start, {}, seed};
    }
    void RollLanded(const DiceLocks& lockedBefore, const Hand& faces, const GameState& after) override {
        calls.emplace_back(Rolled{lockedBefore, faces, after});
        // The locks the roll was made with stay in force after it.
        Update(after, lockedBefore);
    }
    void LocksChanged(const DiceLocks& locks) override {
        calls.emplace_back(Locked{locks});
        if (inProgress_) {
            inProgress_->locks = locks;
        }
    }
    void Entered(ScoreCategory category, std::int32_t score, bool doubled, const GameState& after) override {
        calls.emplace_back(EntryMade{category, score, doubled, after});
        Update(after, {}); // an entry unlocks every die
    }
    void BoosterGranted(BoosterKind kind, const GameState& after) override {
        calls.emplace_back(Boosted{kind, after});
        // A booster leaves the locks as they are. The empty fallback only avoids reading a missing
        // game, since Update then does nothing.
        Update(after, inProgress_ ? inProgress_->locks : DiceLocks{});
    }
    void GameEnded(GameEnding ending, const GameState& last) override {
        calls.emplace_back(Ended{ending, last});
        // Any other ending only clears the game in progress, so it never reaches the high scores.
        // A game finished without a recorded start gets a new id.
        if (ending == GameEnding::Finished) {
            const std::int64_t id = inProgress_ ? inProgress_->id : ++lastId_;
            finished_.push_back({id, 0, "2026-12-24 10:00", last.scoreSheet.GetTotalScore(), false});
            latestFinished_ = id;
        }
        inProgress_.reset();
    }

    std::optional<GameInProgress> InProgress() const override { return inProgress_; }
    std::vector<RankedGame> TopGames(std::int32_t count) const override {
        // Sorts a copy, so finished_ keeps the order in which games were added. The stable sort
        // leaves equal totals in that order: 200, 300, 200 with a count of 2 gives 300 in place 1
        // and the earlier 200 in place 2.
        std::vector<RankedGame> top = finished_;
        std::stable_sort(top.begin(), top.end(),
                         [](const auto& a, const auto& b) { return a.total > b.total; });
        top.resize(std::min<std::size_t>(top.size(), static_cast<std::size_t>(count)));
        for (std::size_t i = 0; i < top.size(); ++i) {
            top[i].place = static_cast<std::int32_t>(i + 1);
            // Only GameEnded sets latestFinished_, so games put in with AddFinished are not marked
            // as the latest.
            top[i].isLatest = top[i].id == latestFinished_;
        }
        return top;
    }
    GameStatistics Statistics() const override { return statistics; }

    // A finished game from an earlier run, for the high-score table.
    void AddFinished(std::int32_t total, std::string endedAt) {
        finished_.push_back({++lastId_, 0, std::move(endedAt), total, false});
    }
    // Copies out the calls of one kind, in the order they came. T must be one of the types in
    // Call, or std::get_if does not compile.
    template <typename T> std::vector<T> CallsOf() const {
        std::vector<T> found;
        for (const Call& call : calls) {
            if (const T* one = std::get_if<T>(&call)) {
                found.push_back(*one);
            }
        }
        return found;
    }

private:
    void Update(const GameState& state, const DiceLocks& locks) {
        if (inProgress_) {
            inProgress_->state = state;
            inProgress_->locks = locks;
        }
    }

    std::optional<GameInProgress> inProgress_;
    std::vector<RankedGame> finished_;
    std::int64_t lastId_ = 0;
    std::int64_t latestFinished_ = 0;
};

} // namespace SixDiceGame::testing
