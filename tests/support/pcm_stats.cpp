/*
 * Boils a run of 16-bit samples down to single figures for loudness, offset and pitch; the
 * functions share no state, and each returns 0 for an empty span.
 */
#include "tests/support/pcm_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/io/audio_clip.h"

namespace pcm {
int Peak(std::span<const int16_t> samples) {
    int peak = 0;
    // Widened to int first, as the magnitude of -32768 does not fit in 16 bits.
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

double Rms(std::span<const int16_t> samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

int64_t Sum(std::span<const int16_t> samples) {
    int64_t sum = 0;
    for (int16_t s : samples) sum += s;
    return sum;
}

double CrossingsPerSecond(std::span<const int16_t> samples) {
    if (samples.empty()) return 0;
    int crossings = 0;
    bool negative = samples[0] < 0;
    for (int16_t s : samples) {
        // Zero counts with the side it came from, so silence between two halves is one crossing.
        if (s == 0) continue;
        // `negative` is the side of the last sample that was not zero: 5, 0, -3, 0, 4 makes two
        // crossings.
        if ((s < 0) != negative) ++crossings;
        negative = s < 0;
    }
    return crossings * static_cast<double>(kAudioSampleRate) / static_cast<double>(samples.size());
}
}  // namespace pcm
