// A game state written as text reads back equal at every moment of a game, and a text no game could
// have written is refused.
#include "rules/GameStateText.h"
#include "rules/GameModel.h"

#include <gtest/gtest.h>

#include <string>

namespace SixDiceGame {
namespace {

using C = ScoreCategory;

// States met in a game: before the first roll, a hand on the table with a double waiting, the bonus
// settled with an extra roll used.
std::vector<GameState> StatesOfAGame() {
    // The states are copied into the list, so the moves that follow do not change those already
    // stored.
    std::vector<GameState> states;
    GameModel model;
    states.push_back(model.State());
    model.Rolls().Spend();
    model.TestHand({3, 3, 3, 5, 5, 5});
    model.GrantDouble();
    states.push_back(model.State());
    // The waiting double falls on this entry and writes 60 for the Sixes. With the Fives and Fours
    // that follow, the upper section is past 63 before the last state is taken.
    model.Enter(C::Sixes, 30);
    model.Enter(C::Fives, 25);
    // Rolls are spent before the booster so that it has one to give back. The entry further down
    // resets the budget, and the last state then shows the extra roll only in the booster count.
    model.Rolls().Spend();
    model.Rolls().Spend();
    model.GrantExtraRoll();
    model.TestHand({4, 4, 4, 1, 2, 6});
    model.Enter(C::Fours, 12);
    states.push_back(model.State());
    return states;
}

TEST(GameStateText, EveryStateOfAGameReadsBackEqual) {
    for (const GameState& state : StatesOfAGame()) {
        const std::string text = SaveGameState(state);
        SCOPED_TRACE(text);
        const auto loaded = LoadGameState(text);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, state);
        // Saving the loaded state again has to give the same text, so each state has one written
        // form.
        EXPECT_EQ(SaveGameState(*loaded), text);
    }
}

TEST(GameStateText, ATextNoGameCouldWriteIsRefused) {
    // The second state is used because its hand, pending scores and waiting double supply the
    // lines that the rows below alter.
    const std::string good = SaveGameState(StatesOfAGame()[1]);
    // If the unchanged text did not load, every refusal below would pass without proving anything
    // about its own change.
    ASSERT_TRUE(LoadGameState(good));
    // Works on a fresh copy of the good text, so each row differs from a valid state in one place
    // only.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        // Names the text that was not found. This matters when the written format changes, because
        // replace() throws on npos and would otherwise end the test without saying which row is
        // out of date.
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // The rows break the header, the ranges, the number format, the number of lines, or rules
    // between fields, such as a waiting double that needs a granted one. In the last row
    // substr(15) skips the header, 14 characters and its newline, so the two equal entries stand
    // directly after a new header.
    const struct {
        const char* label;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another header", replaced("sixdice-game 1", "sixdice-game 2")},
        {"a face of 7", replaced("hand 3 3 3 5 5 5", "hand 3 3 3 5 5 7")},
        {"five dice", replaced("hand 3 3 3 5 5 5", "hand 3 3 3 5 5")},
        {"a category of 23", replaced("pending 3 9", "pending 23 9")},
        {"the bonus pending", replaced("pending 3 9", "pending 7 9")},
        {"a pending zero", replaced("pending 3 9", "pending 3 0")},
        {"a word for a number", replaced("turn 1", "turn one")},
        {"a number beyond 32 bits", replaced("turn 1", "turn 99999999999")},
        {"more rolls spent than the turn has", replaced("rolls 1 3 1", "rolls 4 3 1")},
        {"three extra rolls", replaced("boosters 0 1 1", "boosters 3 1 1")},
        {"a double waiting that was never granted", replaced("boosters 0 1 1", "boosters 0 1 0")},
        {"a line too many", good + "turn 2\n"},
        {"a line missing", replaced("turn 1\n", "")},
        {"a filled category entered twice", "sixdice-game 1\nentry 1 3\nentry 1 3\n" + good.substr(15)},
    };
    for (const auto& row : cases) {
        // The label is printed because a text that was wrongly accepted would not show which rule
        // let it through.
        EXPECT_FALSE(LoadGameState(row.text)) << row.label;
    }
}

} // namespace
} // namespace SixDiceGame
