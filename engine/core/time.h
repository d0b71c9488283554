#pragma once

#include <cstdint>

// The frame clock. Game time and real time both advance once per frame; game code reads them here
// and never asks the system clock.
class Time {
public:
    // Seconds of game time since the first frame, and the game time of the current frame.
    static double time();
    static float deltaTime();
    static double realtimeSinceStartup();
    static float unscaledDeltaTime();
    static uint64_t frameCount();

    // The world that owns the clock advances it; tests start from zero with a new world.
    struct State {
        double time = 0;
        double realtime = 0;
        float delta = 0;
        float unscaledDelta = 0;
        uint64_t frame = 0;

        void Advance(double dt);
    };
};
