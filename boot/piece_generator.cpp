/*
 * Turns the score into a tier, reloads the catalogue's weights if that tier is not the loaded one,
 * and looks a random number up in the ranges. What is loaded is remembered only in the catalogue,
 * so _levelPercent must change together with the weights.
 */
#include "boot/piece_generator.h"

namespace PieceGenerator {

// A score of 200 gives tier 0, 201 gives tier 1 and 750 gives tier 3; above 3000 the bound stops
// the search at the last tier.
int32_t TierOfScore(int32_t score) {
    int32_t tier = 0;
    while (tier < kTierCount - 1 && score > kTierThresholds[static_cast<std::size_t>(tier)]) ++tier;
    return tier;
}

void StartNewGame(PieceCatalogue& catalogue, const TierArrays& tiers) {
    catalogue.InitPercentBlockData(tiers.Tier(0));
    catalogue._levelPercent = 0;
}

int32_t BlockIdOfDraw(const PieceCatalogue& catalogue, int32_t r) {
    for (const BlockDataStruct& entry : catalogue.listBlockDataStruct) {
        if (entry.percentNumMin <= r && r <= entry.percentNumMax) return entry.pos;
    }
    return 0;
}

int32_t GetRandomBlockId(PieceCatalogue& catalogue, const TierArrays& tiers, int32_t score,
                         Random& random) {
    const int32_t tier = TierOfScore(score);
    if (tier >= 1 && tier != catalogue._levelPercent) {
        catalogue.InitPercentBlockData(tiers.Tier(tier));
        catalogue._levelPercent = tier;
    }
    const auto drawCount = static_cast<int32_t>(catalogue.SumPercentBlock);
    return BlockIdOfDraw(catalogue, random.Range(0, drawCount));
}

}  // namespace PieceGenerator
