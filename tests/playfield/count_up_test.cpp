#include "screens/count_up.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// The labels the count-up writes, one per frame after the 1 s wait, as the popup runs it.
std::vector<int> CountUpLabels(int finalScore) {
    std::vector<int> labels;
    float shown = 0;
    while (RoundHalfEven(shown) < finalScore) {
        shown = CountUpStep(shown, finalScore);
        labels.push_back(RoundHalfEven(shown));
    }
    return labels;
}

struct CountUpCase {
    int finalScore;
    size_t frames;
};
}  // namespace

TEST(CountUpTest, LengthGrowsWithTheLogarithmOfTheScoreAndEndsOnTheScore) {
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
    const Case cases[] = {{0.5f, 0},      {1.5f, 2},       {2.5f, 2},    {3.5f, 4},
                          {999.5f, 1000}, {1000.5f, 1000}, {2.4999f, 2}, {2.5001f, 3},
                          {-0.5f, 0},     {-1.5f, -2},     {7.0f, 7},    {0.49f, 0}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}
