#include "playfield/board_bits.h"

#include <algorithm>
#include <bit>

namespace BoardBits {
namespace {
constexpr Bits kColumn0 = 0xFF;
constexpr Bits kColumn7 = kColumn0 << 56;
constexpr Bits kRow0 = 0x0101010101010101;
constexpr Bits kRow7 = kRow0 << 7;

constexpr Bits Column(int x) {
    return kColumn0 << (x * BoardModel::kSize);
}

constexpr Bits Row(int y) {
    return kRow0 << y;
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
    Drop drop;
    const Bits after = filled | cells;
    Bits cleared = 0;
    for (int i = 0; i < BoardModel::kSize; ++i) {
        for (const Bits line : {Column(i), Row(i)}) {
            if ((cells & line) != 0 && (after & line) == line) {
                ++drop.lines;
                cleared |= line;
            }
        }
    }
    drop.after = after & ~cleared;
    return drop;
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
    return 2 * std::popcount(empty) - 2 * (std::popcount(across) + std::popcount(down)) -
           12 * std::popcount(holes);
}

}  // namespace BoardBits
