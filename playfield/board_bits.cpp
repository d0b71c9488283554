#include "playfield/board_bits.h"

#include <algorithm>

namespace BoardBits {
namespace {
constexpr Bits kColumn0 = 0xFF;
constexpr Bits kColumn7 = kColumn0 << 56;
constexpr Bits kRow0 = 0x0101010101010101;
constexpr Bits kRow7 = kRow0 << 7;

// The cells set, without the library call std::popcount becomes where the processor's own count
// is not assumed (a build for every x86-64).
constexpr int Count(Bits bits) {
    bits -= (bits >> 1) & 0x5555555555555555;
    bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<int>((bits * kRow0) >> 56);
}
}  // namespace

Bits Of(const BoardModel& board) {
    Bits bits = 0;
    for (int x = 0; x < BoardModel::kSize; ++x) {
        for (int y = 0; y < BoardModel::kSize; ++y) {
            if (board.Filled(x, y)) bits |= Bits{1} << (x * BoardModel::kSize + y);
        }
    }
    return bits;
}

Piece PieceOf(const BlockShape& shape) {
    int minA = BlockShape::kSize, maxA = -1, minB = BlockShape::kSize, maxB = -1;
    for (int a = 0; a < BlockShape::kSize; ++a) {
        for (int b = 0; b < BlockShape::kSize; ++b) {
            if (!shape.HasBlock(a, b)) continue;
            minA = std::min(minA, a);
            maxA = std::max(maxA, a);
            minB = std::min(minB, b);
            maxB = std::max(maxB, b);
        }
    }
    // A shape without blocks covers nothing and fits at every anchor, as on the board model.
    if (maxA < 0) return {};
    Piece piece;
    piece.firstA = minA;
    piece.firstB = minB;
    for (int a = minA; a <= maxA; ++a) {
        for (int b = minB; b <= maxB; ++b) {
            if (shape.HasBlock(a, b))
                piece.blocks |= Bits{1} << ((a - minA) * BoardModel::kSize + (b - minB));
        }
    }
    constexpr int kLast = BoardModel::kSize - 1;
    piece.minX = std::max(0, BlockShape::kReference - minA);
    piece.maxX = std::min(kLast, kLast + BlockShape::kReference - maxA);
    piece.minY = std::max(0, BlockShape::kReference - minB);
    piece.maxY = std::min(kLast, kLast + BlockShape::kReference - maxB);
    return piece;
}

Drop DropOn(Bits filled, Bits cells) {
    const Bits after = filled | cells;
    // Bit 8x of `columns` for a full column x, bit y of `rows` for a full row y; the same for the
    // columns and rows the dropped cells touch.
    Bits columns = after & (after >> 4);
    columns &= columns >> 2;
    columns &= (columns >> 1) & kRow0;
    Bits rows = after & (after >> 32);
    rows &= rows >> 16;
    rows &= (rows >> 8) & kColumn0;
    Bits touchedColumns = cells | (cells >> 4);
    touchedColumns |= touchedColumns >> 2;
    touchedColumns |= (touchedColumns >> 1) & kRow0;
    Bits touchedRows = cells | (cells >> 32);
    touchedRows |= touchedRows >> 16;
    touchedRows |= (touchedRows >> 8) & kColumn0;
    columns &= touchedColumns;
    rows &= touchedRows;
    // Spread each full line's bit over its eight cells.
    const Bits cleared = columns * kColumn0 | rows * kRow0;
    return {Count(columns) + Count(rows), after & ~cleared};
}

int Openness(Bits filled) {
    const Bits empty = ~filled;
    // Neighbouring cells that differ, once per pair: across (x, x + 1) and down (y, y + 1).
    const Bits across = (filled ^ (filled >> 8)) & ~kColumn7;
    const Bits down = (filled ^ (filled >> 1)) & ~kRow7;
    // Cells whose neighbour on each side is a block or the edge.
    const Bits leftShut = (filled << 8) | kColumn0;
    const Bits rightShut = (filled >> 8) | kColumn7;
    const Bits upShut = ((filled << 1) & ~kRow0) | kRow0;
    const Bits downShut = ((filled >> 1) & ~kRow7) | kRow7;
    const Bits holes = empty & leftShut & rightShut & upShut & downShut;
    return 2 * Count(empty) - 2 * (Count(across) + Count(down)) - 12 * Count(holes);
}

}  // namespace BoardBits
