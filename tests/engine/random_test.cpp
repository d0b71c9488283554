#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "tests/support/bits.h"

namespace {
// The published generators as their authors wrote them (Vigna's splitmix64.c and Blackman and
// Vigna's xoshiro256starstar.c), kept apart from the game's code so a slip in one shows against
// the other. A seed fills the four state words with four splitmix64 outputs, as the authors advise.
uint64_t ReferenceSplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

class ReferenceXoshiro256StarStar {
public:
    explicit ReferenceXoshiro256StarStar(uint64_t seed) {
        for (uint64_t& word : s_) word = ReferenceSplitMix64(seed);
    }
    uint64_t next() {
        const uint64_t result = std::rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = std::rotl(s_[3], 45);
        return result;
    }

private:
    std::array<uint64_t, 4> s_{};
};

std::vector<uint64_t> Outputs(Random r, size_t n) {
    std::vector<uint64_t> out(n);
    for (uint64_t& v : out) v = r.Next();
    return out;
}
}  // namespace

TEST(RandomTest, ReferenceSeedingMatchesThePublishedSplitMix64Values) {
    // The sequence from seed 1234567 that the splitmix64 test suites publish.
    uint64_t x = 1234567;
    std::vector<uint64_t> out(5);
    for (uint64_t& v : out) v = ReferenceSplitMix64(x);
    EXPECT_EQ(out, (std::vector<uint64_t>{6457827717110365317u, 3203168211198807973u,
                                          9817491932198370423u, 4593380528125082431u,
                                          16408922859458223821u}));
}

// A saved seed must replay the same game on any build: the first outputs are the published ones
// of xoshiro256** seeded through splitmix64.
TEST(RandomTest, FirstOutputsAreThePublishedXoshiro256StarStarValues) {
    struct Known {
        uint64_t seed;
        std::vector<uint64_t> first;
    };
    const Known known[] = {
        {0, {0x99ec5f36cb75f2b4, 0xbf6e1f784956452a, 0x1a5f849d4933e6e0, 0x6aa594f1262d2d2c}},
        {1, {0xb3f2af6d0fc710c5, 0x853b559647364cea, 0x92f89756082a4514, 0x642e1c7bc266a3a7}},
        {42, {0x15780b2e0c2ec716, 0x6104d9866d113a7e, 0xae17533239e499a1, 0xecb8ad4703b360a1}},
    };
    for (const Known& k : known) {
        SCOPED_TRACE(::testing::Message() << "seed " << k.seed);
        EXPECT_EQ(Outputs(Random(k.seed), 4), k.first);
        // Seeding again starts the same sequence over, whatever came before.
        Random reseeded(k.seed + 99);
        reseeded.Next();
        reseeded.Seed(k.seed);
        EXPECT_EQ(Outputs(reseeded, 4), k.first);
    }
}

TEST(RandomTest, LongRunsMatchTheReferenceGenerator) {
    for (const uint64_t seed :
         {uint64_t{0}, uint64_t{1}, uint64_t{7}, uint64_t{0x0123456789abcdef}, UINT64_MAX}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        ReferenceXoshiro256StarStar reference(seed);
        std::vector<uint64_t> expected(2000);
        for (uint64_t& v : expected) v = reference.next();
        EXPECT_EQ(Outputs(Random(seed), expected.size()), expected);
    }
}

// What the game draws from the raw outputs is pinned too: the pieces and colours of a seeded game.
// Range keeps an output r unless r < 2^64 mod span and gives min + r mod span; Value takes the top
// 24 bits over 2^24 - 1 in float.
TEST(RandomTest, RangeAndValueOfASeedAreFixed) {
    Random r(1);
    std::vector<int> digits(12);
    for (int& d : digits) d = r.Range(0, 10);
    EXPECT_EQ(digits, (std::vector<int>{7, 2, 0, 3, 1, 2, 6, 9, 1, 8, 1, 0}));

    Random wide(1);
    std::vector<int> full(4);
    for (int& v : full) v = wide.Range(INT32_MIN, INT32_MAX);
    EXPECT_EQ(full, (std::vector<int>{1136246834, 1282515584, 455269482, -1500200925}));

    Random v(1);
    std::vector<uint32_t> bits(4);
    for (uint32_t& b : bits) b = BitsOf(v.Value());
    // 0.70292187, 0.52043664, 0.57410574, 0.39132860
    EXPECT_EQ(bits, (std::vector<uint32_t>{0x3f33f2b0, 0x3f053b56, 0x3f12f898, 0x3ec85c39}));
}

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
