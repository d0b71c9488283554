#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"

// Resumes the started routines once per frame, in the order they were started, from its own list:
// one routine never resumes another, so nothing grows the stack however long the chains get.
class Scheduler {
public:
    explicit Scheduler(const Time::State& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineRef Start(Node& owner, Routine routine);
    void Stop(RoutineRef ref);
    void StopOwnedBy(const Node& owner);
    bool IsRunning(RoutineRef ref) const;
    size_t RunningCount() const;

    // One pass over every waiting routine whose wait is over.
    void Tick();

private:
    struct Entry {
        Routine::Handle handle;
        bool done = false;
    };

    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    bool Ready(const WaitState& wait) const;
    void Resume(size_t index);
    void Collect();

    const Time::State& clock_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
};
