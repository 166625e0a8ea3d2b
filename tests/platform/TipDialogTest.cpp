// The tip dialog of the real scene: its card follows the message between its smallest and largest size,
// every tip is drawn at one body size, and the message fits the room the card gives it.
#include "GameFixture.h"
#include "game/DialogSizer.h"
#include "game/SixDiceGameManager.h"

#include <gtest/gtest.h>

#include <string>

namespace SixDiceGame::testing {
namespace {

// Opens tips in a running game session and measures what the layout made of them. Show sends a
// message through the game's manager and steps the runner once, so it has to come before any
// measuring. The helpers then read the card's rectangle and lay the label's text out again at its
// current font size, to compare it with its box. Scene objects are looked up by path at each call,
// and each test has a session and a data folder of its own.
class TipDialog : public ::testing::Test {
protected:
    void Show(const std::string& message) {
        Manager().ShowTipMessage(message, SixDiceGameManager::TipType::Info);
        // The card and the font size are read only after this step, which lets the scene react to
        // the new message.
        game_.Runner().Step();
        ASSERT_TRUE(game_.TipShown());
    }
    SixDiceGameManager& Manager() {
        return *game_.Object("Canvas/GameManager").GetComponent<SixDiceGameManager>();
    }
    const DialogSizer& Sizer() { return *game_.Object("Canvas/ShowTip/Image").GetComponent<DialogSizer>(); }
    engine::Vec2 CardSize() {
        return game_.Object("Canvas/ShowTip/Image").GetComponent<engine::RectTransform>()->LocalRect().Size();
    }
    engine::Text& Label() { return *game_.Object("Canvas/ShowTip/Image/Text").GetComponent<engine::Text>(); }
    // The message laid out in its box as it is drawn, and the box.
    std::pair<engine::Vec2, engine::Vec2> MessageAndBox() {
        engine::SceneObject& text = game_.Object("Canvas/ShowTip/Image/Text");
        const engine::Vec2 box = text.GetComponent<engine::RectTransform>()->LocalRect().Size();
        // Wraps at the box's width with the font size in use, which may be below the body size, so
        // the height is that of the text as shown. The message comes first in the pair, the box
        // second.
        return {Label().LaidOutSize(box.x, Label().ResolvedFontSize(), game_.Engine().GetBackend()), box};
    }

    // Declared before game_, which is built from its path and must be destroyed first.
    testutil::TempFolder data_;
    GameSession game_{data_.Path()};
};

TEST_F(TipDialog, TheCardFollowsItsMessageBetweenItsBoundsAtOneBodySize) {
    // The unit for the line counts below: a message of 8 lines has to be at least 8 times this
    // tall.
    const float oneLine = game_.Engine().GetBackend().MeasureText("", Sizer().bodyFontSize).y;
    struct Case {
        std::string message;
        float lines; // at least, as laid out in its box
    };
    // Ordered from short to long, because the loop expects no card to be lower than the one before
    // it.
    const Case cases[] = {
        {"双倍积分每局只能使用一次！", 1},
        {SixDiceGameManager::GetCategoryIntroduction(ScoreCategory::Bonus), 2},
        {SixDiceGameManager::GetCategoryIntroduction(ScoreCategory::Fours), 8},
    };
    float lastHeight = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Show(c.message);
        const engine::Vec2 card = CardSize();
        EXPECT_GE(card.x, Sizer().minSize.x);
        EXPECT_GE(card.y, Sizer().minSize.y);
        EXPECT_LE(card.x, Sizer().maxSize.x);
        EXPECT_LE(card.y, Sizer().maxSize.y);
        EXPECT_GE(card.y, lastHeight) << "a longer message, a card as tall or taller";
        lastHeight = card.y;
        EXPECT_EQ(Label().ResolvedFontSize(), Sizer().bodyFontSize);
        const auto [message, box] = MessageAndBox();
        EXPECT_LE(message.x, box.x);
        EXPECT_LE(message.y, box.y);
        EXPECT_GE(message.y, c.lines * oneLine);
    }
    // Shown again after the longest message, so the card has to shrink back and not just grow.
    Show(cases[0].message);
    EXPECT_EQ(CardSize(), Sizer().minSize) << "a short tip, the smallest card";
    EXPECT_EQ(MessageAndBox().first.y, oneLine) << "on one line";
}

TEST_F(TipDialog, AMessageTooLongForTheLargestCardIsSetSmallerAndStillFits) {
    std::string message;
    // The introduction fills at least 8 lines by itself, as the test above checks, so six of them
    // make 48 or more.
    for (int i = 0; i < 6; ++i) {
        message += SixDiceGameManager::GetCategoryIntroduction(ScoreCategory::Fours) + "\n";
    }
    Show(message);
    EXPECT_LE(CardSize().y, Sizer().maxSize.y);
    // Together with the height checks this shows the order of measures: the card stops at its
    // largest size, and the text gives way instead.
    EXPECT_LT(Label().ResolvedFontSize(), Sizer().bodyFontSize);
    const auto [laidOut, box] = MessageAndBox();
    EXPECT_LE(laidOut.y, box.y);

    // Uses the same dialog again, so a reduced font size left over from the long message would be
    // caught.
    Show("双倍积分每局只能使用一次！");
    EXPECT_EQ(Label().ResolvedFontSize(), Sizer().bodyFontSize) << "the next tip is back at the body size";
}

} // namespace
} // namespace SixDiceGame::testing
