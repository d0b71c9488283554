#pragma once

#include <cstdint>
#include <vector>

// A small synthesiser for sounds made by code: tones of a few wave shapes, each with an envelope,
// a pitch glide and a low-pass filter, mixed into one buffer and rendered to 16-bit samples at
// kAudioSampleRate. It is plain arithmetic in a fixed order with its own noise source, so a recipe
// gives the same samples every time. Cheap by design (no table, no library call per sample): a
// second of one tone costs about a tenth of a millisecond.
namespace synth {

enum class Wave { kSine, kTriangle, kSquare, kSaw, kNoise };

// A tone's level over its life: up from silence in `attack` seconds, then falling towards
// `sustain` (a share of the peak) with the time constant `decay` (0 holds the peak), held so until
// the tone's length is over, then down to silence in `release`.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.2f;
    float sustain = 0;
    float release = 0.03f;
};

struct Tone {
    float at = 0;         // start, in seconds into the mix
    float length = 0.1f;  // seconds before the release begins
    float pitch = 440;    // Hz (noise has none)
    float pitchEnd = 0;   // Hz reached at the end of `length`, gliding evenly in pitch; 0: none
    Wave wave = Wave::kSine;
    float gain = 1;
    Envelope envelope{};
    float cutoff = 0;     // corner of a one-pole low-pass, Hz; 0: unfiltered
    float cutoffEnd = 0;  // the corner reached at the end of `length`, sweeping; 0: none
};

// The frequency of a MIDI note number (69 is A4, 440 Hz; 60 is middle C).
float Midi(float note);

class Mix {
public:
    // `seconds` of silence. A looping mix wraps whatever sounds past its end round to its start,
    // so that it plays seamlessly over and over.
    explicit Mix(float seconds, bool loops = false, uint32_t noiseSeed = 1);

    Mix& Add(const Tone& tone);
    // A feedback echo: every sample comes back after `delay` seconds at `feedback` of its level,
    // and again, fading. Echoes past the end are dropped.
    Mix& Echo(float delay, float feedback);
    // Scaled so that the loudest sample is `peak` of full scale (0 < peak <= 1, so nothing ever
    // clips) and rounded to 16 bits. A silent mix stays silent.
    std::vector<int16_t> Render(float peak) const;

    const std::vector<float>& samples() const { return samples_; }

private:
    float Noise();

    std::vector<float> samples_;
    bool loops_;
    uint32_t noise_;
};

}  // namespace synth
