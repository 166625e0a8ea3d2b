// Reads the sheet, the hand, the locked dice and the rolls left from the command line, asks the exact
// advisor (or the one-turn estimate while no table fits) and prints the ranking, as text or JSON.
#include "app/AdviseCommand.h"

#include "app/CommandError.h"
#include "rules/DiceEvaluator.h"
#include "solver/ExactAdvisor.h"
#include "solver/TurnEstimateAdvisor.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>

namespace SixDiceApp {
namespace {

using namespace SixDiceGame;

// Ranks the possible moves of one turn described on the command line. AddAdviseCommand binds the
// options to a shared AdviseOptions, and after parsing its callback runs RunAdvise. That checks
// the options while building a game state and the locked keep, throwing CommandError on bad input,
// then picks an advisor by whether the solved table loads. The advice and the state go to the text
// or JSON printer in one Report. The limit below is the most rolls the command accepts: a full
// turn plus every extra roll.
constexpr int MOST_ROLLS_LEFT = RollBudget::ROLLS_PER_TURN + BoosterState::MAX_ADD_COUNT_USES;

struct AdviseOptions {
    std::vector<std::string> filled;
    std::vector<int> hand;
    std::vector<int> locked;
    // Two left is the moment just after the first of a turn's three rolls.
    int rollsLeft = 2;
    bool doubled = false;
    bool json = false;
    std::string table;
};

// Builds the sheet from CATEGORY=SCORE texts and refuses the whole command at the first bad one.
ScoreSheet SheetOf(const std::vector<std::string>& filled) {
    ScoreSheet sheet;
    for (const std::string& entry : filled) {
        // Splits at the last equals sign: "3=12" gives the category text "3" and the score text
        // "12".
        const std::size_t equals = entry.rfind('=');
        const std::optional<ScoreCategory> category =
            equals == std::string::npos ? std::nullopt : ParseCategory(entry.substr(0, equals));
        // Minus one stands for a missing or unreadable score, so the single range check below
        // refuses those as well.
        int score = -1;
        try {
            score = equals == std::string::npos ? -1 : std::stoi(entry.substr(equals + 1));
        } catch (const std::exception&) {
            score = -1;
        }
        // The category is tested for presence before it is dereferenced. Bonus is refused because
        // the sheet works it out from the other entries.
        if (!category || *category == ScoreCategory::Bonus || score < 0 || score > 1000) {
            throw CommandError(
                "--filled takes CATEGORY=SCORE (a category other than Bonus, a score 0 to 1000), not " +
                entry.substr(0, 40));
        }
        // A repeated category is an error, so a typing slip cannot silently replace an earlier
        // score.
        if (sheet.IsCategoryFilled(*category)) {
            throw CommandError(CategoryEnumeratorName(*category) + " is filled twice");
        }
        sheet.SetScore(*category, score);
    }
    // Settled once after the last entry, so the order in which categories are given does not
    // matter.
    sheet.SettleBonus();
    if (sheet.IsComplete()) {
        throw CommandError("every category is filled: there is nothing to advise");
    }
    return sheet;
}

GameState StateOf(const AdviseOptions& options) {
    // The count is checked here too, because later code indexes the hand by all six places.
    if (options.hand.size() != DICE_PER_HAND ||
        std::any_of(options.hand.begin(), options.hand.end(), [](int die) { return die < 1 || die > 6; })) {
        throw CommandError("--hand takes six dice, 1 to 6");
    }
    GameState state;
    state.scoreSheet = SheetOf(options.filled);
    state.lastDiceValues = options.hand;
    // Rolls past the turn's three are extra rolls given back.
    state.rolls.maxRollCount = std::max(RollBudget::ROLLS_PER_TURN, options.rollsLeft);
    // With 2 rolls left the maximum is 3 and 1 is used; with 4 left the maximum grows to 4 and 0
    // are used.
    state.rolls.currentRollCount = state.rolls.maxRollCount - options.rollsLeft;
    // Set outright, since the used count can be 0 although dice already lie on the table.
    state.rolls.hasRolled = true;
    state.boosters.isScoreDoubleActive = options.doubled;
    return state;
}

// Turns places counted from 1 into flags counted from 0, so places 1 and 3 set flags 0 and 2. No
// places give a keep of nothing.
DiceKeep LockedKeep(const std::vector<int>& locked) {
    DiceKeep keep{};
    for (const int place : locked) {
        // The range is tested first, so the flag lookup that finds duplicates never goes out of
        // bounds.
        if (place < 1 || place > 6 || keep[static_cast<std::size_t>(place - 1)]) {
            throw CommandError("--locked takes places 1 to 6, each once");
        }
        keep[static_cast<std::size_t>(place - 1)] = true;
    }
    return keep;
}

// The keep choice that holds the same dice values as the locked ones (the ranking lists each once).
std::optional<std::size_t> RankOfLocked(const Advice& advice, const Hand& hand, const DiceKeep& locked) {
    // Compares sorted values, not places: in the hand 5 5 2 3 1 6, locking place 2 matches a
    // listed keep of place 1, as both hold a single 5.
    const auto valuesOf = [&hand](const DiceKeep& keep) {
        std::vector<int> values;
        for (std::size_t die = 0; die < DICE_PER_HAND; ++die) {
            if (keep[die]) {
                values.push_back(hand[die]);
            }
        }
        std::sort(values.begin(), values.end());
        return values;
    };
    for (std::size_t rank = 0; rank < advice.keeps.size(); ++rank) {
        if (valuesOf(advice.keeps[rank].keep) == valuesOf(locked)) {
            return rank;
        }
    }
    // Reached when no keep matches, which includes an empty list of keeps.
    return std::nullopt;
}

// The reverse of LockedKeep: flags back to places counted from 1, in ascending order.
std::vector<int> Places(const DiceKeep& keep) {
    std::vector<int> places;
    for (std::size_t die = 0; die < DICE_PER_HAND; ++die) {
        if (keep[die]) {
            places.push_back(static_cast<int>(die) + 1);
        }
    }
    return places;
}

// Holds references to values living in RunAdvise, so it must not outlive that call. The rank
// counts from 0 and is empty when no dice are locked or no keep matches.
struct Report {
    const GameState& state;
    const Advice& advice;
    std::optional<std::size_t> lockedRank;
    const DiceKeep& locked;
    std::string source;
};

// Passes the category's score through the boosters' preview, so the points shown take the state's
// boosters into account.
int PointsOf(const GameState& state, ScoreCategory category) {
    return state.boosters.Preview(DiceEvaluator::CalculateScore(category, state.lastDiceValues));
}

void PrintText(const Report& report) {
    const Advice& advice = report.advice;
    fmt::print("{}\n", report.source);
    if (!advice.keeps.empty()) {
        fmt::print("keeps (keep these dice, roll the others; {} rolls left):\n",
                   report.state.rolls.Remaining());
        for (std::size_t rank = 0; rank < advice.keeps.size(); ++rank) {
            const std::vector<int> places = Places(advice.keeps[rank].keep);
            std::vector<int> values;
            for (const int place : places) {
                values.push_back(report.state.lastDiceValues[static_cast<std::size_t>(place - 1)]);
            }
            fmt::print("{:4}. keep [{}] (places [{}])  {:.3f}\n", rank + 1, fmt::join(values, " "),
                       fmt::join(places, " "), advice.keeps[rank].expectedTotal);
        }
    }
    fmt::print("entries (stop and enter now):\n");
    for (std::size_t rank = 0; rank < advice.entries.size(); ++rank) {
        const ScoreCategory category = advice.entries[rank].category;
        fmt::print("{:4}. {} ({}) {} points  {:.3f}\n", rank + 1, CategoryEnumeratorName(category),
                   CategoryToChinese(category), PointsOf(report.state, category),
                   advice.entries[rank].expectedTotal);
    }
    // A rank exists only if a keep matched, so the list of keeps has a front element here.
    if (report.lockedRank) {
        // Relies on both lists being sorted best first. With a best keep of 210, a best entry of
        // 212 and a locked keep of 209, the line reports 3.000 below.
        const double best =
            std::max(advice.keeps.front().expectedTotal, advice.entries.front().expectedTotal);
        fmt::print("locked now: places [{}], keep rank {} of {}, {:.3f} below the best move\n",
                   fmt::join(Places(report.locked), " "), *report.lockedRank + 1, advice.keeps.size(),
                   best - advice.keeps[*report.lockedRank].expectedTotal);
    }
}

void PrintJson(const Report& report) {
    nlohmann::json out;
    out["exact"] = report.advice.exact;
    out["source"] = report.source;
    out["rollsLeft"] = report.state.rolls.Remaining();
    // Made an array up front, so that without keeps the output has [] instead of null.
    out["keeps"] = nlohmann::json::array();
    for (const KeepChoice& choice : report.advice.keeps) {
        out["keeps"].push_back({{"places", Places(choice.keep)}, {"expectedTotal", choice.expectedTotal}});
    }
    out["entries"] = nlohmann::json::array();
    for (const EntryChoice& choice : report.advice.entries) {
        out["entries"].push_back({{"category", CategoryEnumeratorName(choice.category)},
                                  {"points", PointsOf(report.state, choice.category)},
                                  {"expectedTotal", choice.expectedTotal}});
    }
    // The "locked" key is left out when there is no rank, so a reader of the JSON must allow for
    // its absence.
    if (report.lockedRank) {
        out["locked"] = {{"places", Places(report.locked)}, {"keepRank", *report.lockedRank + 1}};
    }
    std::cout << out.dump(2) << '\n';
}

void RunAdvise(const AdviseOptions& options) {
    namespace Solver = SixDiceGame::Solver;
    // Both option checks come before the table is loaded, so bad input fails without that work.
    const GameState state = StateOf(options);
    const DiceKeep locked = LockedKeep(options.locked);
    const std::filesystem::path path =
        options.table.empty() ? Solver::SolvedTable::DefaultPath() : std::filesystem::path(options.table);
    Solver::SolvedTable::Loaded loaded = Solver::SolvedTable::Load(path);
    std::unique_ptr<Advisor> advisor;
    std::string source;
    if (loaded.table) {
        // Moves the table's contents out but leaves loaded.table itself set, which the test after
        // the advice still depends on.
        advisor = std::make_unique<Solver::ExactAdvisor>(std::move(*loaded.table));
        source = "exact: the solved table " + path.string();
    } else {
        advisor = std::make_unique<Solver::TurnEstimateAdvisor>();
        source = "one-turn estimate (this turn's points only): " + loaded.problem +
                 "; `sixdice solve` makes the table";
    }
    const Advice advice = advisor->Advise(state);
    // Only the table-backed advisor gets this note; the estimate's source text already says what
    // it is.
    if (loaded.table && !advice.exact) {
        source +=
            " (a doubled upper entry left a subtotal the table does not hold: read at the nearest below)";
    }
    // With nothing locked the lookup is skipped, as an empty lock would otherwise match a keep of
    // no dice and be reported as the player's choice.
    const Report report{state, advice,
                        options.locked.empty() ? std::nullopt
                                               : RankOfLocked(advice, state.lastDiceValues, locked),
                        locked, source};
    options.json ? PrintJson(report) : PrintText(report);
}

} // namespace

// The options are shared because parsing fills them after this function has returned; the copy
// held by the callback keeps them alive until then.
void AddAdviseCommand(CLI::App& app) {
    auto options = std::make_shared<AdviseOptions>();
    CLI::App* advise =
        app.add_subcommand("advise", "Rank every keep and entry of a turn by expected final total");
    // The parser enforces only the count of six; StateOf checks that each value is 1 to 6.
    advise->add_option("--hand", options->hand, "the six dice on the table, in place order")
        ->required()
        ->expected(6);
    advise->add_option("--filled", options->filled,
                       "a filled category and its score, as CATEGORY=SCORE (name or number 1..22); repeat");
    advise->add_option("--locked", options->locked, "places (1 to 6) of the dice locked now");
    // The upper limit also keeps the roll budget built in StateOf within what extra rolls can
    // reach.
    advise
        ->add_option("--rolls-left", options->rollsLeft,
                     "rolls the turn has left (3 and more with extra rolls)")
        ->check(CLI::Range(0, MOST_ROLLS_LEFT));
    advise->add_flag("--double", options->doubled, "a score double waits for this entry");
    advise->add_flag("--json", options->json, "print JSON");
    advise->add_option("--table", options->table,
                       "the solved table (default $XDG_CACHE_HOME/SixDice/, else ~/.cache/SixDice/)");
    advise->callback([options] { RunAdvise(*options); });
}

} // namespace SixDiceApp
