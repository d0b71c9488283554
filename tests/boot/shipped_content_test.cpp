// Checks of the authored pieces and weights the game ships with.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "boot/piece_catalogue.h"
#include "boot/piece_content.h"
#include "boot/piece_generator.h"
#include "boot/text_scan.h"
#include "boot/weight_text.h"

namespace {

// A shape as its set of blocks, moved so its top-left block row and column are 0.
using Blocks = std::set<std::pair<int, int>>;

// Makes shapes compare by form and not by place: {(1,2), (2,2)} becomes {(0,0), (1,0)}. An empty
// set stays empty.
Blocks Normalised(const Blocks& blocks) {
    int minX = BlockShape::kSize;
    int minY = BlockShape::kSize;
    for (const auto& [x, y] : blocks) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
    }
    Blocks moved;
    for (const auto& [x, y] : blocks) moved.insert({x - minX, y - minY});
    return moved;
}

Blocks BlocksOf(const BlockShape& shape) {
    Blocks blocks;
    for (int x = 0; x < BlockShape::kSize; ++x) {
        for (int y = 0; y < BlockShape::kSize; ++y) {
            if (shape.HasBlock(x, y)) blocks.insert({x, y});
        }
    }
    return blocks;
}

// Rows drawn with 'X' for a block, top row first.
Blocks Drawn(const std::vector<std::string>& rows) {
    Blocks blocks;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == 'X') blocks.insert({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    return blocks;
}

Blocks Turned(const Blocks& blocks) {
    Blocks turned;
    // A quarter turn maps (x, y) to (-y, x), clockwise as y grows downwards. The new x values can
    // be negative, hence the normalising: the column {(0,0), (0,1)} gives {(0,0), (-1,0)} and ends
    // as the row {(1,0), (0,0)}.
    for (const auto& [x, y] : blocks) turned.insert({-y, x});
    return Normalised(turned);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives an empty text and no error; the test using it then fails
    // on its count of names.
    text << in.rdbuf();
    return text.str();
}

class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Loaded once for the suite, as the tests leave it unchanged. If the load throws, content_
        // stays null and SetUp stops the tests that follow.
        content_ = new PieceContent(LoadPieceContent(kContentDir));
        ParseDataPercent(content_->DataPercent, tiers_);
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(content_, nullptr);
        // A fresh catalogue starts with tier 0 for each test, so one that loads other tiers leaves
        // nothing behind. It is given the address of the shared DataCube, which lives until the
        // suite is torn down.
        catalogue_.InitBlockData(&content_->DataCube, tiers_.Percent0);
    }

    std::size_t PieceCount() const { return content_->DataCube.size(); }

    static inline const std::filesystem::path kContentDir = TESSARO_CONTENT_DIR;
    static inline PieceContent* content_ = nullptr;
    static inline TierArrays tiers_;
    PieceCatalogue catalogue_;
};

TEST_F(ShippedContent, LoadsWithoutErrorAndHasAFullCatalogue) {
    EXPECT_GE(PieceCount(), 30u);
    EXPECT_LE(PieceCount(), static_cast<std::size_t>(kMaxPieces));
    // The load accepts fewer weight lines than pieces, so a shipped piece without a weight line
    // would show here.
    EXPECT_EQ(SplitWeightLines(content_->DataPercent).size(), PieceCount());
}

TEST_F(ShippedContent, EachTierAddsUpTo100) {
    for (int tier = 0; tier < kTierCount; ++tier) {
        float sum = 0;
        for (std::size_t id = 0; id < PieceCount(); ++id) sum += tiers_.Tier(tier)[id];
        EXPECT_NEAR(sum, 100, 0.01) << "tier " << tier;
        // Weights past the shapes would be dead weight in that total.
        for (std::size_t id = PieceCount(); id < tiers_.Tier(tier).size(); ++id) {
            ASSERT_EQ(tiers_.Tier(tier)[id], 0) << "tier " << tier << " piece " << id;
        }
    }
}

TEST_F(ShippedContent, EveryShapeHasABlockAndNoTwoAreAlike) {
    for (std::size_t id = 0; id < PieceCount(); ++id) {
        const BlockShape& shape = *catalogue_.listBlockData[id];
        EXPECT_GE(shape.BlockCount(), 1) << "piece " << id;
        for (std::size_t other = 0; other < id; ++other) {
            EXPECT_NE(shape, *catalogue_.listBlockData[other]) << "pieces " << other << ", " << id;
        }
    }
}

TEST_F(ShippedContent, EveryShapeIsCentredOnTheReferenceCell) {
    for (std::size_t id = 0; id < PieceCount(); ++id) {
        const Blocks blocks = BlocksOf(*catalogue_.listBlockData[id]);
        ASSERT_FALSE(blocks.empty());
        int minX = BlockShape::kSize, maxX = -1, minY = BlockShape::kSize, maxY = -1;
        for (const auto& [x, y] : blocks) {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        // The sum of the bounds is twice the middle, which avoids halves. A difference of 1 is
        // half a cell, which even widths need: with a reference of 2, columns 1 to 2 give 3 - 4 =
        // -1 and pass, while columns 0 to 1 give 1 - 4 = -3 and fail.
        EXPECT_LE(std::abs(minX + maxX - 2 * BlockShape::kReference), 1) << "piece " << id;
        EXPECT_LE(std::abs(minY + maxY - 2 * BlockShape::kReference), 1) << "piece " << id;
    }
}

TEST_F(ShippedContent, HoldsTheShapesPlayersExpectInEveryTurn) {
    std::set<Blocks> catalogue;
    for (const auto& shape : catalogue_.listBlockData)
        catalogue.insert(Normalised(BlocksOf(*shape)));

    // Turning cannot produce a mirror image, so L and J, and likewise S and Z, are listed
    // separately.
    const std::vector<std::vector<std::string>> expected = {
        {"X"},
        {"XX"},
        {"XXX"},
        {"XXXX"},
        {"XXXXX"},
        {"XX", "XX"},
        {"XXX", "XXX", "XXX"},
        {"XX", "X."},
        {"XXX", "X..", "X.."},
        {"X.", "X.", "XX"},  // L
        {".X", ".X", "XX"},  // J
        {"XXX", ".X."},      // T
        {".XX", "XX."},      // S
        {"XX.", ".XX"},      // Z
    };
    for (const auto& rows : expected) {
        Blocks shape = Normalised(Drawn(rows));
        for (int turn = 0; turn < 4; ++turn, shape = Turned(shape)) {
            EXPECT_TRUE(catalogue.count(shape) == 1) << rows.front() << "... turned " << turn;
        }
    }
}

TEST_F(ShippedContent, LaterTiersDealNoFewerBlocksPerPiece) {
    // Over every draw number the draw can make, exactly as the generator maps them to pieces.
    double previous = 0;
    for (int tier = 0; tier < kTierCount; ++tier) {
        catalogue_.InitPercentBlockData(tiers_.Tier(tier));
        // Cut to a whole number as the generator does, so the loop visits 0 to drawCount - 1, the
        // equally likely draws, and the mean is exact rather than sampled.
        const auto drawCount = static_cast<int32_t>(catalogue_.SumPercentBlock);
        ASSERT_GT(drawCount, 0) << "tier " << tier;
        long blocks = 0;
        for (int32_t r = 0; r < drawCount; ++r) {
            const int32_t id = PieceGenerator::BlockIdOfDraw(catalogue_, r);
            blocks += catalogue_.listBlockData[static_cast<std::size_t>(id)]->BlockCount();
        }
        const double expected = static_cast<double>(blocks) / drawCount;
        // The value before the first tier is 0, so that tier passes and later ones are held
        // against the tier before.
        EXPECT_GE(expected, previous) << "tier " << tier;
        previous = expected;
    }
}

TEST_F(ShippedContent, WeightLabelsNameThePiecesInOrder) {
    const std::string shapeText = ReadFile(kContentDir / kPieceShapesFile);
    const std::string_view keyword = "piece";
    std::vector<std::string_view> names;
    for (const std::string_view line : TextScan::Split(shapeText, '\n')) {
        const std::vector<std::string_view> words = TextScan::Words(line);
        if (!words.empty() && words.front() == keyword) {
            // The name is the rest of the line after the keyword, trimmed, so it may hold spaces:
            // "piece long bar" gives "long bar". The view points into shapeText, which must
            // outlive names.
            names.push_back(TextScan::TrimSpace(line.substr(line.find(keyword) + keyword.size())));
        }
    }
    const std::vector<std::string_view> lines = TextScan::Split(content_->DataPercent, '\n');
    ASSERT_EQ(names.size(), PieceCount());
    for (std::size_t id = 0; id < names.size(); ++id) {
        ASSERT_LT(id + 1, lines.size());
        EXPECT_EQ(TextScan::Split(lines[id + 1], ',').front(), names[id]) << "piece " << id;
    }
}

}  // namespace
