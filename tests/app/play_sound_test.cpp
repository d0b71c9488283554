#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/io/audio_clip.h"
#include "sound/audio_manager.h"
#include "tests/support/disk_audio.h"
#include "tests/support/game_harness.h"
#include "tests/support/pcm_stats.h"
#include "tests/support/scoped_env.h"

namespace {
using namespace shipped;

// The longest run of samples at full scale, either way: where the mix ran out of range and was cut
// flat. A single sample there can be a peak that just reaches it; two in a row are a clip.
size_t LongestClippedRun(std::span<const int16_t> samples) {
    size_t longest = 0, run = 0;
    for (int16_t s : samples) {
        run = s == INT16_MAX || s <= -INT16_MAX ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The game's own sound, from the sound manager through the mixer to SDL's disk driver: the play
// screen starts with its start jingle, heard with the switch on and silent with it off.
TEST(PlaySoundTest, TheStartJingleComesOutOfTheDeviceOnlyWithTheSwitchOn) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        GameHarness h;
        DiskAudio disk(h.dataDir() / "played.raw");
        h.EditRecord([soundOn](DataSaveModule& r) { r.isSoundOn = soundOn; });
        h.LaunchToPlay();
        ASSERT_EQ(h.Sounds().front(), "AC_BatDauChoi");
        const auto audio = h.Dump()["audio"];
        EXPECT_EQ(audio["deviceOpen"], true);
        EXPECT_EQ(audio["soundVolume"], soundOn ? 1 : 0);
        EXPECT_EQ(audio["musicVolume"], 0);
        EXPECT_EQ(audio["clipCount"], kAudioClipCount);

        // The jingle was asked for before this point in the file: what follows holds all of it.
        const size_t asked = disk.SampleCount();
        ASSERT_TRUE(disk.WaitForSamples(asked + 2 * kAudioSampleRate));
        const auto played = disk.Samples();
        if (soundOn) {
            EXPECT_GT(pcm::Peak(played), 32767 / 2);
            EXPECT_EQ(pcm::Peak(std::span<const int16_t>(played).first(asked / 2)), 0)
                << "nothing before the play screen";
        } else {
            EXPECT_EQ(pcm::Peak(played), 0) << "not the jingle, nor the music";
        }
    }
}

TEST(PlaySoundTest, WithNoSoundDeviceTheGamePlaysOnSilentlyAndSaysSoOnce) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    GameHarness h;
    h.LaunchToPlay();
    h.Drag(h.FirstWaitingSlot(), 3, 3);
    h.Wait(1);

    const auto d = h.Dump();
    EXPECT_EQ(d["audio"]["deviceOpen"], false);
    EXPECT_EQ(d["audio"]["soundVolume"], 1);
    const auto sounds = h.Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "AC_PUT_BLOCK"), sounds.end());
    EXPECT_GT(d["play"]["score"], 0) << "the drop was played";
    const auto& log = d["log"];
    const auto said = std::count_if(log.begin(), log.end(), [](const auto& line) {
        return line.template get<std::string>().rfind("audio: no sound device (", 0) == 0;
    });
    EXPECT_EQ(said, 1);
}

// A clearing drop sets the piece down and chimes in the same frame; a quick player's next clear
// follows while the first chime still rings. Every effect is as loud as it was made, and so their
// sum goes past full scale: the output bends it down instead of cutting it flat.
TEST(PlaySoundTest, OverlappingEffectsOfQuickClearsNeverClip) {
    GameHarness h;
    DiskAudio disk(h.dataDir() / "played.raw");
    h.PlayFrom({.rows = {"........", "........", "........", "........", "........", "........",
                         ".1234501", ".2345012"},
                .ids = {kSingle, kSingle, kSingle}});
    // The device plays faster than real time: after each step the game waits for the device to
    // have played as far as its frames have gone, so the effects land as far apart as the frames
    // that ask for them.
    const size_t start = disk.SampleCount();
    const uint64_t first = h.game().world().clock().frame;
    auto paced = [&](const std::function<void()>& step) {
        step();
        const uint64_t frames = h.game().world().clock().frame - first;
        ASSERT_TRUE(disk.WaitForSamples(start + frames * kAudioSampleRate / 60));
    };
    paced([&] { h.DropAt(0, 0, 7); });
    // The drag of the next piece runs ahead of the device, so it lets go about a sixth of a second
    // after the first, as the device hears it.
    paced([&] { h.Frames(10); });
    paced([&] { h.DropAt(1, 0, 6); });
    paced([&] { h.Frames(60); });

    const auto sounds = h.Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "AC_PUT_BLOCK"), 2);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "AC_MATCH_1"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "AC_MATCH_2"), 1);
    const auto played = disk.Samples();
    const auto heard = std::span<const int16_t>(played).subspan(start);
    EXPECT_GT(pcm::Peak(heard), 32767 * 3 / 4) << "the clears are heard at their own loudness";
    EXPECT_LE(LongestClippedRun(heard), 1u);
}
}  // namespace
