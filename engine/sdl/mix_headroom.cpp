#include "engine/sdl/mix_headroom.h"

#include <cstdlib>

namespace {
constexpr float kFullScale = 32767;
constexpr float kKnee = 0.85f * kFullScale;
constexpr float kAboveKnee = kFullScale - kKnee;
}  // namespace

int16_t RestoredSample(int16_t mixed) {
    const int level = kMixHeadroom * static_cast<int>(mixed);
    const int magnitude = std::abs(level);
    if (static_cast<float>(magnitude) <= kKnee) return static_cast<int16_t>(level);
    // over / (1 + over) rises with the slope of the line below at the knee and tends to 1, so the
    // bend has no corner and the loudest sum stays short of full scale.
    const float over = (static_cast<float>(magnitude) - kKnee) / kAboveKnee;
    const auto limited = static_cast<int>(kKnee + kAboveKnee * over / (1 + over));
    return static_cast<int16_t>(level < 0 ? -limited : limited);
}

void RestoreMix(std::span<int16_t> mix) {
    for (int16_t& s : mix) s = RestoredSample(s);
}
