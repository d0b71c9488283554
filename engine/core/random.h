#pragma once

#include <cstdint>

// The game's one random source (xoshiro256**, seeded through splitmix64). Its own algorithm, not a
// standard-library distribution, so a seed gives the same game with any compiler or library.
class Random {
public:
    explicit Random(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t Next();

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [0, 1], both ends included.
    float Value();

    static uint64_t SeedFromClock();

private:
    uint64_t state_[4] = {};
};
