/*
 * Checks how a catalogue is built from cubes and a table of weights. InitBlockData makes the
 * shapes and the entries that point to them, then gives each entry a range of draw numbers;
 * InitPercentBlockData later replaces only the weights and ranges. The ranges follow one another
 * from 1, each as wide as its weight times 100, cut to a whole number. The last test goes through
 * every draw to show that an entry without a weight is not reached.
 */
#include "boot/piece_catalogue.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "boot/piece_generator.h"
#include "boot/weight_text.h"
#include "tests/boot/catalogue_builders.h"

namespace {

struct RangeCase {
    const char* name;
    std::vector<float> weights;
    std::vector<std::pair<int32_t, int32_t>> ranges;  // percentNumMin, percentNumMax
    float sum;
};

// GoogleTest finds this by its name and argument type and prints the case's name instead of its
// raw bytes.
void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.name;
}

class WeightToRange : public ::testing::TestWithParam<RangeCase> {};

// A range starts one past the end of the one before. In the worked example 10 gives 1 to 1000, and
// 20.5 gives 2050 numbers, 1001 to 3050. A width of 0 leaves the minimum one above the maximum,
// which is how an empty range looks.
TEST_P(WeightToRange, RangesTouchAndTruncateEachWidthInFloat) {
    const RangeCase& c = GetParam();
    const PieceCatalogue catalogue = CatalogueWithWeights(c.weights);
    ASSERT_EQ(catalogue.listBlockDataStruct.size(), c.ranges.size());
    for (std::size_t i = 0; i < c.ranges.size(); ++i) {
        const BlockDataStruct& entry = catalogue.listBlockDataStruct[i];
        EXPECT_EQ(entry.percent, c.weights[i]) << "piece " << i;
        EXPECT_EQ(entry.percentNumMin, c.ranges[i].first) << "piece " << i;
        EXPECT_EQ(entry.percentNumMax, c.ranges[i].second) << "piece " << i;
    }
    // The sum adds the products before they are cut, so it can exceed the last maximum; the
    // tolerance allows for float rounding.
    EXPECT_NEAR(catalogue.SumPercentBlock, c.sum, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeightToRange,
    ::testing::Values(
        // 0.004 x 100 truncates to an empty range, yet its 0.4 still counts in the sum.
        RangeCase{"WorkedExample",
                  {10, 20.5f, 0.004f, 69.5f},
                  {{1, 1000}, {1001, 3050}, {3051, 3050}, {3051, 10000}},
                  10000.4f},
        RangeCase{"ZeroWeights", {0, 5, 0}, {{1, 0}, {1, 500}, {501, 500}}, 500},
        // In 32-bit float 0.01 x 100 is exactly 1 (in double it falls just short), while
        // 0.53 x 100 falls just short of 53 and loses a draw number.
        RangeCase{"FloatTruncation", {0.01f, 0.53f}, {{1, 1}, {2, 53}}, 54}),
    [](const auto& testInfo) { return testInfo.param.name; });

// The products add up to 10000.4. Cut to a whole number this equals the last range's maximum, so
// the 0.4 of the piece with an empty range adds no draw.
TEST(WeightToRange, SumOfWorkedExampleTruncatesToTenThousandDraws) {
    const PieceCatalogue catalogue = CatalogueWithWeights({10, 20.5f, 0.004f, 69.5f});
    EXPECT_EQ(static_cast<int32_t>(catalogue.SumPercentBlock), 10000);
}

TEST(InitBlockData, TransposesAuthoredRowsIntoColumnMajorMatrix) {
    const std::vector<Cube> cubes = {CubeFromRows(
        {{0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 1, 0, 0, 0}})};
    PieceCatalogue catalogue;
    // The empty braces give a table of zero weights; only the shape matters here.
    catalogue.InitBlockData(&cubes, {});
    const BlockShape& shape = *catalogue.listBlockData.at(0);
    EXPECT_TRUE(shape.HasBlock(4, 0));  // Rows[0].Colls[4]: the top-right corner
    // The mirrored cell must be empty: a build that forgot to swap rows and columns would put the
    // block here.
    EXPECT_FALSE(shape.HasBlock(0, 4));
    EXPECT_TRUE(shape.HasBlock(1, 4));  // Rows[4].Colls[1]
    EXPECT_EQ(shape.BlockCount(), 2);
}

TEST(InitBlockData, OnlyAValueOfOneIsABlock) {
    const std::vector<Cube> cubes = {CubeFromRows(
        {{2, 0, 0, 0, 0}, {0, -1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}})};
    PieceCatalogue catalogue;
    catalogue.InitBlockData(&cubes, {});
    const BlockShape& shape = *catalogue.listBlockData.at(0);
    // The matrix keeps the 2 as authored; it is HasBlock and BlockCount that take only 1 as a
    // block.
    EXPECT_EQ(shape[0][0], 2);
    EXPECT_FALSE(shape.HasBlock(0, 0));
    EXPECT_FALSE(shape.HasBlock(1, 1));
    EXPECT_EQ(shape.BlockCount(), 1);
}

TEST(InitBlockData, IgnoresRowsAndCellsPastTheFifth) {
    // Of the first 5 x 5 cells only the middle one is set, while the sixth column and sixth row
    // are full of ones, so any cell read too far raises the count.
    const std::vector<Cube> cubes = {CubeFromRows({{0, 0, 0, 0, 0, 1},
                                                   {0, 0, 0, 0, 0, 1},
                                                   {0, 0, 1, 0, 0, 1},
                                                   {0, 0, 0, 0, 0, 1},
                                                   {0, 0, 0, 0, 0, 1},
                                                   {1, 1, 1, 1, 1, 1}})};
    PieceCatalogue catalogue;
    catalogue.InitBlockData(&cubes, {});
    EXPECT_EQ(catalogue.listBlockData.at(0)->BlockCount(), 1);
}

TEST(InitBlockData, EntriesShareTheShapeObjectAndKnowTheirId) {
    const std::vector<Cube> cubes(3, SingleBlockCube());
    PieceCatalogue catalogue;
    catalogue.InitBlockData(&cubes, {});
    ASSERT_EQ(catalogue.listBlockData.size(), 3u);
    ASSERT_EQ(catalogue.listBlockDataStruct.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Compares addresses, not contents: the entry must point to the very shape in the list.
        EXPECT_EQ(catalogue.listBlockDataStruct[i].grid.get(), catalogue.listBlockData[i].get());
        EXPECT_EQ(catalogue.listBlockDataStruct[i].pos, static_cast<int32_t>(i));
    }
    // Equal shapes are still separate objects, one per piece.
    EXPECT_NE(catalogue.listBlockData[0].get(), catalogue.listBlockData[1].get());
}

TEST(InitBlockData, RebuildReplacesCatalogueAndResetsTier) {
    PieceCatalogue catalogue = CatalogueWithWeights({40, 60});
    // Leaves other weights, ranges and a tier behind, so that the rebuild has something to
    // replace: two pieces become three and tier 7 becomes 0.
    catalogue.InitPercentBlockData(WeightsOf({100, 0}));
    catalogue._levelPercent = 7;

    const std::vector<Cube> cubes(3, SingleBlockCube());
    catalogue.InitBlockData(&cubes, WeightsOf({20, 30, 50}));

    EXPECT_EQ(catalogue.listBlockData.size(), 3u);
    EXPECT_EQ(catalogue.listBlockDataStruct.size(), 3u);
    EXPECT_EQ(catalogue._levelPercent, 0);
    EXPECT_EQ(catalogue.listBlockDataStruct[0].percentNumMin, 1);
    // Weights 20, 30 and 50 give 1 to 2000, 2001 to 5000 and 5001 to 10000. Ranges carried on from
    // the old catalogue would end higher.
    EXPECT_EQ(catalogue.listBlockDataStruct[2].percentNumMax, 10000);
    EXPECT_NEAR(catalogue.SumPercentBlock, 10000, 0.01f);
}

TEST(InitBlockData, WithoutShapesChangesNothing) {
    PieceCatalogue catalogue = CatalogueWithWeights({40, 60});
    catalogue._levelPercent = 3;
    // Holding this pointer keeps the old shape alive, so a rebuilt one could not land at the same
    // address and pass the comparison by chance.
    const auto shape0 = catalogue.listBlockData[0];

    catalogue.InitBlockData(nullptr, WeightsOf({100}));

    ASSERT_EQ(catalogue.listBlockData.size(), 2u);
    EXPECT_EQ(catalogue.listBlockData[0], shape0);
    EXPECT_EQ(catalogue.listBlockDataStruct[1].percent, 60);
    EXPECT_EQ(catalogue.listBlockDataStruct[1].percentNumMax, 10000);
    EXPECT_NEAR(catalogue.SumPercentBlock, 10000, 0.01f);
    EXPECT_EQ(catalogue._levelPercent, 3);
}

TEST(InitBlockData, UncheckedContentStaysInBounds) {
    // The loader rejects both; the build must still not read past what it was given.
    std::vector<Cube> cubes(kMaxPieces + 1, SingleBlockCube());
    // Two rows, the second with two cells: 5 + 2 = 7 blocks, and the cells that were not given
    // count as empty.
    cubes[0] = CubeFromRows({{1, 1, 1, 1, 1}, {1, 1}});
    TierWeights percent{};
    // Every weight in the table is 1, so the 0 expected for the piece past its end cannot have
    // come from the table.
    percent.fill(1);
    PieceCatalogue catalogue;
    catalogue.InitBlockData(&cubes, percent);

    EXPECT_EQ(catalogue.listBlockData[0]->BlockCount(), 7);
    const BlockDataStruct& past = catalogue.listBlockDataStruct.at(kMaxPieces);
    EXPECT_EQ(past.percent, 0);
    // The minimum one above the maximum is an empty range, so the extra piece takes no draw
    // numbers.
    EXPECT_EQ(past.percentNumMin, past.percentNumMax + 1);
}

TEST(InitPercentBlockData, RewritesWeightsAndRangesButKeepsShapesAndTier) {
    PieceCatalogue catalogue = CatalogueWithWeights({10, 20.5f, 0.004f, 69.5f});
    catalogue._levelPercent = 4;
    const auto grid1 = catalogue.listBlockDataStruct[1].grid;

    // The first two weights become 0 and their ranges empty, so the third piece starts at 1 again:
    // 50 x 100 gives 1 to 5000, then 5001 to 10000. The tier number set above must stay, since
    // this call does not touch it.
    catalogue.InitPercentBlockData(WeightsOf({0, 0, 50, 50}));

    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {1, 0}, {1, 0}, {1, 5000}, {5001, 10000}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const BlockDataStruct& entry = catalogue.listBlockDataStruct[i];
        EXPECT_EQ(entry.percentNumMin, expected[i].first) << "piece " << i;
        EXPECT_EQ(entry.percentNumMax, expected[i].second) << "piece " << i;
        EXPECT_EQ(entry.pos, static_cast<int32_t>(i));
    }
    EXPECT_EQ(catalogue.listBlockDataStruct[2].percent, 50);
    EXPECT_EQ(catalogue.listBlockDataStruct[1].grid, grid1);
    EXPECT_NEAR(catalogue.SumPercentBlock, 10000, 0.01f);
    EXPECT_EQ(catalogue._levelPercent, 4);
}

TEST(InitBlockData, PiecesWithoutAWeightLineAreNeverDrawn) {
    TierArrays tiers;
    // Two weight lines for four pieces: the last two keep weight 0 and so have empty ranges.
    ParseDataPercent("piece,weights\nfirst,60\nsecond,40\n", tiers);
    const std::vector<Cube> cubes(4, SingleBlockCube());
    PieceCatalogue catalogue;
    catalogue.InitBlockData(&cubes, tiers.Percent0);

    const auto drawCount = static_cast<int32_t>(catalogue.SumPercentBlock);
    ASSERT_EQ(drawCount, 10000);
    // Draws run from 0 to 9999 although the ranges start at 1, so both ends are tried. The
    // assertion stops at the first wrong draw rather than reporting thousands.
    for (int32_t r = 0; r < drawCount; ++r) {
        const int32_t id = PieceGenerator::BlockIdOfDraw(catalogue, r);
        ASSERT_LT(id, 2) << "draw " << r;
    }
}

}  // namespace
