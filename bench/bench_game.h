#pragma once

// The real game in process, as the frame benchmarks start it: a run of the shipped content in a
// fresh data folder, seeded, at a given size, windowed or headless.
#include <memory>

#include "app/game.h"
#include "tests/support/temp_dir.h"

namespace bench {
constexpr double kFrame = 1.0 / 60.0;

// Started and past nothing: the loading screen's first frame is still to come. Null when the game
// would not start.
std::unique_ptr<Game> StartedGame(const TempDir& dir, bool headless, bool autoplay, int width,
                                  int height);
// On the play screen with a mid-game position planted (about thirty blocks in six colours, no line
// complete, three pieces waiting), or the built-in player's own game.
std::unique_ptr<Game> MidGame(const TempDir& dir, bool headless, bool autoplay = false,
                              int width = 720, int height = 1280);
// CPU time of every thread of the process, not only the one that runs the benchmark.
double ProcessCpuSeconds();
}  // namespace bench
