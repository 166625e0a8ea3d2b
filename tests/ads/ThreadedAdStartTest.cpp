// The SDK's start callback from a real second thread, as a network client delivers it (run under
// ThreadSanitizer by scripts/test.sh).
#include "AdManagerFixture.h"

#include <thread>

namespace SixDiceGame::Ads::testing {
namespace {

TEST_F(AdManagerTest, ThreadedStartCallbackHandsTheLoadToTheMainThread) {
    StartEngine();
    std::thread sdkThread([this] { sdk->start(true, ""); });
    // The main thread keeps running frames, reading the status, while the callback writes it.
    for (int frame = 0; frame < 200 && sdk->loads.empty(); ++frame) {
        runner->Step();
        (void)Manager().StatusMessage();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sdkThread.join();
    runner->Step();
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_EQ(sdk->loads.size(), 1u);
    EXPECT_EQ(Manager().StatusMessage(), "正在请求广告...");
}

} // namespace
} // namespace SixDiceGame::Ads::testing
