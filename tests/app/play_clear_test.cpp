#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "boot/game_manager.h"
#include "playfield/gameplay_control.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;
// At 60 frames a second the cells of a line empty 0.05 s, three frames, apart.
constexpr int kFramesPerCell = 3;

TEST(LineClearTest, ARowCompletedAtItsLeftEndEmptiesRightwardsOneCellEveryThreeFrames) {
    GameHarness h;
    h.PlayFrom({.rows = {"........", "........", "........", "........", "........", "........",
                         "........", ".2345012"},
                .ids = {kSingle, kSingle, kSingle}});
    h.DropAt(0, 0, 7);
    // Frame 0 is the release: the block is in and the whole row still stands.
    for (int frame = 0; frame <= 7 * kFramesPerCell + 1; ++frame) {
        for (int x = 0; x < 8; ++x) {
            // Even the placed cell, whose delay is 0, waits for a later frame.
            const int emptiesAt = x == 0 ? 1 : x * kFramesPerCell;
            EXPECT_EQ(h.Cell(x, 7).haveBlockCell(), frame < emptiesAt)
                << "cell " << x << " at frame " << frame;
            EXPECT_EQ(h.Cell(x, 7).subGrid->activeSelf(), frame < emptiesAt);
        }
        h.Frames(1);
    }
}

TEST(LineClearTest, ARowAndColumnThroughOneCellEmptyOutwardsAndTheLastGoesAfterSevenTenths) {
    GameHarness h;
    h.PlayFrom(kCross);
    struct CrossCell {
        int x, y;
        int emptiedAt = -1;
        int distance() const { return std::abs(x - 3) + std::abs(y - 3); }
    };
    std::vector<CrossCell> cross;
    for (int i = 0; i < 8; ++i) {
        cross.push_back({i, 3});
        if (i != 3) cross.push_back({3, i});
    }
    h.DropAt(0, 3, 3);
    for (int frame = 0; frame <= 45; ++frame) {
        for (CrossCell& c : cross) {
            if (c.emptiedAt < 0 && !h.Cell(c.x, c.y).haveBlockCell()) c.emptiedAt = frame;
        }
        h.Frames(1);
    }
    // One cell every 0.05 s from the placed one, which waits one frame; cells at the same distance
    // from it go in either order, but never before a nearer one.
    std::vector<int> frames;
    for (const CrossCell& c : cross) frames.push_back(c.emptiedAt);
    std::sort(frames.begin(), frames.end());
    std::vector<int> expected{1};
    for (int t = 1; t < 15; ++t) expected.push_back(t * kFramesPerCell);
    EXPECT_EQ(frames, expected);
    for (const CrossCell& a : cross) {
        for (const CrossCell& b : cross) {
            if (a.distance() < b.distance()) {
                EXPECT_LT(a.emptiedAt, b.emptiedAt)
                    << a.x << "," << a.y << " " << b.x << "," << b.y;
            }
        }
    }
}

TEST(LineClearTest, TheFollowUpOfTheDropWaitsForItsLastClearedCell) {
    GameHarness h;
    h.PlayFrom(kCross);
    const DataSaveModule before = *GameManager::instance->dataSave;
    const Block& bar = *Play().listStartBlock[1];
    ASSERT_FALSE(bar.haveMatchPos());
    h.DropAt(0, 3, 3);
    // 0.70 s after the drop the last of the 15 cells empties; until then neither the fit check
    // nor the snapshot has run.
    const int lastEmptied = 14 * kFramesPerCell;
    for (int frame = 0; frame <= lastEmptied; ++frame) {
        EXPECT_FALSE(bar.haveMatchPos()) << frame;
        EXPECT_EQ(*GameManager::instance->dataSave, before) << frame;
        h.Frames(1);
    }
    h.Frames(2);
    EXPECT_TRUE(bar.haveMatchPos());
    const DataSaveModule& after = *GameManager::instance->dataSave;
    EXPECT_EQ(after.currentScore, 1 + 30);
    EXPECT_EQ(after.board, std::vector<int32_t>(64, 0));
    EXPECT_EQ(after.startBlockVisible, (std::vector<int32_t>{0, 1, 0}));
}

TEST(LineClearTest, CellsStillWaitingForTheirClearBlockAPiece) {
    GameHarness h;
    h.PlayFrom({.rows = {"........", "........", "........", "........", "........", "........",
                         "........", "1111111."},
                .ids = {kSingle, kSingle, kSingle}});
    h.DropAt(0, 7, 7);
    // The row empties from the right; its left end is still there a quarter of a second later.
    h.Frames(12);
    ASSERT_TRUE(h.Cell(0, 7).haveBlockCell());
    h.Press(Play().listStartBlock[1]->position());
    h.Move(h.PointerFor(1, h.CellPosition(0, 7)));
    h.Release();
    h.Wait(0.6);
    EXPECT_TRUE(h.FilledCells().empty());
    EXPECT_TRUE(Play().listStartBlock[1]->activeSelf());
}
}  // namespace
