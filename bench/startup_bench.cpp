// How long the game takes from exec to its first headless frame and out again, and how much memory
// it touches on the way, beside the least an SDL program needs to do the same, in pairs run back to
// back. Each run is a fresh process, the way a player starts the game, so dynamic loading, SDL's
// start and our boot all count.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

constexpr long kBytesPerKib = 1024;

struct ChildRun {
    double seconds = 0;
    double peakRssBytes = 0;
    std::string error;  // empty when the child started and exited with 0
};

std::string Describe(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// Starts the program with no shell in between and its output thrown away, and waits for it. The
// clock covers spawn to reaping, which is what a player waits through.
ChildRun RunChild(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawnError = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0) {
        run.error = "cannot start " + args[0] + ": " + std::strerror(spawnError);
        return run;
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            run.error = "cannot wait for " + args[0] + ": " + std::strerror(errno);
            return run;
        }
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakRssBytes = static_cast<double>(usage.ru_maxrss * kBytesPerKib);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.error = args[0] + " failed with " + Describe(status);
    }
    return run;
}

// A spawned child starts life in our address space, and the kernel carries that space's peak into
// the child's ru_maxrss. The child's own peak shows only when it rises above ours.
std::optional<std::string> HiddenPeak(const ChildRun& run) {
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    const double ownPeakBytes = static_cast<double>(self.ru_maxrss * kBytesPerKib);
    if (run.peakRssBytes > ownPeakBytes) return std::nullopt;
    return "the child's peak memory is hidden under the benchmark's own (" +
           std::to_string(self.ru_maxrss) + " KiB)";
}

std::vector<std::string> GameHeadlessOneFrame(const std::filesystem::path& dataDir) {
    return {TESSARO_GAME_BINARY, "--headless", "--frames", "1", "--data-dir", dataDir.string()};
}

enum class Launch { First, Later };

// The value below which `share` of the sorted values lie.
double Quantile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const double at = share * static_cast<double>(values.size() - 1);
    const auto below = static_cast<size_t>(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

constexpr int kPairs = 41;

// The game and the yardstick started one right after the other, kPairs times, each pair in the
// opposite order to the last: a busy spell of the machine then weighs on both sides of a ratio
// alike, and the spread of the ratios says how far one run can be trusted. A first launch finds an
// empty data folder and creates the saved game; a later one loads it, checks its digest and
// resumes it.
void BM_StartupPaired(benchmark::State& state, Launch launch) {
    const TempDir kept;
    if (launch == Launch::Later) {
        const ChildRun priming = RunChild(GameHeadlessOneFrame(kept.path()));
        if (!priming.error.empty()) return state.SkipWithError(priming.error.c_str());
    }
    std::vector<double> game, minimal, ratio, gameRss, minimalRss;
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) {
            auto runGame = [&] {
                if (launch == Launch::Later) return RunChild(GameHeadlessOneFrame(kept.path()));
                const TempDir fresh;
                return RunChild(GameHeadlessOneFrame(fresh.path()));
            };
            auto runMinimal = [] { return RunChild({TESSARO_MIN_SDL_BINARY}); };
            ChildRun g, m;
            if (i % 2 == 0) {
                g = runGame();
                m = runMinimal();
            } else {
                m = runMinimal();
                g = runGame();
            }
            for (const ChildRun* run : {&g, &m}) {
                std::optional<std::string> error;
                if (!run->error.empty()) error = run->error;
                if (!error) error = HiddenPeak(*run);
                if (error) return state.SkipWithError(error->c_str());
            }
            game.push_back(g.seconds);
            minimal.push_back(m.seconds);
            ratio.push_back(g.seconds / m.seconds);
            gameRss.push_back(g.peakRssBytes);
            minimalRss.push_back(m.peakRssBytes);
        }
        state.SetIterationTime(Quantile(game, 0.5));
    }
    state.counters["pairs"] = static_cast<double>(ratio.size());
    state.counters["ratio_median"] = Quantile(ratio, 0.5);
    state.counters["ratio_p10"] = Quantile(ratio, 0.1);
    state.counters["ratio_p25"] = Quantile(ratio, 0.25);
    state.counters["ratio_p75"] = Quantile(ratio, 0.75);
    state.counters["ratio_p90"] = Quantile(ratio, 0.9);
    state.counters["game_ms"] = Quantile(game, 0.5) * 1e3;
    state.counters["minimal_ms"] = Quantile(minimal, 0.5) * 1e3;
    state.counters["game_rss_mib"] = Quantile(gameRss, 0.5) / (1 << 20);
    state.counters["minimal_rss_mib"] = Quantile(minimalRss, 0.5) / (1 << 20);
}

BENCHMARK_CAPTURE(BM_StartupPaired, first_launch, Launch::First)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupPaired, later_launch, Launch::Later)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
