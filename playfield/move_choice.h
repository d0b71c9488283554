#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "boot/block_shape.h"
#include "playfield/board_model.h"

// A drop: the waiting piece of `slot` at anchor (x, y).
struct Move {
    std::size_t slot = 0;
    int x = 0;
    int y = 0;
    bool operator==(const Move&) const = default;
};

// The built-in player's choice, on the rules alone: the drop that clears the most lines, and
// among those the one that leaves the board most open (BoardBits::Openness); a tie goes to the
// first slot, then the first anchor column by column, top to bottom. `waiting` holds each slot's
// shape, null for a slot with no piece to play. None when no waiting piece fits anywhere. The
// play screen's built-in player and the balance tool both play by it.
std::optional<Move> ChooseMove(const BoardModel& board, std::span<const BlockShape* const> waiting);
