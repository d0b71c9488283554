#include "engine/sdl/mixer_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/disk_audio.h"
#include "tests/support/pcm_stats.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {
using Channel = Audio::Channel;

// Level clips: what comes out of the mixer is then plain arithmetic on what went in.
AudioClipRef Level(int16_t level, float seconds) {
    // The count is cut to whole samples, so the tests compare with SumOf the clip and not with
    // level times seconds.
    const auto count = static_cast<size_t>(seconds * kAudioSampleRate);
    return std::make_shared<AudioClip>("level", [=] { return AudioClip::Samples(count, level); });
}

int64_t SumOf(const AudioClipRef& clip) {
    return pcm::Sum(clip->samples());
}

// The real mixer on SDL's disk driver: every assertion reads what the device was given to play.
class MixerAudioTest : public ::testing::Test {
protected:
    MixerAudioTest() { log.SetEcho(false); }

    // Opened and taken in, as the game does over two frames.
    std::unique_ptr<MixerAudio> Opened() {
        auto audio = std::make_unique<MixerAudio>(log);
        audio->Open(true);
        audio->Open(true);
        EXPECT_TRUE(audio->deviceOpen()) << (log.Lines().empty() ? "" : log.Lines().back());
        return audio;
    }

    // Waits until `seconds` more of sound have been written than now.
    void Await(double seconds) {
        const size_t until = disk.SampleCount() + static_cast<size_t>(seconds * kAudioSampleRate);
        // A failure here returns from Await only; the test goes on to its own checks.
        ASSERT_TRUE(disk.WaitForSamples(until)) << "the device stopped writing";
    }

    // The directory must be declared before the disk audio, whose file lies in it. Mixers are
    // locals of the tests, so they are gone before the log is.
    TempDir dir;
    DiskAudio disk{dir / "played.raw"};
    Log log;
};

TEST_F(MixerAudioTest, AnEffectComesOutWholeAtFullVolume) {
    auto audio = Opened();
    const AudioClipRef clip = Level(6000, 0.2f);
    audio->PlayOneShot(clip);
    Await(0.4);
    const auto played = disk.Samples();
    EXPECT_EQ(pcm::Peak(played), 6000);
    // Silence before and after the clip adds nothing to the sum, so it does not matter when the
    // clip began.
    EXPECT_EQ(pcm::Sum(played), SumOf(clip)) << "exactly the clip, once";
}

TEST_F(MixerAudioTest, EffectsOverlapAndNoneIsCutEvenWhenMoreThanTheChannelsPlayAtOnce) {
    auto audio = Opened();
    const AudioClipRef clip = Level(1000, 0.3f);
    constexpr int kAtOnce = 20;  // more than the mixer starts with
    // Twenty at 1000 peak at 20000, below the 32767 a sample can hold. More or louder clips would
    // be clipped and the sum would fall short.
    for (int i = 0; i < kAtOnce; ++i) audio->PlayOneShot(clip);
    Await(0.6);
    const auto played = disk.Samples();
    EXPECT_EQ(pcm::Peak(played), kAtOnce * 1000) << "all of them sounding together";
    EXPECT_EQ(pcm::Sum(played), kAtOnce * SumOf(clip)) << "each one whole";
}

TEST_F(MixerAudioTest, EffectsStackedPastFullScaleAreLimitedBelowItRatherThanCutFlat) {
    auto audio = Opened();
    // Each at 0.75 of full scale: one alone comes out as it is, two or more together would add
    // up past full scale. The device's picture of each is followed by a stretch of silence.
    const AudioClipRef clip = Level(24576, 0.1f);
    std::vector<int> peaks;
    for (int atOnce = 1; atOnce <= 4; ++atOnce) {
        const size_t from = disk.SampleCount();
        for (int i = 0; i < atOnce; ++i) audio->PlayOneShot(clip);
        Await(0.3);
        const auto played = disk.Samples();
        peaks.push_back(pcm::Peak(std::span<const int16_t>(played).subspan(from)));
    }
    EXPECT_EQ(peaks[0], 24576) << "one effect on its own is untouched";
    for (size_t i = 1; i < peaks.size(); ++i) {
        EXPECT_GT(peaks[i], peaks[i - 1]) << "more effects still sound louder";
        EXPECT_LT(peaks[i], 32767) << "and never reach full scale";
    }
}

TEST_F(MixerAudioTest, AChannelAtVolumeZeroPlaysSilence) {
    auto audio = Opened();
    audio->SetVolume(Channel::kEffects, 0);
    audio->SetVolume(Channel::kMusic, 0);
    audio->PlayMusic(Level(5000, 0.1f));
    audio->PlayOneShot(Level(5000, 0.1f));
    Await(0.3);
    const auto played = disk.Samples();
    // Without this an empty recording could pass for silence.
    ASSERT_GT(played.size(), 0u);
    EXPECT_EQ(pcm::Peak(played), 0);
}

TEST_F(MixerAudioTest, MusicAskedForWhileTheDeviceOpensLoopsAtItsVolumeUntilStopped) {
    MixerAudio audio(log);
    audio.Open(true);
    // Volume and music are set between the two Open calls, so both must be kept until the device
    // is there.
    audio.SetVolume(Channel::kMusic, 0.5f);
    const AudioClipRef loop = Level(2000, 0.1f);
    audio.PlayMusic(loop);
    audio.Open(true);
    ASSERT_TRUE(audio.deviceOpen());
    Await(0.5);
    const auto playing = disk.Samples();
    EXPECT_EQ(pcm::Peak(playing), 1000) << "at half volume";
    // One pass at half volume sums to half of SumOf(loop), so this asks for more than three
    // passes; half a second has room for about five.
    EXPECT_GT(pcm::Sum(playing), 3 * SumOf(loop) / 2) << "round and round";

    audio.StopMusic();
    const size_t stopped = disk.SampleCount();
    Await(0.3);
    // A buffer or two may have been on their way to the device already.
    const auto played = disk.Samples();
    // The wait must have written over 2048 samples since the stop, or the span would start past
    // its end.
    EXPECT_EQ(pcm::Peak(std::span<const int16_t>(played).subspan(stopped + 2048)), 0);
}

TEST(MixerAudioNoDeviceTest, WithoutADeviceItIsSilentAndSaysSoOnce) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Log log;
    log.SetEcho(false);
    MixerAudio audio(log);
    // Later frames must not report the failure again.
    for (int frame = 0; frame < 5; ++frame) audio.Open(true);
    EXPECT_FALSE(audio.deviceOpen());
    audio.PlayOneShot(Level(1000, 0.1f));
    audio.PlayMusic(Level(1000, 0.1f));
    const auto said = std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& l) {
        return l.rfind("audio: no sound device (", 0) == 0;
    });
    EXPECT_EQ(said, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("no-such-driver"), std::string::npos) << log.Lines()[0];
}
}  // namespace
