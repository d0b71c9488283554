#include "engine/io/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/io/audio_clip.h"

namespace synth {
namespace {
constexpr float kRate = static_cast<float>(kAudioSampleRate);
constexpr float kTwoPi = 6.28318531f;
// The shortest release: a tone cut off in under two milliseconds clicks.
constexpr float kMinRelease = 0.002f;

int SampleCount(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * kRate)));
}

// sin(2 pi t) for t in [0, 1): a parabola refined once, within 0.1 % of the true curve.
float Sine(float t) {
    const float x = 2 * t - 1;
    const float y = -4 * x * (1 - std::fabs(x));
    return 0.225f * (y * std::fabs(y) - y) + y;
}

// The correction that takes the step out of a wave's jump at t = 0 (PolyBLEP), so square and saw
// waves do not alias into a hiss at high pitches.
float Blep(float t, float dt) {
    if (t < dt) {
        const float x = t / dt;
        return x + x - x * x - 1;
    }
    if (t > 1 - dt) {
        const float x = (t - 1) / dt;
        return x * x + x + x + 1;
    }
    return 0;
}

// The share of the way a one-pole low-pass moves towards its input each sample; 1 is no filter.
float Smoothing(float cutoff) {
    if (cutoff <= 0) return 1;
    const float w = kTwoPi * cutoff / kRate;
    return w / (1 + w);
}

float Wrap(float t) {
    return t >= 1 ? t - 1 : t;
}

// Per-sample factor that takes a value from `from` to `to` in `samples` steps, evenly in ratio.
double Glide(float from, float to, int samples) {
    if (to <= 0 || from <= 0 || samples <= 0) return 1;
    return std::pow(static_cast<double>(to) / from, 1.0 / samples);
}
}  // namespace

float Midi(float note) {
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

Mix::Mix(float seconds, bool loops, uint32_t noiseSeed)
    : samples_(static_cast<size_t>(SampleCount(seconds)), 0.f), loops_(loops), noise_(noiseSeed) {}

float Mix::Noise() {
    noise_ = noise_ * 1664525u + 1013904223u;
    return static_cast<float>(noise_ >> 8) * (2.f / 16777216.f) - 1.f;
}

Mix& Mix::Add(const Tone& tone) {
    const int n = static_cast<int>(samples_.size());
    if (n == 0) return *this;
    const Envelope& env = tone.envelope;
    const int hold = SampleCount(tone.length);
    const int release = std::max(1, SampleCount(std::max(env.release, kMinRelease)));
    const int attack = std::max(1, SampleCount(env.attack));
    const float perAttack = 1.f / static_cast<float>(attack);
    const float perRelease = 1.f / static_cast<float>(release);
    const float decayStep = env.decay > 0 ? std::exp(-1.f / (env.decay * kRate)) : 1.f;
    const auto glide = static_cast<float>(Glide(tone.pitch, tone.pitchEnd, hold));
    const auto sweep = static_cast<float>(Glide(tone.cutoff, tone.cutoffEnd, hold));
    const int start = SampleCount(tone.at);
    // A loop takes the whole tone, wrapping; anything else stops at its end.
    const int count = loops_ ? hold + release : std::min(hold + release, n - start);

    float phase = 0;
    float step = tone.pitch / kRate;  // of the phase, per sample
    float cutoff = tone.cutoff;
    float smoothing = Smoothing(cutoff);
    float decayed = 1;
    float filtered = 0;
    float level = 0;
    float releaseFrom = 0;
    int at = start % n;
    for (int i = 0; i < count; ++i) {
        if (i < hold) {
            if (i < attack) {
                level = static_cast<float>(i) * perAttack;
            } else {
                decayed *= decayStep;
                level = env.sustain + (1 - env.sustain) * decayed;
            }
            releaseFrom = level;
            step *= glide;
            if (sweep != 1) {
                cutoff *= sweep;
                smoothing = Smoothing(cutoff);
            }
        } else {
            level = releaseFrom * (1 - static_cast<float>(i - hold) * perRelease);
        }

        const float dt = std::min(step, 0.5f);
        float s = 0;
        switch (tone.wave) {
            case Wave::kSine:
                s = Sine(phase);
                break;
            case Wave::kTriangle:
                s = 1 - 4 * std::fabs(phase - 0.5f);
                break;
            case Wave::kSquare:
                s = (phase < 0.5f ? 1.f : -1.f) + Blep(phase, dt) - Blep(Wrap(phase + 0.5f), dt);
                break;
            case Wave::kSaw:
                s = 2 * phase - 1 - Blep(phase, dt);
                break;
            case Wave::kNoise:
                s = Noise();
                break;
        }
        phase = Wrap(phase + dt);
        if (smoothing < 1) {
            filtered += smoothing * (s - filtered);
            s = filtered;
        }
        samples_[static_cast<size_t>(at)] += s * level * tone.gain;
        if (++at == n) at = 0;  // only a loop gets this far
    }
    return *this;
}

Mix& Mix::Echo(float delay, float feedback) {
    const auto d = static_cast<size_t>(std::max(1, SampleCount(delay)));
    for (size_t i = d; i < samples_.size(); ++i) samples_[i] += feedback * samples_[i - d];
    return *this;
}

std::vector<int16_t> Mix::Render(float peak) const {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    const float target = std::clamp(peak, 0.f, 1.f) * 32767.f;
    const float scale = loudest > 0 ? target / loudest : 0.f;
    std::vector<int16_t> out(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        out[i] = static_cast<int16_t>(std::lround(samples_[i] * scale));
    }
    return out;
}

}  // namespace synth
