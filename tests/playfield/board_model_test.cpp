/*
 * Checks the board's rules on their own, without views or a world: where a shape fits, which
 * anchors are found for it, which lines a drop completes, how they clear, and how drops are scored
 * and pieces dealt. Boards are written as rows of text with '#' for a filled cell, and results are
 * compared as lists of cells. A drop takes two steps. Place fills the cells and reports the lines
 * but leaves them standing; ClearAtOnce then empties what that report names, so it needs the Drop
 * that Place returned for the same board.
 */
#include "playfield/board_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "tests/playfield/board_rows.h"

namespace {
using Cells = std::vector<BoardCell>;
using Entries = std::vector<std::pair<int, int>>;

// Entry (a, b) is column a, row b of the 5 x 5 matrix, and (2, 2) is the one that lands on the
// anchor. With the anchor at (4, 3), entry (3, 1) covers cell (5, 2).
BlockShape Shape(const Entries& blocks) {
    BlockShape shape;
    for (auto [a, b] : blocks) shape[a][static_cast<size_t>(b)] = 1;
    return shape;
}

// Scans column by column and top to bottom, the same order Sorted gives, so the result can be
// compared with a sorted list directly.
Cells FilledCells(const BoardModel& board) {
    Cells cells;
    for (int x = 0; x < BoardModel::kSize; ++x) {
        for (int y = 0; y < BoardModel::kSize; ++y) {
            if (board.Filled(x, y)) cells.push_back({x, y});
        }
    }
    return cells;
}

Cells Sorted(Cells cells) {
    std::sort(cells.begin(), cells.end(), [](const BoardCell& a, const BoardCell& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    return cells;
}

// std::unique removes only equal neighbours, so the cells must be sorted first.
Cells Unique(Cells cells) {
    cells = Sorted(std::move(cells));
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

// Runs from left to right; one test below relies on this order and not just on the set of cells.
Cells Row(int y) {
    Cells cells;
    for (int x = 0; x < 8; ++x) cells.push_back({x, y});
    return cells;
}

Cells Column(int x) {
    Cells cells;
    for (int y = 0; y < 8; ++y) cells.push_back({x, y});
    return cells;
}

}  // namespace

// gtest finds PrintTo through the namespace of the argument's type, so this one stays outside the
// unnamed namespace. Failed comparisons then show coordinates.
void PrintTo(const BoardCell& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
}

// ---- Fit test ------------------------------------------------------------------------------

namespace {
struct FitCase {
    const char* name;
    Entries blocks;
    BoardCell anchor;
    std::vector<std::string_view> board;
    bool fits;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};
class BoardFit : public testing::TestWithParam<FitCase> {};
}  // namespace

TEST_P(BoardFit, EveryEntryMustLandOnAnEmptyCellOfTheBoard) {
    const FitCase& c = GetParam();
    const BoardModel board = BoardFromRows(c.board);
    EXPECT_EQ(board.Fits(Shape(c.blocks), c.anchor.x, c.anchor.y), c.fits);
}

// An entry covers x = anchor.x + a - 2 and y = anchor.y + b - 2. Entry (4, 4) at anchor (5, 5)
// reaches (7, 7), the last cell, while at (6, 6) it would need (8, 8). Entry (3, 1) at (3, 3)
// covers (4, 2), so a block there refuses it and one at (3, 2) does not. The anchor cell itself
// counts only if the shape has a block at (2, 2), and a shape without blocks has nothing that
// could fail.
INSTANTIATE_TEST_SUITE_P(
    Model, BoardFit,
    testing::Values(
        FitCase{"ColumnZeroOffTheLeft", {{0, 2}}, {0, 0}, {}, false},
        FitCase{"ColumnOneOffTheLeft", {{1, 2}}, {0, 0}, {}, false},
        FitCase{"CentreAtTheCorner", {{2, 2}}, {0, 0}, {}, true},
        FitCase{"RowOneOffTheTop", {{2, 1}}, {3, 0}, {}, false},
        FitCase{"OffTheBottomRight", {{4, 4}}, {6, 6}, {}, false},
        FitCase{"ReachesTheFarCorner", {{4, 4}}, {5, 5}, {}, true},
        FitCase{"EntryAOverX", {{3, 1}}, {3, 3}, {"", "", "....#"}, false},
        FitCase{"EntryBOverY", {{3, 1}}, {3, 3}, {"", "", "...#"}, true},
        FitCase{"EmptyCentreOverAFilledAnchor", {{3, 2}}, {4, 4}, {"", "", "", "", "....#"}, true},
        FitCase{"NoBlocksFitsOnAFilledCorner", {}, {0, 0}, {"#"}, true},
        FitCase{"FullBoard",
                {{2, 2}},
                {3, 3},
                {"########", "########", "########", "########", "########", "########", "########",
                 "########"},
                false}),
    [](const testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

namespace {
// The expected anchors are compared in order, so a case fixes the direction of the scan as well as
// its result.
struct AnchorCase {
    const char* name;
    Entries blocks;
    std::vector<std::string_view> board;
    Cells anchors;
    friend void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }
};
class BoardAnchors : public testing::TestWithParam<AnchorCase> {};
}  // namespace

TEST_P(BoardAnchors, AreTheFirstThreeColumnByColumnTopToBottom) {
    const AnchorCase& c = GetParam();
    EXPECT_EQ(BoardFromRows(c.board).Anchors(Shape(c.blocks)), c.anchors);
}

// The search stops at three anchors even where more would fit, as on the empty board. In the
// second case column 0 is free only at row 6, so the scan goes on at the top of column 1. In the
// third only (1, 7) and (2, 7) lie free side by side, which leaves one anchor for the pair.
INSTANTIATE_TEST_SUITE_P(
    Model, BoardAnchors,
    testing::Values(AnchorCase{"SingleOnAnEmptyBoard", {{2, 2}}, {}, {{0, 0}, {0, 1}, {0, 2}}},
                    AnchorCase{"RunsOnIntoTheNextColumn",
                               {{2, 2}},
                               {"#", "#", "#", "#", "#", "#", ".", "#"},
                               {{0, 6}, {1, 0}, {1, 1}}},
                    AnchorCase{"OnlyOneLeft",
                               {{2, 2}, {3, 2}},
                               {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.",
                                ".#.#.#.#", "#.#.#.#.", "#..#.#.#"},
                               {{1, 7}}},
                    AnchorCase{"NoneOnACheckerboard",
                               {{2, 2}, {2, 3}},
                               {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.",
                                ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"},
                               {}}),
    [](const testing::TestParamInfo<AnchorCase>& p) { return std::string(p.param.name); });

// ---- Line check and clear order ---------------------------------------------------------------

namespace {
// One cell asked about and the cells of the full lines that cross it. A full line elsewhere on the
// board does not belong in the list.
struct LineCase {
    const char* name;
    std::vector<std::string_view> board;
    BoardCell through;
    Cells cells;  // in any order; the test checks the order by distance
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};
class BoardLines : public testing::TestWithParam<LineCase> {};

// On the row or column through g one coordinate stays the same, so the difference of the sums is
// the number of steps. It holds only there: (4, 2) and (3, 3) would give 0.
int DistanceAlongTheCross(BoardCell a, BoardCell g) {
    return std::abs((a.x + a.y) - (g.x + g.y));
}
}  // namespace

TEST_P(BoardLines, RunOutwardsFromTheCellThroughWhichTheyAreFull) {
    const LineCase& c = GetParam();
    const Cells order = BoardFromRows(c.board).LinesThrough(c.through.x, c.through.y);
    // The cells are compared as a set because two of them can be equally far from the start, and
    // the order between such a pair is left open. The loop below checks only that the distance
    // never shrinks.
    EXPECT_EQ(Sorted(order), Sorted(c.cells));
    if (order.empty()) return;
    EXPECT_EQ(order.front(), c.through);
    for (size_t i = 1; i < order.size(); ++i) {
        EXPECT_LE(DistanceAlongTheCross(order[i - 1], c.through),
                  DistanceAlongTheCross(order[i], c.through))
            << "at " << i;
    }
}

namespace {
// Leaves the shared cell out of the row, so the cross has 8 + 7 = 15 cells, none of them twice.
Cells Cross(int x, int y) {
    Cells cells = Column(x);
    for (BoardCell c : Row(y)) {
        if (c.x != x) cells.push_back(c);
    }
    return cells;
}
}  // namespace

// In the first case row 0 and column 0 each hold seven blocks, so one missing cell keeps a line
// from counting. In the last, row 0 is full but the cell asked about is in row 1, and neither its
// row nor its column is.
INSTANTIATE_TEST_SUITE_P(
    Model, BoardLines,
    testing::Values(
        LineCase{"NothingFull", {"#######.", "#", "#", "#", "#", "#", "#", ""}, {0, 0}, {}},
        LineCase{"RowFromItsLeftEnd", {"", "", "", "", "########"}, {0, 4}, Row(4)},
        LineCase{"RowFromTheMiddle", {"", "", "", "", "########"}, {5, 4}, Row(4)},
        LineCase{
            "Column", {"..#", "..#", "..#", "..#", "..#", "..#", "..#", "..#"}, {2, 6}, Column(2)},
        LineCase{"RowAndColumnTogether",
                 {"...#", "...#", "...#", "########", "...#", "...#", "...#", "...#"},
                 {3, 3},
                 Cross(3, 3)},
        LineCase{"AFullRowElsewhereIsNotThisCellsLine", {"########", "#"}, {0, 1}, {}}),
    [](const testing::TestParamInfo<LineCase>& p) { return std::string(p.param.name); });

TEST(BoardLinesOrder, ARowFromItsLeftEndClearsLeftToRight) {
    // From an end of the row the distances are 0 to 7 with no ties, so here the whole order can be
    // compared.
    EXPECT_EQ(BoardFromRows({"", "", "", "", "########"}).LinesThrough(0, 4), Row(4));
}

// ---- Placing --------------------------------------------------------------------------------

namespace {
// lines and clears can differ: lines counts completed rows and columns, clears counts the blocks
// that completed them. One block that finishes a row and a column gives two lines and one clear.
struct PlaceCase {
    const char* name;
    std::vector<std::string_view> board;
    Entries blocks;
    BoardCell anchor;
    Cells placed;
    int lines;
    size_t clears;  // placed blocks that completed a line
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};
class BoardPlace : public testing::TestWithParam<PlaceCase> {};

// Rows 0 to 4 lack only their first cell, and column 0 is filled below them. A bar of five down
// that gap completes five rows and the column, six lines with one piece.
std::vector<std::string_view> FiveRowsShortOfColumnZeroAndColumnZeroBelow() {
    return {".#######", ".#######", ".#######", ".#######", ".#######", "#", "#", "#"};
}
}  // namespace

TEST_P(BoardPlace, FillsTheCoveredCellsAndCountsEachCompletedLineOnce) {
    const PlaceCase& c = GetParam();
    BoardModel board = BoardFromRows(c.board);
    const Cells before = FilledCells(board);

    const BoardModel::Drop drop =
        board.Place(Shape(c.blocks), c.anchor.x, c.anchor.y, BlockColor::BC_3);

    // Compared in order: the placed cells follow the shape's columns from left to right and go
    // down each one, however its blocks were listed.
    EXPECT_EQ(drop.placed, c.placed);
    EXPECT_EQ(drop.lines, c.lines);
    EXPECT_EQ(drop.clears.size(), c.clears);
    for (BoardCell p : c.placed) {
        EXPECT_TRUE(board.Filled(p.x, p.y));
        EXPECT_EQ(board.ColorAt(p.x, p.y), BlockColor::BC_3);
    }
    // The lines stay on the board for whoever shows their clear.
    Cells expected = before;
    // The board must hold the old cells and the new ones and nothing less, which also shows that a
    // refused drop leaves it as it was.
    expected.insert(expected.end(), c.placed.begin(), c.placed.end());
    EXPECT_EQ(FilledCells(board), Sorted(expected));
}

// In OneRowByItsLastBlock four blocks land in x = 4 to 7 and finish row 6 together, yet the row is
// reported once, with one clear. In DoesNotFit the second block would land on the filled (1, 5),
// so nothing is placed, not even the block whose own cell is free.
INSTANTIATE_TEST_SUITE_P(
    Model, BoardPlace,
    testing::Values(
        PlaceCase{"NothingCompleted",
                  {},
                  {{2, 2}, {3, 2}, {4, 2}},
                  {2, 5},
                  {{2, 5}, {3, 5}, {4, 5}},
                  0,
                  0},
        PlaceCase{"ColumnByColumnOfTheShape",
                  {},
                  {{2, 3}, {2, 2}, {3, 1}},
                  {4, 4},
                  {{4, 4}, {4, 5}, {5, 3}},
                  0,
                  0},
        PlaceCase{"OneRowByItsLastBlock",
                  {"", "", "", "", "", "", "####"},
                  {{0, 2}, {1, 2}, {2, 2}, {3, 2}},
                  {6, 6},
                  {{4, 6}, {5, 6}, {6, 6}, {7, 6}},
                  1,
                  1},
        PlaceCase{"RowAndColumnThroughOneBlock",
                  {"...#", "...#", "...#", "###.####", "...#", "...#", "...#", "...#"},
                  {{2, 2}},
                  {3, 3},
                  {{3, 3}},
                  2,
                  1},
        PlaceCase{"TwoRowsByTwoBlocks",
                  {".#######", ".#######"},
                  {{2, 2}, {2, 3}},
                  {0, 0},
                  {{0, 0}, {0, 1}},
                  2,
                  2},
        PlaceCase{"SixLines",
                  FiveRowsShortOfColumnZeroAndColumnZeroBelow(),
                  {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}},
                  {0, 2},
                  {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},
                  6,
                  5},
        PlaceCase{"DoesNotFit", {"", "", "", "", "", ".#"}, {{2, 2}, {3, 2}}, {0, 5}, {}, 0, 0},
        PlaceCase{"ShapeWithoutBlocks", {}, {}, {3, 3}, {}, 0, 0}),
    [](const testing::TestParamInfo<PlaceCase>& p) { return std::string(p.param.name); });

TEST(BoardPlaceClears, EachCompletingBlockCarriesItsLinesInClearOrder) {
    BoardModel board =
        BoardFromRows({"...#", "...#", "...#", "###.####", "...#", "...#", "...#", "...#"});
    const BoardModel::Drop drop = board.Place(Shape({{2, 2}}), 3, 3, BlockColor::BC_0);
    ASSERT_EQ(drop.clears.size(), 1u);
    EXPECT_EQ(drop.clears[0].from, (BoardCell{3, 3}));
    // LinesThrough can be asked after the drop because Place leaves the full lines standing. Once
    // they were cleared it would find nothing.
    EXPECT_EQ(drop.clears[0].order, board.LinesThrough(3, 3));
    EXPECT_EQ(drop.clears[0].order.size(), 15u);
}

TEST(BoardPlaceClears, ARestoredFullLineIsNoLineOfTheDrop) {
    // Row 0 is already full; the drop completes column 3 through it.
    BoardModel board = BoardFromRows({"########", "...#", "...#", "...#", "...#", "...#", "...#"});
    // The drop at (3, 7) is not in row 0, so that row counts neither as a line nor among the cells
    // to clear.
    const BoardModel::Drop drop = board.Place(Shape({{2, 2}}), 3, 7, BlockColor::BC_0);
    EXPECT_EQ(drop.lines, 1);
    ASSERT_EQ(drop.clears.size(), 1u);
    EXPECT_EQ(Sorted(drop.clears[0].order), Column(3));

    board.ClearAtOnce(drop);
    // What is left of the row is an ordinary row one block short.
    EXPECT_EQ(FilledCells(board), (Cells{{0, 0}, {1, 0}, {2, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}));
    // Clearing column 3 took (3, 0) out of the row, so filling that cell again completes it as a
    // line of the new drop.
    EXPECT_EQ(board.Place(Shape({{2, 2}}), 3, 0, BlockColor::BC_0).lines, 1);
}

TEST(BoardPlaceClears, ClearingAtOnceEmptiesEveryLineAndKeepsTheColours) {
    BoardModel board = BoardFromRows({".#######", "#", "#", "#", "#", "#", "#", "#"});
    // This block lies on neither completed line, so it must be the only one left after the clear.
    board.Fill(5, 5, BlockColor::BC_4);
    const BoardModel::Drop drop = board.Place(Shape({{2, 2}}), 0, 0, BlockColor::BC_2);
    ASSERT_EQ(drop.lines, 2);

    board.ClearAtOnce(drop);

    EXPECT_EQ(FilledCells(board), (Cells{{5, 5}}));
    // An emptied cell keeps its last colour: BC_2 from the drop at (0, 0), BC_1 from the board's
    // text at (7, 0). Whether a cell is filled must be read from Filled and not from its colour.
    EXPECT_EQ(board.ColorAt(0, 0), BlockColor::BC_2);
    EXPECT_EQ(board.ColorAt(7, 0), BlockColor::BC_1);
}

TEST(BoardHint, ReportsTheLinesADropWouldCompleteAndLeavesTheBoard) {
    // Row 3 lacks (4, 3) and column 5 lacks (5, 2); the piece covers both holes.
    const BoardModel board =
        BoardFromRows({".....#", ".....#", "", "####.###", ".....#", ".....#", ".....#", ".....#"});
    const Cells before = FilledCells(board);

    const Cells cells = board.CellsCompletedBy(Shape({{2, 2}, {3, 1}}), 4, 3);

    Cells expected = Row(3);
    for (BoardCell c : Column(5)) expected.push_back(c);
    // Row 3 and column 5 cross at (5, 3), which the answer may name twice. Both sides are reduced
    // to distinct cells, so a repeat is allowed but a missing or extra cell is not.
    EXPECT_EQ(Unique(cells), Unique(expected));
    EXPECT_EQ(FilledCells(board), before);
    EXPECT_TRUE(board.CellsCompletedBy(Shape({{2, 2}}), 0, 0).empty());
}

// ---- Scoring --------------------------------------------------------------------------------

namespace {
// comboBefore is the streak as it stood before this drop. A lone line with 0 there earns no
// praise, though it is still celebrated.
struct RewardCase {
    int lines;
    int comboBefore;
    int bonus;
    std::optional<TextEffectType> praise;
    bool celebrated;
    friend void PrintTo(const RewardCase& c, std::ostream* os) {
        *os << c.lines << " lines after " << c.comboBefore;
    }
};
class BoardReward : public testing::TestWithParam<RewardCase> {};
}  // namespace

TEST_P(BoardReward, BonusByLinesAndPraiseByLinesOrStreak) {
    const RewardCase& c = GetParam();
    const BoardModel::Reward reward = BoardModel::RewardFor(c.lines, c.comboBefore);
    EXPECT_EQ(reward.bonus, c.bonus);
    EXPECT_EQ(reward.praise, c.praise);
    EXPECT_EQ(reward.celebrated, c.celebrated);
}

// The bonus covers one to six lines; with none, or more than six, there is no bonus, praise or
// celebration. A single line is praised by its streak: 1 gives TE_COOL, 2 gives TE_GOOD, 3 or more
// TE_EXCELENT. From two lines on the count alone decides, so three lines after a streak of 7 still
// give TE_GOOD.
INSTANTIATE_TEST_SUITE_P(Model, BoardReward,
                         testing::Values(RewardCase{0, 0, 0, std::nullopt, false},
                                         RewardCase{0, 5, 0, std::nullopt, false},
                                         RewardCase{1, 0, 10, std::nullopt, true},
                                         RewardCase{1, 1, 10, TextEffectType::TE_COOL, true},
                                         RewardCase{1, 2, 10, TextEffectType::TE_GOOD, true},
                                         RewardCase{1, 3, 10, TextEffectType::TE_EXCELENT, true},
                                         RewardCase{1, 40, 10, TextEffectType::TE_EXCELENT, true},
                                         RewardCase{2, 0, 30, TextEffectType::TE_GOOD, true},
                                         RewardCase{3, 7, 60, TextEffectType::TE_GOOD, true},
                                         RewardCase{4, 0, 100, TextEffectType::TE_EXCELENT, true},
                                         RewardCase{5, 1, 150, TextEffectType::TE_EXCELENT, true},
                                         RewardCase{6, 0, 250, TextEffectType::TE_EXCELENT, true},
                                         RewardCase{7, 2, 0, std::nullopt, false},
                                         RewardCase{10, 0, 0, std::nullopt, false}));

namespace {
struct ScoreCase {
    int score;
    int points;
    int total;
    friend void PrintTo(const ScoreCase& c, std::ostream* os) {
        *os << c.score << " + " << c.points;
    }
};
class BoardScore : public testing::TestWithParam<ScoreCase> {};
}  // namespace

TEST_P(BoardScore, AddsWithoutPassingTheLargestScoreOrGoingBelowZero) {
    EXPECT_EQ(BoardModel::AddScore(GetParam().score, GetParam().points), GetParam().total);
}

// INT_MAX - 4 plus 4 just reaches the limit. INT_MAX - 3 plus 4 would pass it, and signed overflow
// is undefined in C++, so the limit must be applied without first making that sum in an int. A
// negative result becomes 0, as with -5 + 3.
INSTANTIATE_TEST_SUITE_P(
    Model, BoardScore,
    testing::Values(ScoreCase{0, 3, 3}, ScoreCase{1200, 250, 1450},
                    ScoreCase{INT_MAX - 4, 4, INT_MAX}, ScoreCase{INT_MAX - 3, 4, INT_MAX},
                    ScoreCase{INT_MAX - 3, 250, INT_MAX}, ScoreCase{INT_MAX, INT_MAX, INT_MAX},
                    ScoreCase{INT_MAX, 0, INT_MAX}, ScoreCase{-5, 3, 0}, ScoreCase{INT_MIN, 1, 0}));

TEST(BoardCombo, GrowsWithEachClearingDropAndEndsWithTheFirstThatClearsNothing) {
    struct Case {
        int combo;
        bool cleared;
        int next;
    };
    // The last case keeps the streak at INT_MAX, where adding one would overflow.
    for (const Case& c : {Case{0, true, 1}, Case{3, true, 4}, Case{3, false, 0}, Case{0, false, 0},
                          Case{INT_MAX, true, INT_MAX}}) {
        EXPECT_EQ(BoardModel::NextCombo(c.combo, c.cleared), c.next)
            << c.combo << (c.cleared ? " cleared" : " not cleared");
    }
}

// ---- Deal -----------------------------------------------------------------------------------

TEST(BoardDeal, ReordersTheColoursFirstThenDrawsOnePiecePerSlot) {
    const std::vector<BlockColor> six = {BlockColor::BC_0, BlockColor::BC_1, BlockColor::BC_2,
                                         BlockColor::BC_3, BlockColor::BC_4, BlockColor::BC_5};
    Random random(7);
    std::vector<BlockColor> colors = six;
    // The piece picker draws from the same generator as the colour shuffle, so the order of the
    // draws is part of the result. Colours are reordered in place, which the loop over colors
    // checks further down.
    const BoardModel::Deal deal =
        BoardModel::DealPieces(colors, random, [&random] { return random.Range(0, 1000); });

    // The same draws in the order a seeded game makes them: six colour keys, then three pieces.
    Random reference(7);
    // Repeats the deal with a second generator of the same seed: one key is drawn per colour, then
    // the colours are sorted by key. A stable sort keeps equal keys in their starting order.
    std::vector<std::pair<float, BlockColor>> keyed;
    for (BlockColor c : six) keyed.emplace_back(reference.Value(), c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 0; k < 3; ++k) {
        // This draw matches only if exactly six values were taken before the first piece. One more
        // or one fewer would shift all three ids and change what a given seed deals.
        EXPECT_EQ(deal.ids[k], reference.Range(0, 1000)) << "slot " << k;
        EXPECT_EQ(deal.colors[k], keyed[k].second) << "slot " << k;
    }
    for (size_t i = 0; i < six.size(); ++i) EXPECT_EQ(colors[i], keyed[i].second);
    // The three slots take the first three of six different colours, so no two pieces of a deal
    // share one.
    EXPECT_NE(deal.colors[0], deal.colors[1]);
    EXPECT_NE(deal.colors[1], deal.colors[2]);
    EXPECT_NE(deal.colors[0], deal.colors[2]);
}

TEST(BoardCells, EmptyingACellKeepsItsColour) {
    BoardModel board;
    board.Fill(6, 2, BlockColor::BC_4);
    EXPECT_TRUE(board.Filled(6, 2));
    board.Empty(6, 2);
    EXPECT_FALSE(board.Filled(6, 2));
    // Emptying changes only whether the cell counts as filled, so its colour can still be read
    // after the block has gone.
    EXPECT_EQ(board.ColorAt(6, 2), BlockColor::BC_4);
    EXPECT_TRUE(FilledCells(board).empty());
}
