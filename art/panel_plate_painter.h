#pragma once

#include "art/theme_style.h"
#include "engine/gfx/pixmap.h"

// The two plates a theme adds to the play screen, each filling whatever pixmap it is given:
// - the top panel behind the score and best labels;
// - the lower panel, a tray the slots' strip rests on.
// Each is a body shaded from `top` to `bottom` with a `rim`, decorated by the motif in `accent`:
// plain glass, glass with bubbles (a sandy bed for the tray), icing with drips and sprinkles, a
// neon tube, or wooden boards with their grain and nails.
void PaintTopPanel(Pixmap& p, const ThemeStyle::Plate& style, ThemeStyle::Motif motif);
void PaintLowerPanel(Pixmap& p, const ThemeStyle::Plate& style, ThemeStyle::Motif motif);

// World sizes the painters are laid out for.
inline constexpr float kTopPanelWidth = 6.3f;
inline constexpr float kTopPanelHeight = 1.85f;
inline constexpr float kLowerPanelWidth = 9.6f;
inline constexpr float kLowerPanelHeight = 3.8f;
