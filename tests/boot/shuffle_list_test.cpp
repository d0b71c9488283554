/*
 * Checks that the shuffle keeps the elements, spreads orders evenly and takes a fixed number of
 * draws. Some tests run a twin generator on the same seed: they repeat the draws the shuffle
 * should make and compare the next value, so one draw too many or too few shows. Others look at
 * the list itself, with fixed seeds, so a result repeats from run to run.
 */
#include "boot/shuffle_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <vector>

#include "engine/core/random.h"

namespace {

TEST(ShuffleList, ListsOfZeroOrOneElementDrawNothing) {
    Random random(99);
    Random twin(99);
    std::vector<int> empty;
    std::vector<int> one = {5};
    ShuffleList::Shuffle(empty, random);
    ShuffleList::Shuffle(one, random);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_EQ(random.Next(), twin.Next());
}

TEST(ShuffleList, DrawsOncePerElementPastTheFirst) {
    Random random(3);
    Random twin(3);
    std::vector<int> list(10);
    ShuffleList::Shuffle(list, random);
    // Ten elements take nine draws, with upper bounds from 10 down to 2.
    for (int n = 10; n > 1; --n) twin.Range(0, n);
    EXPECT_EQ(random.Next(), twin.Next());
}

TEST(ShuffleList, TwoElementsSwapExactlyWhenTheDrawIsZero) {
    for (uint64_t seed = 0; seed < 32; ++seed) {
        Random random(seed);
        Random twin(seed);
        std::array<char, 2> list = {'a', 'b'};
        ShuffleList::Shuffle(list, random);
        // Range(0, 2) gives 0 or 1: 0 puts b first and 1 leaves the pair as it was.
        const std::array<char, 2> expected =
            twin.Range(0, 2) == 0 ? std::array<char, 2>{'b', 'a'} : std::array<char, 2>{'a', 'b'};
        EXPECT_EQ(list, expected) << "seed " << seed;
    }
}

TEST(ShuffleList, KeepsEveryElement) {
    Random random(11);
    std::vector<int> list(64);
    std::iota(list.begin(), list.end(), 0);
    ShuffleList::Shuffle(list, random);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(64);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    // A shuffle that does nothing would pass the comparison above; this line catches it.
    EXPECT_NE(list, expected);
}

TEST(ShuffleList, EveryOrderOfFourIsAboutEquallyLikely) {
    // 24 orders, 48000 shuffles: 2000 each expected, with a standard deviation near 44. A
    // shuffle that draws from the whole list each step is off by hundreds on some orders.
    Random random(2024);
    std::map<std::array<int, 4>, int> counts;
    for (int i = 0; i < 48000; ++i) {
        std::array<int, 4> list = {0, 1, 2, 3};
        ShuffleList::Shuffle(list, random);
        ++counts[list];
    }
    // The map holds the orders that occurred, so a missing one has no entry for the loop below to
    // test.
    ASSERT_EQ(counts.size(), 24u);
    for (const auto& [order, count] : counts) {
        EXPECT_NEAR(count, 2000, 250) << order[0] << order[1] << order[2] << order[3];
    }
}

TEST(ShuffleList, WorksOnPlainArraysAndBitVectors) {
    Random random(5);
    int plain[3] = {1, 2, 3};
    ShuffleList::Shuffle(plain, random);
    EXPECT_TRUE(std::is_permutation(std::begin(plain), std::end(plain),
                                    std::array<int, 3>{1, 2, 3}.begin()));

    // Elements of vector<bool> are reached through proxy objects and not bool&, so a swap through
    // plain references would not compile.
    std::vector<bool> bits = {true, false, false, false};
    ShuffleList::Shuffle(bits, random);
    EXPECT_EQ(std::count(bits.begin(), bits.end(), true), 1);
}

}  // namespace
