#include "engine/sdl/mix_headroom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
constexpr int kFullScale = 32767;
constexpr int kKnee = kFullScale * 85 / 100;

TEST(MixHeadroomTest, UpToTheKneeASampleComesBackAsItWasMade) {
    for (int level : {0, 4, -4, 1000, -1000, 24000, -24000, kKnee / 4 * 4, -(kKnee / 4 * 4)}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(RestoredSample(static_cast<int16_t>(level / kMixHeadroom)), level);
    }
}

TEST(MixHeadroomTest, AboveTheKneeTheLevelKeepsRisingWithoutReachingFullScale) {
    int previous = 0;
    for (int mixed = 0; mixed <= INT16_MAX; ++mixed) {
        const int restored = RestoredSample(static_cast<int16_t>(mixed));
        ASSERT_GE(restored, previous) << "louder in, never softer out, at " << mixed;
        // The bend has no corner: no step is steeper than the line below the knee.
        ASSERT_LE(restored - previous, kMixHeadroom) << "at " << mixed;
        ASSERT_LT(restored, kFullScale) << "at " << mixed;
        EXPECT_EQ(RestoredSample(static_cast<int16_t>(-mixed)), -restored) << "at " << mixed;
        previous = restored;
    }
    EXPECT_GT(RestoredSample(INT16_MAX), kFullScale * 99 / 100) << "the range is used";
    EXPECT_LT(RestoredSample(INT16_MIN), -kFullScale * 99 / 100);
    EXPECT_GT(RestoredSample(INT16_MIN), -kFullScale);
}

TEST(MixHeadroomTest, TwoLoudEffectsTogetherAreLimitedNotCutFlat) {
    // A set-down at 0.75 and a chime at 0.85 of full scale at once: 1.6 of it, in the mix at a
    // quarter.
    const int sum = (24575 + 27852) / kMixHeadroom;
    std::vector<int16_t> mix;
    for (int s = 0; s <= sum; s += 64) mix.push_back(static_cast<int16_t>(s));
    RestoreMix(mix);
    for (size_t i = 1; i < mix.size(); ++i) EXPECT_LT(mix[i - 1], mix[i]) << "at " << i;
    EXPECT_LT(mix.back(), kFullScale);
    EXPECT_GT(mix.back(), kKnee);
}
}  // namespace
