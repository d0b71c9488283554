#pragma once

#include "engine/gfx/pixmap.h"

// The app icons of the maker's other games, as the cross-promotion panel shows them: a glossy
// rounded square with each game's own picture, filling whatever square pixmap it is given.
enum class GameIcon {
    Quarrio,     // a quarry of gems under a warm sky
    Popsy,       // glossy bubbles rising
    Quadrel,     // four tilted squares
    Mindleworks  // two meshing gears
};

void PaintGameIcon(Pixmap& p, GameIcon icon);

// The world size the painter is laid out for.
inline constexpr float kGameIconSize = 1.25f;
