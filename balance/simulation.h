#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "balance/rules_game.h"
#include "boot/piece_catalogue.h"
#include "boot/tier_arrays.h"

// What the balance tool reads of the content: the shapes and the weight text, checked as the game
// checks them at start-up.
struct SimulationContent {
    PieceCatalogue catalogue;
    TierArrays tiers;
};

// Reads pieces.txt and weights.csv of `contentDir`; a malformed file throws its ContentError.
SimulationContent LoadSimulationContent(const std::filesystem::path& contentDir);

// N games of the built-in player on the rules alone.
struct Simulation {
    uint64_t seed = 0;
    // By game number.
    std::vector<GameOutcome> games;
    TierTally dealt{};
};

// A game still going after this many drops is stopped and counted as cut off.
inline constexpr int kSimulationMoveLimit = 10000;

// Game k is seeded from the run's seed and k alone, so what a run finds does not depend on how
// many threads play it, nor on which thread plays which game.
uint64_t SimulationGameSeed(uint64_t seed, uint64_t game);

// Plays `games` games on `threads` threads (at least one).
Simulation Simulate(const SimulationContent& content, uint64_t games, uint64_t seed,
                    unsigned threads);
