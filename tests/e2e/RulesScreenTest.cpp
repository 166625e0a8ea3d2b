// The rules screen through taps and keys: what it lists, scrolling by keys, wheel and drag with its
// ends, opening from the title and the board, and closing by its button and Esc.
#include "GamePlay.h"

#include "engine/services/Input.h"
#include "engine/ui/Canvas.h"
#include "game/RulesScreen.h"
#include "rules/CategoryHelp.h"

#include <string>
#include <vector>

namespace SixDiceGame::testing {
namespace {

// Drives the rules screen by raw key, wheel and mouse events and checks it in two ways: by the
// index of the first row shown, and by the screen rectangles of the lines themselves. The input
// helpers run the frames an event needs, so a test can check the result straight after calling
// them. Rectangles are read only after a layout pass, since an event or a new canvas shape may
// have moved things. The scrolling test is one chain of moves, while the others open the screen
// afresh.
constexpr const char* PANEL = "Canvas/RulesPanel";
constexpr const char* PAGE = "Canvas/RulesPanel/Card/Page";

class Rules : public ::testing::Test {
protected:
    testutil::TempFolder folder;
    GameSession game{folder.Path()};
    GamePlay play{game};

    RulesScreen& Screen() { return *game.Object("Canvas/RulesScreen").GetComponent<RulesScreen>(); }
    // Press and release are put into separate frames, and the extra frame after the release lets
    // the page settle before it is checked.
    void Key(engine::Key key) {
        game.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, key});
        game.Runner().Step();
        game.Runner().Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, key});
        game.Runner().StepFrames(2);
    }
    void Wheel(float notches) {
        // The event is placed at the centre of the page, so the pointer is over what should
        // scroll.
        engine::PointerEvent turn{engine::PointerEventKind::Wheel, PageRect().Center()};
        // Positive notches turn away from the player and scroll towards the top, negative ones go
        // down the page.
        turn.wheel = notches;
        game.Runner().Backend().Inject(turn);
        game.Runner().Step();
    }
    // The mouse pressed on the page, moved by `pixels` (up when positive) over a few frames, released.
    void Drag(float pixels) {
        const engine::Vec2 from = PageRect().Center();
        game.Runner().Backend().Inject({engine::PointerEventKind::MouseDown, from});
        game.Runner().Step();
        // The way is split into quarters with a frame after each: a drag of 40 pixels passes 10,
        // 20, 30 and 40. A single jump would not show that the page follows the pointer.
        for (int step = 1; step <= 4; ++step) {
            game.Runner().Backend().Inject({engine::PointerEventKind::MouseMove,
                                            {from.x, from.y + pixels * static_cast<float>(step) / 4}});
            game.Runner().Step();
        }
        // Released where the last move ended, so letting go adds no distance.
        game.Runner().Backend().Inject({engine::PointerEventKind::MouseUp, {from.x, from.y + pixels}});
        game.Runner().StepFrames(2);
    }
    engine::Rect PageRect() {
        // Without this pass the rectangle could date from before the last change of canvas or
        // panel.
        game.Engine().RunLayout();
        return game.Object(PAGE).GetComponent<engine::RectTransform>()->ScreenRect();
    }
    // Every line of the page in order, shown or not.
    std::vector<std::string> AllLines() {
        std::vector<std::string> lines;
        // True takes in the hidden lines as well, so text scrolled out of view is found too.
        for (engine::Text* text : game.Object(PAGE).GetComponentsInChildren<engine::Text>(true)) {
            lines.push_back(text->GetText());
        }
        return lines;
    }
    // The shown lines lie inside the page, one under the other without overlapping.
    void ExpectShownLinesInsideThePage() {
        const engine::Rect page = PageRect();
        // Screen y grows upwards, so the walk starts at the page's top edge and goes down line by
        // line.
        float above = page.max.y;
        int shown = 0;
        // False leaves out the hidden lines, whose rectangles say nothing about what a player
        // sees.
        for (engine::Text* text : game.Object(PAGE).GetComponentsInChildren<engine::Text>(false)) {
            const engine::Rect line = text->Owner().GetComponent<engine::RectTransform>()->ScreenRect();
            // Half a pixel is allowed for rounding in the layout.
            EXPECT_GE(line.min.y, page.min.y - 0.5f) << text->GetText();
            // The first line may not reach above the page, and each later one not above the bottom
            // of the line before it. Together with the check on the lower edge this keeps them all
            // inside.
            EXPECT_LE(line.max.y, above + 0.5f) << text->GetText();
            above = line.min.y;
            ++shown;
        }
        // Guards against an empty page, for which the loop above would pass without checking
        // anything.
        EXPECT_GT(shown, 10);
    }
};

TEST_F(Rules, ListsEveryCategorysIntroductionFromTheRulesThenTheBoostersAndTheKeys) {
    game.TapUi("Canvas/MainPanel/Rules");
    ASSERT_TRUE(game.IsShown(PANEL));
    std::string page;
    for (const std::string& line : AllLines()) {
        // The line break marks where a line ends, so an introduction followed by further text on
        // its line does not match below.
        page += line + "\n";
    }
    for (ScoreCategory cat : ALL_CATEGORIES) {
        EXPECT_NE(page.find(GetCategoryIntroduction(cat) + "\n"), std::string::npos)
            << CategoryToChinese(cat);
    }
    EXPECT_NE(page.find("≥63，额外 +80分"), std::string::npos) << "the bonus rule";
    for (const char* booster : {"+1 次：", "×2 分：", "×3 分："}) {
        EXPECT_NE(page.find(booster), std::string::npos) << booster;
    }
    for (const char* key :
         {"空格 / 回车：投掷", "1 – 6：", "上排 1 – 3，下排 4 – 6", "Esc：", "PageUp", "F11："}) {
        EXPECT_NE(page.find(key), std::string::npos) << key;
    }
    ExpectShownLinesInsideThePage();
    EXPECT_EQ(Screen().FirstRow(), 0);
    // A later sibling is drawn on top, so the panel needs a higher index than whatever it has to
    // cover.
    for (const char* under : {"Canvas/ShowTip", "Canvas/GameOver", "Canvas/MainPanel"}) {
        EXPECT_GT(game.Object(PANEL).SiblingIndex(), game.Object(under).SiblingIndex())
            << "drawn over " << under;
    }
}

TEST_F(Rules, ScrollsByKeysWheelAndDragAndStopsAtBothEnds) {
    game.TapUi("Canvas/MainPanel/Rules");
    RulesScreen& screen = Screen();
    // A page step is one row less than the view, so one row stays visible from page to page.
    const int page = screen.VisibleRows() - 1;
    // The furthest first row that still fills the view: 40 rows with 12 visible would give 28.
    const int last = screen.RowCount() - screen.VisibleRows();
    // The moves below count on not meeting the end before the long drag. On a short page they
    // would be cut off and the expected rows would be wrong.
    ASSERT_GT(last, 3 * page) << "the page is several screens long";
    // ROW_HEIGHT is in canvas units while the mouse moves in screen pixels, so the scale turns one
    // into the other.
    const float rowPixels =
        RulesScreen::ROW_HEIGHT * game.Object(PAGE).GetComponent<engine::RectTransform>()->ScreenScale().y;

    // The action is stored and not run when the table is built, because each one has to start from
    // where the one before it left the page.
    struct Move {
        const char* what;
        std::function<void()> move;
        int expectedFirst;
    };
    // With W for WHEEL_ROWS the first row goes 0, W, W+1, W+1+page, W+page, W, W+5, W+3, 0 and
    // then stays at the end. Adding or moving a row changes the expected value of those after it.
    const std::vector<Move> moves = {
        {"Up at the top stays", [&] { Key(engine::Key::Up); }, 0},
        {"wheel towards the player", [&] { Wheel(-1.0f); }, RulesScreen::WHEEL_ROWS},
        {"Down", [&] { Key(engine::Key::Down); }, RulesScreen::WHEEL_ROWS + 1},
        {"PageDown", [&] { Key(engine::Key::PageDown); }, RulesScreen::WHEEL_ROWS + 1 + page},
        {"Up", [&] { Key(engine::Key::Up); }, RulesScreen::WHEEL_ROWS + page},
        {"PageUp", [&] { Key(engine::Key::PageUp); }, RulesScreen::WHEEL_ROWS},
        {"drag up five rows", [&] { Drag(5 * rowPixels); }, RulesScreen::WHEEL_ROWS + 5},
        {"drag down two rows", [&] { Drag(-2 * rowPixels); }, RulesScreen::WHEEL_ROWS + 3},
        {"wheel far away from the player stops at the top", [&] { Wheel(20.0f); }, 0},
        {"drag far up stops at the end", [&] { Drag(10000.0f); }, last},
        {"PageDown at the end stays", [&] { Key(engine::Key::PageDown); }, last},
        {"wheel towards the player at the end stays", [&] { Wheel(-1.0f); }, last},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        move.move();
        EXPECT_EQ(screen.FirstRow(), move.expectedFirst);
        ExpectShownLinesInsideThePage();
    }
    // The last line of the page is in view at the end.
    const auto* lastLine =
        game.Object(PAGE).Child(game.Object(PAGE).ChildCount() - 1).GetComponent<engine::Text>();
    // Checks the real last line and not just the index, so a row count that is too small would be
    // noticed.
    EXPECT_TRUE(lastLine->Owner().ActiveInHierarchy()) << lastLine->GetText();
}

TEST_F(Rules, TakesAsManyRowsAsTheCardHoldsWhenTheCanvasChangesShape) {
    game.TapUi("Canvas/MainPanel/Rules");
    const int portraitRows = Screen().VisibleRows();
    // The landscape shape leaves less height for the card, so fewer rows fit.
    game.Object("Canvas").GetComponent<engine::Canvas>()->referenceResolution = {1920.0f, 1080.0f};
    // The new shape is taken up while frames run, not at the assignment.
    game.Runner().StepFrames(2);
    EXPECT_LT(Screen().VisibleRows(), portraitRows);
    // Scrolls with the smaller view, so the page step and the placing of rows are tried with the
    // new count.
    Key(engine::Key::PageDown);
    ExpectShownLinesInsideThePage();
    game.Object("Canvas").GetComponent<engine::Canvas>()->referenceResolution = {1080.0f, 1920.0f};
    game.Runner().StepFrames(2);
    // Turning back must restore the count exactly, although the page is no longer at its first
    // row.
    EXPECT_EQ(Screen().VisibleRows(), portraitRows);
    ExpectShownLinesInsideThePage();
}

TEST_F(Rules, OpensFromTheTitleAndTheBoardAndClosesByItsButtonOrEscWithoutLeavingTheGame) {
    struct Case {
        const char* what;
        bool fromBoard;
        bool byEsc;
    };
    // The title cases come first because starting a game leaves the title and nothing here returns
    // to it.
    const Case cases[] = {{"title, close button", false, false},
                          {"title, Esc", false, true},
                          {"board, close button", true, false},
                          {"board, Esc", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts a game in the third case only. The fourth finds the board already there.
        if (c.fromBoard && game.IsShown("Canvas/MainPanel")) {
            play.StartGame();
        }
        ASSERT_EQ(game.IsShown("Canvas/MainPanel"), !c.fromBoard);
        game.TapUi(c.fromBoard ? "Canvas/RulesButton" : "Canvas/MainPanel/Rules");
        ASSERT_TRUE(game.IsShown(PANEL));
        // Moves the page before closing, so closing is tried on a scrolled page and not just a
        // fresh one.
        Key(engine::Key::Down);
        if (c.byEsc) {
            Key(engine::Key::Escape);
        } else {
            game.TapUi(std::string(PANEL) + "/Card/Close");
        }
        // Gives a late effect of the same Esc or tap time to show before the checks.
        game.Runner().RunFor(0.5);
        EXPECT_FALSE(game.IsShown(PANEL));
        EXPECT_EQ(game.IsShown("Canvas/MainPanel"), !c.fromBoard) << "where it was opened from stays";
        // A tip would mean that the input had also reached what lies under the panel.
        EXPECT_FALSE(game.TipShown());
    }
}

TEST_F(Rules, TheBoardsButtonSitsOnTheBoardClearOfEveryOtherButtonAndUnderThePanelsOverIt) {
    play.StartGame();
    game.Engine().RunLayout();
    const engine::Rect mine =
        game.Object("Canvas/RulesButton").GetComponent<engine::RectTransform>()->ScreenRect();
    // The screen starts at 0, 0, so its size is also its upper right corner.
    const engine::Rect screen{{0, 0}, game.Engine().ScreenSize()};
    // Two opposite corners are enough for an upright rectangle: if both are inside, all of it is.
    EXPECT_TRUE(screen.Contains(mine.min) && screen.Contains(mine.max));
    for (engine::Button* other : game.Object("Canvas").GetComponentsInChildren<engine::Button>(true)) {
        const std::string name = other->Owner().Name();
        // Leaves out the button itself, buttons that are not showing, and those of the title,
        // which covers the board when it is up.
        if (&other->Owner() == &game.Object("Canvas/RulesButton") || !other->Owner().ActiveInHierarchy() ||
            other->Owner().IsChildOf(game.Object("Canvas/MainPanel"))) {
            continue;
        }
        const engine::Rect theirs = other->Owner().GetComponent<engine::RectTransform>()->ScreenRect();
        // Two upright rectangles are clear of each other when a gap separates them along x or
        // along y. Shared edges count as clear: one ending at x = 200 and one starting there do
        // not overlap.
        const bool apart = theirs.max.x <= mine.min.x || mine.max.x <= theirs.min.x ||
                           theirs.max.y <= mine.min.y || mine.max.y <= theirs.min.y;
        EXPECT_TRUE(apart) << name;
    }
    for (int die = 1; die <= 6; ++die) {
        EXPECT_FALSE(mine.Contains(game.DieScreenPoint(die))) << die;
    }
    const std::size_t index = game.Object("Canvas/RulesButton").SiblingIndex();
    // The opposite of the rules panel: the button belongs to the board, so these panels must come
    // later among the siblings and hide it.
    for (const char* over : {"Canvas/ShowTip", "Canvas/GameOver", "Canvas/MainPanel"}) {
        EXPECT_LT(index, game.Object(over).SiblingIndex()) << over << " covers it";
    }
}

} // namespace
} // namespace SixDiceGame::testing
