/*
 * Produces repeatable random numbers from four 64-bit words of state. Seed fills them, Next
 * scrambles them and returns one result, and Range and Value both draw through Next, so the order
 * of calls is part of what a seed reproduces.
 */
#include "engine/core/random.h"

#include <chrono>

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    // k must stay within 1 to 63, as a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
    for (uint64_t& s : state_) s = SplitMix(seed);
}

uint64_t Random::Next() {
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since the full int range would overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection below 2^64 mod span keeps every value of the span equally likely.
    const uint64_t threshold = (0 - span) % span;
    // For a span of 6 the threshold is 4: draws 0 to 3 are thrown away, leaving a multiple of 6
    // values.
    uint64_t r = Next();
    while (r < threshold) r = Next();
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1 << 24) - 1);
}

uint64_t Random::SeedFromClock() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
