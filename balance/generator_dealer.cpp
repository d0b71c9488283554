/*
 * Draws colours and pieces from one random source, so the order of the calls shapes each deal;
 * NewGame must come before the first Deal, as `colors_` starts empty.
 */
#include "balance/generator_dealer.h"

#include "boot/piece_generator.h"

GeneratorDealer::GeneratorDealer(const PieceCatalogue& catalogue, const TierArrays& tiers)
    : catalogue_(catalogue), tiers_(tiers) {}

void GeneratorDealer::NewGame(uint64_t seed) {
    random_.Seed(seed);
    PieceGenerator::StartNewGame(catalogue_, tiers_);
    colors_ = AllBlockColors();
}

BoardModel::Deal GeneratorDealer::Deal(int score) {
    return BoardModel::DealPieces(colors_, random_, [this, score] {
        return PieceGenerator::GetRandomBlockId(catalogue_, tiers_, score, random_);
    });
}
