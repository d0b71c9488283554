#pragma once

#include <functional>
#include <vector>

#include "art/game_art.h"
#include "boot/boot_content.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/state_sections.h"
#include "save/data_save_module.h"
#include "services/api.h"

inline constexpr const char* kLoadingScreen = "scn_loading";

// The art the screen after this one draws first, which depends on the saved game (its theme).
using NextScreenArt = std::function<std::vector<SpriteUse>(const DataSaveModule&)>;

class GamesService;

// The first screen: the process-wide objects (game state, service hub, leaderboard manager on
// `games`, the loading controller) and the look of the wait: the game's name and a bar that
// fills. While it shows, once the saved game is loaded, `nextScreenArt` is painted ahead in the
// background for the screen that follows. The hub is given the run's outside `services`. What
// outlives the screen describes itself to `sections` for the rest of the run.
void BuildLoadingScreen(Node& root, Runtime& runtime, GamesService& games, BootContent content,
                        NextScreenArt nextScreenArt, ApiServices services,
                        const StateSections::Scope& sections);
