// The score sheet as a player reads it: the bonus row right under the six upper rows with the upper
// subtotal beside it from the start, the lower subtotal closing the right column, the grand total below.
#include "GamePlay.h"

#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <cmath>

#include <string>
#include <vector>

namespace SixDiceGame::testing {
namespace {

class ScoreSheetView : public ::testing::Test {
protected:
    testutil::TempFolder folder;
    GameSession game{folder.Path()};

    engine::Rect ScreenRectOf(const std::string& path) {
        game.Engine().RunLayout();
        return game.Object(path).GetComponent<engine::RectTransform>()->ScreenRect();
    }

    // Every row of `column` sits straight under the one before it, in the same column.
    void ExpectColumn(const std::vector<std::string>& column) {
        const engine::Rect first = ScreenRectOf(column.front());
        const float down = ScreenRectOf(column[1]).Center().y - first.Center().y;
        ASSERT_NE(down, 0.0f);
        for (std::size_t row = 1; row < column.size(); ++row) {
            SCOPED_TRACE(column[row]);
            const engine::Rect above = ScreenRectOf(column[row - 1]);
            const engine::Rect here = ScreenRectOf(column[row]);
            EXPECT_FLOAT_EQ(here.Center().x, first.Center().x);
            EXPECT_GT((here.Center().y - above.Center().y) * down, 0.0f) << "not below " << column[row - 1];
            EXPECT_LT(std::abs(here.Center().y - above.Center().y), 1.5f * here.Size().y)
                << "a row between it and " << column[row - 1];
        }
    }
};

std::string Row(const char* name) {
    return std::string("Canvas/ScoreboardPanel/") + name;
}

TEST_F(ScoreSheetView, TheBonusRowFollowsTheUpperSixWithTheirSubtotalAndTheSumsShowBeforeTheFirstGame) {
    ExpectColumn({Row("Ones"), Row("Twos"), Row("Threes"), Row("Fours"), Row("Fives"), Row("Sixes"),
                  Row("UpperSubtotal"), Row("Bonus"), Row("Three of a Kind"), Row("Four of a Kind"),
                  Row("Five of a Kind"), Row("Six of a Kind")});
    ExpectColumn({Row("Three With Two"), Row("Four With Two"), Row("Airplane"), Row("Three Pairs"),
                  Row("Continuous Three Pairs"), Row("Double Three of a Kind"), Row("Small Straight"),
                  Row("Big Straight"), Row("Full Straight"), Row("Dice Dao"), Row("Stew"),
                  Row("LowerSubtotal")});
    const engine::Rect lastRow = ScreenRectOf(Row("Six of a Kind"));
    const engine::Rect total = ScreenRectOf("Canvas/SheetTotal");
    EXPECT_GT((total.Center().y - lastRow.Center().y) *
                  (lastRow.Center().y - ScreenRectOf(Row("Ones")).Center().y),
              0.0f)
        << "the grand total closes the sheet";

    EXPECT_TRUE(game.IsShown("Canvas/MainPanel"));
    EXPECT_EQ(game.TextOf(UPPER_SUBTOTAL), "0/63");
    EXPECT_EQ(game.TextOf(LOWER_SUBTOTAL), "0");
    EXPECT_EQ(game.TextOf(GRAND_TOTAL), "0");
}

// Every entry of a whole game checks the three sums (GamePlay::Enter); this game reaches the bonus.
TEST_F(ScoreSheetView, TheSumsFollowAWholeGameAndTheBonusCountsInTheTotalOnly) {
    GamePlay play(game);
    const std::int32_t total = play.PlayWholeGame();
    ASSERT_GE(play.Model().GetSubtotalUpper(), 63);
    EXPECT_EQ(game.TextOf(UPPER_SUBTOTAL), fmt::format("{}/63", play.Model().GetSubtotalUpper()));
    EXPECT_EQ(game.TextOf(GRAND_TOTAL), std::to_string(total));
    EXPECT_EQ(std::stoi(game.TextOf(LOWER_SUBTOTAL)), total - play.Model().GetSubtotalUpper() - 80);
}

} // namespace
} // namespace SixDiceGame::testing
