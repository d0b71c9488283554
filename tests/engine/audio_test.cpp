/*
 * Checks the rules Audio keeps before anything reaches a device: volumes held per channel and
 * clamped, and one music clip at a time. RecordingAudio overrides the protected hooks and writes
 * each call down as text, so a test can compare the whole sequence, including calls that must not
 * happen.
 */
#include "engine/io/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
using Channel = Audio::Channel;

// An output that writes down what reaches its device.
class RecordingAudio : public Audio {
public:
    std::vector<std::string> heard;

protected:
    void OnVolume(Channel c, float v) override {
        heard.push_back((c == Channel::kMusic ? "music volume " : "effects volume ") + Text(v));
    }
    void OnOneShot(const AudioClipRef& clip, float v) override {
        heard.push_back("once " + clip->name() + " at " + Text(v));
    }
    void OnMusic(const AudioClipRef& clip, float v) override {
        heard.push_back("music " + clip->name() + " at " + Text(v));
    }
    void OnStopMusic() override { heard.push_back("stop music"); }

private:
    // Whole percent, so that 0.5 reads "50"; the cast drops any fraction.
    static std::string Text(float v) { return std::to_string(static_cast<int>(v * 100)); }
};

AudioClipRef Clip(const std::string& name) {
    return std::make_shared<AudioClip>(name, [] { return AudioClip::Samples(10, 1); });
}

TEST(AudioTest, VolumesStartFullAndAreKeptWithinZeroAndOne) {
    Audio audio;
    EXPECT_EQ(audio.volume(Channel::kEffects), 1);
    EXPECT_EQ(audio.volume(Channel::kMusic), 1);
    // Pairs of the volume asked for and the volume kept. NaN compares false with everything, so a
    // plain range check could let it through; it has to end as 0.
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {-1, 0}, {2, 1}, {std::nanf(""), 0}, {0, 0}};
    for (auto [asked, kept] : cases) {
        audio.SetVolume(Channel::kEffects, asked);
        EXPECT_EQ(audio.volume(Channel::kEffects), kept) << asked;
    }
    EXPECT_EQ(audio.volume(Channel::kMusic), 1) << "each channel has its own";
    EXPECT_FALSE(audio.deviceOpen());
}

TEST(AudioTest, EffectsPlayAtTheirChannelsVolumeAndMusicReplacesTheCurrentClip) {
    RecordingAudio audio;
    audio.SetVolume(Channel::kMusic, 0);
    audio.PlayMusic(Clip("theme"));
    audio.PlayOneShot(Clip("click"));
    audio.SetVolume(Channel::kEffects, 0);
    audio.PlayOneShot(Clip("click"));
    audio.PlayOneShot(nullptr);
    audio.PlayMusic(Clip("other"));
    ASSERT_TRUE(audio.music());
    EXPECT_EQ(audio.music()->name(), "other");
    audio.StopMusic();
    audio.StopMusic();
    EXPECT_FALSE(audio.music());
    // A volume of 0 still starts clips, at 0. The null clip and the second StopMusic leave no
    // entry, and replacing "theme" stops it before "other" starts.
    EXPECT_EQ(audio.heard,
              (std::vector<std::string>{"music volume 0", "music theme at 0", "once click at 100",
                                        "effects volume 0", "once click at 0", "stop music",
                                        "music other at 0", "stop music"}));
}
}  // namespace
