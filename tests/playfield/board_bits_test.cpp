#include "playfield/board_bits.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "boot/piece_catalogue.h"
#include "boot/piece_content.h"
#include "boot/weight_text.h"
#include "engine/core/random.h"
#include "tests/playfield/board_rows.h"

namespace {
std::vector<BlockShape> ShippedShapes() {
    const PieceContent content = LoadPieceContent(TESSARO_CONTENT_DIR);
    PieceCatalogue catalogue;
    catalogue.InitBlockData(&content.DataCube, TierWeights{});
    std::vector<BlockShape> shapes;
    for (const auto& shape : catalogue.listBlockData) shapes.push_back(*shape);
    return shapes;
}

// Shapes the shipped catalogue lacks: blocks off the reference cell, authors' marks that are no
// blocks (2, -1), blocks on the 5 x 5 square's far edges, and no block at all.
std::vector<BlockShape> OddShapes() {
    BlockShape offCentre, marked, corners, none;
    offCentre[0][0] = offCentre[0][1] = offCentre[1][0] = 1;
    marked[2][2] = marked[3][2] = 1;
    marked[1][2] = 2;
    marked[2][3] = -1;
    corners[0][0] = corners[4][4] = corners[0][4] = 1;
    return {offCentre, marked, corners, none};
}

BoardModel RandomBoard(Random& random, float density) {
    BoardModel board;
    for (int x = 0; x < BoardModel::kSize; ++x) {
        for (int y = 0; y < BoardModel::kSize; ++y) {
            if (random.Value() < density) board.Fill(x, y, {});
        }
    }
    return board;
}
}  // namespace

// The look-ahead must see exactly what the model does: where a shape fits, how many lines a drop
// completes and what the board is once they are cleared, lines full before the drop (a damaged
// record) included.
TEST(BoardBits, FollowTheModelsFitLinesAndClearForEveryShapeAndAnchor) {
    std::vector<BlockShape> shapes = ShippedShapes();
    for (const BlockShape& odd : OddShapes()) shapes.push_back(odd);
    Random random(17);
    int drops = 0, withLines = 0;
    for (int round = 0; round < 120; ++round) {
        const BoardModel board =
            RandomBoard(random, 0.2f + 0.7f * static_cast<float>(round % 10) / 9);
        const BoardBits::Bits filled = BoardBits::Of(board);
        for (size_t s = 0; s < shapes.size(); ++s) {
            const BoardBits::Piece piece = BoardBits::PieceOf(shapes[s]);
            // The game-over test of the balance tool and the play screen's fit check agree.
            ASSERT_EQ(board.FitsAnywhere(shapes[s]), !board.Anchors(shapes[s]).empty());
            for (int x = 0; x < BoardModel::kSize; ++x) {
                for (int y = 0; y < BoardModel::kSize; ++y) {
                    const bool inRange =
                        x >= piece.minX && x <= piece.maxX && y >= piece.minY && y <= piece.maxY;
                    const bool fits = inRange && (BoardBits::At(piece, x, y) & filled) == 0;
                    ASSERT_EQ(fits, board.Fits(shapes[s], x, y))
                        << "shape " << s << " at " << x << "," << y << " round " << round;
                    if (!fits) continue;
                    BoardModel after = board;
                    const BoardModel::Drop drop = after.Place(shapes[s], x, y, {});
                    after.ClearAtOnce(drop);
                    const BoardBits::Drop bits =
                        BoardBits::DropOn(filled, BoardBits::At(piece, x, y));
                    ASSERT_EQ(bits.lines, drop.lines) << "shape " << s << " at " << x << "," << y;
                    ASSERT_EQ(bits.after, BoardBits::Of(after))
                        << "shape " << s << " at " << x << "," << y;
                    ++drops;
                    if (drop.lines > 0) ++withLines;
                }
            }
        }
    }
    // The boards must have tried both kinds of drop many times over.
    EXPECT_GT(drops, 20000);
    EXPECT_GT(withLines, 500);
}

namespace {
struct OpennessCase {
    const char* name;
    std::vector<std::string_view> board;
    int openness;
    friend void PrintTo(const OpennessCase& c, std::ostream* os) { *os << c.name; }
};
class BoardOpenness : public testing::TestWithParam<OpennessCase> {};
}  // namespace

TEST_P(BoardOpenness, CountsEmptyCellsForAndHolesAndRaggedSidesAgainst) {
    EXPECT_EQ(BoardBits::Openness(BoardBits::Of(BoardFromRows(GetParam().board))),
              GetParam().openness);
}

// 2 per empty cell; 2 per side between an empty and a filled cell (1 from each); 12 per hole.
INSTANTIATE_TEST_SUITE_P(
    Bits, BoardOpenness,
    testing::Values(
        OpennessCase{"Empty", {}, 128},
        // 63 empty, 2 sides.
        OpennessCase{"ABlockInTheCorner", {"#"}, 126 - 4},
        // 63 empty, 4 sides.
        OpennessCase{"ABlockInTheMiddle", {"", "", "", "...#"}, 126 - 8},
        // 60 empty, 16 sides, one hole.
        OpennessCase{"AHoleInTheMiddle", {"", "", "...#", "..#.#", "...#"}, 120 - 32 - 12},
        // 62 empty, 6 sides, the corner walled in by two blocks and two edges.
        OpennessCase{"AHoleInTheCorner", {".#", "#"}, 124 - 12 - 12},
        // Blocks along the bottom edge only: 56 empty, 8 sides, the edge is no side.
        OpennessCase{"AFullBottomRow", {"", "", "", "", "", "", "", "########"}, 112 - 16},
        OpennessCase{"Full",
                     {"########", "########", "########", "########", "########", "########",
                      "########", "########"},
                     0},
        // 32 empty, all 112 sides, every empty cell a hole.
        OpennessCase{"Checkerboard",
                     {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#",
                      "#.#.#.#.", ".#.#.#.#"},
                     64 - 224 - 384}),
    [](const testing::TestParamInfo<OpennessCase>& p) { return std::string(p.param.name); });
