#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "screens/ui_top_control.h"
#include "tests/playfield/playfield_fixture.h"

namespace {
constexpr float kSlot = Block::kSlotScale;

class BlockTest : public PlayfieldTest {
protected:
    // The base class is built first, so world can be used here. The slot must be declared before
    // the piece, which is added as its child.
    Node& slot = world.screenRoot().AddChild<Node>("slot");
    Block& piece = slot.AddChild<Block>("startBlock");

    // Lists all 25 views, hidden ones included, so a test using it also covers cells outside the
    // current shape.
    std::vector<SpriteView*> Views() {
        std::vector<SpriteView*> views;
        for (auto& column : piece.listBlockCell)
            views.insert(views.end(), column.begin(), column.end());
        return views;
    }
};
}  // namespace

TEST_F(BlockTest, BuildsTwentyFiveNamedViewsOneUnitApartAtSlotScale) {
    for (int a = 0; a < 5; ++a) {
        for (int b = 0; b < 5; ++b) {
            SCOPED_TRACE(testing::Message() << "[" << a << ", " << b << "]");
            SpriteView* view = piece.listBlockCell[static_cast<size_t>(a)][static_cast<size_t>(b)];
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->name(), "Cell_" + std::to_string(a) + "_" + std::to_string(b));
            EXPECT_EQ(view->parent(), &piece);
            // The first index is the column and the second the row. Rows count downwards while y
            // grows upwards, hence 2 - b: view [4][0] sits at (2, 2), the top right.
            ExpectVec(view->localPosition(),
                      {static_cast<float>(a - 2), static_cast<float>(2 - b), 0});
        }
    }
    EXPECT_EQ(piece.Find("Cell_4_0"), piece.listBlockCell[4][0]);
    ExpectVec(piece.localScale(), {kSlot, kSlot, kSlot});
    EXPECT_TRUE(piece.haveMatchPos());
}

TEST_F(BlockTest, InitBlockShowsExactlyTheShapeAndLeavesLookAndPlaceAlone) {
    const int id = AddShape({{0, 0}, {4, 4}, {2, 3}});
    piece.setBlockColor(BlockColor::BC_2);
    // Colour, fade and place are set before InitBlock so that the checks below can show it changes
    // none of them; the alpha must still be that of the faded look.
    piece.setHaveMatchPos(false);
    piece.setLocalPosition({1, 2, 3});

    piece.InitBlock(id);

    EXPECT_EQ(piece.id, id);
    for (int a = 0; a < 5; ++a) {
        for (int b = 0; b < 5; ++b) {
            const bool inShape = (a == 0 && b == 0) || (a == 4 && b == 4) || (a == 2 && b == 3);
            SpriteView* view = piece.listBlockCell[static_cast<size_t>(a)][static_cast<size_t>(b)];
            EXPECT_EQ(view->activeSelf(), inShape) << "[" << a << ", " << b << "]";
            EXPECT_EQ(view->sprite, BlockSpriteOf(BlockColor::BC_2));
            EXPECT_FLOAT_EQ(view->color.a, Block::col2.a);
        }
    }
    ExpectVec(piece.localPosition(), {1, 2, 3});
}

TEST_F(BlockTest, ColourReachesHiddenViewsSoALaterShapeShowsInIt) {
    piece.InitBlock(AddShape({{2, 2}}));
    piece.setBlockColor(BlockColor::BC_3);
    // None of these five cells is the centre, the only one showing when the colour was set, so
    // they were all hidden at that moment.
    piece.InitBlock(AddShape({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));

    EXPECT_EQ(piece.blockColor(), BlockColor::BC_3);
    for (SpriteView* view : Views()) EXPECT_EQ(view->sprite, BlockSpriteOf(BlockColor::BC_3));
}

TEST_F(BlockTest, AColourWithoutAnEntryLeavesTheViewsBlank) {
    // A colour with a sprite goes first, so the blank views afterwards show that the old sprite
    // was removed and not that none was ever set.
    piece.setBlockColor(BlockColor::BC_1);
    piece.setBlockColor(BlockColor::BC_5);
    for (SpriteView* view : Views()) EXPECT_EQ(view->sprite, nullptr);
}

TEST_F(BlockTest, APieceThatFitsNowhereLooksFadedUntilItFitsAgain) {
    piece.setHaveMatchPos(false);
    EXPECT_FALSE(piece.haveMatchPos());
    for (SpriteView* view : Views()) EXPECT_FLOAT_EQ(view->color.a, 0.4f);
    piece.setHaveMatchPos(true);
    for (SpriteView* view : Views()) EXPECT_FLOAT_EQ(view->color.a, 1.f);
}

TEST_F(BlockTest, InitScaleBlockGivesEveryViewTheDraggedSize) {
    piece.InitScaleBlock();
    for (SpriteView* view : Views()) ExpectVec(view->localScale(), {0.9f, 0.9f, 0.9f});
}

TEST_F(BlockTest, SetPossBlockCentresTheBoxThroughTheMatrixCentre) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> blocks;
        bool pieceShown;
        Vec3 centre;
    };
    // The box always takes in the matrix centre, so it is not simply the box around the blocks.
    // The top-right 2 x 2 covers 1 to 2 on both axes; stretched to 0 it runs from 0 to 2, with its
    // centre at 1 and not 1.5. The lone corner at (-2, -2) gives (-1, -1) in the same way. A
    // hidden piece counts no cells and stays at 0.
    const Case cases[] = {
        {"one cell", {{2, 2}}, true, {0, 0, 0}},
        {"top-right 2 x 2", {{3, 0}, {4, 0}, {3, 1}, {4, 1}}, true, {1, 1, 0}},
        {"vertical bar", {{2, 1}, {2, 2}, {2, 3}}, true, {0, 0, 0}},
        {"bottom-left corner only", {{0, 4}}, true, {-1, -1, 0}},
        {"bar right of the centre", {{3, 2}, {4, 2}}, true, {1, 0, 0}},
        {"hidden piece", {{3, 0}, {4, 0}, {3, 1}, {4, 1}}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        piece.SetActive(c.pieceShown);
        piece.InitBlock(AddShape(c.blocks));
        piece.setLocalPosition({3, 7, 2});

        piece.SetPossBlock();

        ExpectVec(piece.PossCenter, c.centre);
        // Only y is set, replacing the 7; x and z keep their values. The centre is measured in the
        // piece's own units, so it is multiplied by the slot scale to get the shift in the slot.
        ExpectVec(piece.localPosition(), {3, -c.centre.y * kSlot, 2});
    }
}

TEST_F(BlockTest, PopInGrowsFromNothingToSlotScaleInAFifthOfASecond) {
    Frames(1);
    // The call runs the first pass itself, so five frames later six of the twelve passes are done.
    piece.NewBlockEffect();
    Frames(5);
    // Six passes of a twelfth each.
    EXPECT_NEAR(piece.localScale().x, kSlot * 6 / 12, 1e-4);
    Frames(8);
    // The tolerance is 0: the effect has to end on the slot scale itself and not on a sum of steps
    // close to it.
    ExpectVec(piece.localScale(), {kSlot, kSlot, kSlot}, 0);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(BlockTest, ASecondPopInStartsOverFromNothingAndRunsAlone) {
    Frames(1);
    piece.NewBlockEffect();
    Frames(5);
    piece.NewBlockEffect();
    // After a restart only the first pass of the new run has been made, 1/12 of the scale. If the
    // old run were still alive, it would show as a second one in the scheduler and both would
    // write the scale.
    EXPECT_NEAR(piece.localScale().x, kSlot / 12, 1e-4);
    EXPECT_EQ(world.scheduler().RunningCount(), 1u);
    Frames(13);
    ExpectVec(piece.localScale(), {kSlot, kSlot, kSlot}, 0);
}

namespace {
class PickUpTest : public BlockTest {
protected:
    PickUpTest() {
        piece.InitBlock(AddShape({{2, 2}, {3, 2}}));
        piece.setBlockColor(BlockColor::BC_4);
        piece.play = &game;
    }
};

// One reason to refuse a pick-up. arrange spoils that single condition, so a failure points to it,
// and PrintTo makes gtest show the name in its messages.
struct Refusal {
    const char* name;
    std::function<void(PickUpTest&, Block&)> arrange;
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class PickUpRefusal : public PickUpTest, public testing::WithParamInterface<Refusal> {};
}  // namespace

TEST_P(PickUpRefusal, DoesNothingNotEvenASound) {
    GetParam().arrange(*this, piece);
    // Read after arrange has run, because two of the cases change what is shown themselves.
    const bool pieceShown = piece.activeSelf();
    const bool dragShown = moveBlock.activeSelf();

    piece.OnMouseDown();

    EXPECT_EQ(game.startBlock(), nullptr);
    EXPECT_EQ(piece.activeSelf(), pieceShown);
    EXPECT_EQ(moveBlock.activeSelf(), dragShown);
    EXPECT_TRUE(audio.played().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Playfield, PickUpRefusal,
    testing::Values(
        Refusal{"GameLostOrPanelOpen",
                [](PickUpTest& fixture, Block&) { fixture.game.isFailed = true; }},
        Refusal{"DragOrFlyBackUnderWay",
                [](PickUpTest& fixture, Block&) { fixture.moveBlock.SetActive(true); }},
        Refusal{"PieceAlreadyTaken", [](PickUpTest&, Block& p) { p.SetActive(false); }},
        Refusal{"PieceFitsNowhere", [](PickUpTest&, Block& p) { p.setHaveMatchPos(false); }},
        // The piece viewer's pieces belong to no play screen.
        Refusal{"PieceOfNoPlayScreen", [](PickUpTest&, Block& p) { p.play = nullptr; }}),
    [](const testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

TEST_F(PickUpTest, TakesThePieceIntoTheDraggedCopyWithTheTakeSound) {
    piece.OnMouseDown();

    EXPECT_EQ(game.startBlock(), &piece);
    EXPECT_EQ(game.moveBlockId(), piece.id);
    EXPECT_FALSE(piece.activeSelf());
    EXPECT_TRUE(moveBlock.activeSelf());
    EXPECT_EQ(moveBlock.id, piece.id);
    EXPECT_EQ(moveBlock.blockColor(), BlockColor::BC_4);
    EXPECT_EQ(audio.played(), std::vector<AudioClipType>{AudioClipType::AC_TAKE_BLOCK});
}

TEST_F(PickUpTest, ClosesThePausePanelAndThemeChooserOnlyWhileThePauseMenuShows) {
    for (const bool pauseShowing : {false, true}) {
        SCOPED_TRACE(pauseShowing ? "pause menu showing" : "no pause menu");
        UITopControl top{game};
        top.isShowingPauseMenu = pauseShowing;
        game.topBar = &top;
        Node& pause = world.screenRoot().AddChild<Node>("PausePopup");
        Node& themes = world.screenRoot().AddChild<Node>("PanelChooseTheme");
        game.PausePopup = &pause;
        game.PanelChooseTheme = &themes;
        moveBlock.SetActive(false);
        piece.SetActive(true);

        piece.OnMouseDown();

        EXPECT_FALSE(piece.activeSelf());
        EXPECT_EQ(pause.activeSelf(), !pauseShowing);
        EXPECT_EQ(themes.activeSelf(), !pauseShowing);
    }
}

TEST_F(PickUpTest, APauseMenuWithoutItsPanelsStillLetsThePieceGo) {
    UITopControl top{game};
    top.isShowingPauseMenu = true;
    game.topBar = &top;
    piece.OnMouseDown();
    EXPECT_EQ(game.startBlock(), &piece);
}
