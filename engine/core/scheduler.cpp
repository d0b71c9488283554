#include "engine/core/scheduler.h"

#include <algorithm>

namespace {
// Frame times are sums of float steps; a wait of 0.45 s at 60 frames a second must end on frame 27,
// not 28 because the sum came out a hair short.
constexpr double kClockSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
    for (Entry& e : entries_) e.handle.destroy();
}

RoutineRef Scheduler::Start(Node& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto& p = h.promise();
    p.scheduler = this;
    p.owner = &owner;
    p.id = nextId_++;
    entries_.push_back({h, false});
    Resume(entries_.size() - 1);
    return RoutineRef{p.id};
}

void Scheduler::Stop(RoutineRef ref) {
    if (Entry* e = Find(ref.id)) e->done = true;
    if (resumeDepth_ == 0) Collect();
}

void Scheduler::StopOwnedBy(const Node& owner) {
    for (Entry& e : entries_) {
        if (e.handle.promise().owner == &owner) e.done = true;
    }
    if (resumeDepth_ == 0) Collect();
}

bool Scheduler::IsRunning(RoutineRef ref) const {
    const Entry* e = Find(ref.id);
    return e != nullptr && !e->done;
}

size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.done; }));
}

void Scheduler::Tick() {
    // Routines started during this pass have already run up to their first wait.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].done && Ready(entries_[i].handle.promise().wait)) Resume(i);
    }
    Collect();
}

Scheduler::Entry* Scheduler::Find(uint64_t id) {
    for (Entry& e : entries_) {
        if (e.handle.promise().id == id) return &e;
    }
    return nullptr;
}

const Scheduler::Entry* Scheduler::Find(uint64_t id) const {
    return const_cast<Scheduler*>(this)->Find(id);
}

bool Scheduler::Ready(const WaitState& wait) const {
    switch (wait.kind) {
        case WaitState::Kind::None:
            return true;
        case WaitState::Kind::NextFrame:
            return clock_.frame > wait.frame;
        case WaitState::Kind::GameTime:
            return clock_.time + kClockSlack >= wait.until;
        case WaitState::Kind::RealTime:
            return clock_.realtime + kClockSlack >= wait.until;
        case WaitState::Kind::Routine:
            return !IsRunning(RoutineRef{wait.routine});
    }
    return false;
}

void Scheduler::Resume(size_t index) {
    // The list may grow while the routine runs (it can start others), so hold the handle, not the
    // entry.
    Routine::Handle h = entries_[index].handle;
    h.promise().wait = {};
    ++resumeDepth_;
    h.resume();
    --resumeDepth_;
    if (!h.done()) return;

    entries_[index].done = true;
    const uint64_t finished = h.promise().id;
    if (h.promise().error) {
        std::exception_ptr error = h.promise().error;
        h.promise().error = nullptr;
        std::rethrow_exception(error);
    }
    // Whoever waited for this routine goes on in the same frame, as if the call had returned.
    for (size_t j = 0; j < entries_.size(); ++j) {
        const WaitState& w = entries_[j].handle.promise().wait;
        if (!entries_[j].done && w.kind == WaitState::Kind::Routine && w.routine == finished) {
            Resume(j);
        }
    }
}

void Scheduler::Collect() {
    std::erase_if(entries_, [](Entry& e) {
        if (e.done) e.handle.destroy();
        return e.done;
    });
}
