// The main-thread queue fed from other threads, alone and inside the running demo scene. Built into
// its own binary so that the ThreadSanitizer build runs just these (ctest -R '^Threaded').
#include "DemoScene.h"
#include "ScratchRunner.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/Log.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace engine;

// Queues actions from worker threads and checks that the main thread runs them as frames step. The
// first case proves thread and order; the second mixes queued button presses with taps on the demo
// scene. Workers touch the queue, the log and atomics, while scene objects and plain counters
// belong to the main thread. A last Step after the join drains what is left.
TEST(ThreadedQueue, ActionsFromManyThreadsRunOnTheMainThreadInTheOrderEachThreadQueuedThem) {
    testutil::ScratchRunner runner;
    ActionQueue& queue = MainThreadQueue::Instance(runner.GetEngine());
    EXPECT_EQ(&queue, &runner.GetEngine().GetActionQueue()) << "one queue: the engine's own";
    EXPECT_TRUE(runner.GetScene().TopLevelObjects().empty())
        << "reaching the queue adds nothing to the scene";
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int THREADS = 4;
    constexpr int ACTIONS = 500;
    std::vector<std::vector<int>> seen(THREADS);
    std::atomic<int> wrongThread{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < ACTIONS; ++i) {
                queue.Enqueue([&, t, i] {
                    // `seen` has no lock: it relies on actions running on the main thread, and a
                    // stray one is counted in the atomic.
                    wrongThread += std::this_thread::get_id() != mainThread ? 1 : 0;
                    seen[static_cast<std::size_t>(t)].push_back(i);
                });
            }
            ++finished;
        });
    }
    while (finished < THREADS) {
        runner.Step();
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // A worker raises `finished` after its last Enqueue, so by now everything is queued, but
    // perhaps too late for the loop's last frame.
    runner.Step();
    EXPECT_EQ(wrongThread, 0);
    for (const std::vector<int>& order : seen) {
        ASSERT_EQ(order.size(), static_cast<std::size_t>(ACTIONS));
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    }
}

// A worker logs and asks for button presses while the demo scene runs its frames and taps.
TEST(ThreadedDemoScene, WorkerThreadReachesTheSceneOnlyThroughTheQueue) {
    testutil::ScratchRunner runner;
    runner.GetEngine().LoadScene("Demo", demo::BuildDemoScene);
    runner.Step();
    Button& roll = *runner.GetScene().Find("Roll")->GetComponent<Button>();
    // A plain int is enough: the worker only queues the press, and the listener runs on the main
    // thread.
    int presses = 0;
    roll.onClick.AddListener([&] { ++presses; });
    ActionQueue& queue = MainThreadQueue::Instance(runner.GetEngine());
    Log& log = runner.GetEngine().GetLog();
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            log.Info("worker " + std::to_string(i));
            queue.Enqueue([&roll] { roll.Press(); });
        }
    });
    for (int frame = 0; frame < 20; ++frame) {
        runner.Tap({450, 260});
    }
    worker.join();
    runner.Step();
    // 50 queued presses plus 20 taps give 70.
    EXPECT_EQ(presses, 70);
    EXPECT_EQ(runner.Log().Count(LogLevel::Info, "worker"), 50u);
}

} // namespace
