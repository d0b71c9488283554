#include "engine/core/scheduler.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/routine_failure.h"

namespace {
// Frame times are sums of float steps; a wait of 0.45 s at 60 frames a second must end on frame 27,
// not 28 because the sum came out a hair short.
constexpr double kClockSlack = 1e-6;

// Shared by every scheduler, so a RoutineRef kept from one world can never name a routine of
// another: ids are unique in the process, and rise within each scheduler as Find needs.
std::atomic<uint64_t> g_nextRoutineId{1};

bool Within(const Node* node, const Node& root) {
    for (; node != nullptr; node = node->parent()) {
        if (node == &root) return true;
    }
    return false;
}
}  // namespace

Scheduler::~Scheduler() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]->done) DestroyChain(*entries_[i]);
    }
}

RoutineRef Scheduler::Start(Node& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const uint64_t id = g_nextRoutineId.fetch_add(1, std::memory_order_relaxed);
    h.promise().scheduler = this;
    h.promise().chain = id;
    entries_.push_back(
        std::make_unique<Entry>(Entry{.id = id, .owner = &owner, .root = h, .innermost = h}));
    Entry& e = *entries_.back();
    Run(e);
    return RoutineRef{e.id};
}

void Scheduler::Stop(RoutineRef ref) {
    if (Entry* e = Find(ref.id)) Stop(*e);
}

void Scheduler::StopOwnedBy(const Node& owner) {
    // By index: a frame's destructors may start routines while the list is walked.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->owner == &owner) Stop(*entries_[i]);
    }
}

void Scheduler::StopOwnedWithin(const Node& root) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Only a routine still running has an owner that is sure to be alive.
        Entry& e = *entries_[i];
        if (!e.done && Within(e.owner, root)) Stop(e);
    }
}

bool Scheduler::IsRunning(RoutineRef ref) const {
    const Entry* e = Find(ref.id);
    return e != nullptr && !e->done;
}

size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

float Scheduler::WaitLength(uint64_t chain, float seconds) {
    if (!std::isnan(seconds)) return seconds;
    if (!toldOfNaNWait_) {
        toldOfNaNWait_ = true;
        // Only a running routine waits, and its entry stays until the pass after it ends.
        WriteLogLine(
            log_, "routine of " + OwnerName(*Find(chain)) + " waited NaN seconds: it waits none");
    }
    return 0;
}

bool Scheduler::Awaits(uint64_t waiter, uint64_t awaited) const {
    // Every wait by reference was checked when it began, so the waits form no circle and the walk
    // ends; the bound is there all the same.
    uint64_t id = waiter;
    for (size_t steps = 0; steps <= entries_.size(); ++steps) {
        if (id == awaited) return true;
        const Entry* e = Find(id);
        if (e == nullptr || e->done) return false;
        const WaitState& wait = e->innermost.promise().wait;
        if (wait.kind != WaitState::Kind::Routine) return false;
        id = wait.routine;
    }
    return false;
}

void Scheduler::Tick() {
    ++pass_;
    inPass_ = true;
    // Routines started during this pass have already run up to their first wait.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) ResumeIfReady(*entries_[i]);
    for (size_t i = 0; i < woken_.size(); ++i) {
        if (Entry* e = Find(woken_[i])) ResumeIfReady(*e);
    }
    woken_.clear();
    inPass_ = false;
    std::erase_if(entries_, [](const auto& e) { return e->done; });
}

Scheduler::Entry* Scheduler::Find(uint64_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const auto& e, uint64_t wanted) { return e->id < wanted; });
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

bool Scheduler::Ready(const Entry& e) const {
    const WaitState& wait = e.innermost.promise().wait;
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

void Scheduler::ResumeIfReady(Entry& e) {
    if (e.done || e.running || e.pass == pass_ || !Ready(e)) return;
    e.pass = pass_;
    Run(e);
}

void Scheduler::Run(Entry& e) {
    // The chain runs from here, innermost first: a routine that awaits another suspends, the loop
    // runs the awaited one at once, and returns to the caller when it ends.
    e.running = true;
    for (;;) {
        Routine::Handle h = e.innermost;
        Routine::promise_type& p = h.promise();
        p.wait = {};
        h.resume();
        if (Routine::Handle callee = std::exchange(p.callee, {})) {
            e.innermost = callee;
            if (e.stopRequested) break;
            continue;
        }
        // A routine that ended after asking for its own stop has ended: its failure is not lost.
        if (!h.done()) break;

        const std::exception_ptr error = std::exchange(p.error, nullptr);
        const Routine::Handle caller = p.caller;
        e.innermost = caller;
        if (!caller) e.root = {};
        h.destroy();
        if (!caller) {
            e.running = false;
            Finish(e, error);
            return;
        }
        if (error) caller.promise().incoming = Failure(e, error);
        if (e.stopRequested) break;
    }
    e.running = false;
    if (e.stopRequested) Stop(e);
}

void Scheduler::Stop(Entry& e) {
    if (e.done) return;
    // A routine on the call stack (it stopped itself, or whatever it runs did) goes once it is back
    // here.
    if (e.running) {
        e.stopRequested = true;
        return;
    }
    DestroyChain(e);
    Finish(e, nullptr);
}

void Scheduler::DestroyChain(Entry& e) {
    // Ended before its frames go, so what their destructors ask sees it ended; innermost first, as
    // an awaited routine may hold references into its caller's frame.
    e.done = true;
    e.root = {};
    for (Routine::Handle h = std::exchange(e.innermost, {}); h;) {
        const Routine::Handle caller = h.promise().caller;
        h.destroy();
        h = caller;
    }
}

void Scheduler::Finish(Entry& e, const std::exception_ptr& error) {
    e.done = true;
    // Logged when the last routine it is handed to lets it go without taking it, here if none.
    const std::shared_ptr<RoutineFailure> failure = error ? Failure(e, error) : nullptr;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& w = *entries_[i];
        if (w.done || w.running) continue;
        Routine::promise_type& p = w.innermost.promise();
        if (p.wait.kind != WaitState::Kind::Routine || p.wait.routine != e.id) continue;
        if (failure) p.incoming = failure;
        if (inPass_) woken_.push_back(w.id);
    }
}

std::shared_ptr<RoutineFailure> Scheduler::Failure(const Entry& e,
                                                   const std::exception_ptr& error) const {
    // By name: the failure may outlive the node.
    return std::make_shared<RoutineFailure>(error, OwnerName(e), log_);
}

std::string Scheduler::OwnerName(const Entry& e) {
    const std::string& name = e.owner->name();
    return name.empty() ? std::string("an unnamed node") : name;
}
