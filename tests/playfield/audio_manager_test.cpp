/*
 * Checks the sound manager from two sides: the names given to clip types, and the requests it
 * records and passes on to an output. HeardAudio writes down the one-shots that reach it, so a
 * test can compare what was asked for, in played(), with what came out, in heard. Some tests build
 * the manager directly; those about its start put it in a World and step one frame. Where an
 * output is given it outlives the manager, which stops its music there when destroyed.
 */
#include "sound/audio_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"

TEST(AudioClipNameTest, NamesFollowTheEnumerationOrder) {
    struct Case {
        AudioClipType type;
        const char* name;
    };
    const Case cases[] = {{AudioClipType::AC_MAIN_MUSIC, "AC_MAIN_MUSIC"},
                          {AudioClipType::AC_MATCH_6, "AC_MATCH_6"},
                          {AudioClipType::AC_BUTTON, "AC_BUTTON"},
                          {AudioClipType::AC_EXCELENT, "AC_EXCELENT"},
                          {AudioClipType::AC_BatDauChoi, "AC_BatDauChoi"},
                          {AudioClipType::AC_Popup_Open_Close, "AC_Popup_Open_Close"}};
    for (const Case& c : cases) EXPECT_STREQ(AudioClipName(c.type), c.name);
}

TEST(AudioClipNameTest, EveryClipHasItsOwnName) {
    std::set<std::string> names;
    // Casts each index to the type, so the enumeration has to run from 0 without gaps. The set
    // drops duplicates, and its size reaches the clip count only if the names all differ.
    for (int i = 0; i < kAudioClipCount; ++i) {
        const std::string name = AudioClipName(static_cast<AudioClipType>(i));
        EXPECT_EQ(name.rfind("AC_", 0), 0u) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kAudioClipCount));
}

TEST(AudioClipNameTest, AValueOutsideTheEnumerationIsNamedUnknown) {
    // The count is the first value past the end and -1 the first below the start, so both bounds
    // of the lookup are tried.
    EXPECT_STREQ(AudioClipName(static_cast<AudioClipType>(kAudioClipCount)), "unknown");
    EXPECT_STREQ(AudioClipName(static_cast<AudioClipType>(-1)), "unknown");
}

TEST(AudioManagerTest, RecordsEveryRequestInOrderAlsoWhenMuted) {
    AudioManager audio;
    // Constructing a manager is enough to publish it as the shared instance; no start or frame is
    // needed.
    EXPECT_EQ(AudioManager::instance, &audio);
    audio.PlaySound(AudioClipType::AC_TAKE_BLOCK);
    audio.SetSoundVolume(0);
    audio.PlaySound(AudioClipType::AC_OnOff);
    audio.PlaySound(AudioClipType::AC_OnOff);
    EXPECT_EQ(audio.played(),
              (std::vector<AudioClipType>{AudioClipType::AC_TAKE_BLOCK, AudioClipType::AC_OnOff,
                                          AudioClipType::AC_OnOff}));
}

TEST(AudioManagerTest, TheInstanceGoesWithItsManager) {
    { AudioManager audio; }
    EXPECT_EQ(AudioManager::instance, nullptr);
}

namespace {
// An output that writes down what reaches its device: the clip's name and the volume of each.
class HeardAudio : public Audio {
public:
    std::vector<std::string> heard;

protected:
    // A muted effect still arrives here with volume 0, so the mark in the text tells "played
    // silently" from "not played at all".
    void OnOneShot(const AudioClipRef& clip, float volume) override {
        heard.push_back(clip->name() + (volume > 0 ? "" : " (muted)"));
    }
};

AudioClipRef Clip(const std::string& name) {
    // These tests look only at the name: HeardAudio writes it down and the music checks read it
    // back.
    return std::make_shared<AudioClip>(name, [] { return AudioClip::Samples(100, 1); });
}

// The manager in a world, as the play screen has it: its start runs with the first frame.
struct StartedManager {
    explicit StartedManager(std::function<bool()> isSoundOn) {
        // The switch must be in place before Step, because the manager's start reads it during
        // that first frame. The manager is already in the world by then, as members are
        // initialised before this body runs.
        manager.isSoundOn = std::move(isSoundOn);
        world.Step(1.0 / 60);
    }

    HeardAudio output;  // outlives the world, as the game's output outlives its screens
    World world;
    // A reference to the child made in the world. It must stay declared after output and world,
    // since its initialiser uses both and members are built in order of declaration.
    AudioManager& manager = world.screenRoot().AddChild<AudioManager>(
        std::vector<AudioManager::AudioStruct>{{AudioClipType::AC_MAIN_MUSIC, Clip("theme")},
                                               {AudioClipType::AC_BUTTON, Clip("click")}},
        &output);
};
}  // namespace

TEST(AudioManagerTest, TheFirstEntryOfATypeWins) {
    HeardAudio output;
    AudioManager audio({{AudioClipType::AC_BUTTON, Clip("first click")},
                        {AudioClipType::AC_TAKE_BLOCK, Clip("take")},
                        {AudioClipType::AC_BUTTON, Clip("second click")}},
                       &output);
    audio.PlaySound(AudioClipType::AC_BUTTON);
    audio.PlaySound(AudioClipType::AC_TAKE_BLOCK);
    // Three entries hold two types, so two clips remain and the second click is dropped.
    EXPECT_EQ(audio.clipCount(), 2u);
    EXPECT_EQ(output.heard, (std::vector<std::string>{"first click", "take"}));
}

TEST(AudioManagerTest, ATypeWithoutAClipIsRecordedAndPlaysNothing) {
    HeardAudio output;
    AudioManager audio({{AudioClipType::AC_BUTTON, Clip("click")}}, &output);
    audio.PlaySound(AudioClipType::AC_LOSE);
    audio.PlayMusic(AudioClipType::AC_MAIN_MUSIC);
    // Only the effect is recorded: played() lists PlaySound requests, with or without a clip, and
    // not the PlayMusic one.
    EXPECT_EQ(audio.played(), std::vector<AudioClipType>{AudioClipType::AC_LOSE});
    EXPECT_TRUE(output.heard.empty());
    EXPECT_FALSE(output.music());
}

TEST(AudioManagerTest, TheStartFollowsTheSoundSwitchAndKeepsTheMusicInaudible) {
    struct Case {
        const char* record;
        std::function<bool()> isSoundOn;
        float soundVolume;
    };
    // A null function makes an empty std::function, and calling that would throw. The start
    // therefore has to test for it, and sound then stays on.
    const Case cases[] = {{"sound on", [] { return true; }, 1},
                          {"sound off", [] { return false; }, 0},
                          {"no record to read", nullptr, 1}};
    for (const Case& c : cases) {
        StartedManager s(c.isSoundOn);
        EXPECT_EQ(s.manager.soundVolume(), c.soundVolume) << c.record;
        // Volume 0 does not mean stopped: the theme is still set as the output's music, only
        // inaudible.
        EXPECT_EQ(s.manager.musicVolume(), 0) << c.record;
        ASSERT_TRUE(s.output.music()) << c.record;
        EXPECT_EQ(s.output.music()->name(), "theme") << c.record;
    }
}

TEST(AudioManagerTest, EffectsPlayAtTheSwitchsVolumeFromTheNextOneOn) {
    StartedManager s([] { return false; });
    s.manager.PlaySound(AudioClipType::AC_BUTTON);
    s.manager.SetSoundVolume(1);
    s.manager.PlaySound(AudioClipType::AC_BUTTON);
    s.manager.SetSoundVolume(0);
    s.manager.PlaySound(AudioClipType::AC_BUTTON);
    // The first click is muted by the start, which found the switch off. Each SetSoundVolume then
    // shows in the click that follows it.
    EXPECT_EQ(s.output.heard,
              (std::vector<std::string>{"click (muted)", "click", "click (muted)"}));
    EXPECT_EQ(s.manager.played().size(), 3u);
}

TEST(AudioManagerTest, TheMusicStopsWithItsManager) {
    HeardAudio output;
    {
        AudioManager audio({{AudioClipType::AC_MAIN_MUSIC, Clip("theme")}}, &output);
        audio.PlayMusic(AudioClipType::AC_MAIN_MUSIC);
        EXPECT_TRUE(output.music());
    }
    EXPECT_FALSE(output.music());
}
