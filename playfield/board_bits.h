#pragma once

#include <cstdint>

#include "boot/block_shape.h"
#include "playfield/board_model.h"

// The board's filled cells as 64 bits, cell (x, y) at bit x * 8 + y, so a column is one byte. A
// player that looks ahead tries every anchor of every waiting piece before each move; on bits a
// try is a few instructions instead of a walk over cells and lists. It follows BoardModel's fit,
// line and clear rules exactly (the tests hold it to them); BoardModel stays the board the game
// plays on.
namespace BoardBits {

using Bits = uint64_t;

// A shape as bits, and the anchors where every block of it lands on the board.
struct Piece {
    // The blocks with the shape's leftmost column at x = 0 and its top row at y = 0.
    Bits blocks = 0;
    // The shape entry that sits at (0, 0) in `blocks`.
    int firstA = BlockShape::kReference;
    int firstB = BlockShape::kReference;
    int minX = 0, maxX = BoardModel::kSize - 1;
    int minY = 0, maxY = BoardModel::kSize - 1;
};

// What a drop leaves: the lines it completed and the board once they are cleared.
struct Drop {
    int lines = 0;
    Bits after = 0;
};

Bits Of(const BoardModel& board);
Piece PieceOf(const BlockShape& shape);
// The cells the piece covers at anchor (x, y), which must lie in its anchor range.
inline Bits At(const Piece& piece, int x, int y) {
    const int shift = (x + piece.firstA - BlockShape::kReference) * BoardModel::kSize +
                      (y + piece.firstB - BlockShape::kReference);
    return piece.blocks << shift;
}
// Drops `cells` (all empty in `filled`) on the board: the rows and columns through them that are
// full afterwards are completed, counted and cleared; lines full already are left as they are.
Drop DropOn(Bits filled, Bits cells);
// The built-in player's measure of room to play: each empty cell counts 2 for it; each empty cell
// walled in on all four sides (by blocks or the board's edge: a hole only a single block can fill)
// 12 against it, and each side between an empty and a filled cell 1 against, from either cell.
int Openness(Bits filled);

}  // namespace BoardBits
