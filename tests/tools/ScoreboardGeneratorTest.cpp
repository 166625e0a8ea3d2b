// The scoreboard generator's panel (names, grid, label insets and sizes, log line) and saving a scene
// in the scene file format: a round trip that keeps what the file said, also for missing pictures.
#include "GameFixture.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneFileReader.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/AudioPlayer.h"
#include "game/scene/GameSceneFile.h"
#include "game/scene/SceneFileWriter.h"
#include "tools/ScoreboardGenerator.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace SixDiceGame::testing {
namespace {

using engine::LogLevel;

// Sets up a headless scene with a canvas and, beneath it, a tool object carrying the generator.
// The panel tests set the generator's fields first, then generate, and run a layout before they
// read rectangles or font sizes. The scene-saving tests further down do without this fixture: they
// make a runner per round trip or per case, and compare JSON descriptions or the text of the error
// thrown.
class Generator : public ::testing::Test {
protected:
    // The canvas gets no explicit RectTransform: the pointer kept here relies on adding the Canvas
    // component having brought one. The tool object has no such component, so its RectTransform is
    // added by hand before the generator.
    Generator() : runner_({.dataFolder = folder_.Path()}) {
        engine::SceneObject& canvas = runner_.GetScene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvasRect_ = canvas.GetComponent<engine::RectTransform>();
        tool_ = &runner_.GetScene().CreateObject("Tool", &canvas);
        tool_->AddComponent<engine::RectTransform>();
        generator_ = &tool_->AddComponent<ScoreboardGenerator>();
    }

    // The panel after a layout of the whole canvas.
    engine::SceneObject& GenerateAndLayOut() {
        // Generating comes before the layout pass, so that the pass covers the new panel and its
        // labels; the tests measure what it worked out.
        engine::SceneObject& panel = generator_->GenerateScoreboard();
        runner_.GetEngine().RunLayout();
        return panel;
    }

    static engine::Rect ScreenRectOf(const engine::SceneObject& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect();
    }

    // Must stay declared before runner_: members are initialised in declaration order and the
    // runner's options take this folder's path. Destruction runs the other way, so the runner is
    // gone before the folder.
    testutil::TempFolder folder_;
    engine::headless::HeadlessRunner runner_;
    engine::RectTransform* canvasRect_ = nullptr;
    engine::SceneObject* tool_ = nullptr;
    ScoreboardGenerator* generator_ = nullptr;
};

TEST_F(Generator, TwentyTwoLabelledButtonsInElevenRowsOfTwoInTableOrder) {
    generator_->parentCanvas = canvasRect_;
    engine::SceneObject& panel = GenerateAndLayOut();
    EXPECT_EQ(panel.Name(), "ScoreboardPanel_22Buttons");
    EXPECT_EQ(panel.Parent(), &canvasRect_->Owner());
    // Fatal on purpose: the loop indexes `labels` by child number, so a surplus child would read
    // past the end of the vector.
    ASSERT_EQ(panel.ChildCount(), 22u);
    const engine::Rect area = ScreenRectOf(panel);
    EXPECT_FLOAT_EQ(area.Size().x, 720.0f);
    EXPECT_FLOAT_EQ(area.Size().y, 832.0f);
    // Listed row by row, left cell then right: an even index is the left column, an odd one the
    // right.
    const std::vector<std::string> labels = {"一点", "三带二", "二点",   "四带二", "三点", "飞机",
                                             "四点", "三对",   "五点",   "三连对", "六点", "双三条",
                                             "三条", "小顺子", "四条",   "大顺子", "五条", "全顺子",
                                             "豹子", "骰骰骰", "大满贯", "铁锅炖"};
    for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
        SCOPED_TRACE(labels[i]);
        const engine::SceneObject& button = panel.Child(i);
        EXPECT_EQ(button.Name(), labels[i]);
        ASSERT_NE(button.GetComponent<engine::Button>(), nullptr);
        EXPECT_EQ(button.GetComponent<engine::Button>()->targetGraphic.Get(),
                  button.GetComponent<engine::Image>());
        EXPECT_EQ(button.GetComponent<engine::Image>()->color, engine::WHITE);
        const engine::Rect cell = ScreenRectOf(button);
        // The division is done on integers before the cast, so both cells of a pair share a row.
        // Index 5 gives row 2, column 1: its left edge is 360 from the panel's, its top edge 2 *
        // 832 / 11 = 151.27 below the panel's top.
        const float row = static_cast<float>(i / 2);
        const float column = static_cast<float>(i % 2);
        EXPECT_NEAR(cell.min.x, area.min.x + column * 360.0f, 0.01f);
        EXPECT_NEAR(cell.max.y, area.max.y - row * 832.0f / 11.0f, 0.01f);
        EXPECT_NEAR(cell.Size().y, 75.63636f, 0.01f);

        ASSERT_EQ(button.ChildCount(), 1u);
        const engine::SceneObject& labelObject = button.Child(0);
        const auto* label = labelObject.GetComponent<engine::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), labels[i]);
        EXPECT_EQ(label->color, engine::BLACK);
        EXPECT_EQ(label->horizontalAlignment, engine::HorizontalAlignment::Center);
        EXPECT_EQ(label->verticalAlignment, engine::VerticalAlignment::Middle);
        const engine::Rect inside = ScreenRectOf(labelObject);
        // The inset is horizontal only: a cell 360 wide leaves 340 for the label, which keeps the
        // cell's full height.
        EXPECT_NEAR(inside.min.x - cell.min.x, 10.0f, 0.01f);
        EXPECT_NEAR(cell.max.x - inside.max.x, 10.0f, 0.01f);
        EXPECT_NEAR(inside.min.y, cell.min.y, 0.01f);
        EXPECT_NEAR(inside.max.y, cell.max.y, 0.01f);
    }
    EXPECT_TRUE(runner_.Log().Contains(LogLevel::Info, "Generated 22 buttons in ScoreboardPanel_22Buttons."));
}

TEST_F(Generator, LabelSizeStaysBetweenEighteenAndFortyWhateverItsLength) {
    // The two extremes: a single character, which pushes towards the upper limit, and forty wide
    // letters, which push towards the lower one.
    generator_->buttonLabels[0] = "一";
    generator_->buttonLabels[1] = std::string(40, 'W');
    engine::SceneObject& panel = GenerateAndLayOut();
    for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
        const auto* label = panel.Child(i).Child(0).GetComponent<engine::Text>();
        SCOPED_TRACE(label->GetText());
        EXPECT_GE(label->ResolvedFontSize(), 18.0f);
        EXPECT_LE(label->ResolvedFontSize(), 40.0f);
    }
    // The range check in the loop would accept any size in between; this one shows that the
    // overlong label is shrunk right down to the limit and stops there.
    EXPECT_FLOAT_EQ(panel.Child(1).Child(0).GetComponent<engine::Text>()->ResolvedFontSize(), 18.0f);
}

TEST_F(Generator, WithoutParentUnderItsOwnObjectAndEachCallAddsAPanel) {
    // parentCanvas is left null here, which sends the panel to the generator's own object.
    engine::SceneObject& first = generator_->GenerateScoreboard();
    engine::SceneObject& second = generator_->GenerateScoreboard();
    EXPECT_NE(&first, &second);
    ASSERT_EQ(tool_->ChildCount(), 2u);
    EXPECT_EQ(tool_->Child(0).Name(), "ScoreboardPanel_22Buttons");
    EXPECT_EQ(tool_->Child(1).Name(), "ScoreboardPanel_22Buttons");
    EXPECT_EQ(runner_.Log().Count(LogLevel::Info, "Generated 22 buttons"), 2u);
}

// Builds the game scene from `description` in a fresh runner with `assets`, and describes it again.
nlohmann::json RoundTrip(const nlohmann::json& description, const std::filesystem::path& assets) {
    testutil::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "scene.json";
    SceneFileWriter::WriteFile(file, description);
    engine::headless::HeadlessRunner runner({.dataFolder = folder.Path(), .assetsFolder = assets});
    nlohmann::json saved;
    // `saved` is filled inside the builder callback, so the scene is described straight after it
    // is built. The return value depends on LoadScene running that callback before it returns.
    runner.GetEngine().LoadScene("Game", [&](engine::Scene& scene) {
        BuildGameScene(scene, file);
        saved = SceneFileWriter::Describe(scene, &description);
    });
    return saved;
}

// Every value `original` holds is in `saved` too (numbers to 1e-4). Edge offsets are not compared: the
// writer gives the same rectangle as position and size.
void ExpectHolds(const nlohmann::json& saved, const nlohmann::json& original, const std::string& where) {
    // The comparison goes one way: keys found only in `saved` pass unnoticed. `where` grows with
    // the recursion, so a failure in the second element under key "a" reads "/a[1]".
    if (original.is_object()) {
        for (const auto& [key, value] : original.items()) {
            if (key == "offsetMin" || key == "offsetMax") {
                continue;
            }
            // Checked before the lookup, because indexing a const JSON object with a missing key
            // is undefined. A failed ASSERT leaves only the current call: the remaining keys of
            // this object are skipped, while the callers carry on with their other values.
            ASSERT_TRUE(saved.is_object() && saved.contains(key)) << where << "/" << key << " was not saved";
            ExpectHolds(saved[key], value, where + "/" + key);
        }
    } else if (original.is_array()) {
        // Elements are matched by index, so order counts; extra ones at the end of `saved` are
        // accepted.
        ASSERT_TRUE(saved.is_array() && saved.size() >= original.size()) << where;
        for (std::size_t i = 0; i < original.size(); ++i) {
            ExpectHolds(saved[i], original[i], where + "[" + std::to_string(i) + "]");
        }
    } else if (original.is_number()) {
        // Integers and floating-point values may stand for each other, and the tolerance absorbs
        // the rounding of a value such as 0.1 held as a float.
        ASSERT_TRUE(saved.is_number()) << where;
        EXPECT_NEAR(saved.get<double>(), original.get<double>(), 1e-4) << where;
    } else {
        EXPECT_EQ(saved, original) << where;
    }
}

TEST(SceneSaving, RoundTripIsStableAndKeepsPicturesThatDidNotLoad) {
    const auto original =
        engine::SceneFileReader::ReadFile(std::filesystem::path(SIXDICE_ASSETS_DIR) / GAME_SCENE_FILE);
    const nlohmann::json once = RoundTrip(original, SIXDICE_ASSETS_DIR);
    ExpectHolds(once, original, "");
    // Exact equality is asked only from the second pass on: the first may add keys and replace
    // edge offsets, but its result must then reproduce itself.
    EXPECT_EQ(RoundTrip(once, SIXDICE_ASSETS_DIR), once);
    testutil::TempFolder emptyAssets;
    const nlohmann::json withoutAssets = RoundTrip(original, emptyAssets.Path());
    EXPECT_EQ(withoutAssets, once) << "names of pictures and materials that did not load are kept";
    // Compares presence on both sides rather than demanding a picture, so the check also holds for
    // a scene file that has none.
    EXPECT_EQ(original.dump().find("\"picture\"") != std::string::npos,
              withoutAssets.dump().find("\"picture\"") != std::string::npos);
}

TEST(SceneSaving, StateTheFormatCannotHoldIsAnErrorNamingTheObject) {
    // Each `make` brings a fresh object named "Label" into a state that must be refused; `message`
    // is the part of the error text that has to appear.
    const struct {
        std::function<void(engine::SceneObject&)> make;
        std::string message;
    } cases[] = {
        {[](engine::SceneObject& label) {
             label.AddComponent<engine::Text>().verticalAlignment = engine::VerticalAlignment::Midline;
         },
         "scene object 'Label': a label centred on its glyphs' midline cannot be saved"},
        {[](engine::SceneObject& label) {
             label.AddComponent<engine::Text>();
             label.AddComponent<engine::Text>();
         },
         "scene object 'Label': a second 'text' component cannot be saved"},
        {[](engine::SceneObject& label) { label.AddComponent<engine::AudioPlayer>(); },
         "scene object 'Label': a component of type"},
        {[](engine::SceneObject& label) {
             // Created without a parent, like the roller's object, so after the renaming below
             // both have the same path.
             engine::SceneObject& die = label.GetEngine().GetScene().CreateObject("Die");
             label.AddComponent<SimpleDiceController>().dicelist.emplace_back(&die);
             die.SetName("Label"); // its path now names the roller's object
         },
         "scene object 'Label': the die 'Label', whose path names another object, cannot be saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        testutil::TempFolder folder;
        engine::headless::HeadlessRunner runner({.dataFolder = folder.Path()});
        c.make(runner.GetScene().CreateObject("Label"));
        try {
            SceneFileWriter::Describe(runner.GetScene());
            // Reached only when Describe returns without throwing. The failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << "the scene was written";
        } catch (const engine::SceneFileError& error) {
            // A substring match lets the table leave out the end of a message: the audio player's
            // case stops before the type's name.
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
        }
    }
}

} // namespace
} // namespace SixDiceGame::testing
