// The ad manager's test fixture.
#include "AdManagerFixture.h"

#include "engine/services/Log.h"

#include <sstream>

namespace SixDiceGame::Ads::testing {

// The factory captures the shared state and not the fixture, so each engine a test builds gets its
// own FakeAdSdk while all of them record into the one sdk the test reads.
AdManagerTest::AdManagerTest() {
    PangleAdManager::SetSdkFactory(
        [state = sdk](engine::Engine&, const AdSettings&) { return std::make_shared<FakeAdSdk>(state); });
}

AdManagerTest::~AdManagerTest() {
    // The engine goes while the factory is still set; the empty factory then drops the captured
    // state, so it does not reach a later test.
    runner.reset();
    PangleAdManager::SetSdkFactory({});
}

void AdManagerTest::StartBareEngine(const std::filesystem::path& dataFolder) {
    runner.reset();
    engine::headless::HeadlessRunnerOptions options;
    options.dataFolder = dataFolder.empty() ? folder : dataFolder;
    // Noon on 1 February 2026 lies past the 3 January limit on ads and gives log lines the fixed
    // stamp [12:00:00.000].
    options.localTime = {2026, 2, 1, 12, 0, 0, 0};
    runner = std::make_unique<engine::headless::HeadlessRunner>(options);
}

void AdManagerTest::StartEngine(const std::filesystem::path& dataFolder) {
    StartBareEngine(dataFolder);
    runner->GetEngine().LoadScene("Ads", [](engine::Scene& scene) {
        scene.CreateObject(PangleAdManager::OBJECT_NAME).AddComponent<PangleAdManager>();
    });
    runner->Step();
}

void AdManagerTest::StartSdk() {
    ASSERT_TRUE(sdk->start) << "the SDK was not started";
    sdk->start(true, "");
    // The load that a successful start queues goes out in this frame, so loads is filled only
    // after the step.
    runner->Step();
    ASSERT_FALSE(sdk->loads.empty()) << "no load after a successful start";
}

std::shared_ptr<FakeAd> AdManagerTest::LoadAd() {
    auto ad = std::make_shared<FakeAd>();
    sdk->loads.back()->OnRewardVideoAdLoad(ad);
    return ad;
}

std::string AdManagerTest::LogFileText() {
    std::ifstream in(folder / PangleAdManager::LOG_FILE_NAME);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool AdManagerTest::EngineLogHas(const std::string& text) {
    for (const engine::LogLine& line : runner->Log().Lines()) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace SixDiceGame::Ads::testing
