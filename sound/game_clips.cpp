#include "sound/game_clips.h"

#include <array>
#include <memory>
#include <string>

#include "engine/io/synth.h"

namespace {
using synth::Envelope;
using synth::Midi;
using synth::Mix;
using synth::Tone;
using synth::Wave;

// Peaks, as shares of full scale: the feedback of the hand is softer than the rewards.
constexpr float kSoft = 0.5f;
constexpr float kFirm = 0.75f;
constexpr float kBright = 0.85f;
constexpr float kQuiet = 0.3f;

// A struck bell: the note and two quieter partials that die away sooner, so it rings clear.
void Chime(Mix& mix, float at, float note, float gain, float ring) {
    const float f = Midi(note);
    mix.Add({.at = at,
             .length = ring,
             .pitch = f,
             .gain = gain,
             .envelope = {.attack = 0.003f, .decay = ring * 0.35f, .release = 0.05f}});
    mix.Add({.at = at,
             .length = ring * 0.6f,
             .pitch = 2 * f,
             .gain = 0.3f * gain,
             .envelope = {.attack = 0.002f, .decay = ring * 0.15f, .release = 0.04f}});
    mix.Add({.at = at,
             .length = ring * 0.4f,
             .pitch = 3 * f,
             .wave = Wave::kTriangle,
             .gain = 0.1f * gain,
             .envelope = {.attack = 0.001f, .decay = ring * 0.08f, .release = 0.03f}});
}

// Chimes one after the other, `step` seconds apart, the last ringing longest.
template <size_t N>
void Arpeggio(Mix& mix, const std::array<float, N>& notes, float step, float ring) {
    for (size_t i = 0; i < N; ++i) {
        const bool last = i + 1 == N;
        Chime(mix, step * static_cast<float>(i), notes[i], last ? 1.f : 0.8f,
              last ? 1.6f * ring : ring);
    }
}

// The match cycle climbs the major pentatonic scale from C5, an octave in six clears; each is a
// quick rising major arpeggio from its note, so the higher the combo the brighter the reward.
AudioClip::Samples Match(int step) {
    constexpr std::array<float, 6> kRoots = {72, 74, 76, 79, 81, 84};
    const float root = kRoots[static_cast<size_t>(step)];
    Mix mix(0.8f);
    Arpeggio(mix, std::array<float, 4>{root, root + 4, root + 7, root + 12}, 0.05f, 0.3f);
    return mix.Echo(0.11f, 0.22f).Render(kBright);
}

// A soft lift: a short rising blip, filtered round.
AudioClip::Samples TakeBlock() {
    Mix mix(0.12f);
    const Envelope blip{.attack = 0.004f, .decay = 0.04f, .release = 0.03f};
    mix.Add({.length = 0.06f, .pitch = 520, .pitchEnd = 780, .envelope = blip, .cutoff = 2500});
    mix.Add({.length = 0.05f, .pitch = 1040, .pitchEnd = 1560, .gain = 0.25f, .envelope = blip});
    return mix.Render(kSoft);
}

// A firm set-down: a low falling thump with a short knock of noise on top.
AudioClip::Samples PutBlock() {
    Mix mix(0.16f);
    mix.Add({.length = 0.08f,
             .pitch = 220,
             .pitchEnd = 110,
             .envelope = {.attack = 0.002f, .decay = 0.05f, .release = 0.04f}});
    mix.Add({.length = 0.05f,
             .pitch = 440,
             .pitchEnd = 220,
             .wave = Wave::kTriangle,
             .gain = 0.3f,
             .envelope = {.attack = 0.001f, .decay = 0.03f, .release = 0.02f}});
    mix.Add({.length = 0.015f,
             .wave = Wave::kNoise,
             .gain = 0.5f,
             .envelope = {.attack = 0.001f, .decay = 0.008f, .release = 0.01f},
             .cutoff = 2500});
    return mix.Render(kFirm);
}

AudioClip::Samples Button() {
    Mix mix(0.04f);
    mix.Add({.length = 0.012f,
             .pitch = 1500,
             .wave = Wave::kTriangle,
             .envelope = {.attack = 0.001f, .decay = 0.008f, .release = 0.004f}});
    mix.Add({.length = 0.006f,
             .wave = Wave::kNoise,
             .gain = 0.4f,
             .envelope = {.attack = 0.001f, .decay = 0.004f, .release = 0.003f},
             .cutoff = 6000});
    return mix.Render(0.6f);
}

// The board gives way: two slightly detuned saws falling two octaves as their filter closes,
// over a low rumble.
AudioClip::Samples LoseEffect() {
    Mix mix(0.95f);
    const Envelope fall{.attack = 0.01f, .decay = 0, .release = 0.2f};
    for (float detune : {1.f, 1.007f}) {
        mix.Add({.length = 0.7f,
                 .pitch = 392 * detune,
                 .pitchEnd = 98 * detune,
                 .wave = Wave::kSaw,
                 .gain = 0.5f,
                 .envelope = fall,
                 .cutoff = 3000,
                 .cutoffEnd = 300});
    }
    mix.Add({.length = 0.6f,
             .wave = Wave::kNoise,
             .gain = 0.3f,
             .envelope = {.attack = 0.05f, .decay = 0.3f, .release = 0.2f},
             .cutoff = 400});
    return mix.Render(0.7f);
}

// The game is over: a gentle falling minor arpeggio settling on a low C.
AudioClip::Samples Lose() {
    Mix mix(1.8f);
    const std::array<float, 3> notes = {67, 63, 60};
    for (size_t i = 0; i < notes.size(); ++i) {
        mix.Add({.at = 0.3f * static_cast<float>(i),
                 .length = 0.28f,
                 .pitch = Midi(notes[i]),
                 .wave = Wave::kTriangle,
                 .envelope = {.attack = 0.01f, .decay = 0.4f, .sustain = 0.4f, .release = 0.1f},
                 .cutoff = 1800});
    }
    for (float note : {48.f, 55.f, 60.f}) {
        mix.Add({.at = 0.9f,
                 .length = 0.5f,
                 .pitch = Midi(note),
                 .wave = Wave::kTriangle,
                 .gain = 0.6f,
                 .envelope = {.attack = 0.02f, .decay = 0.5f, .sustain = 0.3f, .release = 0.35f},
                 .cutoff = 1500});
    }
    return mix.Render(0.7f);
}

// A new board: a bright rising C major arpeggio over a low C.
AudioClip::Samples StartJingle() {
    Mix mix(1.1f);
    Arpeggio(mix, std::array<float, 4>{72, 76, 79, 84}, 0.09f, 0.3f);
    mix.Add({.length = 0.5f,
             .pitch = Midi(48),
             .wave = Wave::kTriangle,
             .gain = 0.4f,
             .envelope = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.2f, .release = 0.2f},
             .cutoff = 1200});
    return mix.Echo(0.12f, 0.2f).Render(kFirm);
}

// The sound switch: two quick ticks.
AudioClip::Samples OnOff() {
    Mix mix(0.09f);
    for (float at : {0.f, 0.05f}) {
        mix.Add({.at = at,
                 .length = 0.01f,
                 .pitch = 1100,
                 .wave = Wave::kTriangle,
                 .envelope = {.attack = 0.001f, .decay = 0.006f, .release = 0.005f}});
    }
    return mix.Render(0.6f);
}

// A panel sweeping in: noise swelling as its filter opens.
AudioClip::Samples PopupWhoosh() {
    Mix mix(0.4f);
    mix.Add({.length = 0.2f,
             .wave = Wave::kNoise,
             .envelope = {.attack = 0.14f, .decay = 0, .release = 0.16f},
             .cutoff = 300,
             .cutoffEnd = 4000});
    return mix.Render(kSoft);
}

// Praise: the better the word, the more notes climb.
template <size_t N>
AudioClip::Samples Praise(const std::array<float, N>& notes) {
    Mix mix(0.45f + 0.1f * static_cast<float>(N));
    Arpeggio(mix, notes, 0.07f, 0.25f);
    return mix.Echo(0.1f, 0.2f).Render(kBright);
}

// A board swapped: a quick upward sweep landing on a chime.
AudioClip::Samples ChangeBoard() {
    Mix mix(0.7f);
    mix.Add({.length = 0.2f,
             .pitch = 300,
             .pitchEnd = 900,
             .gain = 0.6f,
             .envelope = {.attack = 0.05f, .decay = 0, .release = 0.05f},
             .cutoff = 3000});
    Chime(mix, 0.2f, 84, 1, 0.3f);
    return mix.Render(kFirm);
}

// The music: a quiet four-second loop of C, A minor, F and G, a second each: a soft filtered pad,
// a bass note on each chord and a plucked arpeggio in eighths. What rings past the end wraps
// round to the start, so the loop has no seam.
AudioClip::Samples MainMusic() {
    constexpr float kBar = 1.f;
    constexpr std::array<std::array<float, 3>, 4> kChords = {
        {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    constexpr std::array<size_t, 4> kPattern = {0, 1, 2, 1};
    Mix mix(kBar * static_cast<float>(kChords.size()), true);
    for (size_t c = 0; c < kChords.size(); ++c) {
        const float at = kBar * static_cast<float>(c);
        for (float note : kChords[c]) {
            mix.Add({.at = at,
                     .length = kBar,
                     .pitch = Midi(note),
                     .wave = Wave::kTriangle,
                     .gain = 0.25f,
                     .envelope = {.attack = 0.25f, .decay = 0, .release = 0.25f},
                     .cutoff = 900});
        }
        mix.Add({.at = at,
                 .length = 0.9f * kBar,
                 .pitch = Midi(kChords[c][0] - 12),
                 .gain = 0.5f,
                 .envelope = {.attack = 0.01f, .decay = 0.6f, .sustain = 0.3f, .release = 0.1f}});
        for (size_t e = 0; e < kPattern.size(); ++e) {
            mix.Add({.at = at + kBar / 4 * static_cast<float>(e),
                     .length = 0.2f,
                     .pitch = Midi(kChords[c][kPattern[e]] + 12),
                     .gain = 0.2f,
                     .envelope = {.attack = 0.003f, .decay = 0.12f, .release = 0.08f}});
        }
    }
    return mix.Render(kQuiet);
}

}  // namespace

std::vector<AudioManager::AudioStruct> GameClipList() {
    using T = AudioClipType;
    std::vector<AudioManager::AudioStruct> list;
    const auto add = [&list](T type, AudioClip::Maker maker) {
        list.push_back({type, std::make_shared<AudioClip>(AudioClipName(type), std::move(maker))});
    };
    add(T::AC_MAIN_MUSIC, MainMusic);
    for (int step = 0; step < 6; ++step) {
        add(static_cast<T>(static_cast<int>(T::AC_MATCH_1) + step), [step] { return Match(step); });
    }
    add(T::AC_TAKE_BLOCK, TakeBlock);
    add(T::AC_PUT_BLOCK, PutBlock);
    add(T::AC_BUTTON, Button);
    add(T::AC_LOSE_EFFECT, LoseEffect);
    add(T::AC_LOSE, Lose);
    add(T::AC_COOL, [] { return Praise(std::array<float, 2>{76, 83}); });
    add(T::AC_GOOD, [] { return Praise(std::array<float, 3>{72, 76, 79}); });
    add(T::AC_EXCELENT, [] { return Praise(std::array<float, 5>{72, 76, 79, 84, 88}); });
    add(T::AC_BatDauChoi, StartJingle);
    add(T::AC_DoiBan, ChangeBoard);
    add(T::AC_OnOff, OnOff);
    add(T::AC_Popup_Open_Close, PopupWhoosh);
    return list;
}
