#pragma once

#include "boot/boot_content.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "playfield/art/game_art.h"

inline constexpr const char* kLoadingScreen = "scn_loading";

class GamesService;

// The first screen: the process-wide objects (game state, service hub, leaderboard manager on
// `games`, the loading controller) and the look of the wait: the game's name and a bar that
// fills. While it shows, `nextScreenArt` is painted ahead in the background for the screen that
// follows.
void BuildLoadingScreen(Node& root, Runtime& runtime, GamesService& games, BootContent content,
                        std::vector<SpriteUse> nextScreenArt);
