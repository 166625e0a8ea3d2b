// A headless engine holding one ad manager that talks to the fake SDK.
#pragma once

#include "FakeAdSdk.h"

#include "TempFolder.h"
#include "ads/PangleAdManager.h"
#include "engine/core/Engine.h"
#include "platform/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace SixDiceGame::Ads::testing {

struct Outcome {
    bool success;
    std::string message;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest();
    ~AdManagerTest() override;

    // Builds the engine and a scene with the manager; call once per test, after any file set-up.
    void StartEngine(const std::filesystem::path& dataFolder = {});
    // Builds the engine alone (a fresh one each call), with no scene loaded.
    void StartBareEngine(const std::filesystem::path& dataFolder = {});
    PangleAdManager& Manager() { return PangleAdManager::Instance(runner->GetEngine()); }
    // Start succeeds and the queued load goes out.
    void StartSdk();
    // The latest load request answers with an ad.
    std::shared_ptr<FakeAd> LoadAd();
    PangleAdManager::CompletionCallback Record() {
        return [this](bool success, const std::string& message) { outcomes.push_back({success, message}); };
    }
    std::string LogFileText();
    bool EngineLogHas(const std::string& text);

    testutil::TempFolder tempFolder;
    std::filesystem::path folder = tempFolder.Path();
    std::shared_ptr<FakeSdkState> sdk = std::make_shared<FakeSdkState>();
    std::unique_ptr<engine::headless::HeadlessRunner> runner;
    std::vector<Outcome> outcomes;
};

} // namespace SixDiceGame::Ads::testing
