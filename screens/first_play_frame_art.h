#pragma once

#include <vector>

#include "art/game_art.h"
#include "art/theme.h"
#include "engine/gfx/skeleton_data.h"

// What the play screen draws in its first frames, and at which scales: the theme in use (its
// background, plates, strip, panels, buttons and the parts of its top background), the cells'
// squares, the blocks on the board and in the slots (in the colour-blind look when
// `colourBlind`), the hint marker, the tutorial's hand and the character's parts. Painting these
// ahead, while the game loads, keeps the switch to the play screen from painting them all in one
// frame. (The words, the popups and the shards come later.) It sits above the board, whose
// waiting pieces' scale it needs, and below the play screen's wiring, which hands it to the
// loading screen.
std::vector<SpriteUse> FirstPlayFrameArt(const GameArt& art, const Theme& theme,
                                         const SkeletonData& character, bool colourBlind);
