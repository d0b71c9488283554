#include "playfield/game_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/playfield/board_rows.h"

namespace {
using Entries = std::vector<std::pair<int, int>>;

// Piece ids of the small catalogue below.
constexpr int kSingle = 0;
constexpr int kBar3 = 1;   // three across, the middle on the reference cell
constexpr int kEmpty = 2;  // no blocks at all

PieceCatalogue Catalogue() {
    PieceCatalogue pieces;
    for (const Entries& blocks : {Entries{{2, 2}}, Entries{{1, 2}, {2, 2}, {3, 2}}, Entries{}}) {
        auto shape = std::make_shared<BlockShape>();
        for (auto [a, b] : blocks) (*shape)[a][static_cast<size_t>(b)] = 1;
        pieces.listBlockData.push_back(std::move(shape));
    }
    return pieces;
}

class GameStateTest : public ::testing::Test {
protected:
    GameStateTest() {
        game.Deal(
            {{kBar3, kSingle, kSingle}, {BlockColor::BC_2, BlockColor::BC_3, BlockColor::BC_4}},
            pieces);
    }

    PieceCatalogue pieces = Catalogue();
    GameState game;
};
}  // namespace

TEST_F(GameStateTest, ADropScoresItsBlocksPlaysItsSlotAndLeavesTheOthersWaiting) {
    const GameState::Outcome out = game.Drop(0, 3, 3);

    ASSERT_TRUE(out.accepted);
    EXPECT_EQ(out.drop.placed, (std::vector<BoardCell>{{2, 3}, {3, 3}, {4, 3}}));
    EXPECT_EQ(out.blockPoints, 3);
    EXPECT_EQ(out.reward.bonus, 0);
    EXPECT_EQ(out.score, 3);
    EXPECT_EQ(game.score, 3);
    EXPECT_EQ(game.board.ColorAt(3, 3), BlockColor::BC_2);
    EXPECT_FALSE(game.slots[0].waiting);
    EXPECT_EQ(game.slots[0].id, kBar3) << "a played slot keeps its piece, as the record does";
    EXPECT_TRUE(game.slots[1].waiting && game.slots[2].waiting);
    EXPECT_FALSE(out.dealDue);
}

TEST_F(GameStateTest, ARefusedDropChangesNothing) {
    game.board = BoardFromRows({"", "", "", "   #"});
    game.Drop(1, 0, 0);
    const uint64_t before = game.Digest();
    struct Refusal {
        const char* name;
        std::size_t slot;
        int x, y;
    };
    for (const Refusal& r :
         {Refusal{"onto a block", 0, 3, 3}, Refusal{"off the board", 0, 0, 3},
          Refusal{"a slot already played", 1, 5, 5}, Refusal{"no such slot", 3, 5, 5}}) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(game.Drop(r.slot, r.x, r.y).accepted);
        EXPECT_EQ(game.Digest(), before);
    }
    // A shape without blocks fits anywhere but places nothing: no move.
    game.SetSlot(1, kEmpty, BlockColor::BC_0, true, pieces);
    EXPECT_FALSE(game.Drop(1, 5, 5).accepted);
    EXPECT_TRUE(game.slots[1].waiting);
}

TEST_F(GameStateTest, LinesScoreTheirBonusMoveTheStreakAndTheBest) {
    game.best = 12;
    game.board = BoardFromRows({"##### ##", "##### ##"});
    game.SetSlot(0, kSingle, BlockColor::BC_0, true, pieces);
    game.combo = 1;

    const GameState::Outcome one = game.Drop(0, 5, 0);
    EXPECT_EQ(one.drop.lines, 1);
    EXPECT_EQ(one.reward.bonus, 10);
    EXPECT_EQ(one.reward.praise, TextEffectType::TE_COOL);
    EXPECT_EQ(one.comboBefore, 1);
    EXPECT_EQ(one.combo, 2);
    EXPECT_EQ(one.score, 11);
    EXPECT_FALSE(one.newBest);

    const GameState::Outcome two = game.Drop(1, 5, 1);
    EXPECT_EQ(two.score, 22);
    EXPECT_TRUE(two.newBest);
    EXPECT_EQ(game.best, 22);
    EXPECT_EQ(two.reward.praise, TextEffectType::TE_GOOD);

    game.board = BoardModel{};
    const GameState::Outcome none = game.Drop(2, 4, 4);
    EXPECT_EQ(none.combo, 0) << "a drop that clears nothing ends the streak";
    EXPECT_TRUE(none.dealDue);
    EXPECT_TRUE(game.DealDue());
}

TEST_F(GameStateTest, ClearingCellsBlockUntilTheyAreFinishedAndAreSavedEmpty) {
    game.board = BoardFromRows({"##### ##"});
    game.SetSlot(0, kSingle, BlockColor::BC_0, true, pieces);
    ASSERT_EQ(game.Drop(0, 5, 0).drop.lines, 1);

    // The row is still on the board: it blocks and counts as full until each cell bursts.
    EXPECT_TRUE(game.Clearing({0, 0}));
    EXPECT_TRUE(game.board.Filled(0, 0));
    EXPECT_FALSE(game.Fits(1, 0, 0));
    DataSaveModule record;
    game.WriteGame(record);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(record.board[static_cast<size_t>(x * 8)], 0) << x;

    EXPECT_TRUE(game.FinishClear({0, 0}));
    EXPECT_FALSE(game.FinishClear({0, 0})) << "a cell in two lines empties once";
    EXPECT_TRUE(game.Fits(1, 0, 0));
    game.FinishClears();
    EXPECT_FALSE(game.board.Filled(7, 0));
    EXPECT_FALSE(game.Clearing({7, 0}));

    // A block dropped into an emptied cell stays when a late clear of that cell comes.
    game.Drop(1, 0, 0);
    EXPECT_FALSE(game.FinishClear({0, 0}));
    EXPECT_TRUE(game.board.Filled(0, 0));
}

TEST_F(GameStateTest, TheRecordComesFromTheStateAlone) {
    game.score = 40;
    game.board.Fill(6, 1, BlockColor::BC_5);
    game.Drop(1, 0, 0);

    DataSaveModule record;
    game.WriteGame(record);

    EXPECT_EQ(record.currentScore, 41);
    EXPECT_EQ(record.board[6 * 8 + 1], 1);
    EXPECT_EQ(record.boardColor[6 * 8 + 1], static_cast<int>(BlockColor::BC_5));
    EXPECT_EQ(record.startIds, (std::vector<int32_t>{kBar3, kSingle, kSingle}));
    EXPECT_EQ(record.startBlockColor, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(record.startBlockVisible, (std::vector<int32_t>{1, 0, 1}));
}

TEST_F(GameStateTest, TheGameIsLostWhenNoWaitingPieceFitsAnywhere) {
    // Every other cell filled: a single still fits, a bar of three nowhere.
    std::vector<std::string_view> rows(8, "# # # # ");
    game.board = BoardFromRows(rows);
    EXPECT_FALSE(game.CheckLost());
    game.SetSlot(1, kBar3, BlockColor::BC_0, true, pieces);
    game.SetSlot(2, kSingle, BlockColor::BC_0, false, pieces);
    EXPECT_TRUE(game.CheckLost());
    EXPECT_TRUE(game.lost);

    game.NewGame();
    EXPECT_FALSE(game.lost);
    EXPECT_EQ(game.score, 0);
    EXPECT_FALSE(game.AnyWaiting());
}

TEST_F(GameStateTest, APieceTheCatalogueDoesNotKnowNeverWaits) {
    for (int id : {-1, 3, 1000}) {
        SCOPED_TRACE(id);
        game.SetSlot(0, id, BlockColor::BC_1, true, pieces);
        EXPECT_FALSE(game.slots[0].waiting);
        EXPECT_EQ(game.WaitingShape(0), nullptr);
        EXPECT_FALSE(game.Drop(0, 4, 4).accepted);
    }
}

TEST_F(GameStateTest, TheDescriptionShowsTheScoreThePiecesAndTheBoard) {
    game.board = BoardFromRows({"##### ##"});
    game.SetSlot(0, kSingle, BlockColor::BC_0, true, pieces);
    game.Drop(0, 5, 0);
    game.Drop(1, 0, 7);

    EXPECT_EQ(game.Describe(),
              "score 12, streak 0, playing, pieces 0/BC_0 played 0/BC_3 played 0/BC_4 waiting, "
              "board ++++++++/......../......../......../......../......../......../#.......");
}

TEST_F(GameStateTest, TheDigestTellsEveryPartOfTheStateApart) {
    const GameState base = game;
    std::vector<std::pair<const char*, void (*)(GameState&)>> changes = {
        {"a cell", [](GameState& g) { g.board.Fill(0, 0, BlockColor::BC_0); }},
        {"a colour", [](GameState& g) { g.board.Fill(0, 0, BlockColor::BC_1); }},
        {"a slot's piece", [](GameState& g) { g.slots[2].id = kBar3; }},
        {"a slot's colour", [](GameState& g) { g.slots[2].color = BlockColor::BC_0; }},
        {"a slot played", [](GameState& g) { g.slots[2].waiting = false; }},
        {"the score", [](GameState& g) { g.score = 1; }},
        {"the streak", [](GameState& g) { g.combo = 1; }},
        {"the loss", [](GameState& g) { g.lost = true; }},
    };
    GameState filled = base;
    filled.board.Fill(0, 0, BlockColor::BC_0);
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        GameState changed = std::string_view(name) == "a colour" ? filled : base;
        const uint64_t before = changed.Digest();
        change(changed);
        EXPECT_NE(changed.Digest(), before);
    }
    EXPECT_EQ(GameState(base).Digest(), base.Digest());
}
