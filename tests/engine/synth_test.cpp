/*
 * Renders short tones to 16-bit samples and measures the result, with no stored reference sound. A
 * typical test adds tones to a Mix of fixed length, renders it at a requested peak and cuts a time
 * window out of the samples with Part. Sign changes per second then stand for pitch and the
 * largest sample for loudness. The windows follow from a tone's start, length and release, so
 * changing one of those means moving the windows too.
 */
#include "engine/io/synth.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "engine/io/audio_clip.h"
#include "tests/support/pcm_stats.h"

namespace {
using synth::Mix;
using synth::Tone;
using synth::Wave;

constexpr float kRate = kAudioSampleRate;

std::vector<int16_t> Render(const Tone& tone, float seconds, float peak = 0.5f) {
    Mix mix(seconds);
    mix.Add(tone);
    return mix.Render(peak);
}

// Samples from `from` to `to` seconds.
std::span<const int16_t> Part(const std::vector<int16_t>& s, float from, float to) {
    // Both ends are cut to whole samples and subspan checks no bounds, so the window must lie
    // inside the clip. The span borrows the vector, which has to outlive it.
    const auto begin = static_cast<size_t>(from * kRate);
    const auto end = static_cast<size_t>(to * kRate);
    return std::span<const int16_t>(s).subspan(begin, end - begin);
}

TEST(SynthTest, MidiNotesAreEqualTemperedAroundA440) {
    EXPECT_FLOAT_EQ(synth::Midi(69), 440);
    EXPECT_NEAR(synth::Midi(81), 880, 1e-3);
    EXPECT_NEAR(synth::Midi(60), 261.626, 1e-2);
}

TEST(SynthTest, EveryPitchedWaveSoundsAtItsPitch) {
    for (Wave wave : {Wave::kSine, Wave::kTriangle, Wave::kSquare, Wave::kSaw}) {
        for (float pitch : {220.f, 1000.f}) {
            const auto s =
                Render({.length = 1, .pitch = pitch, .wave = wave, .envelope = {.decay = 0}}, 1.1f);
            // A held tone: two sign changes a period.
            EXPECT_NEAR(pcm::CrossingsPerSecond(Part(s, 0.1f, 0.9f)), 2 * pitch, 0.02 * pitch)
                << "wave " << static_cast<int>(wave) << " at " << pitch << " Hz";
        }
    }
}

TEST(SynthTest, AGlideMovesEvenlyInPitchToItsEnd) {
    const auto s =
        Render({.length = 1, .pitch = 200, .pitchEnd = 800, .envelope = {.decay = 0}}, 1.1f);
    // Halfway in time is halfway in pitch: an octave up, at 400 Hz.
    EXPECT_NEAR(pcm::CrossingsPerSecond(Part(s, 0.45f, 0.55f)), 2 * 400, 40);
    // Around 0.95 s the pitch is 200 * 4^0.95, about 746 Hz or 1493 crossings a second, which lies
    // inside 1520 ± 80.
    EXPECT_NEAR(pcm::CrossingsPerSecond(Part(s, 0.9f, 1.0f)), 2 * 760, 80);
}

TEST(SynthTest, AToneRisesDecaysAndEndsInSilenceAfterItsRelease) {
    const Tone tone{
        .at = 0.1f,
        .length = 0.3f,
        .pitch = 500,
        .envelope = {.attack = 0.02f, .decay = 0.05f, .sustain = 0.25f, .release = 0.1f}};
    // The tone is held from 0.1 s to 0.4 s and its release ends at 0.5 s; the attack reaches its
    // top at 0.12 s, inside the first window measured.
    const auto s = Render(tone, 0.7f, 1.0f);
    EXPECT_EQ(pcm::Peak(Part(s, 0, 0.1f)), 0) << "nothing before its start";
    const int attack = pcm::Peak(Part(s, 0.115f, 0.125f));
    const int sustain = pcm::Peak(Part(s, 0.35f, 0.4f));
    EXPECT_GT(attack, 30000);
    EXPECT_NEAR(sustain, 0.25 * attack, 0.05 * attack);
    EXPECT_LT(pcm::Peak(Part(s, 0.48f, 0.5f)), sustain / 4) << "released";
    EXPECT_EQ(pcm::Peak(Part(s, 0.5f, 0.7f)), 0) << "silent after its release";
}

TEST(SynthTest, RenderScalesToThePeakAskedForAndKeepsSilenceSilent) {
    for (float peak : {0.3f, 1.0f}) {
        Mix mix(0.2f);
        // Two loud tones on top of each other would clip if they were not scaled.
        mix.Add({.length = 0.15f, .pitch = 300, .gain = 3});
        mix.Add({.length = 0.15f, .pitch = 300, .gain = 3});
        EXPECT_NEAR(pcm::Peak(mix.Render(peak)), peak * 32767, 1);
    }
    // Nothing was added, so there is no peak to scale by; the samples must stay zero and not come
    // from a division by zero.
    const auto silent = Mix(0.1f).Render(1);
    EXPECT_EQ(silent.size(), static_cast<size_t>(0.1f * kRate));
    EXPECT_EQ(pcm::Peak(silent), 0);
}

TEST(SynthTest, ALoopWrapsWhatRingsPastItsEndRoundToItsStart) {
    // Held from 0.9 s to 1.2 s, the tone passes the end of a 1 s mix by at least 0.2 s. The loop
    // must carry that part to its start, the plain mix must drop it.
    const Tone late{.at = 0.9f, .length = 0.3f, .pitch = 400, .envelope = {.decay = 0}};
    Mix loop(1.0f, true);
    loop.Add(late);
    Mix once(1.0f);
    once.Add(late);
    EXPECT_GT(pcm::Peak(Part(loop.Render(1), 0, 0.1f)), 10000);
    EXPECT_EQ(pcm::Peak(Part(once.Render(1), 0, 0.1f)), 0);
}

TEST(SynthTest, NoiseIsTheSameForTheSameSeedAndALowPassDarkensIt) {
    const Tone noise{.length = 0.5f, .wave = Wave::kNoise, .envelope = {.decay = 0}};
    auto render = [&noise](uint32_t seed, float cutoff) {
        Mix mix(0.5f, false, seed);
        Tone t = noise;
        t.cutoff = cutoff;
        mix.Add(t);
        return mix.Render(0.5f);
    };
    EXPECT_EQ(render(7, 0), render(7, 0));
    EXPECT_NE(render(7, 0), render(8, 0));
    const double bright = pcm::CrossingsPerSecond(render(7, 0));
    const double dark = pcm::CrossingsPerSecond(render(7, 500));
    EXPECT_GT(bright, 8000);
    EXPECT_LT(dark, bright / 2);
}

TEST(SynthTest, AnEchoComesBackAfterItsDelayAtItsFeedback) {
    Mix mix(0.5f);
    mix.Add({.length = 0.05f, .pitch = 600, .envelope = {.decay = 0, .release = 0.01f}});
    // The tone is over by 0.06 s, so its repeats at 0.2 s and 0.4 s stand apart. With a feedback
    // of 0.5 they peak at a half and a quarter of the first.
    const auto s = mix.Echo(0.2f, 0.5f).Render(1);
    const int first = pcm::Peak(Part(s, 0, 0.06f));
    EXPECT_EQ(pcm::Peak(Part(s, 0.07f, 0.19f)), 0);
    EXPECT_NEAR(pcm::Peak(Part(s, 0.2f, 0.26f)), first / 2, first / 50);
    EXPECT_NEAR(pcm::Peak(Part(s, 0.4f, 0.46f)), first / 4, first / 50);
}
}  // namespace
