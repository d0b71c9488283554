/*
 * Tests how the three waiting pieces are dealt, and what the fit check finds for them on a given
 * board. Most tests plant a position with known rows and pieces, then compare slots, hint markers
 * or anchors with exact lists. Cells are written as x, y and gathered column by column, so the
 * order of the expected lists matters. The refill test also plays on with dealt pieces and takes
 * its drop cells from the fit check, which must have run since the last drop.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "playfield/gameplay_control.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;

using Cells = std::vector<std::array<int, 2>>;

// The equality operator is defaulted, so a whole tray can be compared in one expectation, with
// hidden slots included.
struct SlotView {
    int id;
    int color;
    bool shown;
    bool operator==(const SlotView&) const = default;
};

// Returns copies, so a tray taken before a drop can be compared with the one after it.
std::array<SlotView, 3> Slots() {
    std::array<SlotView, 3> slots{};
    for (size_t k = 0; k < 3; ++k) {
        const Block& b = *Play().listStartBlock[k];
        slots[k] = {b.id, static_cast<int>(b.blockColor()), b.activeSelf()};
    }
    return slots;
}

void ExpectFreshDeal() {
    std::set<int> colors;
    for (const Block* b : Play().listStartBlock) {
        EXPECT_TRUE(b->activeSelf());
        colors.insert(static_cast<int>(b->blockColor()));
    }
    EXPECT_EQ(colors.size(), 3u) << "a deal gives three different colours";
}

TEST(RefillTest, OnlyTheThirdPlacementOfASetDealsThreePiecesInThreeColours) {
    GameHarness h;
    h.PlayFrom({.ids = {kSingle, kBar2Across, kBar3Across}, .colors = {3, 4, 5}});
    h.Drag(0, 0, 0);
    // A placed piece keeps its id and colour in the slot and is merely hidden. Planting the
    // colours 3, 4 and 5 makes an early deal visible as a change.
    EXPECT_EQ(Slots(), (std::array<SlotView, 3>{
                           {{kSingle, 3, false}, {kBar2Across, 4, true}, {kBar3Across, 5, true}}}));
    h.Drag(1, 3, 3);
    EXPECT_EQ(Slots(),
              (std::array<SlotView, 3>{
                  {{kSingle, 3, false}, {kBar2Across, 4, false}, {kBar3Across, 5, true}}}));
    h.DropAt(2, 3, 5);
    // The deal comes with the placement, before the follow-up's wait.
    ExpectFreshDeal();
    std::set<std::vector<int>> dealtColours;
    // The colours are kept in slot order, so the same three in another order count as a different
    // deal.
    auto colours = [] {
        std::vector<int> c;
        for (const Block* b : Play().listStartBlock) c.push_back(static_cast<int>(b->blockColor()));
        return c;
    };
    dealtColours.insert(colours());

    // Three more sets, each piece dropped where the fit check found room for it.
    for (int set = 0; set < 3; ++set) {
        // Lets the last drop settle, so that the fit lists read below belong to the new pieces and
        // the present board.
        h.Wait(0.8);
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(::testing::Message() << "set " << set << ", slot " << slot);
            const Block& piece = *Play().listStartBlock[static_cast<size_t>(slot)];
            // Fatal, because taking front() of an empty list below would be undefined behaviour.
            ASSERT_FALSE(piece.listGridsCanMatch.empty());
            const std::array<SlotView, 3> before = Slots();
            const Grid& at = *piece.listGridsCanMatch.front();
            h.DropAt(slot, at.X, at.Y);
            std::array<SlotView, 3> expected = before;
            expected[static_cast<size_t>(slot)].shown = false;
            // The third drop replaces all three pieces, so the old tray can be compared only after
            // the first two. The new one is checked after the loop.
            if (slot < 2) {
                EXPECT_EQ(Slots(), expected);
                h.Wait(0.8);
            }
        }
        ExpectFreshDeal();
        dealtColours.insert(colours());
    }
    // Each deal draws its colours afresh.
    EXPECT_GT(dealtColours.size(), 1u);
}

// Only a single block fits on the checkerboard; each case opens one or two pairs of cells.
struct OnlyMove {
    const char* name;
    std::array<std::string_view, 8> rows;
    std::array<int32_t, 3> ids;
    // 1 for a piece still waiting, 0 for a slot whose piece is already used. A used piece must not
    // count as a possible move.
    std::array<int32_t, 3> visible;
    Cells markers;
    friend void PrintTo(const OnlyMove& c, std::ostream* os) { *os << c.name; }
};

// The last cell of row 0 is opened, so (6,0) and (7,0) form the one free pair side by side. The
// cell (6,1) below is filled, so a square of two still has no room.
constexpr std::array<std::string_view, 8> kOnePair{".1.1.1..", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.",
                                                   ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1."};
// Row 2 is opened in the same way, which gives a bar of two a second place at (6,2) and (7,2).
constexpr std::array<std::string_view, 8> kTwoPairs{".1.1.1..", "1.1.1.1.", ".1.1.1..", "1.1.1.1.",
                                                    ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1."};

class OnlyMoveHint : public ::testing::TestWithParam<OnlyMove> {};

// Gathers every marked cell on the board and compares the full list, so the cases with no expected
// cells also prove that nothing is marked.
TEST_P(OnlyMoveHint, MarksTheCellsOfTheLastPlacementLeft) {
    const OnlyMove& c = GetParam();
    GameHarness h;
    h.PlayFrom({.rows = c.rows, .ids = c.ids, .visible = c.visible});
    Cells markers;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            if (h.Cell(x, y).hintGrid->activeSelf()) markers.push_back({x, y});
        }
    }
    EXPECT_EQ(markers, c.markers);
    EXPECT_FALSE(Play().isFailed);
}

// Markers need a single piece with a single anchor. In the first case the singles would fit many
// cells but are already used; in the last a waiting single fits too, so no move is the only one.
INSTANTIATE_TEST_SUITE_P(
    Play, OnlyMoveHint,
    ::testing::Values(
        OnlyMove{"OnePieceWithOneAnchor",
                 kOnePair,
                 {kBar2Across, kSingle, kSingle},
                 {1, 0, 0},
                 {{6, 0}, {7, 0}}},
        OnlyMove{"TheOtherPieceFitsNowhere",
                 kOnePair,
                 {kBar2Across, kSquare2, kSquare2},
                 {1, 1, 1},
                 {{6, 0}, {7, 0}}},
        OnlyMove{
            "OnePieceWithTwoAnchors", kTwoPairs, {kBar2Across, kSingle, kSingle}, {1, 0, 0}, {}},
        OnlyMove{"TwoPiecesFit", kOnePair, {kBar2Across, kSingle, kSquare2}, {1, 1, 1}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(OnlyMoveHintTest, TheMarkersGoWithTheBlocksPlacedOnThem) {
    GameHarness h;
    h.PlayFrom({.rows = kOnePair, .ids = {kBar2Across, kSquare2, kSquare2}});
    ASSERT_TRUE(h.Cell(6, 0).hintGrid->activeSelf());
    h.DropAt(0, 6, 0);
    // The whole board is checked, not just the two cells that were covered.
    for (const Grid* g : Play().listAllGrids) EXPECT_FALSE(g->hintGrid->activeSelf());
}
struct FitCheck {
    const char* name;
    std::array<std::string_view, 8> rows;
    int id;
    Cells anchors;
    friend void PrintTo(const FitCheck& c, std::ostream* os) {
        *os << c.name << ", piece " << c.id;
    }
};

class FitCheckAnchors : public ::testing::TestWithParam<FitCheck> {};

// The fit check keeps the first three anchors, column by column, top to bottom.
TEST_P(FitCheckAnchors, AreTheFirstThreeColumnByColumn) {
    const FitCheck& c = GetParam();
    GameHarness h;
    // The test reads slot 0 alone. The two singles fit on each of these boards, so the game is not
    // over even when the tested piece has no room.
    h.PlayFrom({.rows = c.rows, .ids = {c.id, kSingle, kSingle}});
    const auto slot = h.Dump()["play"]["listStartBlock"][0];
    EXPECT_EQ(slot["listGridsCanMatch"], nlohmann::ordered_json(c.anchors));
    EXPECT_EQ(slot["haveMatchPos"], !c.anchors.empty());
}

constexpr std::array<std::string_view, 8> kEmpty{"........", "........", "........", "........",
                                                 "........", "........", "........", "........"};
// Column 0 is full but for row 5.
constexpr std::array<std::string_view, 8> kColumnZeroFull{
    "1.......", "1.......", "1.......", "1.......", "1.......", ".......", "1.......", "1......."};

// A bar of three is anchored at its middle cell: (0,1) covers rows 0 to 2, so row 0 cannot be an
// anchor. A square of three is anchored at its centre, hence (1,1) first. On the board with column
// 0 nearly full, the search takes (0,5) and fills the list of three from column 1.
INSTANTIATE_TEST_SUITE_P(
    Play, FitCheckAnchors,
    ::testing::Values(
        FitCheck{"SingleOnAnEmptyBoard", kEmpty, kSingle, {{0, 0}, {0, 1}, {0, 2}}},
        FitCheck{"BarOfThreeDown", kEmpty, kBar3Down, {{0, 1}, {0, 2}, {0, 3}}},
        FitCheck{"SquareOfThree", kEmpty, kSquare3, {{1, 1}, {1, 2}, {1, 3}}},
        FitCheck{"OnIntoTheNextColumn", kColumnZeroFull, kSingle, {{0, 5}, {1, 0}, {1, 1}}},
        FitCheck{"OneAnchorOnly", kOnePair, kBar2Across, {{6, 0}}},
        FitCheck{"Nowhere", kCheckerboard, kSquare2, {}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
