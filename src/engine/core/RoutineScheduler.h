// Owns the running routines and advances them once per frame, in the order they were started.
// Slots are reused, so a frame in which routines only wait allocates nothing.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // The frame that is being run: its number and its time in seconds.
    void BeginFrame(std::uint64_t frame, double now);
    // Runs the first step at once; the handle is stale when the routine ended in that step.
    RoutineHandle Start(ObjectId owner, Routine routine);
    // Ends the routine without running more of it; nothing happens for a stale or empty handle.
    void Stop(RoutineHandle handle);
    void StopOwnedBy(ObjectId owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const { return slots_.size() - freeSlots_.size(); }
    // The timed-routines phase of a frame.
    void Advance();
    // When a waiting routine next needs a frame: the current frame's time for one that waits for the
    // next frame or a condition, its resume time for one that waits on seconds, infinity when none waits.
    double NextDueTime() const;

    // Used by the awaiters through the promise.
    void WaitForSeconds(std::uint32_t slot, float seconds);
    void WaitForFrame(std::uint32_t slot);
    void WaitUntil(std::uint32_t slot, bool (*test)(void*), void* context);

private:
    enum class Wait { None, Frame, Seconds, Until };
    struct Slot {
        Routine::Handle coroutine;
        ObjectId owner;
        std::uint32_t generation = 0;
        Wait wait = Wait::None;
        double resumeAt = 0.0;
        bool (*test)(void*) = nullptr;
        void* context = nullptr;
        std::uint64_t suspendedFrame = 0;
        bool running = false;
        bool stopRequested = false;
    };
    struct OrderEntry {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    bool IsDue(const Slot& slot) const;
    void Resume(std::uint32_t index);
    void Release(std::uint32_t index);
    void Suspend(std::uint32_t index, Wait wait);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<OrderEntry> order_;
    std::uint64_t frame_ = 0;
    double now_ = 0.0;
};

} // namespace engine
