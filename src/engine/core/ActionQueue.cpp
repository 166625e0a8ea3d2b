// The thread-safe hand-over of actions to the main thread.
#include "engine/core/ActionQueue.h"

namespace engine {

void ActionQueue::Enqueue(std::function<void()> action) {
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

void ActionQueue::Drain() {
    {
        const std::lock_guard lock(mutex_);
        running_.swap(pending_);
    }
    for (auto& action : running_) {
        action();
    }
    running_.clear();
}

std::size_t ActionQueue::PendingCount() const {
    const std::lock_guard lock(mutex_);
    return pending_.size();
}

} // namespace engine
