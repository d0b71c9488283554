#pragma once

#include "art/theme_style.h"
#include "engine/gfx/pixmap.h"

// The board and what sits on it, each filling whatever pixmap it is given:
// - a cell's square, in white and greys so the theme's two checker tints colour it;
// - the board's base plate under the 8 x 8 cells, in a theme's colours: a bevelled rim and a
//   sunken well (a neon theme's rim is a glowing tube);
// - the marker of the only move left, a glowing gold ring;
// - the strip behind the three start slots, with a soft well for each slot.
void PaintCellBackground(Pixmap& p);
void PaintBoardBase(Pixmap& p, const ThemeStyle::Board& style, ThemeStyle::Motif motif);
void PaintHintMarker(Pixmap& p);
void PaintSlotBackground(Pixmap& p, const ThemeStyle::Slots& style);

// World sizes of the plate and the strip the painters are laid out for.
inline constexpr float kBoardBaseSize = 8.5f;
inline constexpr float kSlotStripWidth = 9.f;
inline constexpr float kSlotStripHeight = 3.f;
