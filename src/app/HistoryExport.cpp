// The text, CSV and JSON forms of the history.
#include "app/HistoryExport.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace SixDiceApp {
namespace {

using SixDiceHistory::LocalTimeText;
using SixDiceHistory::RecordedAction;
using SixDiceHistory::RecordedGame;

// Exports keep the seconds, for players who sort games by when they were played.
constexpr const char* SECONDS = "%Y-%m-%d %H:%M:%S";

nlohmann::json StateToJson(const SixDiceGame::GameState& state) {
    // Starting from object() makes a sheet with no scores come out as {} rather than null.
    nlohmann::json sheet = nlohmann::json::object();
    for (const auto& [category, score] : state.scoreSheet.Scores) {
        // Tests whether a score is present, not its value: a category scored 0 is written as 0,
        // while an open one has no key.
        if (score) {
            sheet[SixDiceGame::CategoryEnumeratorName(category)] = *score;
        }
    }
    nlohmann::json pending = nlohmann::json::object();
    for (const auto& [category, score] : state.pendingScores) {
        pending[SixDiceGame::CategoryEnumeratorName(category)] = score;
    }
    return {{"sheet", sheet},
            {"hand", state.lastDiceValues},
            {"pending", pending},
            {"rollsSpent", state.rolls.currentRollCount},
            {"rollsPerTurn", state.rolls.maxRollCount},
            {"hasRolled", state.rolls.hasRolled},
            {"extraRollsUsed", state.boosters.addCountUses},
            {"doubleWaiting", state.boosters.isScoreDoubleActive},
            {"doublesUsed", state.boosters.scoreDoubleUses},
            {"turn", state.turn}};
}

// Writes the sequence, kind, locks and resulting state for every action, and the other keys only
// where they apply. Readers must therefore test for faces, category and booster; score and doubled
// come and go with category.
nlohmann::json ActionToJson(const RecordedAction& action) {
    nlohmann::json json = {{"sequence", action.sequence},
                           {"kind", SixDiceHistory::ActionKindName(action.kind)},
                           {"locks", action.locks}};
    if (action.kind == SixDiceHistory::ActionKind::Roll) {
        json["faces"] = action.faces;
    }
    if (action.category) {
        json["category"] = SixDiceGame::CategoryEnumeratorName(*action.category);
        json["score"] = action.score;
        json["doubled"] = action.doubled;
    }
    if (action.booster) {
        json["booster"] = SixDiceHistory::BoosterName(*action.booster);
    }
    json["after"] = StateToJson(action.after);
    return json;
}

} // namespace

// The heading and rows share their widths, and an empty ranking gives the heading alone.
std::string FormatTopGames(const std::vector<SixDiceGame::RankedGame>& ranked) {
    std::string table = fmt::format("{:>5}  {:>5}  {}\n", "place", "total", "ended");
    for (const SixDiceGame::RankedGame& game : ranked) {
        table += fmt::format("{:>5}  {:>5}  {}\n", game.place, game.total, game.endedAt);
    }
    return table;
}

// The heading names and the format arguments must keep the same order. Values are written without
// quotes, so a new column must not contain commas or line breaks.
std::string GamesToCsv(const std::vector<RecordedGame>& games) {
    std::string csv = "id,started_at,ended_at,ending,seed,total,bonus,extra_rolls_used,doubles_used\n";
    for (const RecordedGame& game : games) {
        // A missing end time or seed leaves its field empty but keeps the comma, so later columns
        // stay in place: no seed and a total of 250 reads ",,250,".
        csv += fmt::format("{},{},{},{},{},{},{},{},{}\n", game.id, LocalTimeText(game.startedAt, SECONDS),
                           game.endedAt ? LocalTimeText(*game.endedAt, SECONDS) : "", EndingName(game.ending),
                           game.seed ? std::to_string(*game.seed) : "", game.total, game.bonus,
                           game.extraRollsUsed, game.doublesUsed);
    }
    return csv;
}

nlohmann::json GameToJson(const RecordedGame& game, const std::vector<RecordedAction>& actions) {
    // Unlike the optional keys of an action, endedAt and seed are present in every game and hold
    // null when unset. The explicit json around each value gives both branches of the conditional
    // a common type with nullptr.
    nlohmann::json json = {
        {"id", game.id},
        {"startedAt", LocalTimeText(game.startedAt, SECONDS)},
        {"endedAt", game.endedAt ? nlohmann::json(LocalTimeText(*game.endedAt, SECONDS)) : nullptr},
        {"ending", EndingName(game.ending)},
        {"seed", game.seed ? nlohmann::json(*game.seed) : nullptr},
        {"total", game.total},
        {"bonus", game.bonus},
        {"extraRollsUsed", game.extraRollsUsed},
        {"doublesUsed", game.doublesUsed}};
    // A game without actions gets an empty array here, not null, so readers can loop over it
    // unchecked.
    nlohmann::json list = nlohmann::json::array();
    for (const RecordedAction& action : actions) {
        list.push_back(ActionToJson(action));
    }
    json["actions"] = list;
    return json;
}

} // namespace SixDiceApp
