// The auto-play run: one timed routine per run, turn by turn until the sheet is full.
#include "tools/GameAutoTester.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "rules/DiceEvaluator.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace SixDiceGame {
namespace {

// Categories the player fills, in ascending value: every one but the bonus, which settles itself.
template <class Visit>
void ForEachOpenCategory(const std::function<bool(ScoreCategory)>& isFilled, Visit&& visit) {
    for (ScoreCategory cat : ALL_CATEGORIES) {
        if (cat != ScoreCategory::Bonus && !isFilled(cat) && visit(cat)) {
            return;
        }
    }
}

} // namespace

std::optional<AutoPlayChoice> ChooseAutoPlayCategory(const DiceAnalysis& analysis,
                                                     const std::function<bool(ScoreCategory)>& isFilled) {
    std::optional<AutoPlayChoice> best;
    std::int32_t bestScore = -1;
    ForEachOpenCategory(isFilled, [&](ScoreCategory cat) {
        const std::int32_t score = DiceEvaluator::CalculateScore(cat, analysis);
        if (score > bestScore) {
            bestScore = score;
            best = AutoPlayChoice{cat, score, false};
        }
        return false;
    });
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
        if (!diceController->HasRolled()) {
            log.Info(fmt::format(fmt::runtime(ROLLING_FORMAT), turn));
            diceController->SetDiceResultWithDifferentValues();
        }
        co_await engine::WaitSeconds{SETTLE_SECONDS};
        co_await engine::WaitUntil{settled};
        co_await engine::WaitSeconds{stepDelay};
        // A roll started during the pause (a player's tap in the window) lands before the hand is read.
        co_await engine::WaitUntil{settled};
        if (ComponentsGone()) {
            co_return;
        }
        const Hand hand = diceController->dicelistNumber;
        log.Info(HAND_PREFIX + fmt::format("{}", fmt::join(hand, ", ")));
        const std::optional<AutoPlayChoice> choice = ChooseAutoPlayCategory(
            DiceAnalysis(hand), [this](ScoreCategory cat) { return gameManager->IsCategoryFilled(cat); });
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
        if (ComponentsGone()) {
            co_return;
        }
    }
    ReportEnd(AutoPlayEnd::OutOfTurns);
}

} // namespace SixDiceGame
