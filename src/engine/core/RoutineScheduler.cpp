// Routine bookkeeping: start, suspend, resume when due, stop, and release of finished coroutines.
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace engine {
namespace {

// Absorbs the float rounding of a wait (0.1f is not 0.1) without reaching a microsecond clock tick.
constexpr double TIME_EPSILON = 1e-7;

} // namespace

// An awaiter holds only the coroutine handle, so the way back to the table runs through the
// promise: Start stores the scheduler and slot there before the first resume, and the Suspend
// functions rely on both being set.
void SuspendForSeconds(Routine::Handle routine, float seconds) {
    routine.promise().scheduler->WaitForSeconds(routine.promise().slot, seconds);
}

void SuspendForFrame(Routine::Handle routine) {
    routine.promise().scheduler->WaitForFrame(routine.promise().slot);
}

void SuspendUntil(Routine::Handle routine, bool (*test)(void*), void* context) {
    routine.promise().scheduler->WaitUntil(routine.promise().slot, test, context);
}

// A started coroutine belongs to its slot, since Start released it from its Routine. Release
// empties the handle of a finished one, so the test keeps it from being destroyed twice.
RoutineScheduler::~RoutineScheduler() {
    for (Slot& slot : slots_) {
        if (slot.coroutine) {
            slot.coroutine.destroy();
        }
    }
}

// The frame number must rise from call to call: IsDue holds back a routine whose suspendedFrame is
// not below it.
void RoutineScheduler::BeginFrame(std::uint64_t frame, double now) {
    frame_ = frame;
    now_ = now;
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
    Routine::Handle coroutine = routine.Release();
    assert(coroutine && "StartRoutine needs a routine that has not been started yet");
    std::uint32_t index = 0;
    if (freeSlots_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Slot& slot = slots_[index];
    // A reused slot gets a new generation, so a handle made at generation 4 goes stale when the
    // slot restarts at 5. Zero is kept for the empty handle, so a wrap from 4294967295 goes to 1.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.coroutine = coroutine;
    slot.owner = owner;
    slot.wait = Wait::None;
    slot.stopRequested = false;
    // The promise must be filled in before Resume, because the first co_await in the routine
    // already looks up its scheduler and slot there.
    coroutine.promise().scheduler = this;
    coroutine.promise().slot = index;
    // The handle is built before Resume: the first step may start other routines and grow slots_,
    // which would leave the slot reference dangling.
    const RoutineHandle handle{index, slot.generation};
    // Entered before the first step runs, so that routines started by that step come after this
    // one in the order.
    order_.push_back({index, slot.generation});
    Resume(index);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) {
        return;
    }
    Slot& slot = slots_[handle.slot];
    // A coroutine may be destroyed only while it is suspended. The flag makes IsRunning false at
    // once, and Resume releases the slot when the step returns.
    if (slot.running) { // stopped from inside its own step: finish the step first
        slot.stopRequested = true;
        return;
    }
    Release(handle.slot);
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
    // Walks by index and reads the size anew each time, as stopping a routine runs destructors of
    // its locals, and those may change the table.
    for (std::uint32_t index = 0; index < slots_.size(); ++index) {
        const Slot& slot = slots_[index];
        if (slot.coroutine && slot.owner == owner) {
            Stop({index, slot.generation});
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // A released slot keeps its generation until Start reuses it, so the generation alone cannot
    // tell that a routine has ended; the empty coroutine handle does.
    return handle && handle.slot < slots_.size() && slots_[handle.slot].generation == handle.generation &&
           slots_[handle.slot].coroutine && !slots_[handle.slot].stopRequested;
}

bool RoutineScheduler::IsDue(const Slot& slot) const {
    // A routine suspended in frame 7 is first due in frame 8, even after a wait of zero seconds.
    // The test also comes before the condition of WaitUntil is called.
    if (!slot.coroutine || slot.running || slot.suspendedFrame >= frame_) {
        return false;
    }
    switch (slot.wait) {
    case Wait::Frame:
        return true;
    case Wait::Seconds:
        // 0.1f widens to about 0.1000000015, so without the epsilon a wait begun at 0 would miss a
        // frame at exactly 0.1 and resume one frame late.
        return now_ + TIME_EPSILON >= slot.resumeAt;
    case Wait::Until:
        return slot.test(slot.context);
    case Wait::None:
        break;
    }
    return false;
}

void RoutineScheduler::Advance() {
    // Routines started during this walk are appended and skipped: they suspended in this frame.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, not referenced, because the resumed step may start routines and reallocate
        // order_. The generation check skips an entry whose slot was released and taken by another
        // routine; that one has its own entry.
        const OrderEntry entry = order_[i];
        if (slots_[entry.slot].generation == entry.generation && IsDue(slots_[entry.slot])) {
            Resume(entry.slot);
        }
    }
    // Stale entries go only after the walk, so the indexes above stay valid; the rest keep their
    // starting order.
    std::erase_if(order_, [this](const OrderEntry& entry) {
        return slots_[entry.slot].generation != entry.generation || !slots_[entry.slot].coroutine;
    });
}

double RoutineScheduler::NextDueTime() const {
    double due = std::numeric_limits<double>::infinity();
    for (const OrderEntry& entry : order_) {
        const Slot& slot = slots_[entry.slot];
        if (slot.generation != entry.generation || !slot.coroutine) {
            continue;
        }
        // The epsilon is taken off to match IsDue: a routine with resumeAt 2.0 is reported as due
        // at 1.9999999. Entries of ended routines can linger until the next Advance, hence the
        // skip above.
        due = std::min(due, slot.wait == Wait::Seconds ? slot.resumeAt - TIME_EPSILON : now_);
    }
    return due;
}

void RoutineScheduler::Resume(std::uint32_t index) {
    slots_[index].running = true;
    slots_[index].wait = Wait::None;
    const Routine::Handle coroutine = slots_[index].coroutine;
    coroutine.resume();
    Slot& slot = slots_[index]; // the step may have started routines and grown the table
    slot.running = false;
    // The final suspend leaves a finished coroutine suspended, so done() can still be read here
    // and its frame must be destroyed explicitly.
    if (coroutine.done() || slot.stopRequested) {
        Release(index);
    }
}

void RoutineScheduler::Release(std::uint32_t index) {
    const Routine::Handle coroutine = slots_[index].coroutine;
    // The slot is emptied before destroy, so a destructor that calls Stop with this routine's
    // handle finds it not running and does not release it again.
    slots_[index].coroutine = {};
    slots_[index].stopRequested = false;
    freeSlots_.push_back(index);
    coroutine.destroy(); // may run destructors that stop other routines: the slot is already free
}

void RoutineScheduler::Suspend(std::uint32_t index, Wait wait) {
    Slot& slot = slots_[index];
    slot.wait = wait;
    // Called from within the routine's own step, so the slot is still marked running; Resume
    // clears that once control returns.
    slot.suspendedFrame = frame_;
}

void RoutineScheduler::WaitForSeconds(std::uint32_t slot, float seconds) {
    Suspend(slot, Wait::Seconds);
    // Counted from the frame's time, so lateness adds up: a 0.5 second wait due at 1.5 but resumed
    // at 1.52 makes the next one end at 2.02.
    slots_[slot].resumeAt = now_ + static_cast<double>(seconds);
}

void RoutineScheduler::WaitForFrame(std::uint32_t slot) {
    Suspend(slot, Wait::Frame);
}

void RoutineScheduler::WaitUntil(std::uint32_t slot, bool (*test)(void*), void* context) {
    Suspend(slot, Wait::Until);
    slots_[slot].test = test;
    // Points into the suspended coroutine's frame, so it is valid only until the routine resumes
    // or is destroyed. IsDue checks the coroutine handle before it calls the test.
    slots_[slot].context = context;
}

} // namespace engine
