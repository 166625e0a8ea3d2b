// The board at every window shape, in the real scene: in portrait each die is drawn inside the board's
// letterbox at the place it has at 540x960; in landscape the sheet sits on the left and the dice, Roll and
// the boosters on the right, with larger text; a tap where a die is drawn, or its number key, locks it.
// The shapes follow one another in one session, as a live resize does.
#include "GameFixture.h"
#include "GamePlay.h"
#include "engine/services/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "platform/sdl2/DieGeometry.h"
#include "platform/sdl2/ScreenMapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace SixDiceGame::testing {
namespace {

using engine::Vec2;
using engine::sdl2::PixelRect;

constexpr Vec2 REFERENCE_SHAPE{540, 960};
constexpr float SAME_PLACE = 1e-3f; // of the board's size
constexpr float PIXEL_SLACK = 0.5f;

// Which layout a shape gets: near-square windows keep the portrait board, whose text is larger there.
enum class Layout { Portrait, Landscape };
struct Shape {
    const char* name;
    Vec2 size;
    Layout layout;

    bool Landscape() const { return layout == Layout::Landscape; }
};
constexpr Shape SHAPES[] = {
    {"360x640", {360, 640}, Layout::Portrait},     {"360x780", {360, 780}, Layout::Portrait},
    {"300x1000", {300, 1000}, Layout::Portrait},   {"540x960", {540, 960}, Layout::Portrait},
    {"1080x1920", {1080, 1920}, Layout::Portrait}, {"1000x990", {1000, 990}, Layout::Portrait},
    {"1280x720", {1280, 720}, Layout::Landscape},  {"1920x1080", {1920, 1080}, Layout::Landscape},
    {"1024x768", {1024, 768}, Layout::Landscape},  {"2560x1080", {2560, 1080}, Layout::Landscape},
};

// The board's buttons beside the dice: Roll, the two boosters, the rules button and the hint.
constexpr const char* DICE_SIDE_BUTTONS[] = {"Canvas/GameManager/Six", "Canvas/AddCount",
                                             "Canvas/ScoreDouble", "Canvas/RulesButton", "Canvas/Hint"};

// The sheet's elements: every category row and subtotal, the total, the header and the exit button.
std::vector<std::string> SheetPaths(GameSession& game) {
    std::vector<std::string> paths = {"Canvas/SheetTotal", "Canvas/ScoreBoard", "Canvas/ExitGame"};
    const engine::SceneObject& panel = game.Object("Canvas/ScoreboardPanel");
    for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
        paths.push_back("Canvas/ScoreboardPanel/" + panel.Child(i).Name());
    }
    return paths;
}

// Rectangles in SDL pixels, with half a pixel of slack.
bool Inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x - PIXEL_SLACK && inner.y >= outer.y - PIXEL_SLACK &&
           inner.x + inner.w <= outer.x + outer.w + PIXEL_SLACK &&
           inner.y + inner.h <= outer.y + outer.h + PIXEL_SLACK;
}
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x + PIXEL_SLACK < b.x + b.w && b.x + PIXEL_SLACK < a.x + a.w && a.y + PIXEL_SLACK < b.y + b.h &&
           b.y + PIXEL_SLACK < a.y + a.h;
}

// Where a UI element is laid out, in SDL pixels.
PixelRect UiRectOf(GameSession& game, const std::string& path) {
    const engine::Rect screen = game.Object(path).GetComponent<engine::RectTransform>()->ScreenRect();
    return engine::sdl2::ToPixelRect(screen.min, screen.max, game.Engine().ScreenSize().y);
}

// What the board is drawn in: the canvas's letterbox, in SDL pixels.
PixelRect BoardOf(GameSession& game) {
    const auto* canvas = game.Object("Canvas").GetComponent<engine::Canvas>();
    return engine::sdl2::Letterbox{canvas->referenceResolution, game.Engine().ScreenSize()}.Area();
}

// A full-screen panel in landscape: a portrait letterbox as tall as the board and centred, holding its
// `parts`, with bars of its own over the rest of the board.
void ExpectLetterboxed(GameSession& game, const std::string& panel, const std::vector<std::string>& parts) {
    SCOPED_TRACE(panel);
    ASSERT_TRUE(game.IsShown(panel));
    const PixelRect board = BoardOf(game);
    const PixelRect box = UiRectOf(game, panel);
    EXPECT_NEAR(box.h, board.h, PIXEL_SLACK);
    EXPECT_NEAR(box.w, board.h * 9.0f / 16.0f, PIXEL_SLACK);
    EXPECT_NEAR(box.x + box.w * 0.5f, board.x + board.w * 0.5f, PIXEL_SLACK);
    for (const std::string& part : parts) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(Inside(UiRectOf(game, panel + "/" + part), box));
    }
    const PixelRect left = UiRectOf(game, panel + "/LandscapeBarLeft");
    const PixelRect right = UiRectOf(game, panel + "/LandscapeBarRight");
    EXPECT_LE(left.x, board.x);
    EXPECT_GE(right.x + right.w, board.x + board.w);
    EXPECT_FALSE(Overlap(left, box));
    EXPECT_FALSE(Overlap(right, box));
}

class WindowShape : public ::testing::Test {
protected:
    void SetUp() override {
        play_.StartGame();
        play_.Roll();
    }

    // The boosters are offered only in some games: shown here, so that their places are checked too.
    void ShowBoosters() {
        game_.Object("Canvas/AddCount").SetActive(true);
        game_.Object("Canvas/ScoreDouble").SetActive(true);
    }

    void Press(engine::Key key) {
        game_.Runner().Backend().Inject({engine::PointerEventKind::KeyDown, {}, 0, key});
        game_.Runner().Step();
        game_.Runner().Backend().Inject({engine::PointerEventKind::KeyUp, {}, 0, key});
        game_.Runner().StepFrames(3);
    }

    void Resize(Vec2 size) {
        game_.Runner().Backend().SetScreenSize(size);
        game_.Runner().StepFrames(2);
    }

    PixelRect UiRect(const std::string& path) { return UiRectOf(game_, path); }

    PixelRect Window() { return {0, 0, game_.Engine().ScreenSize().x, game_.Engine().ScreenSize().y}; }

    // Where the dice camera may draw, in SDL pixels.
    PixelRect DiceArea() {
        const engine::Viewport shown =
            engine::Camera::Main(game_.Engine().GetScene())->ShownOn(game_.Engine().ScreenSize());
        return engine::sdl2::ToPixelRect(shown.origin, shown.origin + shown.size,
                                         game_.Engine().ScreenSize().y);
    }

    PixelRect Board() { return BoardOf(game_); }

    // The box around every face point of die `number` as the dice painter draws it, in SDL pixels.
    PixelRect DrawnDie(int number) {
        const engine::SceneObject& mesh = game_.Object("DiceList/" + std::to_string(number) + "/DiceMesh");
        const engine::Camera& camera = *engine::Camera::Main(game_.Engine().GetScene());
        const auto faces =
            engine::sdl2::ProjectDie(mesh, camera, game_.Engine().ScreenSize(), engine::Vec3{0, 1, 0});
        Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (std::size_t f = 0; f < faces.count; ++f) {
            for (const Vec2 point : faces.faces[f].points) {
                low = {std::min(low.x, point.x), std::min(low.y, point.y)};
                high = {std::max(high.x, point.x), std::max(high.y, point.y)};
            }
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // A die's box in fractions of the board: the same at every shape when the dice follow the board.
    PixelRect OnBoard(int number) {
        const PixelRect board = Board();
        const PixelRect die = DrawnDie(number);
        return {(die.x - board.x) / board.w, (die.y - board.y) / board.h, die.w / board.w, die.h / board.h};
    }

    testutil::TempFolder data_;
    GameSession game_{data_.Path()};
    GamePlay play_{game_};
};

TEST_F(WindowShape, EveryDieIsDrawnOnTheBoardWhereItIsAt540x960) {
    Resize(REFERENCE_SHAPE);
    std::array<PixelRect, 6> expected{};
    for (int die = 1; die <= 6; ++die) {
        expected[static_cast<std::size_t>(die - 1)] = OnBoard(die);
    }
    for (const Shape& shape : SHAPES) {
        if (shape.Landscape()) {
            continue;
        }
        SCOPED_TRACE(shape.name);
        Resize(shape.size);
        const PixelRect board = Board();
        for (int die = 1; die <= 6; ++die) {
            SCOPED_TRACE("die " + std::to_string(die));
            const PixelRect drawn = DrawnDie(die);
            EXPECT_GE(drawn.x, board.x - PIXEL_SLACK);
            EXPECT_GE(drawn.y, board.y - PIXEL_SLACK);
            EXPECT_LE(drawn.x + drawn.w, board.x + board.w + PIXEL_SLACK);
            EXPECT_LE(drawn.y + drawn.h, board.y + board.h + PIXEL_SLACK);
            const PixelRect place = OnBoard(die);
            const PixelRect& want = expected[static_cast<std::size_t>(die - 1)];
            EXPECT_NEAR(place.x, want.x, SAME_PLACE);
            EXPECT_NEAR(place.y, want.y, SAME_PLACE);
            EXPECT_NEAR(place.w, want.w, SAME_PLACE);
            EXPECT_NEAR(place.h, want.h, SAME_PLACE);
        }
    }
}

TEST_F(WindowShape, ATapWhereADieIsDrawnLocksItAndTapsAgainUnlockIt) {
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(shape.name);
        Resize(shape.size);
        for (int die = 1; die <= 6; ++die) {
            SCOPED_TRACE("die " + std::to_string(die));
            const PixelRect drawn = DrawnDie(die);
            // SDL's pixels count down from the top; the engine's screen counts up from the bottom.
            const Vec2 centre{drawn.x + drawn.w * 0.5f, shape.size.y - (drawn.y + drawn.h * 0.5f)};
            game_.Runner().Tap(centre);
            EXPECT_TRUE(game_.IsDieLocked(die));
            game_.Runner().Tap(centre);
            EXPECT_FALSE(game_.IsDieLocked(die));
        }
    }
}

// A number key taps where its die is drawn, so it finds the die at every shape too.
TEST_F(WindowShape, ADieKeyLocksItsDieAtEveryShape) {
    constexpr engine::Key KEYS[] = {engine::Key::Digit1, engine::Key::Digit2, engine::Key::Digit3,
                                    engine::Key::Digit4, engine::Key::Digit5, engine::Key::Digit6};
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(shape.name);
        Resize(shape.size);
        for (int die = 1; die <= 6; ++die) {
            SCOPED_TRACE("die " + std::to_string(die));
            Press(KEYS[die - 1]);
            EXPECT_TRUE(game_.IsDieLocked(die));
            Press(KEYS[die - 1]);
            EXPECT_FALSE(game_.IsDieLocked(die));
        }
    }
}

// Landscape: the sheet on the left, inside the window; the dice, Roll and the board's buttons beside it.
TEST_F(WindowShape, InLandscapeTheSheetAndTheDiceSideSitApartInsideTheWindow) {
    ShowBoosters();
    for (const Shape& shape : SHAPES) {
        if (!shape.Landscape()) {
            continue;
        }
        SCOPED_TRACE(shape.name);
        Resize(shape.size);
        const PixelRect diceArea = DiceArea();
        EXPECT_TRUE(Inside(diceArea, Window()));
        std::vector<PixelRect> sheet;
        for (const std::string& path : SheetPaths(game_)) {
            SCOPED_TRACE(path);
            sheet.push_back(UiRect(path));
            EXPECT_TRUE(Inside(sheet.back(), Window()));
            EXPECT_FALSE(Overlap(sheet.back(), diceArea));
        }
        for (const std::string path :
             {"Canvas/GameManager/Six", "Canvas/AddCount", "Canvas/ScoreDouble", "Canvas/RulesButton"}) {
            SCOPED_TRACE(path);
            EXPECT_TRUE(Inside(UiRect(path), diceArea));
        }
        for (int die = 1; die <= 6; ++die) {
            SCOPED_TRACE("die " + std::to_string(die));
            EXPECT_TRUE(Inside(DrawnDie(die), diceArea));
        }
    }
}

// At every shape no die is drawn over a sheet row or a button, and the buttons are inside the window and
// clear of the sheet.
TEST_F(WindowShape, NoDieCoversTheSheetOrAButtonAndTheButtonsAreClearOfTheSheet) {
    ShowBoosters();
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(shape.name);
        Resize(shape.size);
        std::vector<PixelRect> buttons;
        for (const std::string path : DICE_SIDE_BUTTONS) {
            buttons.push_back(UiRect(path));
            EXPECT_TRUE(Inside(buttons.back(), Window())) << path;
        }
        std::vector<PixelRect> covered = buttons;
        for (const std::string& path : SheetPaths(game_)) {
            covered.push_back(UiRect(path));
            for (const PixelRect& button : buttons) {
                EXPECT_FALSE(Overlap(covered.back(), button)) << path;
            }
        }
        for (int die = 1; die <= 6; ++die) {
            SCOPED_TRACE("die " + std::to_string(die));
            for (const PixelRect& element : covered) {
                EXPECT_FALSE(Overlap(DrawnDie(die), element));
            }
        }
    }
}

// The labels of the sheet and of Roll are drawn larger than a portrait board as tall as the window would
// draw them (which is what a landscape window showed before it had a layout of its own).
TEST_F(WindowShape, LandscapeTextIsLargerThanOnAPortraitBoardOfTheSameHeight) {
    for (const Shape& shape : SHAPES) {
        if (!shape.Landscape()) {
            continue;
        }
        SCOPED_TRACE(shape.name);
        Resize(shape.size);
        constexpr float LARGER = 1.1f;
        const float portraitScale = shape.size.y / 1920.0f;
        for (const std::string path : {"Canvas/ScoreboardPanel/Ones/Label", "Canvas/ScoreBoard/Text",
                                       "Canvas/SheetTotal/Label", "Canvas/GameManager/Six/Text"}) {
            SCOPED_TRACE(path);
            EXPECT_GE(game_.Object(path).GetComponent<engine::RectTransform>()->ScreenScale().y,
                      portraitScale * LARGER);
        }
    }
}

// Taps on the sheet's rows enter categories in landscape, each checked against the rules.
TEST_F(WindowShape, ATapOnACategoryEntersItInLandscape) {
    for (const Shape& shape : SHAPES) {
        if (!shape.Landscape()) {
            continue;
        }
        SCOPED_TRACE(shape.name);
        Resize(shape.size);
        play_.Enter(play_.ChooseCategory());
        play_.WaitForAutomaticRoll();
    }
    play_.ExpectSheetSums();
}

// A full-screen panel in landscape is a portrait letterbox as tall as the board, centred, with what it
// holds inside it; the rest of the board is covered by bars of the panel's own.
TEST_F(WindowShape, InLandscapeFullScreenPanelsKeepACentredPortraitLetterbox) {
    Resize({1280, 720});
    Press(engine::Key::Escape); // back to the title, which offers to continue the game
    ExpectLetterboxed(game_, "Canvas/MainPanel",
                      {"Logo", "Continue", "Yes", "Rules", "Settings", "HighScores", "Statistics"});
    game_.TapUi("Canvas/MainPanel/Yes"); // asks before dropping the game in progress
    ExpectLetterboxed(game_, "Canvas/ShowTip", {"Image", "Image/Yes", "Image/No"});
    game_.TapUi("Canvas/ShowTip/Image/No");
    game_.TapUi("Canvas/MainPanel/Rules");
    ExpectLetterboxed(game_, "Canvas/RulesPanel", {"Card"});
    Press(engine::Key::Escape);
    game_.TapUi("Canvas/MainPanel/Settings");
    ExpectLetterboxed(game_, "Canvas/SettingsPanel", {"Card"});
    Press(engine::Key::Escape);
    game_.TapUi("Canvas/MainPanel/HighScores");
    ExpectLetterboxed(game_, "Canvas/HighScorePanel", {"Card"});
    Press(engine::Key::Escape);
    game_.TapUi("Canvas/MainPanel/Statistics");
    ExpectLetterboxed(game_, "Canvas/StatisticsPanel", {"Card"});
}

// A whole game played by taps in a landscape window ends on the game-over panel, letterboxed as well.
TEST(WindowShapeGames, AWholeLandscapeGameEndsOnALetterboxedGameOverPanel) {
    testutil::TempFolder data;
    GameSession game{data.Path()};
    GamePlay play{game};
    game.Runner().Backend().SetScreenSize({1920, 1080});
    game.Runner().StepFrames(2);
    play.PlayWholeGame();
    play.ExpectSheetSums();
    ExpectLetterboxed(game, "Canvas/GameOver", {"Card", "Text", "Again", "Yes"});
}

// Every element's own placement, the canvas's reference and the camera's frame come back exactly after a
// trip through landscape shapes, and the bars are gone.
TEST_F(WindowShape, BackInPortraitEveryRectIsTheScenesOwn) {
    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, position, size;
        engine::Vec3 scale;
        engine::Rect screen;
        bool operator==(const Placement&) const = default;
    };
    const auto snapshot = [&] {
        std::map<std::string, Placement> all;
        const auto walk = [&](const auto& self, const engine::SceneObject& object,
                              const std::string& path) -> void {
            if (object.Name().ends_with("_Effect")) {
                return; // the score previews' pulse changes its scale every frame
            }
            if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
                const engine::Rect screen = object.ActiveInHierarchy() ? rect->ScreenRect() : engine::Rect{};
                all[path] = {rect->anchorMin, rect->anchorMax,     rect->pivot, rect->anchoredPosition,
                             rect->sizeDelta, object.LocalScale(), screen};
            }
            for (std::size_t i = 0; i < object.ChildCount(); ++i) {
                self(self, object.Child(i), path + "/" + object.Child(i).Name() + "#" + std::to_string(i));
            }
        };
        walk(walk, game_.Object("Canvas"), "Canvas");
        return all;
    };
    const auto viewport = [&] {
        return engine::Camera::Main(game_.Engine().GetScene())->ViewportOn(game_.Engine().ScreenSize());
    };
    Resize(REFERENCE_SHAPE);
    const auto before = snapshot();
    const engine::Viewport cameraBefore = viewport();
    Resize({1280, 720});
    EXPECT_NE(snapshot(), before);
    Resize({1920, 1080});
    Resize(REFERENCE_SHAPE);
    const auto after = snapshot();
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [path, placement] : before) {
        SCOPED_TRACE(path);
        ASSERT_EQ(after.count(path), 1U);
        EXPECT_TRUE(after.at(path) == placement);
    }
    EXPECT_EQ(viewport(), cameraBefore);
    EXPECT_EQ(game_.Object("Canvas").GetComponent<engine::Canvas>()->referenceResolution, (Vec2{1080, 1920}));
}

// A tip's card and body text have the same size in its landscape letterbox as on the portrait board: the
// card's limits are the letterbox's, not the wide canvas's.
TEST(WindowShapeTips, ATipIsSizedAlikeInPortraitAndInLandscape) {
    testutil::TempFolder data;
    GameSession game{data.Path()};
    GamePlay play{game};
    play.StartGame(); // before the first roll a tap on a category explains it
    const auto tipSizes = [&](Vec2 window) {
        game.Runner().Backend().SetScreenSize(window);
        game.Runner().StepFrames(2);
        std::vector<std::pair<Vec2, float>> sizes;
        for (const ScoreCategory cat : ALL_CATEGORIES) {
            game.TapUi(ButtonPath(cat));
            EXPECT_TRUE(game.TipShown());
            sizes.emplace_back(
                game.Object("Canvas/ShowTip/Image").GetComponent<engine::RectTransform>()->sizeDelta,
                game.Object("Canvas/ShowTip/Image/Text").GetComponent<engine::Text>()->fontSize);
            game.CloseTip();
        }
        return sizes;
    };
    EXPECT_EQ(tipSizes(REFERENCE_SHAPE), tipSizes({1280, 720}));
}

} // namespace
} // namespace SixDiceGame::testing
