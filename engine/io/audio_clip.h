#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Every clip, and the device the mixer opens, runs at this rate: one channel of 16-bit samples.
// Sounds made by code need no more, and half the usual rate halves what making them costs.
inline constexpr int kAudioSampleRate = 22050;

// A sound made by code: its name and how to make its samples. The samples are made the first time
// they are asked for and kept, so a clip nobody plays costs nothing and start-up makes none.
// Main thread only.
class AudioClip {
public:
    using Samples = std::vector<int16_t>;
    using Maker = std::function<Samples()>;

    AudioClip(std::string name, Maker maker) : name_(std::move(name)), maker_(std::move(maker)) {}

    const std::string& name() const { return name_; }
    const Samples& samples() const;
    double seconds() const {
        return static_cast<double>(samples().size()) / static_cast<double>(kAudioSampleRate);
    }

private:
    std::string name_;
    // Made once, on the first call of samples(): a const clip still fills its cache.
    mutable Maker maker_;
    mutable Samples samples_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;
