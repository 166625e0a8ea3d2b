// The ad manager against a fake SDK: start, loads and their failures, the 10-second wait and the
// 15-second check, showing and the one answer to the asker, the date restriction, the ids, the log (its
// failures and its cap).
#include "AdManagerFixture.h"

#include "engine/services/Log.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include <sys/stat.h>

namespace SixDiceGame::Ads::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The texts are written out here and not taken from the manager, so a change to its wording makes
// these tests fail.
constexpr const char* WAITING = "正在等待SDK初始化...";
constexpr const char* REQUESTING = "正在请求广告...";
constexpr const char* WATCH_ALL = "观看完整视频才能获得奖励";

TEST_F(AdManagerTest, StartsTheSdkWithItsConfigurationAndLoadsOnceStarted) {
    StartEngine();
    // The fake keeps the start callback without calling it, so the manager stays in this state
    // until the test answers.
    EXPECT_EQ(Manager().StatusMessage(), "正在初始化SDK...");
    ASSERT_TRUE(sdk->config);
    EXPECT_EQ(sdk->config->appName, "Talvorin");
    EXPECT_TRUE(sdk->config->useMediation);
    EXPECT_FALSE(sdk->config->supportMultiProcess);
    EXPECT_TRUE(sdk->config->debug);

    StartSdk();
    EXPECT_EQ(Manager().StatusMessage(), REQUESTING);
    // A reference into the slots vector: another load request could move the elements, so it is
    // read before any is made.
    const AdSlot& slot = sdk->slots.back();
    EXPECT_EQ(slot.codeId, "987654321");
    EXPECT_EQ(slot.userId, "user123");
    EXPECT_EQ(slot.imageWidth, 1080);
    EXPECT_EQ(slot.imageHeight, 1920);
    LoadAd();
    EXPECT_EQ(Manager().StatusMessage(), "广告准备就绪");
}

TEST_F(AdManagerTest, IdsComeFromTheSettingsFileTrimmed) {
    // Written before the engine starts, since the manager reads its settings then. The raw string
    // leaves \t to the JSON parser, which turns it into a real tab, so trimming is tried on more
    // than spaces.
    std::ofstream(folder / AD_SETTINGS_FILE)
        << R"({"appId": "  7654321 ", "rewardAdSlotId": "\t123456789  "})";
    StartEngine();
    EXPECT_EQ(sdk->config->appId, "7654321");
    StartSdk();
    EXPECT_EQ(sdk->slots.back().codeId, "123456789");
    EXPECT_EQ(Manager().RewardAdSlotId, "123456789") << "the trimmed id stays";
}

TEST_F(AdManagerTest, LoadErrorsSetTheirStatusAndTheTimeoutOnlyReplacesAPendingRequest) {
    StartEngine();
    StartSdk();
    sdk->loads.back()->OnError(40006, "bad ids");
    EXPECT_EQ(Manager().StatusMessage(), "ID不合法(40006): 请检查穿山甲后台 AppID和代码位ID是否匹配");
    // 16 seconds take the run past the 15-second check. The error has already replaced the
    // requesting status, so the check must leave it alone.
    runner->RunFor(16.0);
    EXPECT_EQ(Manager().StatusMessage(), "ID不合法(40006): 请检查穿山甲后台 AppID和代码位ID是否匹配");

    Manager().ShowRewardAd(Record()); // no ad: a reload, and the answer at once
    ASSERT_EQ(sdk->loads.size(), 2u);
    EXPECT_THAT(outcomes, ElementsAre(Outcome{false, REQUESTING}));
    sdk->loads.back()->OnError(20001, "");
    // An empty message still leaves the hyphen after the code.
    EXPECT_EQ(Manager().StatusMessage(), "广告加载失败: 20001-");
}

TEST_F(AdManagerTest, ASilentLoadTimesOutAfterFifteenSecondsAndALateAnswerStillCounts) {
    StartEngine();
    StartSdk();
    // 14.9 and then 0.2 seconds put the two looks on either side of the 15-second limit.
    runner->RunFor(14.9);
    EXPECT_EQ(Manager().StatusMessage(), REQUESTING);
    runner->RunFor(0.2);
    EXPECT_EQ(Manager().StatusMessage(), "请求超时，请检查网络连接");
    EXPECT_TRUE(EngineLogHas("警告: 广告请求超时 (15秒无响应)"));
    // The timeout changes the status but does not give up the request, so its listener still
    // accepts an ad.
    LoadAd();
    EXPECT_EQ(Manager().StatusMessage(), "广告准备就绪");
}

TEST_F(AdManagerTest, ShowBeforeTheStartWaitsTenSecondsOnceThenTimesOut) {
    StartEngine();
    Manager().ShowRewardAd(Record());
    Manager().ShowRewardAd(Record());
    EXPECT_THAT(outcomes, ElementsAre(Outcome{false, WAITING}, Outcome{false, WAITING}));
    Manager().ShowRewardAd({}); // no callback: nothing to call
    // 9.9 and then 0.3 seconds bracket the 10-second limit. The time counts from the first
    // request; the later ones join the wait that is already running.
    runner->RunFor(9.9);
    EXPECT_EQ(Manager().StatusMessage(), WAITING);
    runner->RunFor(0.3);
    EXPECT_EQ(Manager().StatusMessage(), "SDK初始化超时，请检查网络");
    EXPECT_EQ(runner->Log().Count(engine::LogLevel::Info, "SDK初始化超时 (10秒)"), 1u)
        << "one wait, not three";
    EXPECT_TRUE(sdk->loads.empty());
}

TEST_F(AdManagerTest, AStartWithinTheWaitLoadsAtOnce) {
    StartEngine();
    Manager().ShowRewardAd(Record());
    // The start comes 3 seconds into the 10-second wait, and the 0.6 seconds after it let the wait
    // notice. The run ends at about 3.6 seconds, so the load cannot come from the timeout.
    runner->RunFor(3.0);
    sdk->start(true, "");
    runner->RunFor(0.6);
    EXPECT_TRUE(EngineLogHas("SDK初始化完成，自动触发 LoadRewardAd"));
    EXPECT_FALSE(sdk->loads.empty());
}

TEST_F(AdManagerTest, AFailedStartIsReportedAndNeverRetried) {
    StartEngine();
    sdk->start(false, "no network");
    runner->Step();
    EXPECT_EQ(Manager().StatusMessage(), "SDK初始化失败: no network");
    EXPECT_TRUE(EngineLogHas("SDK初始化失败详情: no network"));
    // After a failed start no ad is requested.
    EXPECT_TRUE(sdk->loads.empty());
}

TEST_F(AdManagerTest, TheAskerHearsOnceAfterTheCloseAndOnlyAValidLastRewardCounts) {
    struct Case {
        const char* name;
        std::vector<bool> rewards; // OnRewardArrived calls before the close
        Outcome expected;
    };
    // In the second row the rewards true and then false end in a refusal, because the last one
    // replaces the one before. With no reward at all the result is the same refusal.
    const std::vector<Case> cases = {
        {"valid", {true}, {true, ""}},
        {"valid then invalid", {true, false}, {false, WATCH_ALL}},
        {"no reward at all", {}, {false, WATCH_ALL}},
    };
    StartEngine();
    StartSdk();
    const std::shared_ptr<FakeAd> ad = LoadAd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes.clear();
        // Each pass adds one reload that the test leaves unanswered, so the count is compared with
        // its value before the show.
        const std::size_t loadsBefore = sdk->loads.size();
        Manager().ShowRewardAd(Record());
        ASSERT_TRUE(ad->listener);
        ad->listener->OnAdShow();
        ad->listener->OnVideoComplete();
        for (bool valid : c.rewards) {
            ad->listener->OnRewardArrived(valid, 0, {});
        }
        ad->listener->OnAdClose();
        // OnAdClose only leaves the answer for later; the step below delivers it, so the asker's
        // code does not run inside the SDK's call.
        EXPECT_TRUE(outcomes.empty()) << "never inside the SDK's notification";
        runner->Step();
        EXPECT_THAT(outcomes, ElementsAre(c.expected));
        EXPECT_EQ(sdk->loads.size(), loadsBefore + 1) << "the next video is requested";
        // One more frame shows that the answer is not given a second time.
        runner->Step();
        EXPECT_EQ(outcomes.size(), 1u);
    }
    EXPECT_EQ(ad->shows, 3) << "the same ad is shown again until a reload replaces it";
}

// The close arrives in the frame whose end removes the manager, so the answer is given after it is gone.
TEST_F(AdManagerTest, AVideoClosedAsTheManagerGoesStillAnswersTheAskerAndMakesNoFreshManager) {
    StartEngine();
    StartSdk();
    const std::shared_ptr<FakeAd> ad = LoadAd();
    Manager().ShowRewardAd(Record());
    ad->listener->OnRewardArrived(true, 0, {});
    // Destroy leaves the manager in place until the frame ends, so the close queued below still
    // finds it alive.
    runner->GetEngine().Destroy(Manager().Owner());
    // Capturing ad keeps the fake and its listener alive until the queued action has run.
    runner->GetEngine().GetActionQueue().Enqueue([ad] { ad->listener->OnAdClose(); });
    // The first frame takes the close and then removes the manager; the second gives the answer.
    runner->StepFrames(2);
    EXPECT_THAT(outcomes, ElementsAre(Outcome{true, ""}));
    // Instance makes a manager when none exists, so a reload that went through it now would bring
    // one back. The single start-up line below confirms that none was made, even for a moment.
    EXPECT_EQ(runner->GetScene().Find(PangleAdManager::OBJECT_NAME), nullptr)
        << "no manager made for the reload";
    EXPECT_EQ(
        runner->Log().Count(engine::LogLevel::Info, "========== 游戏启动 / 广告管理器初始化 =========="), 1u);
}

TEST_F(AdManagerTest, InstanceMakesAMissingManagerOnAKeptObjectThatStartsLikeAPlacedOne) {
    struct Row {
        const char* when;
        std::function<PangleAdManager&(engine::Engine&)> make;
    };
    const std::vector<Row> rows = {
        {"between frames",
         [](engine::Engine& engine) -> PangleAdManager& { return PangleAdManager::Instance(engine); }},
        {"while a scene is built",
         [](engine::Engine& engine) -> PangleAdManager& {
             // Filled by the build function, which has to run before LoadScene returns for the
             // dereference below to hold.
             PangleAdManager* made = nullptr;
             engine.LoadScene("Built", [&](engine::Scene&) { made = &PangleAdManager::Instance(engine); });
             return *made;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.when);
        // A fresh engine for each row, so no manager is left from the row before and the log
        // counts start at zero.
        StartBareEngine();
        PangleAdManager& made = row.make(runner->GetEngine());
        EXPECT_EQ(made.Owner().Name(), PangleAdManager::OBJECT_NAME);
        // The start-up line is there before any frame has run, while the Start() line needs the
        // step below.
        EXPECT_EQ(
            runner->Log().Count(engine::LogLevel::Info, "========== 游戏启动 / 广告管理器初始化 =========="),
            1u);
        runner->Step();
        EXPECT_EQ(runner->Log().Count(engine::LogLevel::Info, "Start() 方法被调用"), 1u);
        EXPECT_EQ(Manager().StatusMessage(), "正在初始化SDK...");
        runner->GetEngine().LoadScene("Next", [](engine::Scene&) {});
        EXPECT_EQ(&Manager(), &made) << "the manager outlives the scene";
        EXPECT_EQ(
            runner->Log().Count(engine::LogLevel::Info, "========== 游戏启动 / 广告管理器初始化 =========="),
            1u);
    }
}

TEST_F(AdManagerTest, AdsAreWithheldUntilTheThirdOfJanuaryAtEightInTheEvening) {
    StartEngine();
    // One millisecond before the limit is still restricted, and the limit itself is already free.
    runner->LocalTime().Set({2026, 1, 3, 19, 59, 59, 999});
    EXPECT_TRUE(Manager().IsAdRestricted());
    runner->LocalTime().Set({2026, 1, 3, 20, 0, 0, 0});
    EXPECT_FALSE(Manager().IsAdRestricted());
    // Month, day and hour are all later than those of 3 January 20:00 and only the year is
    // earlier, so the whole date has to be compared.
    runner->LocalTime().Set({2025, 12, 31, 23, 0, 0, 0});
    EXPECT_TRUE(Manager().IsAdRestricted());
}

TEST_F(AdManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    StartEngine();
    PangleAdManager& first = Manager();
    engine::SceneObject& other = runner->GetScene().CreateObject("Second");
    other.AddComponent<PangleAdManager>();
    runner->StepFrames(2);
    EXPECT_EQ(runner->GetScene().Find("Second"), nullptr);
    EXPECT_EQ(&Manager(), &first);
    // The second manager writes the start-up line before it gives way, hence two. It is removed
    // without reaching Start(), hence one below.
    EXPECT_EQ(
        runner->Log().Count(engine::LogLevel::Info, "========== 游戏启动 / 广告管理器初始化 =========="), 2u);
    EXPECT_EQ(runner->Log().Count(engine::LogLevel::Info, "Start() 方法被调用"), 1u);
}

TEST_F(AdManagerTest, EveryStepIsAppendedToTheLogFileWithItsTime) {
    StartEngine();
    StartSdk();
    const std::string text = LogFileText();
    // Each pattern runs from the bracket that closes the time stamp to the line break, so it
    // matches the whole text of a step.
    EXPECT_THAT(text, HasSubstr("] ========== 游戏启动 / 广告管理器初始化 ==========\n"));
    EXPECT_THAT(text, HasSubstr("[12:00:00.000] 日志文件路径: "));
    EXPECT_THAT(text, HasSubstr("] OnPangleInit 回调: success=True, message=\n"));
    EXPECT_THAT(text, HasSubstr("] MainThreadDispatcher 状态: 存在\n"));
    EXPECT_THAT(text, HasSubstr("] 在主线程调用 LoadRewardAd\n"));
}

TEST_F(AdManagerTest, AnUnwritableLogFolderGivesOneErrorLineHoweverManyStepsFollow) {
    // A plain file in the place of the data folder makes every path below it impossible to open,
    // whatever rights the test runs with.
    const std::filesystem::path notAFolder = folder / "file";
    std::ofstream(notAFolder) << "not a folder";
    StartEngine(notAFolder);
    StartSdk();
    // With no ad loaded, each show writes further steps whose append fails as well.
    for (int show = 0; show < 3; ++show) {
        Manager().ShowRewardAd(Record());
    }
    const std::vector<engine::LogLine> lines = runner->Log().Lines();
    const auto firstStep = std::find_if(
        lines.begin(), lines.end(), [](const engine::LogLine& line) { return line.text.starts_with("["); });
    // A line must follow the first step before firstStep[1] may be read.
    ASSERT_LT(firstStep + 1, lines.end());
    EXPECT_THAT(firstStep[1].text, HasSubstr("写入日志文件失败: ")) << "the first failed append is reported";
    EXPECT_EQ(runner->Log().Count(engine::LogLevel::Error, "写入日志文件失败: "), 1u);
    // A lower bound, so steps added to the manager later do not break the test.
    EXPECT_GE(runner->Log().Count(engine::LogLevel::Info, "] "), 14u) << "every step reaches the engine log";
}

TEST_F(AdManagerTest, ALogThatIsNotARegularFileIsRefusedAtOnceAndAFreshFailureIsReportedAgain) {
    const std::filesystem::path logFile = folder / PangleAdManager::LOG_FILE_NAME;
    ASSERT_EQ(::mkfifo(logFile.c_str(), 0600), 0); // opening it to write waited for a reader forever
    StartEngine();
    // The start writes several steps, and all of them fail on the FIFO, yet one error is reported.
    EXPECT_EQ(runner->Log().Count(engine::LogLevel::Error, "写入日志文件失败: "), 1u);

    std::filesystem::remove(logFile);
    // A successful append ends the run of failures. The two failing writes further down then form
    // a new run with one report, which makes 2 in all.
    Manager().WriteLog("writable again");
    EXPECT_THAT(LogFileText(), HasSubstr("] writable again\n"));
    std::filesystem::remove(logFile);
    std::filesystem::create_directory(logFile);
    Manager().WriteLog("a directory now");
    Manager().WriteLog("still a directory");
    EXPECT_EQ(runner->Log().Count(engine::LogLevel::Error, "写入日志文件失败: "), 2u);
}

TEST_F(AdManagerTest, AFullLogIsKeptAsOneOlderCopyAndANewLogBegins) {
    const std::filesystem::path logFile = folder / PangleAdManager::LOG_FILE_NAME;
    // Leaves 10 bytes below the cap. The time stamp alone takes 14 characters, so the very first
    // line of the start moves the old log aside.
    const std::string earlier(PangleAdManager::LOG_FILE_MAX_BYTES - 10, 'x');
    std::ofstream(logFile) << earlier;
    std::ofstream(folder / "ad_debug_log.txt.1") << "the copy before";
    StartEngine();
    EXPECT_TRUE(
        LogFileText().starts_with("[12:00:00.000] ========== 游戏启动 / 广告管理器初始化 ==========\n"));
    std::ifstream older(folder / "ad_debug_log.txt.1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), earlier) << "replacing the copy before";
    // The empty text matches any line, so this asks for no errors at all.
    EXPECT_EQ(runner->Log().Count(engine::LogLevel::Error, ""), 0u);
}

} // namespace
} // namespace SixDiceGame::Ads::testing
