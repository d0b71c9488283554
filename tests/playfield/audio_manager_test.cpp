#include "sound/audio_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
    for (int i = 0; i < kAudioClipCount; ++i) {
        const std::string name = AudioClipName(static_cast<AudioClipType>(i));
        EXPECT_EQ(name.rfind("AC_", 0), 0u) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kAudioClipCount));
}

TEST(AudioClipNameTest, AValueOutsideTheEnumerationIsNamedUnknown) {
    EXPECT_STREQ(AudioClipName(static_cast<AudioClipType>(kAudioClipCount)), "unknown");
    EXPECT_STREQ(AudioClipName(static_cast<AudioClipType>(-1)), "unknown");
}

TEST(AudioManagerTest, RecordsEveryRequestInOrderAlsoWhenMuted) {
    AudioManager audio;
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
