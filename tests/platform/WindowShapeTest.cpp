// The 3D dice at every window shape, in the real scene: each die is drawn inside the board's letterbox
// at the place it has at 540x960, and a tap where a die is drawn, or its number key, locks it. The
// shapes follow one another in one session, as a live resize does.
#include "GameFixture.h"
#include "GamePlay.h"
#include "engine/services/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "platform/sdl2/DieGeometry.h"
#include "platform/sdl2/ScreenMapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace SixDiceGame::testing {
namespace {

using engine::Vec2;
using engine::sdl2::PixelRect;

constexpr Vec2 REFERENCE_SHAPE{540, 960};
constexpr float SAME_PLACE = 1e-3f; // of the board's size
constexpr float PIXEL_SLACK = 0.5f;

struct Shape {
    const char* name;
    Vec2 size;
};
constexpr Shape SHAPES[] = {
    {"360x640", {360, 640}},     {"360x780", {360, 780}},     {"300x1000", {300, 1000}},
    {"540x960", {540, 960}},     {"1080x1920", {1080, 1920}}, {"1280x720", {1280, 720}},
    {"1920x1080", {1920, 1080}},
};

class WindowShape : public ::testing::Test {
protected:
    void SetUp() override {
        play_.StartGame();
        play_.Roll();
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

    // What the board is drawn in: the canvas's letterbox, in SDL pixels.
    PixelRect Board() {
        const auto* canvas = game_.Object("Canvas").GetComponent<engine::Canvas>();
        return engine::sdl2::Letterbox{canvas->referenceResolution, game_.Engine().ScreenSize()}.Area();
    }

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

} // namespace
} // namespace SixDiceGame::testing
