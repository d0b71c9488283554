/*
 * Plays the score count-up to its end without a popup or a clock, and checks the labels it would
 * show. CountUpLabels feeds the value of one NextCountUpFrame into the next until a frame is
 * marked last, so the tests see the whole sequence: how long it is, that it does not fall back,
 * and that it ends on the score. The step and the rounding are then checked by themselves.
 */
#include "screens/count_up.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// The labels the count-up writes, one per frame after the 1 s wait, as the popup runs it.
std::vector<int> CountUpLabels(int finalScore) {
    std::vector<int> labels;
    float shown = 0;
    // Far more frames than any score needs: a count-up that never ends fails instead of hanging.
    for (bool last = RoundHalfEven(shown) >= finalScore; !last && labels.size() < 1000;) {
        const CountUpFrame frame = NextCountUpFrame(shown, finalScore);
        // The fractional value is carried on, not the label. Near the end a step is under half a
        // point, so a count restarted from its rounded label would stand still: from 7 towards 10
        // the step is only 0.375.
        shown = frame.shown;
        labels.push_back(frame.label);
        last = frame.last;
    }
    return labels;
}

struct CountUpCase {
    int finalScore;
    size_t frames;
};
}  // namespace

TEST(CountUpTest, LengthGrowsWithTheLogarithmOfTheScoreAndEndsOnTheScore) {
    // Each frame leaves 7/8 of the gap, and the count ends once the rounded value reaches the
    // score, so the length is the first n with score * (7/8)^n below a half. For 1 that is 6, as
    // 0.875^5 = 0.513 and 0.875^6 = 0.449. Ten times the score adds ln 10 / ln(8/7), about 17
    // frames.
    const CountUpCase cases[] = {{1, 6}, {10, 23}, {100, 40}, {1000, 57}, {10000, 75}};
    for (const CountUpCase& c : cases) {
        SCOPED_TRACE(c.finalScore);
        const std::vector<int> labels = CountUpLabels(c.finalScore);
        ASSERT_EQ(labels.size(), c.frames);
        EXPECT_EQ(labels.back(), c.finalScore);
        for (size_t i = 1; i < labels.size(); ++i) {
            EXPECT_LE(labels[i - 1], labels[i]) << "frame " << i;
            EXPECT_LE(labels[i], c.finalScore) << "frame " << i;
        }
    }
}

// Where a float no longer holds every integer the count-up still ends, and on the score itself.
TEST(CountUpTest, AScoreBeyondWhatAFloatHoldsExactlyStillEndsOnTheScore) {
    // Just above 2^22 floats lie half a point apart, and 2^24 + 1 is the first integer a float
    // cannot hold. The largest int turns into 2147483648 as a float, one more than an int can
    // take.
    for (const int score : {4194305, 16777217, 123456789, 2147483647}) {
        SCOPED_TRACE(score);
        const std::vector<int> labels = CountUpLabels(score);
        ASSERT_FALSE(labels.empty());
        // A list of 1000 was cut off by the limit in CountUpLabels and not ended by a last frame.
        ASSERT_LT(labels.size(), 1000u);
        EXPECT_EQ(labels.back(), score);
        for (size_t i = 1; i < labels.size(); ++i) EXPECT_LE(labels[i - 1], labels[i]);
    }
}

TEST(CountUpTest, AScoreOfZeroWritesNothing) {
    EXPECT_TRUE(CountUpLabels(0).empty());
}

TEST(CountUpTest, EachStepClosesOneEighthOfTheGap) {
    EXPECT_FLOAT_EQ(CountUpStep(0, 8), 1);
    EXPECT_FLOAT_EQ(CountUpStep(1, 9), 2);
    EXPECT_FLOAT_EQ(CountUpStep(100, 100), 100);
}

TEST(CountUpTest, HalvesRoundToTheEvenNeighbour) {
    struct Case {
        float value;
        int rounded;
    };
    // The last three rows lie outside the range of int, where a plain cast is undefined, so the
    // result must stop at the nearest limit. The lowest int is written as a subtraction because
    // 2147483648 does not fit an int.
    const Case cases[] = {{0.5f, 0},
                          {1.5f, 2},
                          {2.5f, 2},
                          {3.5f, 4},
                          {999.5f, 1000},
                          {1000.5f, 1000},
                          {2.4999f, 2},
                          {2.5001f, 3},
                          {-0.5f, 0},
                          {-1.5f, -2},
                          {7.0f, 7},
                          {0.49f, 0},
                          {2147483648.0f, 2147483647},
                          {3e9f, 2147483647},
                          {-3e9f, -2147483647 - 1}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}
