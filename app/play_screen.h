#pragma once

#include <memory>

#include "engine/core/node.h"
#include "engine/core/runtime.h"

class LocalGamesService;
struct GameArt;
struct SkeletonData;

// The play screen's layout and wiring: the board, the slots, the dragged piece, the top bar, the
// character, the effects, the tutorial, the game-over popup, the rating prompt, the panel that
// shows the leaderboard of `games`, and the controller that runs them. Only this knows them all:
// it hands each part the others it talks to.
void BuildPlayScreen(Node& root, Runtime& runtime, const GameArt& art,
                     std::shared_ptr<const SkeletonData> character, LocalGamesService& games);
