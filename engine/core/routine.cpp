#include "engine/core/routine.h"

#include <stdexcept>

#include "engine/core/routine_failure.h"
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
    if (incoming) std::exchange(incoming, nullptr)->Rethrow();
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
    s.until = scheduler->clock().time + scheduler->WaitLength(chain, w.seconds);
    return {*this, s};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitRealtime w) {
    WaitState s;
    s.kind = WaitState::Kind::RealTime;
    s.until = scheduler->clock().realtime + scheduler->WaitLength(chain, w.seconds);
    return {*this, s};
}

// Thrown here rather than left to hang: the routine awaited could only end after this one.
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(RoutineRef r) {
    if (r.id == chain) throw std::logic_error("a routine awaits itself");
    if (scheduler->Awaits(r.id, chain)) {
        throw std::logic_error("a routine awaits one that waits for it");
    }
    WaitState s;
    s.kind = WaitState::Kind::Routine;
    s.routine = r.id;
    return {*this, s};
}

void Routine::promise_type::NestedAwaiter::await_suspend(Handle self) noexcept {
    Handle h = callee.Release();
    h.promise().scheduler = promise.scheduler;
    h.promise().chain = promise.chain;
    h.promise().caller = self;
    promise.callee = h;
}
