/*
 * Runs a batch of simulated games and prints a balance report. Bad content ends the command before
 * any game is played. The report goes to out, while errors and the timing go to err, so
 * redirecting out captures the report alone.
 */
#include "app/simulate_command.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/game.h"
#include "balance/balance_report.h"
#include "balance/simulation.h"
#include "engine/core/random.h"

int RunSimulateCommand(const Options& options, std::FILE* out, std::FILE* err) {
    std::string error;
    const std::optional<std::filesystem::path> found = ContentFolder(options, error);
    if (!found) {
        std::fprintf(err, "tessaro: %s\n", error.c_str());
        return Game::kExitBadInput;
    }
    const std::filesystem::path contentDir = *found;
    SimulationContent content;
    if (!ReadContent([&] { content = LoadSimulationContent(contentDir); }, contentDir, error)) {
        std::fprintf(err, "tessaro: %s\n", error.c_str());
        return Game::kExitBadInput;
    }
    const uint64_t games = options.simulateGames.value_or(1);
    const uint64_t seed = options.seed.value_or(Random::SeedFromClock());
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is asked
    // for.
    const unsigned threads = std::max(std::thread::hardware_concurrency(), 1u);

    const auto start = std::chrono::steady_clock::now();
    const Simulation run = Simulate(content, games, seed, threads);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    std::fputs(BalanceReport(run, contentDir.string()).c_str(), out);
    // Flushed so that the report comes before the timing line when both streams share a terminal.
    std::fflush(out);
    // The floor on the time avoids dividing by zero; 1000 games in 2 s print as 500 a second.
    std::fprintf(err, "simulated %llu games in %.3f s on up to %u threads: %.0f games a second\n",
                 static_cast<unsigned long long>(games), took.count(), threads,
                 static_cast<double>(games) / std::max(took.count(), 1e-9));
    return Game::kExitOk;
}
