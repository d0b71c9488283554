#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "playfield/block_color.h"
#include "playfield/gameplay_control.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;

using Cells = std::vector<std::array<int, 2>>;

float DistanceToCell(const GameHarness& h, int x, int y) {
    const Vec3 d = Play().moveBlock->position() - h.CellPosition(x, y);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Cells whose block view shows without the cell being filled: the drop hint.
Cells HintBlocks(const GameHarness& h) {
    Cells cells;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            const Grid& g = h.Cell(x, y);
            if (g.subGrid->activeSelf() && !g.haveBlockCell()) cells.push_back({x, y});
        }
    }
    return cells;
}

SpriteRef ColourSprite(BlockColor c) {
    return BlockColorDefine::instance->GetBlockSpriteByColor(c);
}

// A piece is dropped where the player lets go: the cell nearest to the dragged piece's origin, if
// that is within one unit, takes it.
struct Reach {
    const char* name;
    int cellX, cellY;
    float dx, dy;  // where the origin is let go, from that cell's centre
    bool placed;
    friend void PrintTo(const Reach& c, std::ostream* os) {
        *os << c.name << ": let go " << c.dx << ", " << c.dy << " from cell " << c.cellX << ", "
            << c.cellY << (c.placed ? ", placed" : ", flies back");
    }
};

class DropReach : public ::testing::TestWithParam<Reach> {};

TEST_P(DropReach, TheNearestCellWithinOneUnitTakesThePieceAndAnyOtherDropFliesBack) {
    const Reach& c = GetParam();
    GameHarness h;
    h.PlayFrom({.ids = {kSingle, kSingle, kSingle}});
    const Vec3 cell = h.CellPosition(c.cellX, c.cellY);
    const Vec3 slot = Play().listStartBlock[0]->position();
    h.Press(slot);
    h.Move(h.PointerFor(0, {cell.x + c.dx, cell.y + c.dy, 0}));
    ASSERT_NEAR(DistanceToCell(h, c.cellX, c.cellY), std::hypot(c.dx, c.dy), 1e-5);
    h.Release();
    h.Wait(0.2);

    const Cells expected = c.placed ? Cells{{c.cellX, c.cellY}} : Cells{};
    EXPECT_EQ(h.FilledCells(), expected);
    EXPECT_FALSE(Play().moveBlock->activeSelf());
    // A piece that flew back waits in its slot again.
    EXPECT_EQ(Play().listStartBlock[0]->activeSelf(), !c.placed);
    EXPECT_EQ(Play().listStartBlock[0]->position(), slot);
}

INSTANTIATE_TEST_SUITE_P(
    Play, DropReach,
    ::testing::Values(Reach{"OnTheCell", 3, 4, 0, 0, true},
                      Reach{"ExactlyOneUnitLeftOfTheBoard", 0, 3, -1.0f, 0, true},
                      Reach{"JustInsideOneUnitBelowTheBoard", 5, 7, 0, -0.999f, true},
                      Reach{"JustOverOneUnitLeft", 0, 3, -1.001f, 0, false},
                      Reach{"OnePointTwoLeft", 0, 3, -1.2f, 0, false},
                      Reach{"OnePointTwoAbove", 4, 0, 0, 1.2f, false},
                      Reach{"OffTheCornerDiagonally", 0, 0, -0.8f, 0.8f, false},
                      Reach{"NearTheCornerDiagonally", 7, 7, 0.6f, -0.6f, true}),
    [](const auto& p) { return std::string(p.param.name); });

// Halfway between two columns, and at the point four cells share: the smaller X, then the smaller
// Y, is the anchor.
TEST(DropTieTest, EqualDistancesGoToTheSmallerColumnThenTheSmallerRow) {
    GameHarness h;
    h.PlayFrom({.ids = {kSingle, kSingle, kSingle}});
    const float between34 = (h.CellPosition(3, 0).x + h.CellPosition(4, 0).x) / 2;

    h.Press(Play().listStartBlock[0]->position());
    h.Move(h.PointerFor(0, {between34, h.CellPosition(3, 1).y, 0}));
    ASSERT_EQ(DistanceToCell(h, 3, 1), DistanceToCell(h, 4, 1));
    h.Release();
    h.Wait(0.6);
    EXPECT_EQ(h.FilledCells(), (Cells{{3, 1}}));

    // No pointer point on this screen lands the origin exactly halfway between two rows (its trip
    // through screen pixels rounds), so the corner of four cells is put on the dragged piece
    // between the last move and the release.
    int row = 2;
    for (; row < 7; ++row) {
        const float middle = (h.CellPosition(3, row).y + h.CellPosition(3, row + 1).y) / 2;
        if (middle - h.CellPosition(3, row + 1).y == h.CellPosition(3, row).y - middle) break;
    }
    ASSERT_LT(row, 7);
    h.Press(Play().listStartBlock[1]->position());
    h.Move(h.PointerFor(1, h.CellPosition(6, 6)));
    Play().moveBlock->setPosition(
        {between34, (h.CellPosition(3, row).y + h.CellPosition(3, row + 1).y) / 2, 0});
    const float d = DistanceToCell(h, 3, row);
    ASSERT_EQ(DistanceToCell(h, 4, row), d);
    ASSERT_EQ(DistanceToCell(h, 3, row + 1), d);
    ASSERT_EQ(DistanceToCell(h, 4, row + 1), d);
    h.Release();
    h.Wait(0.6);
    EXPECT_EQ(h.FilledCells(), (Cells{{3, 1}, {3, row}}));
}

// Row 5 lacks three cells; a bar of three over them would complete it.
const PlantedGame kRowShortOfThree{.rows = {"........", "........", "........", "........",
                                            "........", "12...345", "........", "........"},
                                   .ids = {kBar3Across, kSingle, kSingle},
                                   .colors = {0, 1, 2}};

TEST(DropHintTest, FollowsTheAnchorLeavesWithThePieceAndComesBackToTheSameAnchor) {
    GameHarness h;
    h.PlayFrom(kRowShortOfThree);
    const Cells hint{{2, 5}, {3, 5}, {4, 5}};
    h.Press(Play().listStartBlock[0]->position());

    h.Move(h.PointerFor(0, h.CellPosition(3, 5)));
    EXPECT_EQ(HintBlocks(h), hint);
    for (const auto& [x, y] : hint) {
        EXPECT_FLOAT_EQ(h.Cell(x, y).subRender->color.a, 0.3f);
        EXPECT_EQ(h.Cell(x, y).subRender->sprite, ColourSprite(BlockColor::BC_0));
    }

    h.Move({0, 7, 0});
    EXPECT_EQ(HintBlocks(h), Cells{});

    h.Move(h.PointerFor(0, h.CellPosition(3, 5)));
    EXPECT_EQ(HintBlocks(h), hint);

    // One row down nothing is completed; where the bar does not fit nothing is drawn at all.
    h.Move(h.PointerFor(0, h.CellPosition(3, 6)));
    EXPECT_EQ(HintBlocks(h), (Cells{{2, 6}, {3, 6}, {4, 6}}));
    h.Move(h.PointerFor(0, h.CellPosition(1, 5)));
    EXPECT_EQ(HintBlocks(h), Cells{});

    // Let go off the board: the piece flies back and the board is as it was.
    h.Move({0, 7, 0});
    h.Release();
    h.Wait(0.2);
    EXPECT_EQ(HintBlocks(h), Cells{});
    EXPECT_EQ(h.FilledCells().size(), 5u);
    EXPECT_TRUE(Play().listStartBlock[0]->activeSelf());
}

TEST(DropHintTest, ALineTheDropWouldCompleteTakesThePiecesColourUntilTheHintGoes) {
    GameHarness h;
    h.PlayFrom(kRowShortOfThree);
    h.Press(Play().listStartBlock[0]->position());
    h.Move(h.PointerFor(0, h.CellPosition(3, 5)));
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(h.Cell(x, 5).subRender->sprite, ColourSprite(BlockColor::BC_0)) << x;
    }

    // Moving to an anchor that completes nothing puts every block's own colour back.
    for (const Vec3 away : {h.PointerFor(0, h.CellPosition(3, 6)), Vec3{0, 7, 0}}) {
        h.Move(away);
        for (int x : {0, 1, 5, 6, 7}) {
            const Grid& g = h.Cell(x, 5);
            EXPECT_EQ(g.subRender->sprite, ColourSprite(g.gridCol())) << x;
            EXPECT_EQ(g.beforeBlockSprite, nullptr) << x;
        }
        h.Move(h.PointerFor(0, h.CellPosition(3, 5)));
    }
    // Letting go over the line places the bar and the row clears; no block keeps a sprite it
    // showed only as a preview.
    h.Release();
    h.Wait(0.8);
    EXPECT_EQ(h.FilledCells(), Cells{});
    for (const Grid* g : Play().listAllGrids) EXPECT_EQ(g->beforeBlockSprite, nullptr);
}

TEST(DropHintTest, TheNextPieceOverTheLastDropsAnchorShowsItsHintAtOnce) {
    GameHarness h;
    h.PlayFrom({.rows = {"........", "........", "........", "........", "........", "........",
                         "........", "111.1111"},
                .ids = {kSingle, kSingle, kSingle}});
    h.Drag(0, 3, 7);
    ASSERT_EQ(h.FilledCells(), Cells{});

    // Pressed where its origin comes straight over the same cell: the first frame shows the hint.
    const Vec3 pointer = h.PointerFor(1, h.CellPosition(3, 7));
    h.Press(pointer);
    ASSERT_TRUE(Play().moveBlock->activeSelf());
    EXPECT_EQ(HintBlocks(h), (Cells{{3, 7}}));
}
}  // namespace
