// The balancing report's statistics, tallied game by game, against figures worked out by hand; and the
// sheet of one auto-played game that a report is fed.
#include "FakeAdvisor.h"
#include "SheetOf.h"
#include "app/AssetsFolder.h"
#include "app/AutoPlayRun.h"
#include "app/BalanceReport.h"
#include "engine/services/Log.h"
#include "game/scene/GameSceneFile.h"
#include "rules/DiceEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <thread>
#include <vector>

namespace {

using SixDiceApp::BalanceReport;
using SixDiceApp::BalanceTally;
using SixDiceGame::ScoreCategory;
using SixDiceGame::ScoreSheet;

using testutil::SheetOf;

// The tally is given the number of games when it is made, then takes one sheet per game, and the
// report is read after the last sheet. The tests go through here, so they check the tally's public
// path rather than its inner sums.
BalanceReport ReportOf(const std::vector<ScoreSheet>& sheets) {
    BalanceTally tally(sheets.size());
    for (const ScoreSheet& sheet : sheets) {
        tally.Add(sheet);
    }
    return tally.Report();
}

TEST(BalanceTally, FourGamesWorkedOutByHand) {
    // Totals 143, 23, 23, 66: mean 63.75, squared deviations 6280.5625 + 2 * 1660.5625 + 5.0625.
    const BalanceReport report = ReportOf({
        SheetOf({{ScoreCategory::Sixes, 30},
                 {ScoreCategory::Fives, 25},
                 {ScoreCategory::Fours, 8},
                 {ScoreCategory::Bonus, 80},
                 {ScoreCategory::ThreeOfAKind, 0}}),
        SheetOf({{ScoreCategory::Ones, 3}, {ScoreCategory::Stew, 20}}),
        SheetOf({{ScoreCategory::Ones, 3}, {ScoreCategory::Stew, 20}}),
        SheetOf({{ScoreCategory::Sixes, 36}, {ScoreCategory::Stew, 30}}),
    });
    EXPECT_EQ(report.games, 4u);
    EXPECT_DOUBLE_EQ(report.totals.mean, 63.75);
    // The four squared deviations add up to 9606.75. They are divided by 3, one less than the
    // number of games, so this is the sample deviation and not the population one.
    EXPECT_DOUBLE_EQ(report.totals.standardDeviation, std::sqrt(9606.75 / 3));
    EXPECT_EQ(report.totals.min, 23);
    EXPECT_EQ(report.totals.max, 143);
    // Nearest ranks of 4 games: 1, 1, 2, 3, 4.
    EXPECT_EQ(report.totals.percentiles, (std::vector<std::int32_t>{23, 23, 23, 66, 143}));
    // One game of the four holds the 80-point bonus, hence 1 / 4.
    EXPECT_DOUBLE_EQ(report.bonusRate, 0.25);

    // Each pair is the mean and the share of games that scored zero, both over the four games,
    // filled or not. Ones has 3 + 3 over 4 games, a mean of 1.5, and two games without it, a rate
    // of 0.5.
    const std::map<ScoreCategory, std::pair<double, double>> expected = {
        {ScoreCategory::Ones, {1.5, 0.5}},    {ScoreCategory::Fours, {2.0, 0.75}},
        {ScoreCategory::Fives, {6.25, 0.75}}, {ScoreCategory::Sixes, {16.5, 0.5}},
        {ScoreCategory::Bonus, {20.0, 0.75}}, {ScoreCategory::Stew, {17.5, 0.25}},
    };
    // An assertion that stops the test, because the loop below uses the same index into
    // ALL_CATEGORIES.
    ASSERT_EQ(report.categories.size(), 22u);
    for (std::size_t i = 0; i < report.categories.size(); ++i) {
        const auto& summary = report.categories[i];
        SCOPED_TRACE(static_cast<int>(summary.category));
        EXPECT_EQ(summary.category, SixDiceGame::ALL_CATEGORIES[i]);
        const auto found = expected.find(summary.category);
        // A category missing from the map must have mean 0 and zero rate 1. That covers boxes no
        // game filled and also ThreeOfAKind, which the first game entered with 0: an entered zero
        // and an empty box count alike.
        const auto [mean, zeroRate] = found != expected.end() ? found->second : std::pair(0.0, 1.0);
        EXPECT_DOUBLE_EQ(summary.mean, mean);
        EXPECT_DOUBLE_EQ(summary.zeroRate, zeroRate);
    }
}

TEST(BalanceTally, PercentilesFallOnTheRightSideOfARankBoundary) {
    // 500 games of 10 and 500 of 20: the median's rank, 500, is the last game of 10.
    std::vector<ScoreSheet> sheets;
    // Scores of 10 and 20 alternate, so the totals do not arrive in sorted order and the
    // percentiles cannot come from the order of arrival.
    for (int game = 0; game < 1000; ++game) {
        sheets.push_back(SheetOf({{ScoreCategory::Stew, game % 2 == 0 ? 10 : 20}}));
    }
    const BalanceReport report = ReportOf(sheets);
    EXPECT_DOUBLE_EQ(report.totals.mean, 15.0);
    // Each total lies 5 from the mean of 15, giving 1000 squared deviations of 25 over 999.
    EXPECT_DOUBLE_EQ(report.totals.standardDeviation, std::sqrt(1000 * 25.0 / 999));
    EXPECT_EQ(report.totals.percentiles, (std::vector<std::int32_t>{10, 10, 10, 20, 20}));

    // A single game leaves no degrees of freedom: dividing by games - 1 would be 0 / 0, so the
    // deviation is expected to be exactly 0, and each percentile is that one total.
    const BalanceReport one = ReportOf({SheetOf({{ScoreCategory::Stew, 17}})});
    EXPECT_EQ(one.totals.standardDeviation, 0.0);
    // The parentheses matter: they build five elements of 17, where braces would build the two
    // elements 5 and 17.
    EXPECT_EQ(one.totals.percentiles, (std::vector<std::int32_t>(5, 17)));
}

// Keeps the game's own word on its total.
class GameOverTotal final : public engine::LogSink {
public:
    // Lines that do not start with the prefix are dropped, and a later match replaces an earlier
    // one. The line is copied because a string_view does not own its characters.
    void Write(engine::LogLevel, std::string_view text) override {
        constexpr std::string_view prefix = "游戏已经结束，获得分数：";
        if (text.starts_with(prefix)) {
            line = std::string(text);
        }
    }
    std::string line;
};

// The sheet comes from the entries the auto-player reported, with the bonus the game settled: it adds up
// to the total the game itself announced.
TEST(PlayOneGame, TheSheetIsTheGamesOwnBonusIncluded) {
    for (std::uint32_t seed : {1u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SixDiceApp::AutoPlaySettings settings;
        settings.assetsFolder = SixDiceApp::FindAssetsFolder();
        ASSERT_FALSE(settings.assetsFolder.empty());
        settings.sceneFile = settings.assetsFolder / SixDiceGame::GAME_SCENE_FILE;
        settings.seed = seed;
        settings.stepDelay = 0.0f;
        // Made anew for each seed, so a line left from the previous game cannot pass for this
        // one's. The settings hold its address, so it has to live until PlayOneGame returns.
        GameOverTotal gameOver;
        settings.echo = &gameOver;
        const SixDiceApp::AutoPlayOutcome outcome = SixDiceApp::PlayOneGame(settings);
        ASSERT_TRUE(outcome.finished) << outcome.failure;
        EXPECT_EQ(outcome.failure, "");
        // The count includes Bonus: 21 boxes entered in play and the one the game settles.
        EXPECT_EQ(outcome.sheet.GetFilledCount(), 22);
        EXPECT_EQ(outcome.sheet.Scores.at(ScoreCategory::Bonus), outcome.sheet.GetBonusScore());
        // If the game announced nothing, the line is still empty and this comparison fails, so it
        // also proves that the announcement was made.
        EXPECT_EQ(gameOver.line, "游戏已经结束，获得分数：" + std::to_string(outcome.sheet.GetTotalScore()));
    }
}

// The coarse frame step the report plays at leaves every game as it is at the window's step: the same
// entries game by game (the dice land on the same faces), so the same report.
TEST(PlayOneGame, TheCoarseStepPlaysTheSameGamesAsTheFineStep) {
    SixDiceApp::AutoPlaySettings settings;
    settings.assetsFolder = SixDiceApp::FindAssetsFolder();
    ASSERT_FALSE(settings.assetsFolder.empty());
    settings.sceneFile = settings.assetsFolder / SixDiceGame::GAME_SCENE_FILE;
    // The lambda changes the shared settings before each game, so the two calls play the same
    // three pairs of seed and delay and differ in the frame step alone.
    const auto reportAt = [&](double frameSeconds) {
        settings.frameSeconds = frameSeconds;
        std::vector<ScoreSheet> sheets;
        // The delays cover a game without pauses and two with different pauses between steps.
        for (const auto& [seed, stepDelay] :
             {std::pair(1u, 0.0f), std::pair(2u, 0.5f), std::pair(7u, 0.3f)}) {
            settings.seed = seed;
            settings.stepDelay = stepDelay;
            const SixDiceApp::AutoPlayOutcome outcome = SixDiceApp::PlayOneGame(settings);
            // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not
            // compile in a lambda that returns the sheets.
            EXPECT_TRUE(outcome.finished) << outcome.failure;
            sheets.push_back(outcome.sheet);
        }
        return sheets;
    };
    const std::vector<ScoreSheet> fine = reportAt(SixDiceApp::FINE_FRAME_SECONDS);
    const std::vector<ScoreSheet> coarse = reportAt(SixDiceApp::COARSE_FRAME_SECONDS);
    ASSERT_EQ(fine.size(), coarse.size());
    for (std::size_t game = 0; game < fine.size(); ++game) {
        EXPECT_EQ(fine[game].Scores, coarse[game].Scores) << "game " << game;
    }
    // Compares the report as text too, after the entries above, where a difference would name the
    // game.
    EXPECT_EQ(SixDiceApp::ReportToJson(ReportOf(fine)), SixDiceApp::ReportToJson(ReportOf(coarse)));
}

// Games on engines of their own, one per thread at once, play as they do alone: no engine sees another's
// objects.
TEST(PlayOneGame, GamesOnSeveralThreadsAtOncePlayAsTheyDoAlone) {
    SixDiceApp::AutoPlaySettings settings;
    settings.assetsFolder = SixDiceApp::FindAssetsFolder();
    ASSERT_FALSE(settings.assetsFolder.empty());
    settings.sceneFile = settings.assetsFolder / SixDiceGame::GAME_SCENE_FILE;
    settings.frameSeconds = SixDiceApp::COARSE_FRAME_SECONDS;
    settings.stepDelay = 0.0f;
    constexpr std::uint32_t GAMES = 4;
    // Sized before the threads start, so each thread writes its own element and the vector never
    // reallocates under them; no lock is needed.
    std::vector<SixDiceApp::AutoPlayOutcome> together(GAMES);
    {
        // The inner scope is what waits: a jthread joins when destroyed, so the games have ended
        // before the outcomes are read below.
        std::vector<std::jthread> threads;
        for (std::uint32_t game = 0; game < GAMES; ++game) {
            // The index is captured by value, because the loop goes on changing it while the
            // thread runs.
            threads.emplace_back([&, game] {
                // Each thread takes its own copy, since the seed differs from game to game.
                SixDiceApp::AutoPlaySettings own = settings;
                own.seed = game + 1;
                together[game] = SixDiceApp::PlayOneGame(own);
            });
        }
    }
    for (std::uint32_t game = 0; game < GAMES; ++game) {
        settings.seed = game + 1;
        const SixDiceApp::AutoPlayOutcome alone = SixDiceApp::PlayOneGame(settings);
        ASSERT_TRUE(together[game].finished) << together[game].failure;
        EXPECT_EQ(together[game].sheet.Scores, alone.sheet.Scores) << "seed " << game + 1;
    }
}

// With an advisor the games play its moves: here, entering the lowest-numbered open category after the
// first roll, which the sheet then holds with that hand's score.
TEST(PlayOneGame, WithAnAdvisorTheSheetHoldsTheAdvisorsEntries) {
    // Offers the open categories in enumeration order, all at the same value of 100, so the first
    // one listed is the move expected. It depends on the state alone, which lets the checks below
    // ask it again.
    const auto lowestOpen = [](const SixDiceGame::GameState& state) {
        SixDiceGame::Advice advice;
        for (ScoreCategory cat : SixDiceGame::ALL_CATEGORIES) {
            // Bonus is left out because the game settles it and the player does not enter it.
            if (cat != ScoreCategory::Bonus && !state.scoreSheet.IsCategoryFilled(cat)) {
                advice.entries.push_back({cat, 100.0});
            }
        }
        return advice;
    };
    // The test keeps its own shared pointer, to read the questions asked after the game is over.
    auto advisor = std::make_shared<testutil::FakeAdvisor>(lowestOpen);
    SixDiceApp::AutoPlaySettings settings;
    settings.assetsFolder = SixDiceApp::FindAssetsFolder();
    ASSERT_FALSE(settings.assetsFolder.empty());
    settings.sceneFile = settings.assetsFolder / SixDiceGame::GAME_SCENE_FILE;
    settings.frameSeconds = SixDiceApp::COARSE_FRAME_SECONDS;
    settings.stepDelay = 0.0f;
    settings.advisor = advisor;
    const SixDiceApp::AutoPlayOutcome outcome = SixDiceApp::PlayOneGame(settings);
    ASSERT_TRUE(outcome.finished) << outcome.failure;
    int entries = 0;
    for (std::size_t i = 0; i < advisor->asked.size(); ++i) {
        const SixDiceGame::GameState& state = advisor->asked[i];
        // Two equal states in a row belong to one decision, and the last of such a run is the one
        // counted. The bound is tested first, so the final state has no neighbour to compare with
        // and counts.
        if (i + 1 < advisor->asked.size() && advisor->asked[i + 1] == state) {
            continue; // asked whether to keep, then what to enter: one entry
        }
        const ScoreCategory entered = lowestOpen(state).entries.front().category;
        EXPECT_EQ(outcome.sheet.Scores.at(entered),
                  SixDiceGame::DiceEvaluator::CalculateScore(entered,
                                                             SixDiceGame::DiceAnalysis(state.lastDiceValues)))
            << SixDiceGame::CategoryEnumeratorName(entered);
        ++entries;
    }
    // The 22 categories less Bonus, so each box was filled by one counted decision.
    EXPECT_EQ(entries, 21);
}

} // namespace
