#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "engine/io/audio_clip.h"
#include "sound/audio_manager.h"
#include "tests/support/disk_audio.h"
#include "tests/support/game_harness.h"
#include "tests/support/pcm_stats.h"
#include "tests/support/scoped_env.h"

namespace {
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
}  // namespace
