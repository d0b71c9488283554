// A resize storm: the window's edge dragged through 100 sizes, one new size a frame at 60 frames a
// second, then let go. Measured in a real window (run under xvfb-run), on the play screen, in two
// ways side by side: repainting everything at every size as it comes (`settle:0`, what a window
// did before it waited for the size to settle), and as the game does it, showing the last picture
// scaled until no new size has come for a moment and repainting once then (`settle:1`).
//
// The time is the median frame of the storm; the counters are the storm's 90th percentile and
// slowest frame, the frame that repaints once the size has settled, the whole process's resident
// memory before the storm and its peak during the storm and after it (with the frames that settle),
// and the bytes of every texture the game keeps at the end.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_game.h"
#include "engine/gfx/cached_layer.h"

namespace {
constexpr int kStormSizes = 100;
// How long the window is left alone after the storm: well past the settle time.
constexpr double kAfterStormSeconds = 0.5;

// A field of /proc/self/status in MiB: VmRSS, what the process holds now, or VmHWM, its peak
// since the last ResetPeakMemory.
double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return 0;
}

// Makes the peak start again from what the process holds now (Linux's clear_refs, value 5).
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t i = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[i];
}

// One frame of the real loop, paced to 60 a second like a drag; returns the frame's own work.
double TimedFrame(Game& game) {
    const auto start = std::chrono::steady_clock::now();
    game.StepFrameUnpaced(bench::kFrame);
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    if (seconds < bench::kFrame) {
        std::this_thread::sleep_for(std::chrono::duration<double>(bench::kFrame - seconds));
    }
    return seconds;
}

size_t LiveTextureBytes(Game& game) {
    size_t bytes = game.runner().textureBytes();
    if (const auto* backdrop =
            dynamic_cast<const CachedLayer*>(game.world().screenRoot().Find("Backdrop")))
        bytes += backdrop->textureBytes();
    return bytes;
}

void BM_ResizeStorm(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr)
        return state.SkipWithError("no display (run under xvfb-run)");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    TempDir dir;
    auto game = bench::MidGame(dir, false);
    if (!game) return state.SkipWithError("no window could be opened");
    if (state.range(0) == 0) game->runner().setResizeSettleSeconds(0);
    SDL_Window* window = game->runner().window();
    std::vector<double> storm, after;
    double before = 0, peakStorm = 0, peakAfter = 0;
    size_t textures = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        before = StatusMiB("VmRSS");
        storm.clear();
        after.clear();
        // From a phone's shape at 540 x 960 to 738 x 1356, as a corner dragged down and out.
        for (int i = 0; i < kStormSizes; ++i) {
            SDL_SetWindowSize(window, 540 + 2 * i, 960 + 4 * i);
            storm.push_back(TimedFrame(*game));
        }
        peakStorm = StatusMiB("VmHWM");
        const auto letGo = std::chrono::steady_clock::now();
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - letGo).count() <
               kAfterStormSeconds) {
            after.push_back(TimedFrame(*game));
        }
        peakAfter = StatusMiB("VmHWM");
        textures = LiveTextureBytes(*game);
        state.SetIterationTime(Percentile(storm, 0.5));
    }
    state.counters["p90_ms"] = Percentile(storm, 0.9) * 1e3;
    state.counters["slowest_ms"] = Percentile(storm, 1.0) * 1e3;
    state.counters["settled_frame_ms"] = Percentile(after, 1.0) * 1e3;
    state.counters["rss_before_mib"] = before;
    state.counters["peak_storm_mib"] = peakStorm;
    state.counters["peak_after_mib"] = peakAfter;
    state.counters["textures_mib"] = static_cast<double>(textures) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ResizeStorm)
    ->ArgName("settle")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
}  // namespace
