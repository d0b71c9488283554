#include "engine/core/routine.h"

#include "engine/core/scheduler.h"
#include "engine/core/time.h"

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

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    WaitState s;
    s.kind = WaitState::Kind::NextFrame;
    s.frame = Time::frameCount();
    return {*this, s};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
    WaitState s;
    s.kind = WaitState::Kind::GameTime;
    s.until = Time::time() + w.seconds;
    return {*this, s};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitRealtime w) {
    WaitState s;
    s.kind = WaitState::Kind::RealTime;
    s.until = Time::realtimeSinceStartup() + w.seconds;
    return {*this, s};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(RoutineRef r) {
    WaitState s;
    s.kind = WaitState::Kind::Routine;
    s.routine = r.id;
    return {*this, s};
}

bool Routine::promise_type::NestedAwaiter::await_suspend(Handle) noexcept {
    const RoutineRef ref = promise.scheduler->Start(*promise.owner, std::move(child));
    if (!promise.scheduler->IsRunning(ref)) return false;  // ended without waiting: go straight on
    promise.wait = WaitState{WaitState::Kind::Routine, 0, 0, ref.id};
    return true;
}
