#pragma once

#include <cstdint>
#include <vector>

#include "boot/piece_catalogue.h"
#include "boot/tier_arrays.h"
#include "engine/core/random.h"
#include "playfield/block_color.h"
#include "playfield/board_model.h"

// The play screen's dealing, one game at a time, for a thread of its own: each game has its own
// random source and its own copy of the catalogue, whose loaded tier the draws change. A deal is
// BoardModel::DealPieces with a piece drawn by PieceGenerator::GetRandomBlockId, as the play
// screen deals; a new game starts at tier 0's odds and with the colours in their first order.
class GeneratorDealer {
public:
    GeneratorDealer(const PieceCatalogue& catalogue, const TierArrays& tiers);

    void NewGame(uint64_t seed);
    BoardModel::Deal Deal(int score);
    const PieceCatalogue& catalogue() const { return catalogue_; }

private:
    PieceCatalogue catalogue_;
    const TierArrays& tiers_;
    Random random_{0};
    std::vector<BlockColor> colors_;
};
