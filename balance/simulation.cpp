#include "balance/simulation.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "balance/generator_dealer.h"
#include "boot/piece_content.h"
#include "boot/weight_text.h"

namespace {
// Games a thread takes at a time: few enough to share the last ones out, enough that taking them
// costs nothing beside playing them.
constexpr uint64_t kGamesPerTake = 64;
}  // namespace

SimulationContent LoadSimulationContent(const std::filesystem::path& contentDir) {
    const PieceContent pieces = LoadPieceContent(contentDir);
    SimulationContent content;
    ParseDataPercent(pieces.DataPercent, content.tiers);
    content.catalogue.InitBlockData(&pieces.DataCube, content.tiers.Percent0);
    return content;
}

uint64_t SimulationGameSeed(uint64_t seed, uint64_t game) {
    // The random source runs its seed through splitmix64: spreading the game number over all 64
    // bits keeps the games of one seed apart from those of the seeds next to it.
    return seed ^ (game * 0x9e3779b97f4a7c15ULL);
}

Simulation Simulate(const SimulationContent& content, uint64_t games, uint64_t seed,
                    unsigned threads) {
    Simulation run;
    run.seed = seed;
    run.games.resize(games);
    const auto workers = static_cast<unsigned>(std::clamp<uint64_t>(
        (games + kGamesPerTake - 1) / kGamesPerTake, 1, std::max(threads, 1u)));
    std::vector<TierTally> dealt(workers, TierTally{});
    std::atomic<uint64_t> next{0};
    auto play = [&](TierTally& tally) {
        GeneratorDealer dealer(content.catalogue, content.tiers);
        const Dealer deal = [&dealer](int score) { return dealer.Deal(score); };
        for (;;) {
            const uint64_t first = next.fetch_add(kGamesPerTake);
            if (first >= games) return;
            for (uint64_t k = first; k < std::min(games, first + kGamesPerTake); ++k) {
                dealer.NewGame(SimulationGameSeed(seed, k));
                run.games[k] = PlayRulesGame(dealer.catalogue(), deal, kSimulationMoveLimit, tally);
            }
        }
    };
    // std::thread joined by hand: the browser build's C++ library has no jthread.
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < workers; ++t) pool.emplace_back(play, std::ref(dealt[t]));
    play(dealt[0]);
    for (std::thread& worker : pool) worker.join();
    for (const TierTally& tally : dealt) {
        for (std::size_t t = 0; t < tally.size(); ++t) run.dealt[t] += tally[t];
    }
    return run;
}
