#pragma once

#include <array>
#include <filesystem>

#include "engine/gfx/sprite.h"

// The cross-promotion panel's pictures, painted by code (sizes in world units at scale 1 in
// game_icon_painter.h and cross_promo_painter.h). The panel itself is the game-over popup's.
struct CrossPromoArt {
    // By GameIcon: Quarrio, Popsy, Quadrel, Mindleworks.
    std::array<SpriteRef, 4> icons;
    SpriteRef card;  // one game's tile, under its icon and words
};

// The pill's word uses DejaVuSans-Bold.ttf at `font`.
CrossPromoArt BuildCrossPromoArt(const std::filesystem::path& font);
