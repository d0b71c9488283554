#pragma once

#include "art/theme_style.h"
#include "engine/gfx/pixmap.h"

// A theme's background, covering the whole view: a vertical gradient from `style.top` to
// `style.bottom` (both opaque) with the theme's motif over it:
// - plain: nothing more;
// - bubbles: shafts of light from the surface (accent) and bubbles rising (rim);
// - sprinkles: polka dots (accent) and scattered sprinkles in candy colours;
// - neon: a glowing horizon (accent) over a perspective grid (rim), and a few far stars;
// - grain: upright planks with their seams (rim) and grain (accent).
// The picture is stretched over whatever the view is, so it is painted for the view's own shape:
// its motif is laid out in world units (the pixmap's pixels per unit are those of the smaller
// of its two sides against the least view) and never distorted.
void PaintThemeBackground(Pixmap& p, const ThemeStyle::Plate& style, ThemeStyle::Motif motif);

// The least view the camera fit gives, which the picture's sprite is sized to.
inline constexpr float kBackgroundWidth = 9.12375f;
inline constexpr float kBackgroundHeight = 16.22f;
