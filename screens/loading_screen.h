#pragma once

#include "boot/boot_content.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "playfield/art/game_art.h"
#include "services/api.h"

inline constexpr const char* kLoadingScreen = "scn_loading";

// The first screen: the process-wide objects (game state, service hub, leaderboard manager, the
// loading controller) and the look of the wait: the game's name and a bar that fills. While it
// shows, `nextScreenArt` is painted ahead in the background for the screen that follows. The hub
// is given the run's outside `services`.
void BuildLoadingScreen(Node& root, Runtime& runtime, BootContent content,
                        std::vector<SpriteUse> nextScreenArt, ApiServices services);
