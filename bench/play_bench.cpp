// The play screen's frame costs, measured on the real game in process: a frame with nothing
// moving, a frame while dragging, the frame of an accepted drop that clears a line, a drawn
// mid-game frame against the least a drawn frame costs, and whole games of the built-in player.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/game.h"
#include "boot/game_manager.h"
#include "playfield/block_color.h"
#include "playfield/gameplay_control.h"
#include "tests/support/temp_dir.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// A mid-game position: about thirty blocks in six colours, no line complete, three pieces waiting.
void PlantMidGame(DataSaveModule& r) {
    r.IsNotToturial = true;
    r.currentScore = 640;
    r.bestScore = 1200;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            const bool filled = (x * 3 + y * 5) % 7 < 3 && !(x == 3 || y == 4);
            r.board[static_cast<size_t>(x * 8 + y)] = filled ? 1 : 0;
            r.boardColor[static_cast<size_t>(x * 8 + y)] = (x + 2 * y) % kBlockColorCount;
        }
    }
    r.startIds = {3, 9, 12};
    r.startBlockColor = {1, 3, 5};
    r.startBlockVisible = {1, 1, 1};
}

std::unique_ptr<Game> MidGame(const TempDir& dir, bool headless, bool autoplay = false) {
    Options o;
    o.headless = headless;
    o.dataDir = dir.path();
    o.seed = 1;
    o.content = TESSARO_CONTENT_DIR;
    o.sizeGiven = true;
    o.autoplay = autoplay;
    auto game = std::make_unique<Game>(o);
    std::string error;
    int code = 0;
    if (!game->Start(error, code)) return nullptr;
    game->log().SetEcho(false);
    game->StepFrameUnpaced(kFrame);
    if (!autoplay) PlantMidGame(*GameManager::instance->dataSave);
    for (int i = 0; i < 260; ++i) game->StepFrameUnpaced(kFrame);
    return game;
}

Vec3 CellPosition(int x, int y) {
    return GameplayControl::instance->grids[static_cast<size_t>(x)][static_cast<size_t>(y)]->position();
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
BENCHMARK(BM_IdleFrame)->Iterations(20000);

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
BENCHMARK(BM_DragFrame)->Iterations(20000);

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
        PointerTo(*game, single.position(), true);
        game->StepFrame();
        PointerTo(*game, CellPosition(7, 7) + Vec3{single.PossCenter.x, -3, 0}, false);
        game->StepFrame();
        game->world().input().PointerUp();
        state.ResumeTiming();
        game->StepFrame();  // the release: placing, the line check, the clears' start, the refill
        state.PauseTiming();
        for (int i = 0; i < 60; ++i) game->StepFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DropWithClear)->Iterations(300);

void BM_DrawnMidGameFrame(benchmark::State& state) {
    TempDir dir;
    auto game = MidGame(dir, true);
    if (!game) return state.SkipWithError("the game did not start");
    for (auto _ : state) game->StepFrameUnpaced(kFrame);
}
BENCHMARK(BM_DrawnMidGameFrame)->Unit(benchmark::kMicrosecond)->Iterations(150);

// The least a drawn scene costs on the same renderer: one full-screen blended texture, presented.
void BM_FullScreenBlendedCopy(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 720, 1280);
    std::vector<uint32_t> pixels(720 * 1280, 0x80ff8040);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), 720 * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_FullScreenBlendedCopy)->Unit(benchmark::kMicrosecond)->Iterations(150);

// A windowed frame under a real X server (run under xvfb-run); skipped without a display.
void BM_WindowedFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) return state.SkipWithError("no display (run under xvfb-run)");
    // A headless game run before this one in the process left SDL on its dummy driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    TempDir dir;
    auto game = MidGame(dir, false);
    if (!game) return state.SkipWithError("no window could be opened");
    for (auto _ : state) game->StepFrameUnpaced(kFrame);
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
    state.counters["games_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayGame)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
