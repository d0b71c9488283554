/*
 * Steps a whole tutorial frame by frame: three small steps go into the manager's list, a test
 * calls ShowTutorial, lets the pause run out and then raises the clear count to move on. What a
 * step did is read back from the cells, the start slots, the colour order and the hand, not from
 * the step's own data. Progress depends on frames passed, so the exact number stepped before a
 * check matters.
 */
#include "tutorial/tutorial_control.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tests/playfield/playfield_fixture.h"
#include "tests/playfield/start_slots.h"
#include "tutorial/tutorial_hand.h"

namespace {
// A step: the board as rows of text ('#' filled, 'T' the target, '3' another value, which leaves
// the cell empty), its pieces and the hand's way.
TutorialModule Step(const std::vector<std::string>& rows, std::vector<int> pieces, int fromSlot,
                    int targetX, int targetY) {
    // The grid starts as 64 empty cells, so a row given as "" needs no text. It runs column by
    // column: the 'T' at x 7, y 0 is stored at 7 * 8 + 0 = 56, and the one at x 3, y 7 at 3 * 8 +
    // 7 = 31.
    TutorialModule m;
    m.grid.assign(64, 0);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == '#') m.grid[x * 8 + y] = 1;
            if (rows[y][x] == 'T') m.grid[x * 8 + y] = 2;
            if (rows[y][x] == '3') m.grid[x * 8 + y] = 3;
        }
    }
    m.startBlock = std::move(pieces);
    m.startBlockMovePos = fromSlot;
    m.endBlockMovePosX = targetX;
    m.andBlockMovePosY = targetY;
    return m;
}

// The two shapes are members, so their ids exist by the time the constructor body builds the steps
// from them.
class TutorialControlTest : public PlayfieldTest {
protected:
    TutorialControl& tutorial = world.screenRoot().AddChild<TutorialControl>(game);
    TutorialHand& hand = world.screenRoot().AddChild<TutorialHand>();
    int dot = AddShape({{2, 2}});
    int bar = AddShape({{1, 2}, {2, 2}, {3, 2}});

    TutorialControlTest() {
        // ShowTutorial marks this record, so there has to be one before a test calls it.
        manager.dataSave.emplace();
        game.listStartBlock = AddStartSlots(world.screenRoot());
        // Pieces sit off their slot's centre once placed; the hand starts from the slot.
        for (Block* piece : game.listStartBlock) piece->setLocalPosition({0, -0.4f, 0});
        // Hidden at first, so an active hand later shows that a step brought it out.
        hand.SetActive(false);
        tutorial.tutorialHand = &hand;
        // The hand's slot is counted from 1 while listStartBlock counts from 0: the 2 of the
        // second step is listStartBlock[1]. A piece of -1 leaves that slot without one. The last
        // two numbers repeat the place of the 'T' as x, y.
        manager.listTutorial = {
            Step({"#######T", "", "", "", "", "", "", "3"}, {dot, -1, bar}, 1, 7, 0),
            Step({"", "", "", "", "", "", "", "###T####"}, {-1, dot, -1}, 2, 3, 7),
            Step({"T", "#", "#", "#", "#", "#", "#", "#"}, {bar, bar, dot}, 3, 0, 0)};
        Frames(1);
    }

    // Frames until the pause after a clear has passed and the next step stands.
    void PauseAfterClear() { Frames(61); }

    // The board as the step's rows would write it, from the cells' own state.
    std::vector<std::string> Board() {
        std::vector<std::string> rows(8, std::string(8, '.'));
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                Grid& g = Cell(x, y);
                char& c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
                // State and picture have to agree: a cell marked as filled whose picture is hidden
                // reads as '.'.
                if (g.haveBlockCell() && g.subGrid->activeSelf()) c = '#';
                // A target on a filled cell becomes '?', which no expected board holds, so the
                // overlap fails the comparison instead of passing for a plain target.
                if (g.hintGrid->activeSelf()) c = c == '#' ? '?' : 'T';
            }
        }
        return rows;
    }
};
}  // namespace

TEST_F(TutorialControlTest, MarksTheRecordAtOnceAndShowsTheFirstStepOneSecondLater) {
    tutorial.ShowTutorial();
    EXPECT_TRUE(manager.dataSave->IsNotToturial);
    // The key is there as soon as ShowTutorial returns, so the mark has reached the settings
    // before the first step is shown.
    EXPECT_TRUE(services.settings->HasKey("odvuzhy"));
    EXPECT_TRUE(tutorial.isShowingTutorial);

    // After 60 frames the pause is still running and the 61st ends it; PauseAfterClear counts on
    // the same number.
    Frames(60);
    EXPECT_FALSE(hand.activeSelf());
    EXPECT_EQ(tutorial.tutorialGridPos, nullptr);
    Frames(1);
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_EQ(tutorial.tutorialGridPos, &Cell(7, 0));
}

TEST_F(TutorialControlTest, AStepReplacesTheBoardPiecesAndTarget) {
    // Leftovers of each kind the step has to clear: a filled cell where its board is empty, one in
    // another colour where its board is filled too, a piece without a matching place, a stray
    // target and a cell in the other tint.
    Fill(3, 3, BlockColor::BC_4);
    Fill(2, 0, BlockColor::BC_4);
    game.listStartBlock[0]->setHaveMatchPos(false);
    Cell(5, 5).hintGrid->SetActive(true);
    Cell(6, 6).subRender->color = Grid::col2;
    tutorial.ShowTutorial();
    PauseAfterClear();

    EXPECT_EQ(Board(), (std::vector<std::string>{"#######T", "........", "........", "........",
                                                 "........", "........", "........", "........"}));
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_FLOAT_EQ(Cell(x, y).subRender->color.a, Grid::col1.a);
            if (Cell(x, y).haveBlockCell()) {
                EXPECT_EQ(Cell(x, y).subRender->sprite, BlockSpriteOf(BlockColor::BC_0));
                EXPECT_EQ(Cell(x, y).gridCol(), BlockColor::BC_0);
            }
        }
    }

    const std::vector<Block*>& slots = game.listStartBlock;
    EXPECT_TRUE(slots[0]->activeSelf());
    EXPECT_FALSE(slots[1]->activeSelf());
    EXPECT_TRUE(slots[2]->activeSelf());
    EXPECT_EQ(slots[0]->id, dot);
    EXPECT_EQ(slots[2]->id, bar);
    // A piece takes the colour at its own slot's index, so slot 2 uses entry 2 even though slot 1
    // has no piece.
    EXPECT_EQ(slots[0]->blockColor(), game.ListColorBlock[0]);
    EXPECT_EQ(slots[2]->blockColor(), game.ListColorBlock[2]);
    EXPECT_TRUE(slots[0]->haveMatchPos());
    // The shuffle may change the order but not the set. Sorting brings equal colours together, as
    // std::unique finds neighbours alone; with nothing to drop it returns the end, so all six are
    // different.
    std::vector<BlockColor> colours = game.ListColorBlock;
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(colours.size(), 6u);
    EXPECT_EQ(std::unique(colours.begin(), colours.end()), colours.end());
}

TEST_F(TutorialControlTest, TheHandGoesFromTheSlotToTheTarget) {
    tutorial.ShowTutorial();
    PauseAfterClear();
    ExpectVec(hand.position(), game.listStartBlock[0]->parent()->position());
    // The drag takes about a second, so after 59 frames a small part of the way is left, which the
    // tolerance of 0.2 allows for.
    Frames(59);
    ExpectVec(hand.position(), Cell(7, 0).position(), 0.2f);
}

TEST_F(TutorialControlTest, EachClearBringsTheNextStepAndTheThirdEndsTheTutorial) {
    const std::vector<BlockColor> authoredOrder = game.ListColorBlock;
    std::vector<std::vector<BlockColor>> orders;
    tutorial.ShowTutorial();
    PauseAfterClear();
    orders.push_back(game.ListColorBlock);

    // Stands in for a line clear. The tutorial notices the higher count on the next frame, hides
    // the hand and begins its pause; with the 60 frames further down that makes the full 61.
    ++tutorial.count;
    Frames(1);
    EXPECT_FALSE(hand.activeSelf());
    // Until the pause is over the old target still stands.
    EXPECT_EQ(tutorial.tutorialGridPos, &Cell(7, 0));
    Frames(60);
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_EQ(tutorial.tutorialGridPos, &Cell(3, 7));
    EXPECT_EQ(Board()[7], "###T####");
    // The second step has -1 in slot 0, so the piece the first step put there has to disappear.
    EXPECT_FALSE(game.listStartBlock[0]->activeSelf());
    EXPECT_EQ(game.listStartBlock[1]->id, dot);
    ExpectVec(hand.position(), game.listStartBlock[1]->parent()->position());

    orders.push_back(game.ListColorBlock);

    ++tutorial.count;
    PauseAfterClear();
    EXPECT_EQ(tutorial.tutorialGridPos, &Cell(0, 0));
    EXPECT_TRUE(tutorial.isShowingTutorial);
    orders.push_back(game.ListColorBlock);
    // Each step deals its pieces from a fresh order of the colours.
    EXPECT_NE(orders[0], authoredOrder);
    EXPECT_NE(orders[1], orders[0]);
    EXPECT_NE(orders[2], orders[1]);

    ++tutorial.count;
    Frames(1);
    EXPECT_TRUE(tutorial.isShowingTutorial);
    Frames(60);
    EXPECT_FALSE(tutorial.isShowingTutorial);
    EXPECT_FALSE(hand.activeSelf());
    // Neither the tutorial nor the hand may leave a routine running once the last pause is over.
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(TutorialControlTest, ASecondClearDuringTheLastPauseStillEndsTheTutorial) {
    tutorial.ShowTutorial();
    PauseAfterClear();
    // The count goes straight to the last step's clear and then one beyond the number of steps.
    // The 30 and 31 frames make up one pause of 61, so the second rise must neither restart it nor
    // ask for a fourth step.
    tutorial.count = 3;
    Frames(30);
    tutorial.count = 4;
    Frames(31);
    EXPECT_FALSE(tutorial.isShowingTutorial);
    EXPECT_FALSE(hand.activeSelf());
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(TutorialControlTest, TheControllerFollowsTheStepsThroughItsGuide) {
    // The same object seen through its base, so the answers here have to follow the fields the
    // other tests read directly.
    TutorialGuide& guide = tutorial;
    EXPECT_FALSE(guide.isShowing());
    EXPECT_FALSE(guide.handShown());
    tutorial.ShowTutorial();
    PauseAfterClear();
    EXPECT_TRUE(guide.isShowing());
    EXPECT_EQ(guide.target(), &Cell(7, 0));
    EXPECT_TRUE(guide.handShown());

    // A drag hides the hand's picture, not the hand, so it points again on release.
    guide.SetHandDrawn(false);
    EXPECT_FALSE(hand.render->enabled);
    EXPECT_TRUE(guide.handShown());
    guide.SetHandDrawn(true);
    EXPECT_TRUE(hand.render->enabled);

    // Has the effect of ++count in the other tests: one more clear, then the pause and the next
    // step.
    guide.CountClear();
    EXPECT_EQ(guide.clears(), 1);
    PauseAfterClear();
    EXPECT_EQ(guide.target(), &Cell(3, 7));
}

// A new game after the tutorial stops it through the guide.
TEST_F(TutorialControlTest, ACutShortTutorialFindsNoFurtherProgress) {
    tutorial.ShowTutorial();
    PauseAfterClear();
    static_cast<TutorialGuide&>(tutorial).StopShowing();
    EXPECT_FALSE(tutorial.isShowingTutorial);
    EXPECT_FALSE(hand.activeSelf());
    const std::vector<std::string> before = Board();
    // Nearly three pauses long, so a step still waiting to be shown would have changed the board
    // or the hand by now.
    Frames(180);
    EXPECT_FALSE(hand.activeSelf());
    EXPECT_EQ(Board(), before);
}
