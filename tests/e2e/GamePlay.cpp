// Turn-level moves of the end-to-end tests, checked against the rules model.
#include "GamePlay.h"

#include "engine/ui/Button.h"
#include "game/SixDiceGameManager.h"
#include "rules/DiceEvaluator.h"
#include "rules/GameStateText.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <ostream>

#include <algorithm>

namespace SixDiceGame::testing {

// Plays turns through a GameSession's taps while keeping a second score sheet, model_, filled from
// the rules evaluator, and compares the game's labels with it. A turn is a finished roll, optional
// locks and rerolls, then Enter, which scores the hand, taps the category, updates model_ and
// checks the labels in that order. StartGame clears model_, so it stays in step only when entries
// go through Enter. PlayWholeGame chains these moves into a full game, and Look takes a snapshot
// of the table that tests can compare as one value.
std::string ButtonPath(ScoreCategory cat) {
    return "Canvas/ScoreboardPanel/" + CategoryToEnglish(cat);
}

// Builds the whole label, colour tag and the space after the line break included, because tests
// compare it character for character.
std::string HeaderText(std::int32_t total, std::int32_t best) {
    return fmt::format("当前积分：{}\n 最高积分：<color=#FCA82F>{}</color>", total, best);
}

Table Look(GameSession& game) {
    Table table;
    for (ScoreCategory cat : ALL_CATEGORIES) {
        table.previews.push_back(game.PreviewOf(CategoryToEnglish(cat)));
        // Asks FindChild directly because a missing frame is a normal answer here, while
        // GameSession::Object would fail the test.
        if (game.Object(ButtonPath(cat)).FindChild("SelectionBG_Effect")) {
            table.framed.push_back(CategoryToEnglish(cat));
        }
    }
    table.header = game.TextOf("Canvas/ScoreBoard/Text");
    table.grandTotal = game.TextOf(GRAND_TOTAL);
    table.faces = game.FacesOnTable();
    for (int die = 1; die <= 6; ++die) {
        table.locks.push_back(game.IsDieLocked(die));
    }
    table.rollPips = game.RollPips();
    table.addCountShown = game.IsShown("Canvas/AddCount");
    table.scoreDoubleShown = game.IsShown("Canvas/ScoreDouble");
    table.state = game.Object("Canvas/GameManager").GetComponent<SixDiceGameManager>()->Model()->State();
    return table;
}

// GoogleTest finds this overload through Table's namespace and uses it to print both sides of a
// failed comparison.
void PrintTo(const Table& table, std::ostream* out) {
    *out << fmt::format(
        "previews {} framed {} header {} total {} faces {} locks {} pips {} boosters {}/{}\n{}",
        table.previews, table.framed, table.header, table.grandTotal, table.faces, table.locks,
        table.rollPips, table.addCountShown, table.scoreDoubleShown, SaveGameState(table.state));
}

void GamePlay::StartGame() {
    game_.TapUi("Canvas/MainPanel/Yes");
    if (game_.TipShown()) {
        game_.CloseTip(); // yes, drop the game in progress
    }
    model_ = ScoreSheet();
    ASSERT_FALSE(game_.IsShown("Canvas/MainPanel"));
}

void GamePlay::Roll() {
    game_.TapUi("Canvas/GameManager/Six");
    // Waiting here lets callers read the new hand and its previews as soon as Roll returns.
    game_.WaitForDiceToStop();
}

void GamePlay::LockFace(int face) {
    const Hand hand = game_.CurrentHand();
    for (int die = 1; die <= 6; ++die) {
        // Die 1 is hand[0]. Dice already locked are skipped, so a second call for the same face
        // taps only the new matches.
        if (hand[static_cast<std::size_t>(die - 1)] == face && !game_.IsDieLocked(die)) {
            game_.TapDie(die);
            ASSERT_TRUE(game_.IsDieLocked(die)) << "die " << die << " did not lock";
        }
    }
}

std::optional<ScoreCategory> GamePlay::BestOpenCategory() {
    std::optional<ScoreCategory> best;
    std::int32_t bestScore = 0;
    for (ScoreCategory cat : ALL_CATEGORIES) {
        const std::int32_t score = DiceEvaluator::CalculateScore(cat, game_.CurrentHand());
        // The strict comparison against a start of 0 leaves out worthless categories and keeps the
        // earlier one on a tie: scores of 12, 20 and 20 pick the first 20. Bonus is skipped
        // because it is settled from the sheet, not entered.
        if (cat != ScoreCategory::Bonus && !model_.IsCategoryFilled(cat) && score > bestScore) {
            best = cat;
            bestScore = score;
        }
    }
    return best;
}

ScoreCategory GamePlay::ChooseCategory() {
    if (const std::optional<ScoreCategory> best = BestOpenCategory()) {
        return *best;
    }
    for (ScoreCategory cat : ALL_CATEGORIES) {
        if (cat != ScoreCategory::Bonus && !model_.IsCategoryFilled(cat)) {
            return cat;
        }
    }
    // Reached only with every category but Bonus filled; the value returned below just satisfies
    // the signature, as the test has already failed.
    ADD_FAILURE() << "no open category left";
    return ScoreCategory::Stew;
}

void GamePlay::Enter(ScoreCategory cat) {
    SCOPED_TRACE("entering " + CategoryEnumeratorName(cat));
    // Scored before the tap, because an entry leads to the next turn's automatic roll, which
    // replaces the hand.
    const std::int32_t score = DiceEvaluator::CalculateScore(cat, game_.CurrentHand());
    game_.TapUi(ButtonPath(cat));
    if (score == 0) {
        ASSERT_TRUE(game_.TipShown()) << "a zero entry asks first";
        ASSERT_TRUE(game_.IsShown("Canvas/ShowTip/Image/No"));
        game_.CloseTip(); // the confirm button
        ASSERT_FALSE(game_.TipShown());
    }
    model_.SetScore(cat, score);
    // Must follow SetScore and come before the checks below, since this entry may be the one that
    // settles the Bonus. Until then its preview shows progress, such as "24/63" for an upper
    // subtotal of 24.
    model_.SettleBonus();
    EXPECT_EQ(game_.PreviewOf(CategoryToEnglish(cat)), std::to_string(score));
    EXPECT_FALSE(game_.Object(ButtonPath(cat)).GetComponent<engine::Button>()->interactable);
    const std::string bonusPreview = game_.PreviewOf("Bonus");
    if (model_.IsCategoryFilled(ScoreCategory::Bonus)) {
        EXPECT_EQ(bonusPreview, std::to_string(*model_.Scores.at(ScoreCategory::Bonus)));
    } else {
        EXPECT_EQ(bonusPreview, fmt::format("{}/63", model_.GetSubtotalUpper()));
    }
    ExpectSheetSums();
    // The last entry ends the game, and the header shows the best with this game's total counted.
    const std::int32_t total = model_.GetTotalScore();
    // During play the stored best is expected even when the running total has passed it: with 0
    // stored and 120 scored so far, the header still shows 0 as the best.
    const std::int32_t best = model_.IsComplete() ? std::max(storedBest_, total) : storedBest_;
    EXPECT_EQ(game_.TextOf("Canvas/ScoreBoard/Text"), HeaderText(total, best));
}

void GamePlay::ExpectSheetSums() {
    std::int32_t lower = 0;
    for (ScoreCategory cat : ALL_CATEGORIES) {
        if (!IsUpperCategory(cat) && cat != ScoreCategory::Bonus) {
            // Open categories count as 0, and the Bonus is kept out of the lower sum.
            lower += model_.Scores.at(cat).value_or(0);
        }
    }
    EXPECT_EQ(game_.TextOf(UPPER_SUBTOTAL), fmt::format("{}/63", model_.GetSubtotalUpper()));
    EXPECT_EQ(game_.TextOf(LOWER_SUBTOTAL), std::to_string(lower));
    EXPECT_EQ(game_.TextOf(GRAND_TOTAL), std::to_string(model_.GetTotalScore()));
}

void GamePlay::WaitForAutomaticRoll() {
    // Without this check, a roll left over from the previous turn would satisfy the wait below at
    // once. The roll has about 1.5 seconds in all to arrive.
    ASSERT_FALSE(game_.Roller().HasRolled());
    game_.Runner().RunFor(0.5);
    ASSERT_TRUE(game_.Runner().RunUntil([&] { return game_.Roller().HasRolled(); }, 1.0))
        << "no automatic roll";
    game_.WaitForDiceToStop();
}

void GamePlay::ExpectPreviewsMatchRules() {
    const Hand hand = game_.CurrentHand();
    for (ScoreCategory cat : ALL_CATEGORIES) {
        if (cat == ScoreCategory::Bonus || model_.IsCategoryFilled(cat)) {
            continue;
        }
        const std::int32_t score = DiceEvaluator::CalculateScore(cat, hand);
        // A category worth nothing shows an empty preview, not "0". Filled ones are skipped above
        // because they show their entered score instead.
        EXPECT_EQ(game_.PreviewOf(CategoryToEnglish(cat)), score > 0 ? std::to_string(score) : "")
            << CategoryEnumeratorName(cat);
    }
}

void GamePlay::ExpectDiceShowHand() {
    EXPECT_EQ(game_.FacesOnTable(), game_.CurrentHand()) << "the reported hand is not the faces on top";
}

// Six turns aimed at the upper section (sixes first: lock the face, roll twice more), then the best
// open category for each of the fifteen turns left, a zero entry when nothing scores.
std::int32_t GamePlay::PlayWholeGame() {
    StartGame();
    // Only the first turn needs a tap on Roll; each later turn starts with the automatic roll.
    Roll();
    for (int face = 6; face >= 1; --face) {
        ExpectPreviewsMatchRules();
        for (int reroll = 0; reroll < 2; ++reroll) {
            // Taken before locking, so it tells which dice LockFace holds and must therefore keep
            // their face through the roll.
            const Hand before = game_.CurrentHand();
            LockFace(face);
            Roll();
            const Hand after = game_.CurrentHand();
            for (std::size_t die = 0; die < 6; ++die) {
                if (before[die] == face) {
                    EXPECT_EQ(after[die], face) << "a locked die changed its face";
                }
            }
            ExpectDiceShowHand();
        }
        // Relies on the upper categories having the values 1 to 6 of their faces.
        Enter(ScoreCategory{face});
        WaitForAutomaticRoll();
    }
    for (int turn = 0; turn < 15; ++turn) {
        ExpectPreviewsMatchRules();
        ExpectDiceShowHand();
        Enter(ChooseCategory());
        // The last of the 21 entries ends the game, so no automatic roll follows and waiting for
        // one would fail.
        if (turn < 14) {
            WaitForAutomaticRoll();
        }
    }
    return model_.GetTotalScore();
}

} // namespace SixDiceGame::testing
