// A steady frame allocates nothing: the demo scene grown to 150 objects with six waiting routines,
// run for two simulated seconds so that every timer fires at least once while counting.
#include "AllocationCounter.h"
#include "DemoScene.h"
#include "ScratchRunner.h"

#include <gtest/gtest.h>

namespace {

TEST(SteadyFrame, AllocatesNothing) {
    testutil::ScratchRunner runner;
    runner.GetEngine().LoadScene("Demo", [](engine::Scene& scene) {
        demo::BuildDemoScene(scene);
        demo::AddBusyLoad(scene, 150);
    });
    ASSERT_GE(demo::CountObjects(runner.GetScene()), 150);
    runner.RunFor(1.5); // warm up: every list has reached its working size
    ASSERT_EQ(runner.GetEngine().Routines().RunningCount(), 6u);

    const std::size_t before = testutil::AllocationCount();
    testutil::CountAllocations(true);
    runner.RunFor(2.0);
    testutil::CountAllocations(false);
    EXPECT_EQ(testutil::AllocationCount() - before, 0u);
    EXPECT_EQ(runner.GetEngine().Routines().RunningCount(), 6u);

    testutil::CountAllocations(true); // the counter itself sees allocations
    const auto probe = std::make_unique<int>(1);
    testutil::CountAllocations(false);
    EXPECT_EQ(testutil::AllocationCount() - before, 1u);
}

} // namespace
