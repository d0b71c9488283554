/*
 * Checks the weight text at the level of one cell, of the split into lines, and of the whole text
 * stored in the tier arrays. A line's position decides the piece and a cell's position decides the
 * tier; header and label carry no data. Some tests fill the arrays with a marker value first and
 * then read one piece across the tiers, so a skipped cell can be told from a stored one.
 */
#include "boot/weight_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The texts parsed over this value hold no 9, so a 9 afterwards means nothing was stored.
constexpr float kUntouched = 9;

// Tier arrays already holding a value everywhere, so a cell that sets nothing shows.
TierArrays Prefilled() {
    TierArrays tiers;
    for (int tier = 0; tier < kTierCount; ++tier) tiers.Tier(tier).fill(kUntouched);
    return tiers;
}

std::vector<float> WeightsOfPiece(const TierArrays& tiers, std::size_t piece) {
    std::vector<float> weights;
    for (int tier = 0; tier < kTierCount; ++tier) weights.push_back(tiers.Tier(tier)[piece]);
    return weights;
}

TEST(ParseDataPercent, CellJGoesToTheJthTierInNameOrder) {
    TierArrays tiers;
    ParseDataPercent("header\nlabel,1,2,3,4,5,6,7,8,9,10", tiers);
    EXPECT_EQ(tiers.Percent0[0], 1);
    EXPECT_EQ(tiers.Percent200[0], 2);
    EXPECT_EQ(tiers.Percent300[0], 3);
    EXPECT_EQ(tiers.Percent700[0], 4);
    EXPECT_EQ(tiers.Percent800[0], 5);
    EXPECT_EQ(tiers.Percent1000[0], 6);
    EXPECT_EQ(tiers.Percent1100[0], 7);
    EXPECT_EQ(tiers.Percent1200[0], 8);
    EXPECT_EQ(tiers.Percent2000[0], 9);
    EXPECT_EQ(tiers.Percent3000[0], 10);
    EXPECT_EQ(WeightsOfPiece(tiers, 0), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(ParseDataPercent, HeaderAndLabelAreIgnoredWhateverTheyHold) {
    TierArrays tiers = Prefilled();
    ParseDataPercent("5,5,5,5,5,5,5,5,5,5,5\n7,1,1,1,1,1,1,1,1,1,1", tiers);
    EXPECT_EQ(WeightsOfPiece(tiers, 0), std::vector<float>(kTierCount, 1));
    // Piece 1 would change if the header were counted as piece 0.
    EXPECT_EQ(WeightsOfPiece(tiers, 1), std::vector<float>(kTierCount, kUntouched));
}

TEST(ParseDataPercent, LinesAreCountedAsTheyStand) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<float> piece0;
        std::vector<float> piece1;
        std::vector<float> piece2;
    };
    const std::vector<float> untouched(kTierCount, kUntouched);
    const std::vector<float> ones(kTierCount, 1);
    const std::vector<float> twos(kTierCount, 2);
    // A skipped line or cell keeps its place. When the line after the header is empty, that line
    // is piece 0 and b is piece 1; in "a,,,,1" three empty cells leave the first three tiers alone
    // and the 1 goes to tier 3.
    const Case cases[] = {
        {"an empty line is a line", "h\n\nb,1,1,1,1,1,1,1,1,1,1", untouched, ones, untouched},
        {"a line without comma sets nothing", "h\nlabel only\nb,1,1,1,1,1,1,1,1,1,1", untouched,
         ones, untouched},
        {"final line feed", "h\na,1,1,1,1,1,1,1,1,1,1\n", ones, untouched, untouched},
        {"CR LF", "h\r\na,1,1,1,1,1,1,1,1,1,1\r\nb,2,2,2,2,2,2,2,2,2,2\r\n", ones, twos, untouched},
        {"short line", "h\na,1,1\n", {1, 1, 9, 9, 9, 9, 9, 9, 9, 9}, untouched, untouched},
        {"cells after the tenth",
         "h\na,1,1,1,1,1,1,1,1,1,1,2,x\nb,2",
         ones,
         {2, 9, 9, 9, 9, 9, 9, 9, 9, 9},
         untouched},
        {"empty cells are cells",
         "h\na,,,,1",
         {9, 9, 9, 1, 9, 9, 9, 9, 9, 9},
         untouched,
         untouched},
        {"a cell that is no number keeps its value",
         "h\na,1O,2",
         {9, 2, 9, 9, 9, 9, 9, 9, 9, 9},
         untouched,
         untouched},
    };
    for (const Case& c : cases) {
        TierArrays tiers = Prefilled();
        ParseDataPercent(c.text, tiers);
        EXPECT_EQ(WeightsOfPiece(tiers, 0), c.piece0) << c.name;
        EXPECT_EQ(WeightsOfPiece(tiers, 1), c.piece1) << c.name;
        EXPECT_EQ(WeightsOfPiece(tiers, 2), c.piece2) << c.name;
    }
}

TEST(ParseDataPercent, StoresEveryLineUpToTheLastEntryAndDropsTheRest) {
    std::string text = "header\n";
    // Line n holds the value n and belongs to piece n - 1, so the last entry must hold kMaxPieces;
    // the three lines after it have no entry and must not overwrite one.
    for (int line = 1; line <= kMaxPieces + 3; ++line) text += "p," + std::to_string(line) + "\n";
    TierArrays tiers;
    ParseDataPercent(text, tiers);
    EXPECT_EQ(tiers.Percent0[0], 1);
    EXPECT_EQ(tiers.Percent0[kMaxPieces - 1], kMaxPieces);
}

TEST(ParseWeight, AcceptsSignedDecimalsWithWhiteSpace) {
    // A negative weight is accepted here and refused by the load. CR counts as white space, which
    // the last cell of a CR LF line needs, and 007 is read as decimal.
    const struct {
        const char* cell;
        float value;
    } cases[] = {{"12.5", 12.5f},  {"0", 0},        {" 3 ", 3},      {"\t4\r", 4},
                 {"+2.25", 2.25f}, {"-1.5", -1.5f}, {"007", 7},      {"0.004", 0.004f},
                 {"20.5", 20.5f},  {"-0", 0},       {"100.000", 100}};
    for (const auto& c : cases) {
        const std::optional<float> weight = ParseWeight(c.cell);
        ASSERT_TRUE(weight.has_value()) << '"' << c.cell << '"';
        EXPECT_EQ(*weight, c.value) << '"' << c.cell << '"';
    }
}

TEST(ParseWeight, RejectsAnythingElse) {
    // Digits are needed on both sides of a point, and forms strtof would take, such as 1e3, 0x10,
    // nan and inf, are refused.
    for (const char* cell : {"", " ", "1O", "1.", ".5", "1e3", "0x10", "1 2", "+", "-", "+-1",
                             "1,5", "nan", "inf", "1.2.3", "--1", "5%"}) {
        EXPECT_FALSE(ParseWeight(cell).has_value()) << '"' << cell << '"';
    }
}

TEST(SplitWeightLines, KeepsLinesPastTheTierArraysAndCutsCellsAfterTheTenth) {
    const std::vector<WeightLine> lines =
        SplitWeightLines("h\na,1,2,3,4,5,6,7,8,9,10,11,12\n\nno comma\nb, 7 \r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].index, 1);
    EXPECT_EQ(lines[0].tierCells.size(), 10u);
    EXPECT_EQ(lines[0].tierCells.back(), "10");
    EXPECT_EQ(lines[1].index, 4);
    ASSERT_EQ(lines[1].tierCells.size(), 1u);
    EXPECT_EQ(lines[1].tierCells[0], " 7 \r");
}

}  // namespace
