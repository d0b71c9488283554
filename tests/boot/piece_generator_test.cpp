/*
 * Checks how a score picks a weight tier, how a draw number picks a piece, and when a draw reloads
 * the weights. The first tests call the static mapping functions and compare seeded draws with a
 * twin generator on the same seed. In the TierLoading tests the loaded weights and _levelPercent
 * carry over from draw to draw, so some tests reset one or both before starting a new sequence.
 */
#include "boot/piece_generator.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/random.h"
#include "tests/boot/catalogue_builders.h"

namespace {

TEST(TierOfScore, IsTheHighestThresholdStrictlyBelowTheScore) {
    const struct {
        int32_t score;
        int32_t tier;
    } cases[] = {{INT_MIN, 0}, {0, 0},    {200, 0},  {201, 1},    {300, 1},  {301, 2},
                 {700, 2},     {701, 3},  {800, 3},  {801, 4},    {1000, 4}, {1001, 5},
                 {1100, 5},    {1101, 6}, {1200, 6}, {1201, 7},   {2000, 7}, {2001, 8},
                 {2500, 8},    {3000, 8}, {3001, 9}, {INT_MAX, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(PieceGenerator::TierOfScore(c.score), c.tier) << "score " << c.score;
    }
}

TEST(BlockIdOfDraw, FollowsTheRangesAndFallsBackToPieceZero) {
    // A weight of 1 is worth 100 draw numbers. Piece 0 ends at 1000, piece 1 covers 1001 to 3050,
    // the 0.4 of a number for piece 2 leaves it an empty range, and piece 3 takes 3051 to 10000.
    // Draws outside, such as -1 and 10001, give piece 0.
    const PieceCatalogue catalogue = CatalogueWithWeights({10, 20.5f, 0.004f, 69.5f});
    const struct {
        int32_t r;
        int32_t id;
    } cases[] = {{-1, 0},   {0, 0},    {1, 0},    {1000, 0},  {1001, 1},
                 {3050, 1}, {3051, 3}, {9999, 3}, {10000, 3}, {10001, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PieceGenerator::BlockIdOfDraw(catalogue, c.r), c.id) << "r " << c.r;
    }
}

TEST(BlockIdOfDraw, AnEmptyRangeIsNeverHit) {
    const PieceCatalogue catalogue = CatalogueWithWeights({10, 20.5f, 0.004f, 69.5f});
    for (int32_t r = 0; r < 10000; ++r) {
        ASSERT_NE(PieceGenerator::BlockIdOfDraw(catalogue, r), 2) << "r " << r;
    }
}

TEST(GetRandomBlockId, DrawsFromZeroToBelowTheTruncatedSum) {
    // The twin shows the one draw each call makes: r in 0 .. trunc(10000.4) - 1.
    PieceCatalogue catalogue = CatalogueWithWeights({10, 20.5f, 0.004f, 69.5f});
    // Score 0 is tier 0, which a draw does not load, so the weights built above stay in place.
    const TierArrays tiers;
    Random random(42);
    Random twin(42);
    for (int i = 0; i < 2000; ++i) {
        const int32_t expected = PieceGenerator::BlockIdOfDraw(catalogue, twin.Range(0, 10000));
        ASSERT_EQ(PieceGenerator::GetRandomBlockId(catalogue, tiers, 0, random), expected);
    }
}

TEST(GetRandomBlockId, OddsFollowTheWeights) {
    PieceCatalogue catalogue = CatalogueWithWeights({25, 75});
    const TierArrays tiers;
    Random random(7);
    constexpr int kDraws = 40000;
    int ones = 0;
    for (int i = 0; i < kDraws; ++i) {
        ones += PieceGenerator::GetRandomBlockId(catalogue, tiers, 0, random) == 1 ? 1 : 0;
    }
    // The standard deviation of this share is about 0.002, so 0.015 leaves wide room while swapped
    // or equal odds still fail.
    EXPECT_NEAR(static_cast<double>(ones) / kDraws, 0.75, 0.015);
}

// Ten pieces; tier t gives all its weight to piece t, so the loaded tier shows in the entries.
class TierLoading : public ::testing::Test {
protected:
    TierLoading() : catalogue_(CatalogueWithWeights(std::vector<float>(kTierCount, 0))) {
        for (int tier = 0; tier < kTierCount; ++tier) {
            tiers_.Tier(tier)[static_cast<std::size_t>(tier)] = 100;
        }
        catalogue_.InitPercentBlockData(tiers_.Percent0);
    }

    int32_t Draw(int32_t score) {
        return PieceGenerator::GetRandomBlockId(catalogue_, tiers_, score, random_);
    }

    // The piece whose range holds the draws of the loaded weights.
    int32_t LoadedPiece() const {
        // A weight of 100 spans 100 * 100 = 10000 draw numbers and the zero weights span none, so
        // at most one entry matches; -1 means none does.
        for (const BlockDataStruct& entry : catalogue_.listBlockDataStruct) {
            if (entry.percentNumMax - entry.percentNumMin + 1 == 10000) return entry.pos;
        }
        return -1;
    }

    // A mark a reload would overwrite.
    void MarkLoadedWeights() { catalogue_.listBlockDataStruct[0].percent = -1; }
    // The mark changes percent and leaves the ranges alone, so draws and LoadedPiece still work
    // after it. Loaded weights are 0 or 100 here, so -1 cannot come from a reload.
    bool WeightsReloaded() const { return catalogue_.listBlockDataStruct[0].percent != -1; }

    TierArrays tiers_;
    PieceCatalogue catalogue_;
    Random random_{1};
};

TEST_F(TierLoading, ScoreAboveAThresholdLoadsItsTierOnceAtTheNextDraw) {
    const struct {
        int32_t score;
        int32_t tier;
    } cases[] = {{201, 1}, {2500, 8}, {3000, 8}, {3001, 9}, {3500, 9}};
    for (const auto& c : cases) {
        // Without this reset the tier of the case before would still be in place, and 3000 after
        // 2500 would not show a load.
        catalogue_.InitPercentBlockData(tiers_.Percent0);
        catalogue_._levelPercent = 0;

        Draw(c.score);
        EXPECT_EQ(catalogue_._levelPercent, c.tier) << "score " << c.score;
        EXPECT_EQ(LoadedPiece(), c.tier) << "score " << c.score;

        MarkLoadedWeights();
        Draw(c.score);
        EXPECT_FALSE(WeightsReloaded()) << "score " << c.score;
        EXPECT_EQ(catalogue_._levelPercent, c.tier) << "score " << c.score;
    }
}

TEST_F(TierLoading, TierZeroIsNeverLoadedByADraw) {
    Draw(200);
    EXPECT_EQ(catalogue_._levelPercent, 0);
    EXPECT_EQ(LoadedPiece(), 0);

    Draw(3500);
    MarkLoadedWeights();
    // A score back below the first threshold keeps the tier 9 weights; that is why a new game has
    // to load tier 0 itself.
    Draw(150);
    EXPECT_FALSE(WeightsReloaded());
    EXPECT_EQ(catalogue_._levelPercent, 9);
    EXPECT_EQ(LoadedPiece(), 9);
}

TEST_F(TierLoading, NewGameAfterTierNineLoadsTierOneAboveTwoHundred) {
    Draw(3500);
    ASSERT_EQ(catalogue_._levelPercent, 9);

    // What a new game does.
    catalogue_.InitPercentBlockData(tiers_.Percent0);
    catalogue_._levelPercent = 0;

    Draw(150);
    EXPECT_EQ(LoadedPiece(), 0);
    Draw(250);
    EXPECT_EQ(catalogue_._levelPercent, 1);
    EXPECT_EQ(LoadedPiece(), 1);
}

TEST_F(TierLoading, ATierWithoutDrawablePiecesAlwaysGivesPieceZero) {
    // All zero: no draw numbers at all. Just under 0.01: a few draw numbers but no range.
    for (const float weight : {0.0f, 0.009f}) {
        tiers_.Percent3000.fill(weight);
        // Back to 0 so that the next draw loads tier 9 again with the newly filled weights.
        catalogue_._levelPercent = 0;
        for (int i = 0; i < 200; ++i) ASSERT_EQ(Draw(3500), 0) << "weight " << weight;
        EXPECT_EQ(catalogue_._levelPercent, 9);
    }
}

}  // namespace
