#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/node.h"

// Where the outside services' answers wait for the main loop. A local service posts what its
// server or its own thread would have answered, and the pump runs it at the start of a later
// frame's updates, so game code only ever hears from a service on the main loop and never in the
// frame it asked in.
class MainLoopQueue {
public:
    // Runs `action` on the main loop in a later frame, once `delaySeconds` of real time have
    // passed. Main thread only.
    void Post(std::function<void()> action, double delaySeconds = 0);
    // Runs `action` on the main loop at the next frame. From any thread.
    void Hand(std::function<void()> action);
    // Runs what is due in this frame, in the order it was posted. What it runs may post more,
    // for a later frame.
    void Run();
    // Actions still waiting, never answered ones included.
    size_t pending() const;

    // Runs the queue once a frame. It lives in the world's persistent part, ahead of every screen.
    class Pump : public Node {
    public:
        explicit Pump(MainLoopQueue& queue) : Node("MainLoopPump"), queue_(queue) {}

    protected:
        void Update() override { queue_.Run(); }

    private:
        MainLoopQueue& queue_;
    };

private:
    struct Item {
        uint64_t postedIn;  // the frame it was posted in; it runs in a later one
        double due;         // real time
        std::function<void()> action;
    };
    mutable std::mutex mutex_;
    std::vector<Item> items_;
};
