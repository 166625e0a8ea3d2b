// The auto-play run: one timed routine per run, turn by turn until the sheet is full.
#include "tools/GameAutoTester.h"

#include "engine/core/Engine.h"
#include "engine/services/Input.h"
#include "engine/services/Log.h"
#include "game/HintText.h"
#include "game/KeyboardFocus.h"
#include "game/LockedDice.h"
#include "rules/DiceEvaluator.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace SixDiceGame {
namespace {

// The finger id of the auto-player's taps on the dice, apart from any real finger's.
constexpr int TAP_FINGER = 0x415554;

// Categories the player fills, in ascending value: every one but the bonus, which settles itself.
template <class Visit>
void ForEachOpenCategory(const std::function<bool(ScoreCategory)>& isFilled, Visit&& visit) {
    for (ScoreCategory cat : ALL_CATEGORIES) {
        // Filled categories and the bonus never reach visit. A true from visit ends the walk at
        // that category, while a false moves on to the next one, so a visitor picks between a full
        // scan and the first match.
        if (cat != ScoreCategory::Bonus && !isFilled(cat) && visit(cat)) {
            return;
        }
    }
}

} // namespace

std::optional<AutoPlayChoice> ChooseAutoPlayCategory(const DiceAnalysis& analysis,
                                                     const std::function<bool(ScoreCategory)>& isFilled) {
    std::optional<AutoPlayChoice> best;
    // Starting below zero lets a category that scores 0 still become best, so best stays empty
    // only when nothing is open.
    std::int32_t bestScore = -1;
    ForEachOpenCategory(isFilled, [&](ScoreCategory cat) {
        const std::int32_t score = DiceEvaluator::CalculateScore(cat, analysis);
        // The strict comparison keeps the earlier category on a tie: with scores 20, 25 and 25 the
        // second one stays.
        if (score > bestScore) {
            bestScore = score;
            best = AutoPlayChoice{cat, score, false};
        }
        return false;
    });
    // A best score of 0 is not returned from here, because it carries forcedZero as false. The
    // second walk takes the first open category instead and marks it as a forced zero; with
    // nothing open its result stays empty.
    if (best && best->score > 0) {
        return best;
    }
    std::optional<AutoPlayChoice> sacrifice;
    ForEachOpenCategory(isFilled, [&](ScoreCategory cat) {
        sacrifice = AutoPlayChoice{cat, 0, true};
        return true;
    });
    return sacrifice;
}

engine::RoutineHandle GameAutoTester::StartAutoPlay() {
    return StartRoutine(AutoPlayRoutine());
}

bool GameAutoTester::FindComponents() {
    const engine::Scene& scene = GetEngine().GetScene();
    // A reference that is already set is kept, so the scene is searched just for what is missing.
    if (!gameManager) {
        gameManager = scene.FindFirst<SixDiceGameManager>();
    }
    if (!diceController) {
        diceController = scene.FindFirst<SimpleDiceController>();
    }
    return gameManager && diceController;
}

void GameAutoTester::LogChoice(const AutoPlayChoice& choice) const {
    engine::Log& log = GetEngine().GetLog();
    if (choice.forcedZero) {
        log.Warning(fmt::format(fmt::runtime(FORCED_ZERO_FORMAT), CategoryEnumeratorName(choice.category)));
    }
    log.Info(fmt::format(fmt::runtime(CHOICE_FORMAT), CategoryEnumeratorName(choice.category), choice.score));
}

bool GameAutoTester::IsRollSettled() const {
    // Components that went away while the run waited end the waiting; the run then stops.
    return !gameManager || !diceController ||
           (!diceController->IsRotating() && !gameManager->IsAutomaticRollPending());
}

// Must be asked after a wait and before the manager or the roller is used again, since either can
// go away while the routine is suspended. It has already reported the end when it returns true, so
// the caller returns without another report.
bool GameAutoTester::ComponentsGone() const {
    if (gameManager && diceController) {
        return false;
    }
    GetEngine().GetLog().Error(MISSING_COMPONENTS);
    ReportEnd(AutoPlayEnd::MissingComponents);
    return true;
}

void GameAutoTester::ReportEnd(AutoPlayEnd end) const {
    if (onEnd) {
        onEnd(end);
    }
}

engine::Routine GameAutoTester::AutoPlayRoutine() {
    engine::Log& log = GetEngine().GetLog();
    if (!FindComponents()) {
        log.Error(MISSING_COMPONENTS);
        ReportEnd(AutoPlayEnd::MissingComponents);
        co_return;
    }
    log.Info(RUN_STARTED);
    const auto settled = [this] { return IsRollSettled(); };
    // Counts the entries of this run alone: started with 5 categories already filled, it still
    // begins at 0.
    std::int32_t entries = 0;
    for (std::int32_t turn = 1; turn <= MAX_TURNS; ++turn) {
        if (gameManager->IsGameFinished()) {
            log.Info(fmt::format(fmt::runtime(GAME_OVER_FORMAT), entries));
            ReportEnd(AutoPlayEnd::Finished);
            co_return;
        }
        // After an entry the game makes the next turn's roll by itself: that roll is the turn's.
        co_await engine::WaitUntil{settled};
        if (ComponentsGone()) {
            co_return;
        }
        // Only a turn without a roll is rolled here; without this test a turn whose roll the game
        // has already made would be rolled a second time.
        if (!diceController->HasRolled()) {
            log.Info(fmt::format(fmt::runtime(ROLLING_FORMAT), turn));
            diceController->SetDiceResultWithDifferentValues();
        }
        // The short fixed wait comes first because a roll that does not show as rotating at once
        // would pass the settled test straight away.
        co_await engine::WaitSeconds{SETTLE_SECONDS};
        co_await engine::WaitUntil{settled};
        co_await engine::WaitSeconds{stepDelay};
        // A roll started during the pause (a player's tap in the window) lands before the hand is read.
        co_await engine::WaitUntil{settled};
        if (ComponentsGone()) {
            co_return;
        }
        if (advisor) {
            // The advisor's rolls run as a routine of their own, and this one resumes once that is
            // no longer running, whatever ended it. It returns silently when a component is gone,
            // so the check after the wait makes the report.
            const engine::RoutineHandle rolls = StartRoutine(RollWhileKeepingIsBest());
            co_await engine::WaitUntil{[this, rolls] { return !IsRoutineRunning(rolls); }};
            if (ComponentsGone()) {
                co_return;
            }
        }
        // A copy taken after the last wait: the log line, the choice and the reported entry all
        // describe these same dice, whatever the table shows later.
        const Hand hand = gameManager->Model()->State().lastDiceValues;
        log.Info(HAND_PREFIX + fmt::format("{}", fmt::join(hand, ", ")));
        const std::optional<AutoPlayChoice> choice = ChooseEntry(hand);
        if (!choice) {
            log.Error(NO_OPEN_CATEGORY);
            ReportEnd(AutoPlayEnd::NoOpenCategory);
            co_return;
        }
        LogChoice(*choice);
        if (onEntry) {
            onEntry(AutoPlayEntry{turn, hand, *choice});
        }
        gameManager->ApplyScore(choice->category, choice->score);
        ++entries;
        co_await engine::WaitSeconds{stepDelay};
        // The next pass uses the manager at once to ask whether the game is finished, so its
        // presence is checked before looping.
        if (ComponentsGone()) {
            co_return;
        }
    }
    ReportEnd(AutoPlayEnd::OutOfTurns);
}

// Needs a live manager. With an advisor the category comes from the model's state but the score
// from hand, so hand must be that state's current dice.
std::optional<AutoPlayChoice> GameAutoTester::ChooseEntry(const Hand& hand) const {
    const DiceAnalysis analysis(hand);
    if (!advisor) {
        return ChooseAutoPlayCategory(
            analysis, [this](ScoreCategory cat) { return gameManager->IsCategoryFilled(cat); });
    }
    const Advice advice = advisor->Advise(gameManager->Model()->State());
    if (advice.entries.empty()) {
        return std::nullopt;
    }
    const ScoreCategory cat = advice.entries.front().category;
    const std::int32_t score = DiceEvaluator::CalculateScore(cat, analysis);
    // A zero is marked as forced even if another open category would have scored, because the
    // advisor's pick is followed as it stands.
    return AutoPlayChoice{cat, score, score == 0};
}

engine::Routine GameAutoTester::RollWhileKeepingIsBest() {
    const auto settled = [this] { return IsRollSettled(); };
    while (gameManager && diceController && diceController->GetRemainingRolls() > 0) {
        // Advice is taken afresh on each pass, since the roll before it changed the dice and the
        // rolls left.
        const std::optional<BestMove> best = ChooseBestMove(advisor->Advise(gameManager->Model()->State()));
        // Null when there is no move or the best move is not a keep, which ends the rolling.
        // Otherwise it points into best and is valid for this pass only.
        const DiceKeep* keep = best ? std::get_if<DiceKeep>(&best->move) : nullptr;
        if (!keep) {
            co_return;
        }
        GetEngine().GetLog().Info(fmt::format(fmt::runtime(KEEP_FORMAT),
                                              MoveText(*keep, gameManager->Model()->State().lastDiceValues)));
        const engine::RoutineHandle taps = StartRoutine(TapDiceToLock(*keep));
        // Rolling before the last tap is done would roll with only part of the locks changed.
        co_await engine::WaitUntil{[this, taps] { return !IsRoutineRunning(taps); }};
        if (!gameManager || !diceController) {
            co_return;
        }
        diceController->SetDiceResultWithDifferentValues();
        co_await engine::WaitSeconds{SETTLE_SECONDS};
        co_await engine::WaitUntil{settled};
    }
}

// Takes keep by value so that the routine holds its own copy across its waits. The locks are read
// once, before the first tap.
engine::Routine GameAutoTester::TapDiceToLock(DiceKeep keep) {
    const DiceKeep locked = LockedDice(GetEngine().GetScene());
    // Unlocks first: locking a sixth die is refused with a tip, which would take the taps after it.
    for (const bool locking : {false, true}) {
        for (std::size_t die = 0; die < keep.size(); ++die) {
            // Dice are counted from 1 here, so index 0 asks for 1.
            const std::optional<engine::Rect> rect =
                KeyboardFocus::ScreenRectOf(GetEngine(), {{}, static_cast<int>(die) + 1, true});
            // Each die is tapped in one pass at most: if die 0 is locked but not kept and die 1 is
            // kept but not locked, the first pass taps die 0 and the second die 1. A die without a
            // screen rectangle is left as it is.
            if (locked[die] == keep[die] || keep[die] != locking || !rect) {
                continue;
            }
            // Down in one frame and up in the next, as a finger taps.
            GetEngine().InjectPointerEvent({engine::PointerEventKind::TouchDown, rect->Center(), TAP_FINGER});
            co_await engine::NextFrame{};
            GetEngine().InjectPointerEvent({engine::PointerEventKind::TouchUp, rect->Center(), TAP_FINGER});
            co_await engine::NextFrame{};
        }
    }
}

} // namespace SixDiceGame
