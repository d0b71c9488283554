// The balance tool's speed: whole games of the built-in player on the rules alone, on one thread
// and on every core, as `tessaro --simulate` plays them (the content's loading left out).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <thread>

#include "balance/simulation.h"

namespace {
void BM_Simulate(benchmark::State& state) {
    const SimulationContent content = LoadSimulationContent(TESSARO_CONTENT_DIR);
    const auto games = static_cast<uint64_t>(state.range(0));
    const auto threads = static_cast<unsigned>(state.range(1));
    uint64_t seed = 1;
    for (auto _ : state) {
        // A new seed each time: the same games again would measure one sample of games only.
        const Simulation run = Simulate(content, games, seed++, threads);
        benchmark::DoNotOptimize(run.games.data());
    }
    state.counters["games_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * games), benchmark::Counter::kIsRate);
}

// One thread, and every core the machine has, as the command uses; enough games a run that the
// last of them to finish costs little beside the rest.
void ThreadCounts(benchmark::internal::Benchmark* b) {
    b->Args({1000, 1});
    b->Args({12000, std::max<int64_t>(std::thread::hardware_concurrency(), 1)});
}
// Games a second of real time: a rate divides by the benchmark's clock, so it must be the wall's.
BENCHMARK(BM_Simulate)
    ->Apply(ThreadCounts)
    ->ArgNames({"games", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
