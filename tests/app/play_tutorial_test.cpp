#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "boot/game_manager.h"
#include "playfield/gameplay_control.h"
#include "tests/support/game_harness.h"
#include "tutorial/tutorial_control.h"
#include "tutorial/tutorial_hand.h"

namespace {
using Cells = std::vector<std::array<int, 2>>;

TutorialControl& Tutorial() {
    return *TutorialControl::instance;
}

// The shipped script's steps: the piece in slot 1 and the cell it must be dropped on.
struct Step {
    int id;
    std::array<int, 2> target;
};
constexpr Step kSteps[] = {{3, {3, 7}}, {6, {4, 3}}, {9, {5, 5}}};

Cells Markers(const GameHarness& h) {
    Cells cells;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            if (h.Cell(x, y).hintGrid->activeSelf()) cells.push_back({x, y});
        }
    }
    return cells;
}

bool StepShown(int k) {
    const Grid* target = Tutorial().tutorialGridPos;
    return Tutorial().tutorialHand->activeSelf() && target != nullptr &&
           target->X == kSteps[k].target[0] && target->Y == kSteps[k].target[1];
}

void ExpectStep(const GameHarness& h, int k) {
    SCOPED_TRACE(::testing::Message() << "step " << k);
    EXPECT_TRUE(StepShown(k));
    EXPECT_EQ(Markers(h), (Cells{kSteps[k].target}));
    EXPECT_FALSE(Play().listStartBlock[0]->activeSelf());
    EXPECT_TRUE(Play().listStartBlock[1]->activeSelf());
    EXPECT_FALSE(Play().listStartBlock[2]->activeSelf());
    EXPECT_EQ(Play().listStartBlock[1]->id, kSteps[k].id);
}

struct TutorialTest : ::testing::Test {
    GameHarness h;

    // A first launch: the record has never seen the tutorial.
    void SetUp() override {
        h.Launch();
        h.RunToPlayScreen();
    }

    void WaitForStep(int k) {
        h.FramesUntil([k] { return StepShown(k); }, 120);
    }
};

TEST_F(TutorialTest, TheFirstStepComesOneSecondAfterTheBoardWithItsHandAndTarget) {
    EXPECT_TRUE(Tutorial().isShowingTutorial);
    EXPECT_TRUE(GameManager::instance->dataSave->IsNotToturial);
    for (const Block* b : Play().listStartBlock) EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(h.FilledCells().empty());

    h.Frames(60);
    EXPECT_FALSE(Tutorial().tutorialHand->activeSelf());
    EXPECT_EQ(Tutorial().tutorialGridPos, nullptr);
    h.Frames(1);
    ExpectStep(h, 0);
    EXPECT_EQ(h.FilledCells(), (Cells{{0, 6}, {0, 7}, {1, 7}, {5, 7}, {6, 7}, {7, 6}, {7, 7}}));
    // The record was marked before any step showed: a player who leaves now is not taught again.
    h.Quit();
    h.LaunchToPlay(1, false);
    EXPECT_FALSE(Tutorial().isShowingTutorial);
}

TEST_F(TutorialTest, OnlyADropOnTheTargetCountsAndTheHandHidesWhileAPieceIsDragged) {
    WaitForStep(0);
    const Cells board = h.FilledCells();
    // (3, 6) has room for the bar, but it is not the target; then a drop off the board.
    for (const Vec3 origin : {h.CellPosition(3, 6), Vec3{0, 7, 0}}) {
        h.Press(Play().listStartBlock[1]->position());
        EXPECT_FALSE(Tutorial().tutorialHand->render->enabled);
        h.Move(h.PointerFor(1, origin));
        h.Release();
        EXPECT_TRUE(Tutorial().tutorialHand->render->enabled);
        h.Wait(0.8);
        EXPECT_EQ(h.FilledCells(), board);
        EXPECT_EQ(Tutorial().count, 0);
        EXPECT_TRUE(Play().listStartBlock[1]->activeSelf());
    }
    h.Drag(1, 3, 7);
    EXPECT_EQ(Tutorial().count, 1);
    EXPECT_EQ(h.FilledCells(), (Cells{{0, 6}, {7, 6}}));
}

TEST_F(TutorialTest, ThreeClearsOnTheTargetsEndItWithAFreshDealAndASecondLaterFreePlay) {
    for (int k = 0; k < 3; ++k) {
        WaitForStep(k);
        ExpectStep(h, k);
        h.DropAt(1, kSteps[k].target[0], kSteps[k].target[1]);
        EXPECT_EQ(Tutorial().count, k + 1);
        if (k < 2) {
            // No refill while the tutorial runs.
            for (const Block* b : Play().listStartBlock) EXPECT_FALSE(b->activeSelf());
            h.Wait(0.8);
        }
    }
    // The third clear deals at once; the tutorial still holds for its last second.
    std::set<int> colors;
    for (const Block* b : Play().listStartBlock) {
        EXPECT_TRUE(b->activeSelf());
        colors.insert(static_cast<int>(b->blockColor()));
    }
    EXPECT_EQ(colors.size(), 3u);
    EXPECT_TRUE(Tutorial().isShowingTutorial);
    const int frames = h.FramesUntil([] { return !Tutorial().isShowingTutorial; }, 120);
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_FALSE(Tutorial().tutorialHand->activeSelf());

    // Free play: a piece goes wherever it fits.
    h.Wait(0.5);
    const Block& piece = *Play().listStartBlock[0];
    const Grid& anywhere = *piece.listGridsCanMatch.back();
    const int score = Play().score();
    h.Drag(0, anywhere.X, anywhere.Y);
    EXPECT_FALSE(Play().listStartBlock[0]->activeSelf());
    EXPECT_GT(Play().score(), score);
}
}  // namespace
