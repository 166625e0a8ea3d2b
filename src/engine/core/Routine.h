// Timed routines as C++20 coroutines: a component starts one with StartRoutine and it suspends with
//   co_await WaitSeconds{0.5f};   co_await WaitUntil{[&] { return ready; }};   co_await NextFrame{};
// A routine that suspends in frame N is looked at again from frame N + 1 on. WaitUntil whose condition
// already holds does not suspend; otherwise the condition is tested once per frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

class RoutineScheduler;

// The return type of a routine function. It owns the coroutine until StartRoutine takes it.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }
    // Gives the coroutine to the scheduler.
    Handle Release() {
        Handle handle = handle_;
        handle_ = {};
        return handle;
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Names one started routine; stale (not running) once it has ended or been stopped.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // 0: the empty handle

    explicit operator bool() const { return generation != 0; }
    friend constexpr bool operator==(RoutineHandle, RoutineHandle) = default;
};

// The parts of the scheduler the awaiters reach; defined in RoutineScheduler.cpp.
void SuspendForSeconds(Routine::Handle routine, float seconds);
void SuspendForFrame(Routine::Handle routine);
void SuspendUntil(Routine::Handle routine, bool (*test)(void*), void* context);

struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { SuspendForSeconds(routine, seconds); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { SuspendForFrame(routine); }
    void await_resume() const noexcept {}
};

template <class Condition> struct WaitUntil {
    Condition condition;
    bool await_ready() { return condition(); }
    // The awaiter lives in the coroutine frame while suspended, so the scheduler may keep its address.
    void await_suspend(Routine::Handle routine) {
        SuspendUntil(
            routine, [](void* context) { return static_cast<bool>((*static_cast<Condition*>(context))()); },
            &condition);
    }
    void await_resume() const noexcept {}
};
template <class Condition> WaitUntil(Condition) -> WaitUntil<Condition>;

} // namespace engine
