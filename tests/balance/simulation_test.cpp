/*
 * Checks that a batch of simulated games repeats exactly for a seed, whatever the number of
 * threads or of games asked for, and that the dealer picks its tier from the score. The shipped
 * content is loaded once and shared by the tests that play on it. One test builds a catalogue in
 * memory instead, and the last damages a copy of the content folder to see how the loader reports
 * it.
 */
#include "balance/simulation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "balance/generator_dealer.h"
#include "engine/io/content_error.h"
#include "tests/boot/catalogue_builders.h"
#include "tests/support/temp_dir.h"

namespace {
// The static loads on the first call and is const, so tests can share it without one changing what
// another sees.
const SimulationContent& Shipped() {
    static const SimulationContent content = LoadSimulationContent(TESSARO_CONTENT_DIR);
    return content;
}
}  // namespace

TEST(Simulation, WhatARunFindsDoesNotDependOnTheThreadsThatPlayIt) {
    const Simulation one = Simulate(Shipped(), 400, 11, 1);
    // 400 games divide evenly by neither 3 nor 15, so an uneven split of the work is covered too.
    for (unsigned threads : {3u, 15u}) {
        const Simulation many = Simulate(Shipped(), 400, 11, threads);
        EXPECT_EQ(many.games, one.games) << threads << " threads";
        EXPECT_EQ(many.dealt, one.dealt) << threads << " threads";
    }
    // Real games: they end by themselves, at scores of their own.
    for (const GameOutcome& g : one.games) EXPECT_FALSE(g.cutOff);
    // Equal runs would prove little if every game came out alike, so over 300 of the 400 must
    // differ in score from game 0.
    EXPECT_GT(std::count_if(one.games.begin(), one.games.end(),
                            [&](const GameOutcome& g) { return g.score != one.games[0].score; }),
              300);
}

TEST(Simulation, AGameDependsOnTheSeedAndItsNumberAlone) {
    const Simulation longer = Simulate(Shipped(), 200, 11, 4);
    const Simulation shorter = Simulate(Shipped(), 70, 11, 4);
    EXPECT_TRUE(std::equal(shorter.games.begin(), shorter.games.end(), longer.games.begin()));
    const Simulation other = Simulate(Shipped(), 70, 12, 4);
    EXPECT_NE(other.games, shorter.games);
}

// Tier t deals piece t alone, so every deal shows the tier it was drawn at.
TEST(GeneratorDealer, DrawsAtTheScoresTierAndKeepsItUntilTheNextGame) {
    // One weight per tier gives the catalogue one piece per tier; only piece 0 can be drawn at
    // first.
    std::vector<float> tier0(kTierCount, 0);
    tier0[0] = 100;
    SimulationContent content;
    content.catalogue = CatalogueWithWeights(tier0);
    for (int t = 0; t < kTierCount; ++t) content.tiers.Tier(t)[static_cast<size_t>(t)] = 100;
    GeneratorDealer dealer(content.catalogue, content.tiers);
    dealer.NewGame(5);
    const auto ids = [&dealer](int score) { return dealer.Deal(score).ids; };
    using Ids = std::array<int, 3>;
    EXPECT_EQ(ids(0), (Ids{0, 0, 0}));
    EXPECT_EQ(ids(201), (Ids{1, 1, 1}));
    EXPECT_EQ(ids(1150), (Ids{6, 6, 6}));
    // As in the game, only a new game loads tier 0 again: a lower score keeps the tier loaded.
    EXPECT_EQ(ids(0), (Ids{6, 6, 6}));
    dealer.NewGame(5);
    EXPECT_EQ(ids(0), (Ids{0, 0, 0}));
    EXPECT_EQ(ids(3001), (Ids{9, 9, 9}));
}

TEST(GeneratorDealer, TheSameSeedDealsTheSameGame) {
    GeneratorDealer a(Shipped().catalogue, Shipped().tiers),
        b(Shipped().catalogue, Shipped().tiers);
    a.NewGame(99);
    b.NewGame(99);
    for (int score : {0, 150, 400, 900, 2500}) {
        const BoardModel::Deal x = a.Deal(score), y = b.Deal(score);
        EXPECT_EQ(x.ids, y.ids);
        EXPECT_EQ(x.colors, y.colors);
    }
}

TEST(Simulation, MalformedContentIsReportedByFileAndLine) {
    TempDir dir;
    std::filesystem::copy(TESSARO_CONTENT_DIR, dir.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "weights.csv", std::ios::binary | std::ios::trunc)
        << "piece,new game\nsingle,10\nbar2,1O\n";
    try {
        LoadSimulationContent(dir.path());
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.problem(), "cell 1 is \"1O\", not a number");
    }
}
