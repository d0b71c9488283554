#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "boot/block_shape.h"
#include "playfield/block_color.h"
#include "playfield/text_effect.h"

class Random;

// A cell of the board: X the column from the left, Y the row from the top.
struct BoardCell {
    int x = 0;
    int y = 0;
    bool operator==(const BoardCell&) const = default;
};

// The rules of the game on a plain 8 x 8 board: what fits where, what a drop places and clears,
// what it scores and how the pieces are dealt. It knows nothing of how the board is drawn or
// timed, so the play screen, the tutorial, the built-in player and a test all share it.
class BoardModel {
public:
    static constexpr int kSize = 8;
    // The fit check keeps this many anchors per piece: one left means one move left.
    static constexpr std::size_t kAnchorsKept = 3;
    static constexpr int kPiecesPerDeal = 3;

    // The cells of the lines through one placed block, in the order they clear.
    struct LineClear {
        BoardCell from;
        std::vector<BoardCell> order;
    };

    // What one drop did to the board.
    struct Drop {
        // In the order the blocks went in: column by column of the shape, top to bottom.
        std::vector<BoardCell> placed;
        // One entry per placed block that completed a line, in placing order.
        std::vector<LineClear> clears;
        int lines = 0;
    };

    // What a drop earns beyond one point per block.
    struct Reward {
        int bonus = 0;
        std::optional<TextEffectType> praise;
        // Sound, cheer and pop-up: only for 1 to 6 lines.
        bool celebrated = false;
    };

    // Three waiting pieces: their shape ids and colours, slot 0 first.
    struct Deal {
        std::array<int, kPiecesPerDeal> ids{};
        std::array<BlockColor, kPiecesPerDeal> colors{};
    };

    static bool OnBoard(int x, int y) { return x >= 0 && x < kSize && y >= 0 && y < kSize; }
    bool Filled(int x, int y) const { return At(x, y).filled; }
    // The colour of the last block in the cell; it stays when the cell empties.
    BlockColor ColorAt(int x, int y) const { return At(x, y).color; }
    void Fill(int x, int y, BlockColor color);
    void Empty(int x, int y) { At(x, y).filled = false; }

    // Shape entry [a, b] lands on cell (x + a - 2, y + b - 2): every entry must land on an empty
    // cell of the board. A shape without blocks fits anywhere.
    bool Fits(const BlockShape& shape, int x, int y) const;
    // The first `limit` anchors where the shape fits, column by column, top to bottom.
    std::vector<BoardCell> Anchors(const BlockShape& shape, std::size_t limit = kAnchorsKept) const;
    // The full row and column through (x, y) in the order they clear: outwards from it, the row
    // and column together by their distance along the cross. Empty when neither is full.
    std::vector<BoardCell> LinesThrough(int x, int y) const;

    // Puts the shape on the board at anchor (x, y), which must fit. The cells of the lines it
    // completes stay filled: whoever shows the clear empties them as it goes.
    Drop Place(const BlockShape& shape, int x, int y, BlockColor color);
    // Whether the shape fits at some anchor: a waiting piece that does not leaves the player no
    // move with it, and the game is over when no waiting piece fits.
    bool FitsAnywhere(const BlockShape& shape) const;
    // Every cell of the lines the shape would complete at (x, y), the board left as it is.
    std::vector<BoardCell> CellsCompletedBy(const BlockShape& shape, int x, int y) const;
    // Empties every line of the drop at once, for a player that looks ahead.
    void ClearAtOnce(const Drop& drop);

    // A drop scores a point per block placed, and its lines earn the bonus of RewardFor on top.
    static int BlockPoints(const Drop& drop) { return static_cast<int>(drop.placed.size()); }
    // The bonus and praise for a drop of `lines` lines; the streak of clearing drops before it
    // chooses the praise of a single line.
    static Reward RewardFor(int lines, int comboBefore);
    // Adds points to a score without passing the largest score there can be, or going below 0.
    static int AddScore(int score, int points);
    // The streak after a drop: one more when it completed a line, none when it did not.
    static int NextCombo(int combo, bool completedLine);

    // Reorders the colours by a fresh uniform key each (a stable sort): a random order.
    static void ShuffleColors(std::vector<BlockColor>& colors, Random& random);
    // A new set of pieces: the colours reordered first, then one shape drawn per slot, so a
    // seeded game deals the same pieces.
    static Deal DealPieces(std::vector<BlockColor>& colors, Random& random,
                           const std::function<int()>& drawPiece);

private:
    struct Cell {
        bool filled = false;
        BlockColor color = BlockColor::BC_0;
    };

    Cell& At(int x, int y) {
        return cells_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    }
    const Cell& At(int x, int y) const {
        return cells_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    }

    std::array<std::array<Cell, kSize>, kSize> cells_{};
};
