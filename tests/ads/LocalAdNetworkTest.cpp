// The embedded local network as the ad manager meets it: its settings file and environment, a
// misconfigured id, a configured load error, a load that never answers, a failed start.
#include "TempFolder.h"
#include "ads/AdSettings.h"
#include "ads/PangleAdManager.h"
#include "engine/core/Engine.h"
#include "platform/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace SixDiceGame::Ads {
namespace {

class LocalNetwork : public ::testing::Test {
protected:
    ~LocalNetwork() override { runner.reset(); }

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
        for (int i = 0; i < 3000 && manager.StatusMessage() != expected; ++i) {
            runner->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return manager.StatusMessage();
    }

    testutil::TempFolder tempFolder;
    std::filesystem::path folder = tempFolder.Path();
    std::unique_ptr<engine::headless::HeadlessRunner> runner;
};

constexpr const char* FAST = R"("startDelaySeconds": 0, "loadDelaySeconds": 0.1)";

TEST_F(LocalNetwork, WorksOutOfTheBox) {
    WriteAds(std::string(R"({"localNetwork": {)") + FAST + "}}");
    EXPECT_EQ(RunUntilStatus("广告准备就绪"), "广告准备就绪");
}

TEST_F(LocalNetwork, ConfiguredFailuresReachThePlayerAsTheirStatus) {
    struct Case {
        const char* network;
        const char* status;
    };
    const Case cases[] = {
        {R"("loadErrorCode": 40006)", "ID不合法(40006): 请检查穿山甲后台 AppID和代码位ID是否匹配"},
        {R"("loadErrorCode": 50001, "loadErrorMessage": "no fill")", "广告加载失败: 50001-no fill"},
        {R"("startFailure": "offline")", "SDK初始化失败: offline"},
        {R"("loadNeverAnswers": true)", "正在请求广告..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        WriteAds(std::string(R"({"localNetwork": {)") + FAST + ", " + c.network + "}}");
        EXPECT_EQ(RunUntilStatus(c.status), c.status);
    }
}

TEST_F(LocalNetwork, AnIdOfTheWrongShapeIsRefusedLikeARealNetworkWould) {
    WriteAds(std::string(R"({"rewardAdSlotId": "12345", "localNetwork": {)") + FAST + "}}");
    EXPECT_EQ(RunUntilStatus("ID不合法(40006): 请检查穿山甲后台 AppID和代码位ID是否匹配"),
              "ID不合法(40006): 请检查穿山甲后台 AppID和代码位ID是否匹配");
}

TEST_F(LocalNetwork, EnvironmentWinsOverTheFileAndABrokenFileGivesDefaults) {
    WriteAds(R"({"localNetwork": {"videoSeconds": 9}})");
    ::setenv("SIXDICE_AD_VIDEO_SECONDS", "3", 1);
    ::setenv("SIXDICE_AD_LOAD_ERROR", "40006:bad", 1);
    engine::Log log;
    const AdSettings settings = LoadAdSettings(folder, log);
    ::unsetenv("SIXDICE_AD_VIDEO_SECONDS");
    ::unsetenv("SIXDICE_AD_LOAD_ERROR");
    EXPECT_EQ(settings.network.videoSeconds, 3.0);
    EXPECT_EQ(settings.network.loadErrorCode, 40006);
    EXPECT_EQ(settings.network.loadErrorMessage, "bad");

    WriteAds(R"({"appId": 12})");
    engine::MemoryLogSink sink;
    log.AddSink(sink);
    EXPECT_EQ(LoadAdSettings(folder, log).deployment.appId, AdDeployment{}.appId);
    EXPECT_EQ(sink.Count(engine::LogLevel::Warning, "using the defaults"), 1u);
    log.RemoveSink(sink);
}

} // namespace
} // namespace SixDiceGame::Ads
