#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"

class Log;
class Node;

// Resumes the started routines once per frame, in the order they were started, from its own loop.
// A routine and the routines it awaits (`co_await Other()`) form one chain that the loop runs
// innermost first, so however deep the chain, nothing grows the stack.
//
// One pass per frame. It resumes, in start order, every routine that was there when the pass began
// and whose wait is over when the pass reaches it. A routine that ends (or fails, or is stopped)
// wakes the routines awaiting its RoutineRef: a waiter not yet resumed in this pass runs in this
// pass, when the pass reaches it or, if the pass is already past it, right after the walk, in the
// order they were woken; a waiter resumed in this pass already goes on in the next frame. So no
// routine is resumed twice in one pass.
//
// An exception a routine lets out reaches its awaiting routine at the co_await (the caller of a
// nested routine, or every routine awaiting its RoutineRef); if none awaits it, or every one is
// stopped before it resumes, it is logged with the owner's name (RoutineFailure). Either way only
// that routine ends; the frame goes on.
class Scheduler {
public:
    explicit Scheduler(const Time::State& clock, Log* log = nullptr) : clock_(clock), log_(log) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineRef Start(Node& owner, Routine routine);
    // Ends the routine and what it awaits, innermost first.
    void Stop(RoutineRef ref);
    void StopOwnedBy(const Node& owner);
    // Stops the routines of `root` and of every node below it.
    void StopOwnedWithin(const Node& root);
    bool IsRunning(RoutineRef ref) const;
    size_t RunningCount() const;

    // One pass over every waiting routine whose wait is over.
    void Tick();

    // The clock waits are measured on: the one of the world that owns this scheduler.
    const Time::State& clock() const { return clock_; }

    // For the awaiters of the routine `chain`: the seconds a timed wait of `seconds` lasts. NaN
    // would never pass, so it lasts none, and the first in this scheduler is logged.
    float WaitLength(uint64_t chain, float seconds);
    // Whether the routine `waiter` waits, itself or through the routines it awaits by reference,
    // for `awaited` to end.
    bool Awaits(uint64_t waiter, uint64_t awaited) const;

private:
    struct Entry {
        uint64_t id;
        Node* owner;
        Routine::Handle root;
        Routine::Handle innermost;  // the routine of the chain that runs next
        uint64_t pass = 0;          // the last pass that resumed it
        bool running = false;       // on the call stack now: cannot be destroyed yet
        bool stopRequested = false;
        bool done = false;
    };

    Entry* Find(uint64_t id) const;
    bool Ready(const Entry& e) const;
    void ResumeIfReady(Entry& e);
    void Run(Entry& e);
    void Stop(Entry& e);
    void DestroyChain(Entry& e);
    void Finish(Entry& e, const std::exception_ptr& error);
    std::shared_ptr<RoutineFailure> Failure(const Entry& e, const std::exception_ptr& error) const;
    static std::string OwnerName(const Entry& e);

    const Time::State& clock_;
    Log* log_;
    // In start order, so by rising id. Entries are boxed: a routine may start others while it
    // runs, and the entry it runs from must stay where it is.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<uint64_t> woken_;
    uint64_t pass_ = 0;
    bool inPass_ = false;
    bool toldOfNaNWait_ = false;
};
