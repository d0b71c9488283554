#pragma once

#include <array>
#include <cstdint>

#include "boot/piece_catalogue.h"
#include "boot/tier_arrays.h"
#include "engine/core/random.h"

// Chooses the id of every piece dealt, with the odds of the score's tier.
namespace PieceGenerator {

// The score each tier from 1 on starts above: the threshold of tier t + 1 is at index t.
inline constexpr std::array<int32_t, kTierCount - 1> kTierThresholds = {200,  300,  700,  800, 1000,
                                                                        1100, 1200, 2000, 3000};

// 0 up to a score of 200; then the highest tier whose threshold (kTierThresholds) the score is
// strictly greater than.
int32_t TierOfScore(int32_t score);

// A new game deals at the odds of tier 0 again, whatever tier the last game reached.
void StartNewGame(PieceCatalogue& catalogue, const TierArrays& tiers);

// The piece a draw number picks: the first entry whose range holds r, and piece 0 when none does
// (draw number 0 and anything past the last range, as the draw is one below the ranges).
int32_t BlockIdOfDraw(const PieceCatalogue& catalogue, int32_t r);

// Loads the score's tier when it is 1 or higher and not the loaded one, then draws r from
// 0 to trunc(SumPercentBlock) - 1 and returns BlockIdOfDraw(r). Tier 0 is loaded only by the
// catalogue build and a new game.
int32_t GetRandomBlockId(PieceCatalogue& catalogue, const TierArrays& tiers, int32_t score,
                         Random& random);

}  // namespace PieceGenerator
