#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "boot/game_manager.h"
#include "playfield/gameplay_control.h"
#include "tests/support/game_harness.h"

// Records that no game of ours writes, but a hand-edited or damaged one can hold: a board with a
// line already full, a score at the very top of its range.
namespace {
using namespace shipped;

const DataSaveModule& Record() {
    return *GameManager::instance->dataSave;
}

std::vector<int32_t> RecordRow(int y) {
    std::vector<int32_t> row;
    for (int x = 0; x < 8; ++x) row.push_back(Record().board[static_cast<size_t>(x * 8 + y)]);
    return row;
}

const std::vector<int32_t> kFullRow(8, 1);

TEST(RestoredFullLineTest, AClearingDropElsewhereStillRunsItsFollowUpAndTheFullRowStays) {
    GameHarness h;
    h.PlayFrom({.rows = {"12345012", "........", "........", "........", "........", "........",
                         "........", "1111111."},
                .ids = {kSingle, kSingle, kSingle},
                .visible = {1, 1, 0}});
    h.DropAt(0, 7, 7);
    // The drop's own row clears in 0.35 s; its follow-up runs after 0.45 s and one frame.
    h.Wait(0.45);
    h.Frames(2);

    EXPECT_EQ(Record().currentScore, 1 + 10);
    EXPECT_EQ(Record().startBlockVisible, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(RecordRow(0), kFullRow);
    EXPECT_EQ(RecordRow(7), std::vector<int32_t>(8, 0));
    // Nothing about the old row was counted: no line, no bonus.
    EXPECT_EQ(Play().score(), 1 + 10);
    EXPECT_TRUE(Play().listStartBlock[1]->haveMatchPos());
}

TEST(RestoredFullLineTest, AColumnClearedThroughTheFullRowBreaksItAndFillingTheGapClearsIt) {
    GameHarness h;
    h.PlayFrom({.rows = {"11111111", "...2....", "...2....", "...2....", "...2....", "...2....",
                         "...2....", "........"},
                .ids = {kSingle, kSingle, kSingle}});
    h.Drag(0, 3, 7);
    // The column went, the row's block in it with it; the rest of the row stays.
    EXPECT_EQ(RecordRow(0), (std::vector<int32_t>{1, 1, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(Record().currentScore, 1 + 10);

    h.Drag(1, 3, 0);
    EXPECT_TRUE(h.FilledCells().empty());
    EXPECT_EQ(Record().board, std::vector<int32_t>(64, 0));
    EXPECT_EQ(Record().currentScore, (1 + 10) * 2);
    EXPECT_EQ(Record().startBlockVisible, (std::vector<int32_t>{0, 0, 1}));
}

TEST(RestoredFullLineTest, AGameWithAFullRowStillEndsWhenNothingFitsAfterAClear) {
    GameHarness h;
    // Below the full row no two empty cells touch, and the last row lacks one block.
    h.PlayFrom({.rows = {"11111111", kCheckerboard[1], kCheckerboard[2], kCheckerboard[3],
                         kCheckerboard[4], kCheckerboard[5], kCheckerboard[6], "1111111."},
                .ids = {kSingle, kSquare2, kBar5Down}});
    ASSERT_FALSE(Play().isLost());
    h.Drag(0, 7, 7);
    // The cleared last row leaves no 2 x 2 and no five free cells in a column.
    EXPECT_TRUE(Play().isLost());
    h.WaitForLosePopup();
    EXPECT_TRUE(Play().LosePopup->activeInHierarchy());
    // A lost game is not resumed.
    EXPECT_EQ(Record().board, std::vector<int32_t>(64, 0));
}

TEST(ScoreLimitTest, AScoreNearTheLargestStopsThereAndIsSavedSo) {
    GameHarness h;
    h.PlayFrom({.rows = {"........", "........", "........", "........", "........", "........",
                         "........", "1111...."},
                .ids = {kBar4Across, kSingle, kSingle},
                .score = INT_MAX - 3});
    ASSERT_EQ(Play().score(), INT_MAX - 3);
    // Four blocks reach the top; the line's bonus has nowhere to go.
    h.Drag(0, 5, 7);
    EXPECT_EQ(Play().score(), INT_MAX);
    EXPECT_EQ(h.Dump()["topBar"]["score"], std::to_string(INT_MAX));
    EXPECT_EQ(Record().currentScore, INT_MAX);
    EXPECT_EQ(Record().bestScore, INT_MAX);

    h.Drag(1, 0, 0);
    EXPECT_EQ(Play().score(), INT_MAX);
    EXPECT_EQ(Record().currentScore, INT_MAX);
}
}  // namespace
