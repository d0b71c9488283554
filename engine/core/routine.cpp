/*
 * Manages ownership of coroutine frames and records what a suspended routine waits for. Each
 * await_transform only fills a WaitState; the scheduler later compares it with its clock or its
 * running routines and resumes the frame.
 */
#include "engine/core/routine.h"

#include "engine/core/scheduler.h"

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::RethrowIncoming() {
    // Emptied before the throw, so a later wait in the same routine does not throw it again.
    if (incoming) std::rethrow_exception(std::exchange(incoming, nullptr));
}

// Deadlines come from the clock of the scheduler running the routine, not from whichever world
// `Time` happens to read.
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    WaitState s;
    s.kind = WaitState::Kind::NextFrame;
    // The scheduler resumes only on a higher frame number, never within this one.
    s.frame = scheduler->clock().frame;
    return {*this, s};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
    WaitState s;
    s.kind = WaitState::Kind::GameTime;
    s.until = scheduler->clock().time + w.seconds;
    return {*this, s};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitRealtime w) {
    WaitState s;
    s.kind = WaitState::Kind::RealTime;
    s.until = scheduler->clock().realtime + w.seconds;
    return {*this, s};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(RoutineRef r) {
    WaitState s;
    s.kind = WaitState::Kind::Routine;
    // An empty or ended ref counts as not running, so the wait is over at the next check.
    s.routine = r.id;
    return {*this, s};
}

void Routine::promise_type::NestedAwaiter::await_suspend(Handle self) noexcept {
    // Released so that the awaiter's Routine does not destroy a frame the scheduler now runs and
    // destroys.
    Handle h = callee.Release();
    // Needed before the callee first runs, because its own waits read the clock through it.
    h.promise().scheduler = promise.scheduler;
    h.promise().caller = self;
    promise.callee = h;
}
