#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "boot/block_shape.h"
#include "boot/piece_catalogue.h"
#include "playfield/block_color.h"
#include "playfield/board_bits.h"
#include "playfield/board_model.h"
#include "save/data_save_module.h"

// One game as the rules see it: the board, the three waiting slots, the score, the streak of
// clearing drops and whether the game is lost. It is a plain value with one turn (`Drop`) and one
// deal (`Deal`); the play screen plays each Outcome as pictures and sound, and whoever plays
// without a screen (the built-in player's look-ahead, the balance tool, a replay check) calls the
// same turn. A saved game is written from here, never from what the screen shows.
class GameState {
public:
    static constexpr std::size_t kSlots = BoardModel::kPiecesPerDeal;

    struct Slot {
        // The piece's shape id; kept once the piece is played, as the saved record keeps it.
        int id = -1;
        // The catalogue's shape of `id`: the catalogue a deal names must outlive the game. Not
        // shared ownership: games on many threads deal from one catalogue, and a count shared by
        // all of them would cost more than the game.
        const BlockShape* shape = nullptr;
        BlockColor color = BlockColor::BC_0;
        // Dealt and not yet played. A piece in the player's hand is still waiting.
        bool waiting = false;
    };

    // What one drop did.
    struct Outcome {
        // False when the slot has no waiting piece or it does not fit there: nothing changed.
        bool accepted = false;
        // The cells placed, in placing order, and the lines they completed in their clear order.
        BoardModel::Drop drop;
        int blockPoints = 0;
        // The line bonus, the praise and whether the lines are celebrated.
        BoardModel::Reward reward;
        int comboBefore = 0;
        int combo = 0;
        int score = 0;
        // The score passed the best there was before the drop.
        bool newBest = false;
        // Every slot has been played: the next deal is due.
        bool dealDue = false;
    };

    BoardModel board;
    std::array<Slot, kSlots> slots{};
    int score = 0;
    int combo = 0;
    // The best score reached so far, in this game or before it.
    int best = 0;
    bool lost = false;

    // The shape waiting in `slot`, or null when none waits there.
    const BlockShape* WaitingShape(std::size_t slot) const;
    bool AnyWaiting() const;
    bool Fits(std::size_t slot, int x, int y) const;

    // The turn: the piece of `slot` at anchor (x, y). Points, bonus, streak and best move on;
    // the slot is played. The cells of the lines it completed stay filled, and block the fit
    // test and count for the line check, until FinishClear empties them, one by one as the
    // screen shows them go, or FinishClears all at once.
    Outcome Drop(std::size_t slot, int x, int y);
    // Empties a cell of a completed line; false when it was not waiting to clear (cleared
    // already through another line of the same drop).
    bool FinishClear(BoardCell cell);
    void FinishClears();
    bool Clearing(BoardCell cell) const;
    // A cell set from outside the turn (a restored board, a tutorial step, the reset behind the
    // game-over popup): no clear of it is pending any more.
    void FillCell(BoardCell cell, BlockColor color);
    void EmptyCell(BoardCell cell);

    // The three slots are dealt anew once every piece in them has been played, and only then.
    bool DealDue() const { return !AnyWaiting(); }
    // A new piece in every slot, waiting.
    void Deal(const BoardModel::Deal& deal, const PieceCatalogue& pieces);
    // Sets one slot as a restored game or a tutorial step has it.
    void SetSlot(std::size_t slot, int id, BlockColor color, bool waiting,
                 const PieceCatalogue& pieces);

    // Whether some waiting piece fits somewhere; the game is over when none does.
    bool AnyFits() const;
    // The game-over test on the rules: marks the game lost when no waiting piece fits.
    bool CheckLost();

    // A new game: an empty board, no score, nothing waiting until the deal. The streak and the
    // best carry over.
    void NewGame();

    // The game in progress into the record's game fields: score, board and slots. Cells still
    // waiting for their clear are written empty, as they will be.
    void WriteGame(DataSaveModule& record) const;

    // A digest of everything the rules look at, for telling where two runs part.
    uint64_t Digest() const;
    // The same on one line, for a person: "score 13, streak 1, playing, pieces 4/BC_2 waiting
    // 0/BC_1 played 7/BC_3 waiting, board ##....../......../..." (rows from the top, '+' a
    // cell still clearing).
    std::string Describe() const;

private:
    BoardBits::Bits clearing_ = 0;
};
