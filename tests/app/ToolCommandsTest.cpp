// Runs `sixdice autoplay` and `sixdice generate-scoreboard` as a developer would and checks their output,
// exit codes and the scenes they save.
#include "RunProgram.h"
#include "engine/scene/SceneFileReader.h"
#include "engine/ui/Button.h"
#include "game/SixDiceGameManager.h"
#include "game/scene/GameSceneFile.h"
#include "platform/headless/HeadlessRunner.h"
#include "rules/ScoreCategory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <unistd.h>

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using Outcome = testutil::ProgramOutcome;

namespace {

// The tests run the real binary and judge it by exit code, stdout and stderr. Most scenes they
// pass with --scene are either written out by hand or made by loading the shipped game scene as
// JSON, editing it and saving it with Write into the scratch folder.
class ToolCommand : public ::testing::Test {
protected:
    ToolCommand() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests within one process use the same path in turn, so the destructor has to
        // empty it for the next one.
        folder_ =
            std::filesystem::temp_directory_path() / ("sixdice_tools_cli_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~ToolCommand() override { std::filesystem::remove_all(folder_); }

    // `environment`: "NAME=value" texts over the test's own.
    static Outcome Run(const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment = {}) {
        return testutil::RunProgram(
            {.path = SIXDICE_BINARY, .arguments = arguments, .environment = environment});
    }

    std::filesystem::path Write(const std::string& name, const nlohmann::json& content) const {
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before the path is handed to a child process.
        std::ofstream(folder_ / name) << content.dump();
        return folder_ / name;
    }

    // Each call reads the file again, so a test can edit its copy without changing what the next
    // caller gets.
    static nlohmann::json GameScene() {
        return engine::SceneFileReader::ReadFile(std::filesystem::path(SIXDICE_ASSETS_DIR) /
                                                 SixDiceGame::GAME_SCENE_FILE);
    }

    // Returns a reference into `scene`, so that edits through it change the scene itself; it is
    // valid only as long as that scene lives. Only top-level objects are searched.
    static nlohmann::json& CanvasChildren(nlohmann::json& scene) {
        for (nlohmann::json& object : scene.at("objects")) {
            if (object.at("name") == "Canvas") {
                return object.at("children");
            }
        }
        // Throwing makes a shipped scene without a Canvas fail the test at once, instead of
        // letting it go on with an unedited scene.
        throw std::runtime_error("the game scene has no Canvas");
    }

    static void RemoveChildren(nlohmann::json& children,
                               const std::function<bool(const nlohmann::json&)>& remove) {
        // remove_if only moves the kept children to the front, in their old order; erase then cuts
        // off the leftover tail.
        children.erase(std::remove_if(children.begin(), children.end(), remove), children.end());
    }

    static nlohmann::json GameSceneWithoutScoreboard() {
        nlohmann::json scene = GameScene();
        RemoveChildren(CanvasChildren(scene),
                       [](const nlohmann::json& child) { return child.at("name") == "ScoreboardPanel"; });
        return scene;
    }

    std::filesystem::path folder_;
};

// A final newline gives no extra empty line. The table test counts its rows from the end, so one
// more line would shift all of them.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Counts a line once and only when the text stands at its start, so the same words later in a line
// add nothing.
std::size_t CountLinesStartingWith(const std::string& text, const std::string& prefix) {
    std::size_t count = 0;
    for (const std::string& line : Lines(text)) {
        count += line.starts_with(prefix) ? 1U : 0U;
    }
    return count;
}

// The output without the ad manager's lines ("[info] [hh:mm:ss.mmm] ..."): they follow its network
// thread's real timing, not the seed.
std::string WithoutAdManagerLines(const std::string& text) {
    std::string kept;
    for (const std::string& line : Lines(text)) {
        // "[info] [" is 8 characters long, so line[8] is the first one inside the second bracket.
        // A digit there means a clock time and the line goes; "[info] [回合 1]" has a Chinese
        // character there and stays. The cast matters because isdigit is undefined for negative
        // values, which the bytes of such a character can be in a plain char.
        if (!(line.starts_with("[info] [") && line.size() > 8 &&
              std::isdigit(static_cast<unsigned char>(line[8])))) {
            kept += line + "\n";
        }
    }
    return kept;
}

TEST_F(ToolCommand, HeadlessAutoplayPrintsTheLogAndFinishesTheSameWayForTheSameSeed) {
    const Outcome first = Run({"autoplay", "--headless", "--seed", "5", "--step-delay", "0"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Each line on stdout has to carry a level tag, so a stray print without one fails here.
    for (const std::string& line : Lines(first.out)) {
        EXPECT_TRUE(line.starts_with("[info] ") || line.starts_with("[warning] ") ||
                    line.starts_with("[error] "))
            << line;
    }
    // One choice per turn over 21 turns: Bonus is a category too, but it is never chosen.
    EXPECT_EQ(CountLinesStartingWith(first.out, "[info] => 选择类别: "), 21u);
    EXPECT_THAT(first.out, HasSubstr("[info] === 自动测试开始 ===\n[info] [回合 1] 正在扔骰子...\n"));
    EXPECT_THAT(first.out, HasSubstr("[info] 游戏结束！所有类别已填满。共进行了 21 回合。\n"));
    const std::string game = WithoutAdManagerLines(first.out);
    EXPECT_EQ(WithoutAdManagerLines(Run({"autoplay", "--headless", "--seed", "5", "--step-delay", "0"}).out),
              game);
    // Another seed has to give another log; otherwise the equality above would also hold for a
    // game that ignores its seed.
    EXPECT_NE(WithoutAdManagerLines(Run({"autoplay", "--headless", "--seed", "6", "--step-delay", "0"}).out),
              game);
}

TEST_F(ToolCommand, AutoplayThatCannotPlayExitsNonZeroWithTheErrorLine) {
    // A title panel with its start button, but no game manager or dice roller.
    const nlohmann::json titleOnly = {{"objects",
                                       {{{"name", "Canvas"},
                                         {"canvas", nlohmann::json::object()},
                                         {"rect", nlohmann::json::object()},
                                         {"children",
                                          {{{"name", "MainPanel"},
                                            {"rect", nlohmann::json::object()},
                                            {"children",
                                             {{{"name", "Yes"},
                                               {"rect", nlohmann::json::object()},
                                               {"button", {{"interactable", true}}}}}}}}}}}}};
    // The start button is there, so the run gets past the title and fails only when it looks for
    // the game's own objects. The error has to appear both in the log on stdout and on stderr.
    const Outcome noGame =
        Run({"autoplay", "--headless", "--scene", Write("title.json", titleOnly).string()});
    EXPECT_NE(noGame.exitCode, 0);
    EXPECT_THAT(noGame.out, HasSubstr("[error] 未找到 GameManager 或 DiceController，测试无法开始。\n"));
    EXPECT_THAT(noGame.err, HasSubstr("未找到 GameManager 或 DiceController，测试无法开始。"));

    // With no objects at all the run stops one step earlier, at the missing start button.
    const Outcome noStart = Run({"autoplay", "--headless", "--scene",
                                 Write("empty.json", {{"objects", nlohmann::json::array()}}).string()});
    EXPECT_NE(noStart.exitCode, 0);
    EXPECT_THAT(noStart.err, HasSubstr("start button"));

    // JSON cut off in the middle is refused when the scene is read, with exit code 2; the two
    // scenes above only have to exit with something other than 0.
    std::ofstream(folder_ / "broken.json") << "{\"objects\": [";
    const Outcome broken = Run({"autoplay", "--headless", "--scene", (folder_ / "broken.json").string()});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_THAT(broken.err, HasSubstr("not valid JSON"));
}

// Over no category button a game would count as finished before its first roll.
TEST_F(ToolCommand, AutoplayOnASceneWithoutCategoryButtonsFailsWithTheBindingError) {
    // This scene keeps its scoreboard panel but only the Bonus button in it. That button is no
    // entry a player can make, so the scene must fail just like the one with no panel.
    nlohmann::json bonusOnly = GameScene();
    for (nlohmann::json& child : CanvasChildren(bonusOnly)) {
        if (child.at("name") == "ScoreboardPanel") {
            RemoveChildren(child.at("children"),
                           [](const nlohmann::json& button) { return button.at("name") != "Bonus"; });
        }
    }
    // Taken from the manager's own constant, so a change of wording there does not break the test.
    const std::string message = SixDiceGame::SixDiceGameManager::NO_CATEGORY_BUTTONS;
    for (const std::string& scene : {Write("no_board.json", GameSceneWithoutScoreboard()).string(),
                                     Write("bonus_only.json", bonusOnly).string()}) {
        SCOPED_TRACE(scene);
        const Outcome one = Run({"autoplay", "--headless", "--step-delay", "0", "--scene", scene});
        EXPECT_EQ(one.exitCode, 2);
        EXPECT_THAT(one.out, HasSubstr("[error] " + message + "\n"));
        // The text of a finished game must be missing, which shows that the empty board was not
        // taken for a full one.
        EXPECT_THAT(one.out, Not(HasSubstr("游戏结束")));
        EXPECT_THAT(one.err, HasSubstr(message));

        // With several games the error names the one that failed: the first game plays the seed
        // given, hence "game 1 (seed 3)".
        const Outcome report = Run(
            {"autoplay", "--headless", "--games", "2", "--seed", "3", "--step-delay", "0", "--scene", scene});
        EXPECT_EQ(report.exitCode, 2);
        EXPECT_EQ(report.out, "") << "no report of games that were never played";
        EXPECT_THAT(report.err, HasSubstr("game 1 (seed 3) did not finish: " + message));
    }
}

TEST_F(ToolCommand, BadOptionsAreUsageErrors) {
    // Some rows are wrong only in their combination: --games without --headless and --json without
    // --games, both of which are accepted together in the report tests. The last row leaves out
    // --scene.
    const std::vector<std::vector<std::string>> badOptions = {
        {"autoplay", "--games", "3"},
        {"autoplay", "--headless", "--json"},
        {"autoplay", "--headless", "--games", "0"},
        {"autoplay", "--headless", "--step-delay", "-1"},
        {"autoplay", "--headless", "--seed", "x"},
        {"autoplay", "--headless", "--strategy", "best"},
        {"generate-scoreboard", "--scene", "/no/such/file", "--out", "x.json"},
        {"generate-scoreboard", "--out", "x.json"},
    };
    for (const std::vector<std::string>& arguments : badOptions) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const Outcome run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_FALSE(run.err.empty());
    }
    // "nan" passes a range check, since no comparison with it holds: refused before any game is played.
    for (const char* delay : {"nan", "inf", "-inf"}) {
        SCOPED_TRACE(delay);
        const Outcome run = Run({"autoplay", "--headless", "--step-delay", delay});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, HasSubstr("--step-delay"));
        EXPECT_EQ(run.out, "");
    }
}

// Trouble that no command turned into a message of its own still ends in one, with exit code 2, and the
// scratch folder of the run is removed on the way out.
TEST_F(ToolCommand, UnexpectedErrorsExitTwoWithAMessageAndLeaveNoScratchFolder) {
    // std::filesystem::temp_directory_path fails when TMPDIR names something that is not a folder.
    // Pointing it at a plain file therefore causes an error from the standard library, whose text
    // carries the function's name.
    std::ofstream(folder_ / "file") << "not a folder";
    const Outcome noTemp =
        Run({"autoplay", "--headless", "--step-delay", "0"}, {"TMPDIR=" + (folder_ / "file").string()});
    EXPECT_EQ(noTemp.exitCode, 2);
    EXPECT_THAT(noTemp.err, HasSubstr("sixdice: "));
    EXPECT_THAT(noTemp.err, HasSubstr("temp_directory_path"));

    // A scene name that is not a text is refused once the scratch folder is made.
    const std::filesystem::path temp = folder_ / "tmp";
    // An empty folder of its own as TMPDIR catches whatever scratch folder the run makes, so that
    // the check for leftovers at the end sees nothing else.
    std::filesystem::create_directories(temp);
    const Outcome badName =
        Run({"generate-scoreboard", "--scene",
             Write("number_name.json", {{"name", 5}, {"objects", nlohmann::json::array()}}).string(), "--out",
             (folder_ / "out.json").string()},
            {"TMPDIR=" + temp.string()});
    EXPECT_EQ(badName.exitCode, 2);
    EXPECT_THAT(badName.err, HasSubstr("field 'name'"));
    EXPECT_TRUE(std::filesystem::is_empty(temp)) << "a scratch folder was left behind";
}

// The speed goes to stderr, so that the report on stdout stays the same for the same seeds.
constexpr const char* GAMES_PER_SECOND_LINE = "3 games in [0-9]+\\.[0-9]{2} s \\([0-9]+ games/s\\)\n";

TEST_F(ToolCommand, BalancingReportAsAlignedTableAndAsJson) {
    const Outcome table = Run({"autoplay", "--headless", "--games", "3", "--seed", "1", "--step-delay", "0"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    // MatchesRegex covers the whole text, so the speed line must be the only thing on stderr.
    EXPECT_THAT(table.err, MatchesRegex(GAMES_PER_SECOND_LINE));
    EXPECT_THAT(table.out, Not(HasSubstr("games/s")));
    const std::vector<std::string> lines = Lines(table.out);
    // Guards the subtractions below: with fewer than 23 lines the unsigned index would wrap around
    // to a huge number.
    ASSERT_GE(lines.size(), 23u);
    EXPECT_EQ(lines[0].substr(0, 5), "games");
    // Counted from the end, because the summary above the category table may have any number of
    // lines. The last 23 are the header and 22 categories: of 30 lines, the header is at index 7
    // and the rows at 8 to 29.
    const std::string header = lines[lines.size() - 23];
    EXPECT_TRUE(header.starts_with("category")) << header;
    for (std::size_t i = lines.size() - 22; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), header.size()) << "a row out of line: " << lines[i];
    }

    const Outcome json =
        Run({"autoplay", "--headless", "--games", "3", "--seed", "1", "--step-delay", "0", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_THAT(json.err, MatchesRegex(GAMES_PER_SECOND_LINE));
    const nlohmann::json report = nlohmann::json::parse(json.out);
    EXPECT_EQ(report.at("games"), 3);
    EXPECT_EQ(report.at("categories").size(), 22u);
    const nlohmann::json& total = report.at("total");
    EXPECT_LE(total.at("min").get<int>(), total.at("percentiles").at("p50").get<int>());
    EXPECT_LE(total.at("percentiles").at("p50").get<int>(), total.at("max").get<int>());
    // The same seeds were played in both formats, so the highest total from the JSON has to turn
    // up in the table too.
    EXPECT_THAT(table.out, HasSubstr(std::to_string(total.at("max").get<int>())));
}

// The report adds up the games it plays one at a time: its totals are those of the same seeds played
// alone, as each game's own end line gives them.
TEST_F(ToolCommand, BalancingReportAgreesWithTheSameGamesPlayedOneByOne) {
    const std::string gameOver = "[info] 游戏已经结束，获得分数：";
    std::vector<int> totals;
    // Game k of a report plays the first seed plus k, so --seed 4 with --games 4 stands for seeds
    // 4, 5, 6 and 7.
    for (int seed = 4; seed < 8; ++seed) {
        const Outcome game =
            Run({"autoplay", "--headless", "--step-delay", "0", "--seed", std::to_string(seed)});
        ASSERT_EQ(game.exitCode, 0) << game.err;
        // rfind takes the last end line in the log. stoi then reads the digits after it and stops
        // at the newline.
        const std::size_t at = game.out.rfind(gameOver);
        ASSERT_NE(at, std::string::npos);
        totals.push_back(std::stoi(game.out.substr(at + gameOver.size())));
    }
    const Outcome run =
        Run({"autoplay", "--headless", "--games", "4", "--seed", "4", "--step-delay", "0", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json total = nlohmann::json::parse(run.out).at("total");
    // Once sorted, the total of rank r is at index r - 1. A percentile's rank is its share of the
    // 4 games rounded up: p25 is 1, so totals[0]; p75 is 3, so totals[2]; p90 is 3.6, rounded up
    // to 4, so totals[3].
    std::sort(totals.begin(), totals.end());
    const double mean = (totals[0] + totals[1] + totals[2] + totals[3]) / 4.0;
    double squares = 0.0;
    for (int t : totals) {
        squares += (t - mean) * (t - mean);
    }
    EXPECT_DOUBLE_EQ(total.at("mean").get<double>(), mean);
    // The sample standard deviation: the squares are divided by one less than the number of games,
    // 3 for these 4.
    EXPECT_DOUBLE_EQ(total.at("sd").get<double>(), std::sqrt(squares / 3.0));
    EXPECT_EQ(total.at("min"), totals[0]);
    EXPECT_EQ(total.at("max"), totals[3]);
    // Nearest ranks of 4 games: 1, 1, 2, 3, 4.
    EXPECT_EQ(total.at("percentiles"), (nlohmann::json{{"p10", totals[0]},
                                                       {"p25", totals[0]},
                                                       {"p50", totals[1]},
                                                       {"p75", totals[2]},
                                                       {"p90", totals[3]}}));
}

TEST_F(ToolCommand, GeneratedScoreboardReplacesAMissingPanelAndBindsAllCategories) {
    // The old panel is taken out first, so the buttons checked below can only come from the
    // generator.
    const std::filesystem::path in = Write("without_panel.json", GameSceneWithoutScoreboard());
    const std::filesystem::path out = folder_ / "generated.json";
    const Outcome generate = Run({"generate-scoreboard", "--scene", in.string(), "--out", out.string()});
    ASSERT_EQ(generate.exitCode, 0) << generate.err;
    EXPECT_THAT(generate.out, HasSubstr("[info] Generated 22 buttons in ScoreboardPanel_22Buttons.\n"));

    // The generated scene is loaded in the test's own process, since the bindings of its buttons
    // cannot be seen from outside a running program. The runner keeps its data in the scratch
    // folder.
    engine::headless::HeadlessRunner runner({.dataFolder = folder_});
    runner.GetEngine().LoadScene("Game",
                                 [&](engine::Scene& built) { SixDiceGame::BuildGameScene(built, out); });
    engine::SceneObject* panel = runner.GetScene().Find("Canvas")->FindChild("ScoreboardPanel_22Buttons");
    ASSERT_NE(panel, nullptr);
    std::set<SixDiceGame::ScoreCategory> bound;
    for (const engine::Button* button : panel->GetComponentsInChildren<engine::Button>(true)) {
        SCOPED_TRACE(button->Owner().Name());
        // Exactly one listener: with none a click would do nothing, with two it would be handled
        // twice.
        EXPECT_EQ(button->onClick.ListenerCount(), 1u) << "the manager bound the button";
        // The button's name must parse as a category, as the result is used without a check. The
        // set drops repeats, so a size of 22 at the end means 22 different categories and not just
        // 22 buttons.
        bound.insert(*SixDiceGame::ParseCategory(button->Owner().Name()));
    }
    EXPECT_EQ(bound.size(), 22u);

    // Loading and binding do not yet show that the scene is playable, so a whole game is run on
    // it, with all 21 entries made.
    const Outcome play =
        Run({"autoplay", "--headless", "--seed", "2", "--step-delay", "0", "--scene", out.string()});
    EXPECT_EQ(play.exitCode, 0) << play.err;
    EXPECT_EQ(CountLinesStartingWith(play.out, "[info] => 选择类别: "), 21u);
}

TEST_F(ToolCommand, GenerateScoreboardNeedsACanvas) {
    const Outcome run = Run({"generate-scoreboard", "--scene",
                             Write("no_canvas.json", {{"objects", {{{"name", "Empty"}}}}}).string(), "--out",
                             (folder_ / "out.json").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("\"Canvas\""));
    // A refused scene must not leave an output file behind that could pass for a generated one.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.json"));
}

} // namespace
