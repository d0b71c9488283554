#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/playfield/playfield_fixture.h"

namespace {
using Cells = std::vector<std::pair<int, int>>;

class GridTest : public PlayfieldTest {
public:
    // Every cell whose block or marker is shown, as (x, y).
    Cells ShownBlocks() {
        // The cells come out in the order of listAllGrids and the tests compare whole vectors, so
        // an expected list must keep that order.
        Cells shown;
        for (Grid* g : game.listAllGrids) {
            if (g->subGrid->activeSelf()) shown.emplace_back(g->X, g->Y);
        }
        return shown;
    }
    Cells ShownMarkers() {
        Cells shown;
        for (Grid* g : game.listAllGrids) {
            if (g->hintGrid->activeSelf()) shown.emplace_back(g->X, g->Y);
        }
        return shown;
    }
    // A drop-hint block: shown, but not filled.
    void ShowHintBlock(int x, int y) { Cell(x, y).subGrid->SetActive(true); }
};
}  // namespace

TEST_F(GridTest, ACellStartsEmptyWithItsBlockAndMarkerHidden) {
    Grid& g = Cell(2, 6);
    // The render pointers are second names for nodes already there: render is the cell itself and
    // subRender is subGrid, so subRender's colour and sprite are the block's.
    EXPECT_EQ(g.render, &g);
    ASSERT_NE(g.subGrid, nullptr);
    EXPECT_EQ(g.subGrid->name(), "subGrid");
    EXPECT_EQ(g.subGrid->parent(), &g);
    EXPECT_FALSE(g.subGrid->activeSelf());
    EXPECT_EQ(g.subRender, g.subGrid);
    ASSERT_NE(g.hintGrid, nullptr);
    EXPECT_EQ(g.hintGrid->name(), "hintGrid");
    EXPECT_EQ(g.hintGrid->parent(), &g);
    EXPECT_FALSE(g.hintGrid->activeSelf());
    ASSERT_NE(g.subAnimator, nullptr);
    EXPECT_EQ(g.subAnimator->parent(), g.subGrid);
    EXPECT_EQ(g.subAnimator->currentState(), "CellPop");
    EXPECT_FALSE(g.haveBlockCell());
}

TEST_F(GridTest, ACellTakesItsBoardNameBeforeItsFirstFrame) {
    Frames(1);
    EXPECT_EQ(Cell(3, 5).name(), "Gird_X3_Y5");
    EXPECT_EQ(Cell(0, 7).name(), "Gird_X0_Y7");
    EXPECT_EQ(board.Find("Gird_X7_Y0"), &Cell(7, 0));
}

namespace {
// One board and one piece. Init is called on the anchor cell; filled cells can block the piece,
// while hintBlocks and markers are only shown. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct FitCase {
    const char* name;
    Cells blocks;
    std::pair<int, int> anchor;
    Cells filled;
    Cells hintBlocks;
    Cells markers;
    bool fits;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class FitTest : public GridTest, public testing::WithParamInterface<FitCase> {};
}  // namespace

TEST_P(FitTest, CheckModeReportsTheFitAndTouchesNothing) {
    const FitCase& c = GetParam();
    for (auto [x, y] : c.filled) Fill(x, y, BlockColor::BC_0);
    for (auto [x, y] : c.hintBlocks) ShowHintBlock(x, y);
    for (auto [x, y] : c.markers) Cell(x, y).hintGrid->SetActive(true);
    // Taken after the set-up, so it holds filled and hint blocks alike, and the comparison below
    // catches a block that the check shows or hides.
    const Cells blocksBefore = ShownBlocks();
    const int id = AddShape(c.blocks);

    const auto result = Cell(c.anchor.first, c.anchor.second).Init(id, Grid::InitMode::Check);

    // The first flag says whether the piece fits. The second reports a completed line and stays
    // false here, as a check places nothing.
    EXPECT_EQ(result[0], c.fits);
    EXPECT_FALSE(result[1]);
    EXPECT_EQ(ShownBlocks(), blocksBefore);
    EXPECT_EQ(ShownMarkers().size(), c.markers.size());
    EXPECT_EQ(game.score(), 0);
}

// Traced through the offset: block (1, 2) at anchor (0, 0) lands on x = 0 + 1 - 2 = -1, off the
// board. Block (3, 2) at (4, 4) lands on (5, 4), so a filled anchor does not matter in the second
// case, while in the third (5, 4) itself is filled.
INSTANTIATE_TEST_SUITE_P(
    Playfield, FitTest,
    testing::Values(
        // The edges and the anchor rules are the board model's; these go through the cells.
        FitCase{"ColumnOneOffTheLeft", {{1, 2}}, {0, 0}, {}, {}, {}, false},
        FitCase{"EmptyCentreOverAFilledAnchor", {{3, 2}}, {4, 4}, {{4, 4}}, {}, {}, true},
        FitCase{"ACoveredCellIsFilled", {{2, 2}, {3, 2}}, {4, 4}, {{5, 4}}, {}, {}, false},
        FitCase{"HintBlocksAndMarkersDoNotBlock",
                {{2, 2}, {3, 2}},
                {4, 4},
                {},
                {{4, 4}},
                {{5, 4}},
                true}),
    [](const testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

TEST_F(GridTest, OnlyMoveHintMarksTheCoveredCellsWithoutFillingThem) {
    const int id = AddShape({{2, 2}, {3, 2}, {3, 3}});
    moveBlock.setBlockColor(BlockColor::BC_1);

    const auto result = Cell(4, 4).Init(id, Grid::InitMode::OnlyMoveHint);

    // Both flags are false although the shape fits: a hint reports nothing. The extra parentheses
    // keep the macro from splitting its arguments at the comma inside the template.
    EXPECT_EQ(result, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(ShownMarkers(), (Cells{{4, 4}, {5, 4}, {5, 5}}));
    EXPECT_TRUE(ShownBlocks().empty());
    EXPECT_EQ(game.score(), 0);
}

TEST_F(GridTest, NoModeDrawsOrPlacesAnythingWhereTheShapeDoesNotFit) {
    struct Mode {
        const char* name;
        Grid::InitMode mode;
    };
    const int id = AddShape({{2, 2}, {3, 2}});
    Fill(5, 4, BlockColor::BC_0);
    EXPECT_FALSE(Drop(id, 4, 4).accepted);
    EXPECT_EQ(ShownBlocks(), (Cells{{5, 4}}));
    for (const Mode& m : {Mode{"only-move hint", Grid::InitMode::OnlyMoveHint},
                          Mode{"drop hint", Grid::InitMode::DropHint}}) {
        SCOPED_TRACE(m.name);
        const auto result = Cell(4, 4).Init(id, m.mode);
        EXPECT_EQ(result, (std::array<bool, 2>{false, false}));
        EXPECT_EQ(ShownBlocks(), (Cells{{5, 4}}));
        EXPECT_TRUE(ShownMarkers().empty());
        EXPECT_EQ(game.score(), 0);
    }
}

TEST_F(GridTest, DropHintShowsSeeThroughBlocksOfTheDraggedColourAtTheirEndPose) {
    const int id = AddShape({{2, 2}, {2, 3}, {3, 3}});
    moveBlock.setBlockColor(BlockColor::BC_2);
    // A leftover scale on a cell the piece will cover; the hint has to set it back to 1.
    Cell(1, 2).subGrid->setLocalScale({0.3f, 0.3f, 1});

    const auto result = Cell(1, 1).Init(id, Grid::InitMode::DropHint);

    EXPECT_EQ(result, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(ShownBlocks(), (Cells{{1, 1}, {1, 2}, {2, 2}}));
    for (auto [x, y] : ShownBlocks()) {
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
        const Grid& g = Cell(x, y);
        EXPECT_FALSE(g.haveBlockCell());
        EXPECT_FLOAT_EQ(g.subRender->color.a, 0.3f);
        EXPECT_EQ(g.subRender->sprite, BlockSpriteOf(BlockColor::BC_2));
        EXPECT_EQ(g.beforeBlockSprite, nullptr);
    }
    ExpectVec(Cell(1, 2).subGrid->localScale(), {1, 1, 1});

    Cell(1, 1).ClearInit();
    EXPECT_TRUE(ShownBlocks().empty());
}

TEST_F(GridTest, DropHintPaintsBothCompletedLinesAndTheSharedCellGetsItsOwnSpriteBack) {
    // Row 3 lacks (4, 3) and column 5 lacks (5, 2); the piece covers both holes.
    FillRowExcept(3, {4}, BlockColor::BC_0);
    FillColumnExcept(5, {2}, BlockColor::BC_1);
    // Must follow the two line fills, which both write (5, 3): the shared cell ends as BC_4, a
    // colour found in neither line.
    Fill(5, 3, BlockColor::BC_4);
    Fill(0, 0, BlockColor::BC_3);
    moveBlock.setBlockColor(BlockColor::BC_2);
    const int id = AddShape({{2, 2}, {3, 1}});

    Cell(4, 3).Init(id, Grid::InitMode::DropHint);

    const SpriteRef dragged = BlockSpriteOf(BlockColor::BC_2);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Cell(i, 3).subRender->sprite, dragged) << "row cell " << i;
        EXPECT_EQ(Cell(5, i).subRender->sprite, dragged) << "column cell " << i;
    }
    // This cell lies in both lines. Saving its sprite a second time, after the first painting,
    // would store the dragged sprite and lose BC_4.
    EXPECT_EQ(Cell(5, 3).beforeBlockSprite, BlockSpriteOf(BlockColor::BC_4));
    EXPECT_EQ(Cell(0, 0).subRender->sprite, BlockSpriteOf(BlockColor::BC_3));
    EXPECT_EQ(Cell(0, 0).beforeBlockSprite, nullptr);

    game.ClearHighLight();
    EXPECT_EQ(Cell(5, 3).subRender->sprite, BlockSpriteOf(BlockColor::BC_4));
    EXPECT_EQ(Cell(0, 3).subRender->sprite, BlockSpriteOf(BlockColor::BC_0));
    EXPECT_EQ(Cell(5, 7).subRender->sprite, BlockSpriteOf(BlockColor::BC_1));
    for (Grid* g : game.listAllGrids) EXPECT_EQ(g->beforeBlockSprite, nullptr);

    // Removing the hint takes away the two hint blocks and leaves the filled cells around them.
    Cell(4, 3).ClearInit();
    EXPECT_FALSE(Cell(4, 3).subGrid->activeSelf());
    EXPECT_FALSE(Cell(5, 2).subGrid->activeSelf());
    EXPECT_TRUE(Cell(5, 3).subGrid->activeSelf());
    EXPECT_TRUE(Cell(3, 3).subGrid->activeSelf());
    EXPECT_TRUE(Cell(5, 1).subGrid->activeSelf());
}
