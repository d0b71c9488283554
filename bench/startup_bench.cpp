// How long the game takes from exec to its first headless frame and out again, and how much memory
// it touches on the way, beside the least an SDL program needs to do the same. Each run is a fresh
// process, the way a player starts the game, so dynamic loading, SDL's start and our boot all
// count; the comparison with the yardstick is left to tools/bench.sh.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

template <typename LaunchOnce>
void Measure(benchmark::State& state, LaunchOnce launchOnce) {
    double peakRssSum = 0;
    for (auto _ : state) {
        const ChildRun run = launchOnce();
        std::optional<std::string> error;
        if (!run.error.empty()) error = run.error;
        if (!error) error = HiddenPeak(run);
        if (error) {
            state.SkipWithError(error->c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        peakRssSum += run.peakRssBytes;
    }
    state.counters["peak_rss"] = benchmark::Counter(peakRssSum, benchmark::Counter::kAvgIterations,
                                                    benchmark::Counter::OneK::kIs1024);
}

std::vector<std::string> GameHeadlessOneFrame(const std::filesystem::path& dataDir) {
    return {TESSARO_GAME_BINARY, "--headless", "--frames", "1", "--data-dir", dataDir.string()};
}

enum class Launch { First, Later };

// A first launch finds an empty data folder and creates the saved game; a later one loads it,
// checks its digest and resumes it.
void BM_GameHeadlessOneFrame(benchmark::State& state, Launch launch) {
    if (launch == Launch::First) {
        Measure(state, [] {
            const TempDir fresh;
            return RunChild(GameHeadlessOneFrame(fresh.path()));
        });
        return;
    }
    const TempDir kept;
    const ChildRun priming = RunChild(GameHeadlessOneFrame(kept.path()));
    if (!priming.error.empty()) {
        state.SkipWithError(priming.error.c_str());
        return;
    }
    Measure(state, [&kept] { return RunChild(GameHeadlessOneFrame(kept.path())); });
}

void BM_MinimalSdlProgram(benchmark::State& state) {
    Measure(state, [] { return RunChild({TESSARO_MIN_SDL_BINARY}); });
}

BENCHMARK_CAPTURE(BM_GameHeadlessOneFrame, first_launch, Launch::First)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameHeadlessOneFrame, later_launch, Launch::Later)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalSdlProgram)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
