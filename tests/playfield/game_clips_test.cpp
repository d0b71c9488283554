/*
 * Checks the game's generated sound clips by measuring their samples: peak, loudness, length,
 * pitch and how they end. Each test takes its own list from GameClipList and picks clips by type,
 * and the pcm helpers reduce a clip to one number that is held against a share of full scale.
 */
#include "sound/game_clips.h"

#include <gtest/gtest.h>

#include <span>

#include "tests/support/pcm_stats.h"

namespace {
// The largest value a signed 16-bit sample can have.
constexpr int kFullScale = 32767;

TEST(SoundClipsTest, TheShippedListHasAClipForEveryTypeUnderItsName) {
    const auto list = GameClipList();
    const AudioManager audio(list);
    EXPECT_EQ(audio.clipCount(), static_cast<size_t>(kAudioClipCount));
    for (const AudioManager::AudioStruct& entry : list) {
        ASSERT_TRUE(entry.clip);
        EXPECT_EQ(entry.clip->name(), AudioClipName(entry.type));
    }
}

TEST(SoundClipsTest, EveryClipIsAudibleUnclippedAndOfASensibleLength) {
    for (const AudioManager::AudioStruct& entry : GameClipList()) {
        const auto& samples = entry.clip->samples();
        const bool music = entry.type == AudioClipType::AC_MAIN_MUSIC;
        const int peak = pcm::Peak(samples);
        SCOPED_TRACE(entry.clip->name());
        EXPECT_GT(peak, kFullScale / 4);
        EXPECT_LT(peak, kFullScale) << "never at full scale, where it would clip";
        // One loud spike would satisfy the peak check; the mean level shows that the clip as a
        // whole can be heard.
        EXPECT_GT(pcm::Rms(samples), kFullScale / 100.0);
        EXPECT_GE(entry.clip->seconds(), music ? 2.0 : 0.02);
        EXPECT_LE(entry.clip->seconds(), music ? 16.0 : 2.0);
        // Every effect dies away to silence rather than stopping with a click.
        if (!music) {
            // Integer division makes the limit 163, about half a percent of full scale.
            EXPECT_LT(std::abs(samples.back()), kFullScale / 200);
        }
    }
}

TEST(SoundClipsTest, TheMatchCycleRisesInPitchClipByClip) {
    const auto list = GameClipList();
    double previous = 0;
    for (const AudioManager::AudioStruct& entry : list) {
        // Relies on the six match types having consecutive values and standing in the list in
        // rising order. Other clips fall outside 0 to 5 and are skipped.
        const int step = static_cast<int>(entry.type) - static_cast<int>(AudioClipType::AC_MATCH_1);
        if (step < 0 || step >= 6) continue;
        const double pitch = pcm::CrossingsPerSecond(entry.clip->samples());
        // Each clip must be over 5% higher than the one before, a little less than a semitone,
        // which is about 5.9%. The first only has to be above 0.
        EXPECT_GT(pitch, previous * 1.05) << entry.clip->name();
        previous = pitch;
    }
    EXPECT_GT(previous, 0) << "the six clips of the cycle are there";
}

TEST(SoundClipsTest, TheMusicLoopsWithoutASeamAndIsQuieterThanTheEffects) {
    for (const AudioManager::AudioStruct& entry : GameClipList()) {
        if (entry.type != AudioClipType::AC_MAIN_MUSIC) continue;
        const auto& s = entry.clip->samples();
        // In a loop the last sample is followed by the first, so a jump between them would be
        // heard as a click. The limit is 655.
        EXPECT_LT(std::abs(s.front() - s.back()), kFullScale / 50);
        EXPECT_LT(pcm::Peak(s), kFullScale / 2);
    }
}

TEST(SoundClipsTest, TheSameRecipeMakesTheSameSamples) {
    const auto a = GameClipList();
    const auto b = GameClipList();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].clip->samples(), b[i].clip->samples());
}
}  // namespace
