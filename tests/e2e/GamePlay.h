// Turn-level moves for the end-to-end tests, each made of taps, and a model of the sheet that the test
// keeps from the rules alone to compare the game against.
#pragma once

#include "GameFixture.h"

#include "rules/GameState.h"
#include "rules/ScoreSheet.h"

#include <optional>
#include <string>
#include <vector>

namespace SixDiceGame::testing {

// The scoreboard button of a category: it is named by the English display name.
std::string ButtonPath(ScoreCategory cat);
std::string HeaderText(std::int32_t total, std::int32_t best);
// The sums of the score sheet.
inline constexpr const char* UPPER_SUBTOTAL = "Canvas/ScoreboardPanel/UpperSubtotal/Value";
inline constexpr const char* LOWER_SUBTOTAL = "Canvas/ScoreboardPanel/LowerSubtotal/Value";
inline constexpr const char* GRAND_TOTAL = "Canvas/SheetTotal/Value";

// What a player sees of a game, and the model under it: every preview, the frames of the scoring
// categories, the header and the sums, the dice, their locks, the Roll button's pips and the boosters.
struct Table {
    std::vector<std::string> previews;
    std::vector<std::string> framed; // the categories framed as scoring for the hand on the table
    std::string header;
    std::string grandTotal;
    Hand faces;
    std::vector<bool> locks;
    std::string rollPips;
    bool addCountShown = false;
    bool scoreDoubleShown = false;
    GameState state;

    friend bool operator==(const Table&, const Table&) = default;
};
Table Look(GameSession& game);
void PrintTo(const Table& table, std::ostream* out);

class GamePlay {
public:
    // `storedBest`: the best total in the settings store, which the header shows during a game.
    explicit GamePlay(GameSession& game, std::int32_t storedBest = 0)
        : game_(game), storedBest_(storedBest) {}

    // Taps Start on the title, and confirms dropping the game in progress when that is asked.
    void StartGame();
    // Presses Roll and waits until the hand reaches the manager.
    void Roll();
    // Taps every unlocked die showing `face`.
    void LockFace(int face);
    // Enters `cat` through taps: a positive pending score at once, otherwise through the confirmation.
    // Checks the entry against the rules and updates the model sheet.
    void Enter(ScoreCategory cat);
    // The open category (Bonus aside) worth most for the hand on the table, if any is worth anything.
    std::optional<ScoreCategory> BestOpenCategory();
    // The best open category, or the first open one when nothing scores.
    ScoreCategory ChooseCategory();
    // Waits out the delay and the automatic first roll of the next turn.
    void WaitForAutomaticRoll();
    // Checks every preview against what the rules score for the hand on the table.
    void ExpectPreviewsMatchRules();
    // Checks that every die shows its reported value on top.
    void ExpectDiceShowHand();
    // Checks the sheet's upper and lower subtotals and its grand total against the model sheet.
    void ExpectSheetSums();

    // Plays from the title panel to the game-over panel and returns the total: six turns aimed at the
    // upper section, then the best open category each turn (a zero entry when nothing scores).
    std::int32_t PlayWholeGame();

    const ScoreSheet& Model() const { return model_; }

private:
    GameSession& game_;
    std::int32_t storedBest_;
    ScoreSheet model_;
};

} // namespace SixDiceGame::testing
