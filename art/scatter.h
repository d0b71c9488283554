#pragma once

#include <cstdint>

// Where a painter strews its bubbles, sprinkles and knots: a fixed pseudo-random value in [0, 1)
// for item `i` and quantity `salt`, the same at every size, so a picture painted again at another
// size shows the same pattern.
inline float Scatter(int i, int salt) {
    uint32_t h = static_cast<uint32_t>(i) * 0x9e3779b1u ^ static_cast<uint32_t>(salt) * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}
