#include <gtest/gtest.h>

#include <vector>

#include "boot/game_manager.h"
#include "playfield/block_color.h"
#include "playfield/gameplay_control.h"
#include "tests/support/game_harness.h"

namespace {
using namespace shipped;

const DataSaveModule& Record() {
    return *GameManager::instance->dataSave;
}

// The game on screen as the record would hold it.
struct BoardState {
    std::vector<int32_t> board, boardColor, ids, colors, visible;
    int score;
    bool operator==(const BoardState&) const = default;
};

BoardState OnScreen(const GameHarness& h) {
    BoardState s{{}, {}, {}, {}, {}, Play().score()};
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            const Grid& g = h.Cell(x, y);
            s.board.push_back(g.haveBlockCell() ? 1 : 0);
            s.boardColor.push_back(g.haveBlockCell() ? static_cast<int32_t>(g.gridCol()) : 0);
        }
    }
    for (const Block* b : Play().listStartBlock) {
        s.ids.push_back(b->id);
        s.colors.push_back(static_cast<int32_t>(b->blockColor()));
        s.visible.push_back(b->activeSelf() ? 1 : 0);
    }
    return s;
}

BoardState InRecord() {
    const DataSaveModule& r = Record();
    BoardState s{r.board,           r.boardColor,        r.startIds,
                 r.startBlockColor, r.startBlockVisible, r.currentScore};
    // The colour of an empty cell means nothing.
    for (size_t i = 0; i < 64; ++i) {
        if (s.board[i] == 0) s.boardColor[i] = 0;
    }
    return s;
}

const PlantedGame kThreeBars{.ids = {kBar3Across, kBar3Down, kSquare3}, .colors = {4, 1, 5}};

TEST(SnapshotTest, EveryDropIsSavedWithTheBoardAndTheSlots) {
    GameHarness h;
    h.PlayFrom(kThreeBars);
    h.Drag(0, 3, 3);
    EXPECT_EQ(InRecord(), OnScreen(h));
    EXPECT_EQ(Record().startBlockVisible, (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(Record().currentScore, 3);
    h.Drag(1, 6, 6);
    EXPECT_EQ(InRecord(), OnScreen(h));
    EXPECT_EQ(Record().boardColor[6 * 8 + 6], 1);
    EXPECT_EQ(Record().startBlockVisible, (std::vector<int32_t>{0, 0, 1}));
    // A new best is kept with it.
    EXPECT_EQ(Record().bestScore, 6);
}

TEST(SnapshotTest, ADropWhoseWaitEndsDuringTheNextDragIsSavedWithTheDropAfterIt) {
    GameHarness h;
    h.PlayFrom(kThreeBars);
    const BoardState before = InRecord();
    h.DropAt(0, 3, 3);
    h.Frames(5);
    h.Press(Play().listStartBlock[1]->position());
    h.Move(h.PointerFor(1, h.CellPosition(6, 6)));
    // Well past the first drop's wait: still dragging, so its follow-up was skipped.
    h.Wait(0.8);
    EXPECT_EQ(InRecord(), before);
    // A piece that flies back has a follow-up too, and it saves the board as it now is.
    h.Move({0, 7, 0});
    h.Release();
    h.Wait(0.8);
    EXPECT_EQ(InRecord(), OnScreen(h));
    EXPECT_EQ(Record().startBlockVisible, (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(Record().currentScore, 3);
}

TEST(ResumeTest, ARelaunchRestoresTheBoardThePiecesInTheirColoursAndTheScore) {
    GameHarness h;
    h.LaunchToPlay();
    for (int slot = 0; slot < 2; ++slot) {
        const Grid& at =
            *Play().listStartBlock[static_cast<size_t>(slot)]->listGridsCanMatch.front();
        h.Drag(slot, at.X, at.Y);
    }
    // A placed piece's slot is restored hidden; what it held before is of no account.
    auto resumable = [&h] {
        BoardState s = OnScreen(h);
        for (size_t k = 0; k < 3; ++k) {
            if (s.visible[k] == 0) s.ids[k] = s.colors[k] = -1;
        }
        return s;
    };
    const BoardState played = resumable();
    ASSERT_GT(played.score, 0);

    h.Quit();
    // Another seed: nothing of the position may come from the random source.
    h.Launch(99);
    h.RunToPlayScreen();
    h.Frames(20);
    EXPECT_EQ(resumable(), played);
    for (const Grid* g : Play().listAllGrids) {
        if (!g->haveBlockCell()) continue;
        EXPECT_EQ(g->subRender->sprite,
                  BlockColorDefine::instance->GetBlockSpriteByColor(g->gridCol()));
    }
    for (const Block* b : Play().listStartBlock) {
        if (!b->activeSelf()) continue;
        EXPECT_EQ(b->listBlockCell[2][2]->sprite,
                  BlockColorDefine::instance->GetBlockSpriteByColor(b->blockColor()));
    }
}
}  // namespace
