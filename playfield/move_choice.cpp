/*
 * Tries each waiting piece at each anchor in its range, skips those that overlap filled cells, and
 * scores the board each drop would leave. It works on bit sets, so the board passed in stays
 * unchanged.
 */
#include "playfield/move_choice.h"

#include <climits>

#include "playfield/board_bits.h"

namespace {
// A line cleared outweighs any difference in openness, which spans 672 (an empty board's 128
// down to a checkerboard's -544).
constexpr int kLineValue = 1000;
}  // namespace

std::optional<Move> ChooseMove(const BoardModel& board,
                               std::span<const BlockShape* const> waiting) {
    const BoardBits::Bits filled = BoardBits::Of(board);
    std::optional<Move> best;
    int bestValue = INT_MIN;
    for (std::size_t slot = 0; slot < waiting.size(); ++slot) {
        if (waiting[slot] == nullptr) continue;
        const BoardBits::Piece piece = BoardBits::PieceOf(*waiting[slot]);
        for (int x = piece.minX; x <= piece.maxX; ++x) {
            for (int y = piece.minY; y <= piece.maxY; ++y) {
                const BoardBits::Bits cells = BoardBits::At(piece, x, y);
                if ((cells & filled) != 0) continue;
                const BoardBits::Drop drop = BoardBits::DropOn(filled, cells);
                const int value = drop.lines * kLineValue + BoardBits::Openness(drop.after);
                // Only a strictly higher value replaces the best, which keeps the first of equals.
                // One line at openness -544 scores 456 and beats no line at 128.
                if (value > bestValue) {
                    bestValue = value;
                    best = Move{slot, x, y};
                }
            }
        }
    }
    return best;
}
