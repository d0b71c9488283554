#pragma once

#include <functional>
#include <vector>

#include "boot/boot_content.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "playfield/art/game_art.h"

inline constexpr const char* kLoadingScreen = "scn_loading";

// The first screen: the process-wide objects (game state, service hub, leaderboard manager, the
// loading controller) and the look of the wait: the game's name and a bar that fills. While it
// shows, what `nextScreenArt` gives is painted ahead in the background for the screen that
// follows; it is asked for when the screen is first drawn, once the saved game has been read.
void BuildLoadingScreen(Node& root, Runtime& runtime, BootContent content,
                        std::function<std::vector<SpriteUse>()> nextScreenArt);
