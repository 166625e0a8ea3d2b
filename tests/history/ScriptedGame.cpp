// The scripted player: random faces and locks from the seed, the best open category at each entry.
#include "ScriptedGame.h"

#include "rules/GameModel.h"

#include <random>

namespace testutil {
namespace {

using SixDiceGame::DiceLocks;
using SixDiceGame::GameModel;
using SixDiceGame::ScoreCategory;
using Kind = ScriptedStep::Kind;

// Plays a whole game on the rules model and records each action with the state it led to, then
// replays such records into a journal. ScriptGame runs PlayTurn until the score sheet is complete,
// and Step copies the model's state, so it must be called after the action is applied. One random
// generator is passed through every turn, which makes the order of draws part of the script:
// adding or moving a draw changes all that follows.
ScriptedStep Step(Kind kind, const DiceLocks& locks, const GameModel& model) {
    ScriptedStep step;
    step.kind = kind;
    step.locks = locks;
    step.after = model.State();
    return step;
}

// The open category the hand scores most in; the first open one (a sacrifice) when it scores nowhere.
std::pair<ScoreCategory, std::int32_t> BestEntry(const GameModel& model) {
    // Starting at -1 lets a score of 0 win, so the first open category is taken when nothing
    // scores. Only a strictly higher score replaces it, so ties keep the earlier category. With
    // none open this pair itself would come back, but turns are played only while the sheet is
    // incomplete.
    std::pair<ScoreCategory, std::int32_t> best{ScoreCategory::Bonus, -1};
    for (const ScoreCategory category : SixDiceGame::ALL_CATEGORIES) {
        if (category == ScoreCategory::Bonus || model.State().scoreSheet.IsCategoryFilled(category)) {
            continue;
        }
        const auto pending = model.State().pendingScores.find(category);
        const std::int32_t score = pending == model.State().pendingScores.end() ? 0 : pending->second;
        if (score > best.second) {
            best = {category, score};
        }
    }
    return best;
}

void PlayTurn(GameModel& model, std::mt19937& random, std::vector<ScriptedStep>& steps) {
    DiceLocks locks{};
    std::uniform_int_distribution<int> face(1, 6);
    std::bernoulli_distribution coin(0.4);
    const int rolls = std::uniform_int_distribution<int>(1, 3)(random);
    for (int roll = 0; roll < rolls; ++roll) {
        if (roll > 0) {
            DiceLocks changed{};
            for (bool& locked : changed) {
                locked = coin(random);
            }
            // Drawing the same locks again is no change, so it gives no step.
            if (changed != locks) {
                locks = changed;
                steps.push_back(Step(Kind::Locks, locks, model));
            }
        }
        SixDiceGame::Hand faces = model.State().lastDiceValues;
        // Fills up a hand with fewer dice; the ones are placeholders, since the first roll of a
        // turn draws every die anew.
        faces.resize(SixDiceGame::DICE_PER_HAND, 1);
        for (std::size_t die = 0; die < faces.size(); ++die) {
            // A locked die keeps its face and uses no random draw.
            faces[die] = roll > 0 && locks[die] ? faces[die] : face(random);
        }
        model.Rolls().Spend();
        model.TestHand(faces);
        ScriptedStep step = Step(Kind::Roll, locks, model);
        step.faces = faces;
        steps.push_back(step);
    }
    // The coin is drawn only when a double can be granted.
    if (model.Boosters().CanDouble() && coin(random)) {
        model.GrantDouble();
        steps.push_back(Step(Kind::Booster, locks, model));
    }
    // Chosen after any double was granted, from the scores then pending. The step records what
    // Enter returned, not the pending score.
    const auto [category, pending] = BestEntry(model);
    const GameModel::Entry entry = model.Enter(category, pending);
    ScriptedStep step = Step(Kind::Entry, locks, model);
    step.category = category;
    step.score = entry.score;
    step.doubled = entry.doubled;
    steps.push_back(step);
    // The next turn starts with no locks, so the release is told as a step if any were set.
    if (locks != DiceLocks{}) {
        steps.push_back(Step(Kind::Locks, DiceLocks{}, model));
    }
}

} // namespace

std::vector<ScriptedStep> ScriptGame(std::uint32_t seed) {
    std::mt19937 random(seed);
    GameModel model;
    model.NewGame();
    std::vector<ScriptedStep> steps{Step(Kind::Start, {}, model)};
    while (!model.State().scoreSheet.IsComplete()) {
        PlayTurn(model, random, steps);
    }
    steps.push_back(Step(Kind::End, {}, model));
    return steps;
}

// Only the double is ever scripted as a booster, so its kind is fixed here.
void TellStep(SixDiceGame::GameJournal& journal, const ScriptedStep& step, std::uint32_t seed) {
    switch (step.kind) {
    case Kind::Start:
        journal.GameStarted(step.after, seed);
        break;
    case Kind::Roll:
        journal.RollLanded(step.locks, step.faces, step.after);
        break;
    case Kind::Locks:
        journal.LocksChanged(step.locks);
        break;
    case Kind::Entry:
        journal.Entered(step.category, step.score, step.doubled, step.after);
        break;
    case Kind::Booster:
        journal.BoosterGranted(SixDiceGame::BoosterKind::Double, step.after);
        break;
    case Kind::End:
        journal.GameEnded(SixDiceGame::GameEnding::Finished, step.after);
        break;
    }
}

} // namespace testutil
