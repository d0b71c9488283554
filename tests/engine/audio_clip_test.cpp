/*
 * Checks that a clip calls its sample maker on first use and keeps the result: reading size,
 * length and first sample costs one call.
 */
#include "engine/io/audio_clip.h"

#include <gtest/gtest.h>

TEST(AudioClipTest, SamplesAreMadeOnceAndOnlyWhenFirstAskedFor) {
    int made = 0;
    const AudioClip clip("beep", [&made] {
        ++made;
        return AudioClip::Samples(kAudioSampleRate / 2, 100);
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(clip.samples().size(), static_cast<size_t>(kAudioSampleRate / 2));
    EXPECT_DOUBLE_EQ(clip.seconds(), 0.5);
    EXPECT_EQ(clip.samples()[0], 100);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clip.name(), "beep");
}
