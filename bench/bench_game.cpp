/*
 * Builds a headless or windowed game for a benchmark and measures the CPU time of the process.
 * MidGame starts the game through StartedGame, runs one frame, plants a fixed position in the
 * saved data unless the built-in player is to play, and then steps 260 frames more.
 */
#include "bench/bench_game.h"

#include <sys/resource.h>

#include <string>

#include "boot/game_manager.h"
#include "playfield/block_color.h"

namespace bench {
namespace {
void PlantMidGame(DataSaveModule& r) {
    r.IsNotToturial = true;
    r.currentScore = 640;
    r.bestScore = 1200;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            // The cells at x = 3 and y = 4 stay empty, and every row and column crosses one of
            // them, so none is complete: (0, 0) is filled, but (3, 0) is not, though 9 % 7 = 2
            // passes the first test.
            const bool filled = (x * 3 + y * 5) % 7 < 3 && !(x == 3 || y == 4);
            r.board[static_cast<size_t>(x * 8 + y)] = filled ? 1 : 0;
            r.boardColor[static_cast<size_t>(x * 8 + y)] = (x + 2 * y) % kBlockColorCount;
        }
    }
    r.startIds = {3, 9, 12};
    r.startBlockColor = {1, 3, 5};
    r.startBlockVisible = {1, 1, 1};
}
}  // namespace

std::unique_ptr<Game> StartedGame(const TempDir& dir, bool headless, bool autoplay, int width,
                                  int height) {
    Options o;
    o.headless = headless;
    o.dataDir = dir.path();
    o.seed = 1;
    o.content = TESSARO_CONTENT_DIR;
    o.sizeGiven = true;
    o.width = width;
    o.height = height;
    o.autoplay = autoplay;
    auto game = std::make_unique<Game>(o);
    std::string error;
    int code = 0;
    if (!game->Start(error, code)) return nullptr;
    game->log().SetEcho(false);
    return game;
}

std::unique_ptr<Game> MidGame(const TempDir& dir, bool headless, bool autoplay, int width,
                              int height) {
    auto game = StartedGame(dir, headless, autoplay, width, height);
    if (!game) return nullptr;
    game->StepFrameUnpaced(kFrame);
    if (!autoplay) PlantMidGame(*GameManager::instance->dataSave);
    // 260 frames of 1/60 s are about 4.3 s of game time.
    for (int i = 0; i < 260; ++i) game->StepFrameUnpaced(kFrame);
    return game;
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    // User and system time are added, so kernel work done for the process counts too.
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
}  // namespace bench
