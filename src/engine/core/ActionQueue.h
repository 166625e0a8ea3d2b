// Actions handed to the main thread from any thread, run in the order they were queued when the
// engine drains the queue once per frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class ActionQueue {
public:
    // Safe from any thread.
    void Enqueue(std::function<void()> action);
    // Main thread: runs what was queued before the call; actions queued meanwhile wait for the next drain.
    void Drain();
    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_; // kept between drains so that its capacity is reused
};

} // namespace engine
