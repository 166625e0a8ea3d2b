// The embedded local network as the ad manager meets it: its settings file and environment (and what
// they may not hold), a misconfigured id, a configured load error, a load that never answers, a failed start.
#include "TempFolder.h"
#include "ads/AdSettings.h"
#include "ads/PangleAdManager.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "platform/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace SixDiceGame::Ads {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
    // A copy would unset the variable when it ended, while the original still counted on it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    // Unsets the variable instead of putting an earlier value back. The name is kept as a pointer,
    // so it must outlive the object, as the string literals used here do.
    ~ScopedEnv() { ::unsetenv(name_); }

private:
    const char* name_;
};

class LocalNetwork : public ::testing::Test {
protected:
    LocalNetwork() { log.AddSink(sink); }
    ~LocalNetwork() override {
        runner.reset();
        // The log refers to the sink, so the two are parted before either member is destroyed.
        log.RemoveSink(sink);
    }

    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it. Opening it also drops the old content, which lets a loop write one case
    // after another.
    void WriteAds(const std::string& json) { std::ofstream(folder / AD_SETTINGS_FILE) << json; }

    // Runs frames, giving the network's start thread real time, until the status is `expected`.
    std::string RunUntilStatus(const std::string& expected) {
        engine::headless::HeadlessRunnerOptions options;
        options.dataFolder = folder;
        runner = std::make_unique<engine::headless::HeadlessRunner>(options);
        runner->GetEngine().LoadScene("Ads", [](engine::Scene& scene) {
            scene.CreateObject(PangleAdManager::OBJECT_NAME).AddComponent<PangleAdManager>();
        });
        PangleAdManager& manager = PangleAdManager::Instance(runner->GetEngine());
        // The sleep gives at least 0.5 ms a turn, so 3000 turns allow at least 1.5 seconds of real
        // time before giving up. The loop ends early on a match, and the last status is returned
        // either way, so a failed comparison shows where the manager got stuck.
        for (int i = 0; i < 3000 && manager.StatusMessage() != expected; ++i) {
            runner->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return manager.StatusMessage();
    }

    // The settings read from `from` (the test's folder by default), and the warnings they gave.
    AdSettings Load(const std::filesystem::path& from = {}) {
        // Clearing first makes the counts that follow belong to this load alone, which the tests
        // that call it in a loop depend on.
        sink.Clear();
        return LoadAdSettings(from.empty() ? folder : from, log);
    }
    std::size_t Warnings(const std::string& part) { return sink.Count(engine::LogLevel::Warning, part); }

    // Declared before folder, which is initialised from it, and before runner, so the engine is
    // destroyed before the folder object.
    testutil::TempFolder tempFolder;
    std::filesystem::path folder = tempFolder.Path();
    std::unique_ptr<engine::headless::HeadlessRunner> runner;
    engine::MemoryLogSink sink;
    engine::Log log;
};

// Members without braces or a trailing comma, to be spliced into the localNetwork object; a test
// that adds more members supplies the comma itself.
constexpr const char* FAST = R"("startDelaySeconds": 0, "loadDelaySeconds": 0.1)";

TEST_F(LocalNetwork, WorksOutOfTheBox) {
    // Gives {"localNetwork": {"startDelaySeconds": 0, "loadDelaySeconds": 0.1}}. No ids are set,
    // so the test also shows that the default ids pass the network's check.
    WriteAds(std::string(R"({"localNetwork": {)") + FAST + "}}");
    EXPECT_EQ(RunUntilStatus("广告准备就绪"), "广告准备就绪");
}

TEST_F(LocalNetwork, ConfiguredFailuresReachThePlayerAsTheirStatus) {
    struct Case {
        const char* network;
        const char* status;
    };
    // Code 40006 has its own fixed text, while another code is shown with its message, as in
    // 50001-no fill. A load that gives no answer leaves the status at the request.
    const Case cases[] = {
        {R"("loadErrorCode": 40006)", "ID不合法(40006): 请检查穿山甲后台 AppID和代码位ID是否匹配"},
        {R"("loadErrorCode": 50001, "loadErrorMessage": "no fill")", "广告加载失败: 50001-no fill"},
        {R"("startFailure": "offline")", "SDK初始化失败: offline"},
        {R"("loadNeverAnswers": true)", "正在请求广告..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        WriteAds(std::string(R"({"localNetwork": {)") + FAST + ", " + c.network + "}}");
        // Each call builds a new engine, so the settings file just written is the one in force.
        EXPECT_EQ(RunUntilStatus(c.status), c.status);
    }
}

TEST_F(LocalNetwork, AnIdOfTheWrongShapeIsRefusedLikeARealNetworkWould) {
    // No loadErrorCode is set here: the five-digit slot id alone has to bring about the 40006
    // status.
    WriteAds(std::string(R"({"rewardAdSlotId": "12345", "localNetwork": {)") + FAST + "}}");
    EXPECT_EQ(RunUntilStatus("ID不合法(40006): 请检查穿山甲后台 AppID和代码位ID是否匹配"),
              "ID不合法(40006): 请检查穿山甲后台 AppID和代码位ID是否匹配");
}

TEST_F(LocalNetwork, EnvironmentWinsOverTheFileAndABrokenFileGivesDefaults) {
    WriteAds(R"({"localNetwork": {"videoSeconds": 9}})");
    ::setenv("SIXDICE_AD_VIDEO_SECONDS", "3", 1);
    ::setenv("SIXDICE_AD_LOAD_ERROR", "40006:bad", 1);
    // This log has no sink for the first load; one is attached below, so only the warnings of the
    // second load are counted.
    engine::Log settingsLog;
    const AdSettings settings = LoadAdSettings(folder, settingsLog);
    ::unsetenv("SIXDICE_AD_VIDEO_SECONDS");
    ::unsetenv("SIXDICE_AD_LOAD_ERROR");
    // The file says 9 and the variable says 3, so 3 shows that the variable wins. The value
    // 40006:bad is split at its colon into the code and the message.
    EXPECT_EQ(settings.network.videoSeconds, 3.0);
    EXPECT_EQ(settings.network.loadErrorCode, 40006);
    EXPECT_EQ(settings.network.loadErrorMessage, "bad");

    // A number where a string belongs makes the file broken, so appId falls back to its default.
    WriteAds(R"({"appId": 12})");
    engine::MemoryLogSink settingsSink;
    settingsLog.AddSink(settingsSink);
    EXPECT_EQ(LoadAdSettings(folder, settingsLog).deployment.appId, AdDeployment{}.appId);
    EXPECT_EQ(settingsSink.Count(engine::LogLevel::Warning, "using the defaults"), 1u);
    // settingsSink was declared after settingsLog and is destroyed first, so the log has to let go
    // of it here.
    settingsLog.RemoveSink(settingsSink);
}

TEST_F(LocalNetwork, ANumberOutOfRangeBreaksTheFileWithOneWarningNamingItsKey) {
    // Most rows sit just outside a limit: 3600.5 passes 3600, and 2147483648 and -2147483649 are
    // one step beyond a 32-bit int. 18446744073709551615 is the largest unsigned 64-bit value,
    // which would turn into -1 in a signed conversion.
    const struct {
        const char* network;
        const char* key;
    } cases[] = {
        {R"("videoSeconds": 3600.5)", "localNetwork.videoSeconds"},
        {R"("videoSeconds": -1)", "localNetwork.videoSeconds"},
        {R"("videoSeconds": "5")", "localNetwork.videoSeconds"},
        {R"("startDelaySeconds": 1e30)", "localNetwork.startDelaySeconds"}, // arrived after milliseconds
        {R"("loadDelaySeconds": -0.5)", "localNetwork.loadDelaySeconds"},
        {R"("viewerClosesAfterSeconds": 1e39)", "localNetwork.viewerClosesAfterSeconds"},
        {R"("loadErrorCode": 1e30)", "localNetwork.loadErrorCode"},
        {R"("loadErrorCode": 2147483648)", "localNetwork.loadErrorCode"},
        {R"("loadErrorCode": -2147483649)", "localNetwork.loadErrorCode"},
        {R"("loadErrorCode": 18446744073709551615)", "localNetwork.loadErrorCode"},
        {R"("loadErrorCode": 40006.5)", "localNetwork.loadErrorCode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.network);
        // The appId is well formed and differs from the default, so equality with AdSettings{}
        // shows that one bad number discards the good keys too.
        WriteAds(std::string(R"({"appId": "7654321", "localNetwork": {)") + c.network + "}}");
        EXPECT_EQ(Load(), AdSettings{}) << "a broken file gives every default";
        // With one line in all, the two counts below must both match that same line: it names the
        // key and says that the defaults are used.
        EXPECT_EQ(sink.Lines().size(), 1u);
        EXPECT_EQ(Warnings(c.key), 1u);
        EXPECT_EQ(Warnings("using the defaults"), 1u);
    }

    WriteAds(R"({"localNetwork": {"startDelaySeconds": 0, "loadDelaySeconds": 3600, "videoSeconds": 0,
                                  "viewerClosesAfterSeconds": 3600, "loadErrorCode": -2147483648}})");
    const LocalNetworkBehaviour edges = Load().network;
    EXPECT_TRUE(sink.Lines().empty()) << "the ends of each range are allowed";
    EXPECT_EQ(edges.loadDelaySeconds, 3600.0);
    EXPECT_EQ(edges.loadErrorCode, -2147483648LL);
}

TEST_F(LocalNetwork, ABadEnvironmentNumberIsIgnoredWithOneWarningNamingTheVariable) {
    // A nan is neither below 0 nor above 3600, so a check that only rejects those two cases would
    // let it through. The values 3s and 12abc start with a number but do not end with it, and
    // :message has no number before the colon.
    const struct {
        const char* variable;
        const char* value;
    } cases[] = {
        {"SIXDICE_AD_VIDEO_SECONDS", "nan"}, // would grant the reward without watching
        {"SIXDICE_AD_VIDEO_SECONDS", "inf"},        {"SIXDICE_AD_VIDEO_SECONDS", "2147483648"},
        {"SIXDICE_AD_VIDEO_SECONDS", "-1"},         {"SIXDICE_AD_VIDEO_SECONDS", "3s"},
        {"SIXDICE_AD_LOAD_ERROR", "1e30"},          {"SIXDICE_AD_LOAD_ERROR", "2147483648:too big"},
        {"SIXDICE_AD_LOAD_ERROR", "12abc:message"}, {"SIXDICE_AD_LOAD_ERROR", ":message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        // Lives for one pass of the loop, so each case meets only its own variable.
        const ScopedEnv env(c.variable, c.value);
        EXPECT_EQ(Load(), AdSettings{});
        // The folder holds no settings file, and that gives no warning of its own; the single line
        // is about the variable.
        EXPECT_EQ(sink.Lines().size(), 1u);
        EXPECT_EQ(Warnings(std::string(c.variable) + " is "), 1u);
    }

    const ScopedEnv video("SIXDICE_AD_VIDEO_SECONDS", "3600");
    const ScopedEnv error("SIXDICE_AD_LOAD_ERROR", "-2147483648:lowest");
    const LocalNetworkBehaviour edges = Load().network;
    EXPECT_TRUE(sink.Lines().empty()) << "the ends of each range are allowed";
    EXPECT_EQ(edges.videoSeconds, 3600.0);
    EXPECT_EQ(edges.loadErrorCode, -2147483648LL);
    EXPECT_EQ(edges.loadErrorMessage, "lowest");
}

TEST_F(LocalNetwork, AnUnreadableOrOversizedFileGivesTheDefaultsAtOnceWithOneWarning) {
    const std::string ids = R"({"appId": "7654321"})";
    // Pads valid JSON with spaces, which a parser skips, so only the size can decide whether the
    // file is read. size must be at least ids.size(), or the unsigned subtraction wraps round.
    const auto fileOfSize = [&](const std::filesystem::path& file, std::size_t size) {
        std::ofstream(file) << ids << std::string(size - ids.size(), ' ');
    };
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* problem;
    } cases[] = {
        {"a directory", [](const auto& file) { std::filesystem::create_directory(file); }, "directory"},
        {"a FIFO", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, // hung before
         "not a regular file"},
        {"over the cap", [&](const auto& file) { fileOfSize(file, AD_SETTINGS_MAX_BYTES + 1); },
         "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own subfolder, so the directory or FIFO left by one does not block the
        // next.
        const std::filesystem::path from = folder / c.name;
        std::filesystem::create_directory(from);
        c.make(from / AD_SETTINGS_FILE);
        EXPECT_EQ(Load(from), AdSettings{});
        EXPECT_EQ(sink.Lines().size(), 1u);
        EXPECT_EQ(Warnings(c.problem), 1u);
        EXPECT_EQ(Warnings("using the defaults"), 1u);
    }

    fileOfSize(folder / AD_SETTINGS_FILE, AD_SETTINGS_MAX_BYTES);
    EXPECT_EQ(Load().deployment.appId, "7654321") << "a file of exactly the cap is read";
}

TEST_F(LocalNetwork, ANanVideoLengthStillMakesTheViewerWatchBeforeTheReward) {
    WriteAds(std::string(R"({"localNetwork": {"viewerClosesAfterSeconds": 1, )") + FAST + "}}");
    // Set before the engine starts, because the manager's settings are read during the start.
    const ScopedEnv nan("SIXDICE_AD_VIDEO_SECONDS", "nan");
    ASSERT_EQ(RunUntilStatus("广告准备就绪"), "广告准备就绪");
    std::vector<std::pair<bool, std::string>> outcomes;
    PangleAdManager::Instance(runner->GetEngine())
        .ShowRewardAd(
            [&](bool success, const std::string& message) { outcomes.emplace_back(success, message); });
    // 1.5 seconds lies after the viewer's close at 1 second and before the end of the default
    // 5-second video.
    runner->RunFor(1.5);
    ASSERT_EQ(outcomes.size(), 1u) << "the scripted viewer closes after one second";
    EXPECT_EQ(outcomes[0], std::make_pair(false, std::string("观看完整视频才能获得奖励")))
        << "closed before the default five-second video ended";
}

} // namespace
} // namespace SixDiceGame::Ads
