#include <gtest/gtest.h>

#include <array>

#include "engine/core/random.h"

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, RangeStaysInItsHalfOpenBoundsAndCoversThem) {
    Random r(1);
    std::array<int, 6> seen{};
    for (int i = 0; i < 6000; ++i) {
        const int x = r.Range(-2, 4);
        ASSERT_GE(x, -2);
        ASSERT_LT(x, 4);
        ++seen[static_cast<size_t>(x + 2)];
    }
    for (int n : seen) EXPECT_NEAR(n, 1000, 150);
    // An empty range gives its lower end, as the generator's draw of 0 from 0 pieces needs.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_GE(r.Range(INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST(RandomTest, ValueIsBetweenZeroAndOneInclusive) {
    Random r(3);
    float lo = 1, hi = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}
