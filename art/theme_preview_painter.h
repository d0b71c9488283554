#pragma once

#include "art/theme_style.h"
#include "engine/gfx/pixmap.h"

// A miniature of the play screen in a theme, filling whatever pixmap it is given: its
// background, top panel and buttons, the board with a few blocks on its tinted cells, and the
// tray and strip with a small piece in each slot. Painted with the theme's own painters, so the
// chooser shows what choosing it gives; the blocks in the colour-blind look when `colourBlind`.
void PaintThemePreview(Pixmap& p, const ThemeStyle& style, bool colourBlind);

// World size of the miniature: the least view's shape.
inline constexpr float kPreviewWidth = 1.8f;
inline constexpr float kPreviewHeight = kPreviewWidth * 16.22f / 9.12375f;
