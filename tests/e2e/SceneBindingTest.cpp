// Binding by name on small hand-made scenes: which scoreboard is taken, the name rule before the label
// rule, exact labels, the tip panel's buttons, and the title art by the hour.
#include "GameFixture.h"

#include "engine/services/LocalClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/GameSceneFile.h"
#include "platform/headless/HeadlessRunner.h"
#include "rules/CategoryHelp.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace SixDiceGame::testing {
namespace {

using nlohmann::json;
using ::testing::EndsWith;

// Builds tiny scenes as JSON, loads them through the game's own scene loader and finds out what
// each button was bound to by tapping it and reading the tip. The helpers return JSON fragments
// placed around the centre of their parent, which the tests nest under one canvas. Loading writes
// the scene to a file, replaces the runner and runs one frame, after which taps and lookups work
// on paths below the canvas. Since taps go to screen positions, buttons within a scene need places
// of their own.
json Rect(double x, double y) {
    return {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"position", {x, y}}, {"size", {200, 80}}};
}

// The name and the label are given separately so that a test can let them contradict each other
// and see which one decides.
json CategoryButton(const std::string& name, const std::string& label, double y, bool withPreview = true) {
    json children = json::array({{{"name", "Label"}, {"rect", Rect(0, 0)}, {"text", {{"text", label}}}}});
    if (withPreview) {
        // The x is there to be cleared: a preview that reads as empty later shows that the manager
        // has taken hold of this label.
        children.push_back({{"name", "LabelRight"}, {"rect", Rect(0, 0)}, {"text", {{"text", "x"}}}});
    }
    return {{"name", name},
            {"rect", Rect(0, y)},
            {"image", json::object()},
            {"button", json::object()},
            {"children", children}};
}

// The fixed height keeps these in one row near the bottom, away from the category buttons. Only
// the x position tells them apart.
json Button(const std::string& name, double x) {
    return {{"name", name}, {"rect", Rect(x, -300)}, {"image", json::object()}, {"button", json::object()}};
}

// A scene with a manager and no dice: every category tap then asks to enter 0, which names the category.
class Binding : public ::testing::Test {
protected:
    testutil::TempFolder folder;
    std::unique_ptr<engine::headless::HeadlessRunner> runner;

    // Can be called several times in a test. Each call replaces the runner, so references from an
    // earlier Find are no longer valid afterwards.
    void Load(json canvasChildren, engine::LocalDateTime localTime = {2026, 1, 1, 12, 0, 0, 0}) {
        const json scene = {
            {"objects", json::array({{{"name", "Canvas"},
                                      {"canvas", json::object()},
                                      {"eventSystem", json::object()},
                                      {"rect", Rect(0, 0)},
                                      {"children", canvasChildren}},
                                     {{"name", "Manager"},
                                      {"components", json::array({{{"type", "SixDiceGameManager"}}})}}})}};
        const std::filesystem::path file = folder.Path() / "scene.json";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the loader reads it.
        std::ofstream(file) << scene.dump();
        engine::headless::HeadlessRunnerOptions options;
        options.dataFolder = folder.Path();
        options.assetsFolder = SIXDICE_ASSETS_DIR;
        options.localTime = localTime;
        runner = std::make_unique<engine::headless::HeadlessRunner>(options);
        runner->GetEngine().LoadScene("Binding", [&](engine::Scene& built) { BuildGameScene(built, file); });
        // The first frame lets the manager start and look for its buttons. A tap before it would
        // find nothing bound.
        runner->Step();
    }

    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* found = runner->GetScene().Find("Canvas")->FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    void Tap(const std::string& path) {
        // Taps the centre on the screen and does not call the button directly, so a hidden or
        // covered button does not react.
        runner->Tap(runner->ScreenCenterOf(*Find(path).GetComponent<engine::RectTransform>()));
    }

    // The path has to match the nesting that TipPanel builds.
    std::string TipText() { return Find("ShowTip/Image/Text").GetComponent<engine::Text>()->GetText(); }

    static json TipPanel(json buttons) {
        // The text goes in after the buttons, so they stay the first children in the order given.
        // It sits high up, clear of the row of buttons.
        buttons.push_back(
            {{"name", "Image"},
             {"rect", Rect(0, 300)},
             {"children",
              json::array({{{"name", "Text"}, {"rect", Rect(0, 0)}, {"text", json::object()}}})}});
        return {{"name", "ShowTip"}, {"rect", Rect(0, 0)}, {"children", buttons}};
    }
};

TEST_F(Binding, NameRuleBeatsTheLabelAndLabelsMatchExactly) {
    Load({TipPanel({Button("Yes", -300), Button("No", 300)}),
          {{"name", "ScoreboardPanel"},
           {"rect", Rect(0, 0)},
           {"children",
            {CategoryButton("Fours", "三点", 400), CategoryButton("Row2", "三点", 300),
             CategoryButton("Row3", "ones", 200), CategoryButton("Row4", "Ones ", 100)}}},
          {{"name", "ScoreboardPanel_3Cols"},
           {"rect", Rect(0, 0)},
           {"children", {CategoryButton("Sixes", "六点", -100)}}}});

    Tap("ScoreboardPanel/Fours");
    // Fours carries the label for Threes, and the tip ends with the introduction of Fours, so the
    // name won.
    EXPECT_THAT(TipText(), EndsWith(GetCategoryIntroduction(ScoreCategory::Fours)));
    // Declines the entry, so the category stays open and the panel is out of the way of the next
    // tap.
    Tap("ShowTip/No");
    Tap("ScoreboardPanel/Row2");
    // Row2 is not a category name, so here the same label decides and gives Threes.
    EXPECT_THAT(TipText(), EndsWith(GetCategoryIntroduction(ScoreCategory::Threes)));

    // The label rule styles its preview label; the name rule leaves the scene's look.
    const auto* styled = Find("ScoreboardPanel/Row2/LabelRight").GetComponent<engine::Text>();
    EXPECT_TRUE(styled->autoSize);
    EXPECT_EQ(styled->fontSizeMin, 14.0f);
    EXPECT_EQ(styled->fontSizeMax, 34.0f);
    EXPECT_EQ(styled->horizontalAlignment, engine::HorizontalAlignment::Right);
    EXPECT_FALSE(Find("ScoreboardPanel/Fours/LabelRight").GetComponent<engine::Text>()->autoSize);
    // The name rule leaves the look alone but still takes over the text: the x from the scene is
    // gone.
    EXPECT_EQ(Find("ScoreboardPanel/Fours/LabelRight").GetComponent<engine::Text>()->GetText(), "");

    // Row3 differs from a label only by its small first letter and Row4 by a space at the end.
    // Sixes has a fitting name and label but sits on the other scoreboard, which is not the one
    // taken.
    for (const char* unbound :
         {"ScoreboardPanel/Row3", "ScoreboardPanel/Row4", "ScoreboardPanel_3Cols/Sixes"}) {
        SCOPED_TRACE(unbound);
        // In the first round this closes the tip left open by Row2. Later rounds find it already
        // closed.
        Tap("ShowTip/No");
        Tap(unbound);
        EXPECT_FALSE(Find("ShowTip").ActiveSelf()) << "not a category button";
    }
}

TEST_F(Binding, TipButtonsWithoutYesOrNoAreTakenInOrder) {
    // Neither name is Yes or No, so only the order of the two can say which one confirms.
    Load({TipPanel({Button("OK", -300), Button("Cancel", 300)}),
          {{"name", "ScoreboardPanel"},
           {"rect", Rect(0, 0)},
           {"children", {CategoryButton("Stew", "铁锅炖", 400)}}}});
    Tap("ScoreboardPanel/Stew"); // a confirmation: OK confirms, Cancel cancels
    ASSERT_TRUE(Find("ShowTip").ActiveSelf());
    Tap("ShowTip/Cancel");
    EXPECT_FALSE(Find("ShowTip").ActiveSelf());
    // Cancelling must leave the category unfilled, or the second tap below could not ask again.
    EXPECT_EQ(Find("ScoreboardPanel/Stew/LabelRight").GetComponent<engine::Text>()->GetText(), "");
    Tap("ScoreboardPanel/Stew");
    Tap("ShowTip/OK");
    // Without dice the score is 0, and it appears only once OK has confirmed it.
    EXPECT_EQ(Find("ScoreboardPanel/Stew/LabelRight").GetComponent<engine::Text>()->GetText(), "0");
}

TEST_F(Binding, TitleArtFollowsTheHour) {
    const json title = {{"name", "MainPanel"},
                        {"rect", Rect(0, 0)},
                        {"image", json::object()},
                        {"children", {{{"name", "Logo"}, {"rect", Rect(0, 0)}, {"image", json::object()}}}}};
    // The minutes on both sides of each change: the day pictures run from 6:00 to 17:59 and the
    // night ones from 18:00 to 5:59, across midnight.
    const struct {
        int hour;
        int minute;
        const char* backdrop;
        const char* logo;
    } cases[] = {{17, 59, "bg_2x", "logo_2x"},
                 {18, 0, "nightBG", "nightLogo"},
                 {5, 59, "nightBG", "nightLogo"},
                 {6, 0, "bg_2x", "logo_2x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        // Loads a new scene for each time, because the hour is given to the runner when it is
        // created.
        Load({title}, {2026, 3, 1, c.hour, c.minute, 0, 0});
        // Compares the picture's name, so the expected values are asset names and not paths.
        EXPECT_EQ(Find("MainPanel").GetComponent<engine::Image>()->picture->name, c.backdrop);
        EXPECT_EQ(Find("MainPanel/Logo").GetComponent<engine::Image>()->picture->name, c.logo);
    }
}

} // namespace
} // namespace SixDiceGame::testing
