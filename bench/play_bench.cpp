// The play screen's frame costs, measured on the real game in process: a frame with nothing
// moving, a frame while dragging, the frame of an accepted drop that clears a line, drawn frames
// (mid-game, loading, the switch from the loading screen to the play screen) against the least a
// drawn frame costs, and whole games of the built-in player.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/bench_game.h"
#include "boot/game_manager.h"
#include "playfield/block_color.h"
#include "playfield/gameplay_control.h"

namespace {
using bench::kFrame;
using bench::MidGame;
using bench::ProcessCpuSeconds;
using bench::StartedGame;

Vec3 CellPosition(int x, int y) {
    return GameplayControl::instance->grids[static_cast<size_t>(x)][static_cast<size_t>(y)]
        ->position();
}

void PointerTo(Game& game, Vec3 world, bool press) {
    const Vec3 screen = game.world().camera().WorldToScreen(world);
    if (press) {
        game.world().input().PointerDown(screen);
    } else {
        game.world().input().PointerMove(screen);
    }
}

void BM_IdleFrame(benchmark::State& state) {
    TempDir dir;
    auto game = MidGame(dir, true);
    if (!game) return state.SkipWithError("the game did not start");
    for (auto _ : state) game->StepFrame();
}
// CPU of the whole process, so work handed to another thread is counted too.
BENCHMARK(BM_IdleFrame)->Iterations(20000)->MeasureProcessCPUTime();

void BM_DragFrame(benchmark::State& state) {
    TempDir dir;
    auto game = MidGame(dir, true);
    if (!game) return state.SkipWithError("the game did not start");
    GameplayControl& gc = *GameplayControl::instance;
    PointerTo(*game, gc.listStartBlock[0]->position(), true);
    game->StepFrame();
    // The anchor changes every frame: the hint is redrawn each time, the costliest drag frame.
    const Vec3 a = CellPosition(1, 1) + Vec3{0, -3, 0};
    const Vec3 b = CellPosition(6, 6) + Vec3{0, -3, 0};
    bool flip = false;
    for (auto _ : state) {
        PointerTo(*game, flip ? a : b, false);
        flip = !flip;
        game->StepFrame();
    }
}
BENCHMARK(BM_DragFrame)->Iterations(20000)->MeasureProcessCPUTime();

void BM_DropWithClear(benchmark::State& state) {
    TempDir dir;
    auto game = MidGame(dir, true);
    if (!game) return state.SkipWithError("the game did not start");
    GameplayControl& gc = *GameplayControl::instance;
    for (auto _ : state) {
        state.PauseTiming();
        // Row 7 one block short, a single block in slot 0 and the other slots used.
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                Grid& g = *gc.grids[static_cast<size_t>(x)][static_cast<size_t>(y)];
                if (y == 7 && x < 7) {
                    g.Fill(BlockColor::BC_0);
                } else {
                    g.Empty();
                }
            }
        }
        Block& single = *gc.listStartBlock[0];
        single.SetActive(true);
        single.InitBlock(0);
        single.SetPossBlock();
        single.setHaveMatchPos(true);
        gc.listStartBlock[1]->SetActive(false);
        gc.listStartBlock[2]->SetActive(false);
        // What waits is the game state's: the pieces on screen only show it.
        for (size_t k = 0; k < GameState::kSlots; ++k) {
            gc.state().SetSlot(k, 0, single.blockColor(), k == 0, *GameManager::instance);
        }
        const uint64_t dropsBefore = gc.dropsPlayed();
        PointerTo(*game, single.position(), true);
        game->StepFrame();
        PointerTo(*game, CellPosition(7, 7) + Vec3{single.PossCenter.x, -3, 0}, false);
        game->StepFrame();
        game->world().input().PointerUp();
        state.ResumeTiming();
        game->StepFrame();  // the release: placing, the line check, the clears' start, the refill
        state.PauseTiming();
        // A drop refused would time the fly-back instead.
        if (gc.dropsPlayed() != dropsBefore + 1) return state.SkipWithError("the drop was refused");
        for (int i = 0; i < 60; ++i) game->StepFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DropWithClear)->Iterations(300)->MeasureProcessCPUTime();

// Drawn frames run at the two sizes of a phone's screen we hold them to: 720 x 1280 and 1440 x
// 2560.
void DrawnSizes(benchmark::internal::Benchmark* b) {
    b->Args({720, 1280})->Args({1440, 2560})->ArgNames({"w", "h"});
}

int Width(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}
int Height(const benchmark::State& state) {
    return static_cast<int>(state.range(1));
}

void BM_DrawnMidGameFrame(benchmark::State& state) {
    TempDir dir;
    auto game = MidGame(dir, true, false, Width(state), Height(state));
    if (!game) return state.SkipWithError("the game did not start");
    for (auto _ : state) game->StepFrameUnpaced(kFrame);
}
BENCHMARK(BM_DrawnMidGameFrame)->Apply(DrawnSizes)->Unit(benchmark::kMicrosecond)->Iterations(150);

// A frame of the loading screen's wait, while the play screen's art is painted in the background.
void BM_LoadingFrame(benchmark::State& state) {
    TempDir dir;
    auto game = StartedGame(dir, true, false, Width(state), Height(state));
    if (!game) return state.SkipWithError("the game did not start");
    for (int i = 0; i < 10; ++i) game->StepFrameUnpaced(kFrame);  // the boot's first step is done
    for (auto _ : state) game->StepFrameUnpaced(kFrame);
    if (game->world().activeScreen() != "scn_loading") state.SkipWithError("the wait ended early");
}
BENCHMARK(BM_LoadingFrame)->Apply(DrawnSizes)->Unit(benchmark::kMicrosecond)->Iterations(120);

// The frame in which the play screen replaces the loading screen, each on a fresh game; `worst`
// is the slowest of it and the 30 frames after it, in milliseconds.
void BM_SwitchFrame(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        TempDir dir;
        auto game = StartedGame(dir, true, false, Width(state), Height(state));
        if (!game) return state.SkipWithError("the game did not start");
        int framesAfter = -1;
        for (int i = 0; i < 600 && framesAfter < 30; ++i) {
            const auto start = std::chrono::steady_clock::now();
            game->StepFrameUnpaced(kFrame);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (framesAfter >= 0) {
                ++framesAfter;
            } else if (game->world().activeScreen() != "scn_loading") {
                framesAfter = 0;
                state.SetIterationTime(seconds);
            }
            if (framesAfter >= 0) worst = std::max(worst, seconds * 1e3);
        }
        if (framesAfter < 0) return state.SkipWithError("the play screen never opened");
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_SwitchFrame)
    ->Apply(DrawnSizes)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3);

// The least a drawn scene costs on the same renderer: one full-screen blended texture, presented,
// in the screen's own pixel format, so no pixel is converted on the way: the cheapest blended copy.
void BM_FullScreenBlendedCopy(benchmark::State& state) {
    const int w = Width(state), h = Height(state);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0x80ff8040);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_FullScreenBlendedCopy)
    ->Apply(DrawnSizes)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(150);

// A windowed frame under a real X server (run under xvfb-run); skipped without a display.
void BM_WindowedFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr)
        return state.SkipWithError("no display (run under xvfb-run)");
    // A headless game run before this one in the process left SDL on its dummy driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    TempDir dir;
    auto game = MidGame(dir, false);
    if (!game) return state.SkipWithError("no window could be opened");
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) game->StepFrameUnpaced(kFrame);
    state.counters["process_cpu_ms"] = benchmark::Counter((ProcessCpuSeconds() - cpuBefore) * 1e3,
                                                          benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowedFrame)->Unit(benchmark::kMicrosecond)->Iterations(120);

void BM_AutoplayGame(benchmark::State& state) {
    TempDir dir;
    auto game = MidGame(dir, true, true);
    if (!game) return state.SkipWithError("the game did not start");
    for (auto _ : state) {
        const uint64_t before = game->autoplayGames();
        while (game->autoplayGames() == before) game->StepFrame();
    }
    state.counters["games_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Games a second of real time: a rate divides by the benchmark's clock, so it must be the wall's.
BENCHMARK(BM_AutoplayGame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}  // namespace
