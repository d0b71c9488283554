#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/coroutine.h"

class RoutineFailure;
class Scheduler;

// A timed routine: a C++20 coroutine returning Routine. It does nothing until a Node starts it;
// then it runs at once up to its first wait, and the scheduler resumes it once per frame after the
// nodes' Update until it ends, is stopped, or its node is hidden or destroyed.
//
//   Routine Fade(Node& n) { for (...) { ...; co_await NextFrame{}; } }
//   node.StartRoutine(Fade(node));
//
// `co_await Other()` runs Other as part of this routine, like a call: it starts at once, this
// routine goes on when it ends (in the same frame), an exception it lets out is rethrown at the
// co_await, and stopping this routine stops it.
//
// `co_await ref` of a started routine waits until it has ended. Awaiting its own RoutineRef (from
// itself or from a routine it awaits), or one of a routine that is waiting for it, would never end:
// that co_await throws std::logic_error instead.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to whoever runs it; the Routine object is empty afterwards.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A started routine, by id: it stays valid (and harmless) after the routine has ended. Ids are
// unique in the process, so a handle of one world's routine names nothing in another world.
struct RoutineRef {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineRef, RoutineRef) = default;
};

// What a suspended routine waits for.
struct WaitState {
    enum class Kind { None, NextFrame, GameTime, RealTime, Routine };
    Kind kind = Kind::None;
    uint64_t frame = 0;    // NextFrame: the frame it was suspended in
    double until = 0;      // GameTime / RealTime: the clock reading to reach
    uint64_t routine = 0;  // Routine: the id waited for
};

// Timed waits, on game time and on real time. A negative wait is none; so is NaN, which would never
// pass, and the first in a world is logged. Infinity waits until the routine is stopped.
struct NextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealtime {
    float seconds;
};

struct Routine::promise_type {
    Scheduler* scheduler = nullptr;
    uint64_t chain = 0;  // the id of the started routine this one runs in
    WaitState wait;
    // The routine this one was awaited by, and the one it has just begun to await: the scheduler
    // runs the chain from its own loop, innermost first, so no routine resumes another.
    Handle caller;
    Handle callee;
    std::exception_ptr error;  // what escaped this routine's body
    // What the awaited routine let out, rethrown where this resumes.
    std::shared_ptr<RoutineFailure> incoming;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    void RethrowIncoming();

    struct WaitAwaiter {
        promise_type& promise;
        WaitState state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) noexcept { promise.wait = state; }
        void await_resume() const { promise.RethrowIncoming(); }
    };
    // Hands the awaited routine to the scheduler, which runs it next, before this one goes on.
    struct NestedAwaiter {
        promise_type& promise;
        Routine callee;
        bool await_ready() const noexcept { return !callee.handle_; }
        void await_suspend(Handle self) noexcept;
        void await_resume() const { promise.RethrowIncoming(); }
    };

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitSeconds w);
    WaitAwaiter await_transform(WaitRealtime w);
    WaitAwaiter await_transform(RoutineRef r);
    NestedAwaiter await_transform(Routine&& awaited) { return {*this, std::move(awaited)}; }
};
