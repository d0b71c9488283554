#pragma once

#include <cstdint>
#include <span>

// What a test measures of 16-bit sound.
namespace pcm {
// The largest magnitude.
int Peak(std::span<const int16_t> samples);
double Rms(std::span<const int16_t> samples);
int64_t Sum(std::span<const int16_t> samples);
// Changes of sign a second at kAudioSampleRate: twice the frequency of a pure tone, and a measure
// of pitch for any sound.
double CrossingsPerSecond(std::span<const int16_t> samples);
}  // namespace pcm
