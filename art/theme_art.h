#pragma once

#include <vector>

#include "art/theme.h"
#include "art/theme_style.h"
#include "engine/gfx/sprite.h"

// The themes and the theme chooser's pictures. As with the rest of the art, nothing is painted
// until drawn, so only the theme in use, and the chooser once opened, cost anything. World sizes
// at scale 1 are given with each.
struct ThemeArt {
    std::vector<ThemeStyle> styles;   // by theme id
    std::vector<Theme> themes;        // by theme id
    std::vector<SpriteRef> previews;  // 1.8 x 3.2, a miniature of the play screen in each theme
    std::vector<SpriteRef> colourBlindPreviews;  // the same with the colour-blind look's blocks
    SpriteRef panel;                             // 8.7 x 12.9, the chooser
    SpriteRef card;                              // 2.15 x 4.05, behind a miniature and its name
    SpriteRef select;                            // 2.45 x 4.4, round the card of the theme in use
    SpriteRef Using, Used;  // 0.66 x 0.66, the status of the theme in use and the others
    SpriteRef lock;         // 1.8 x 3.2, over the miniature of a theme not yet open
    SpriteRef buttonOk;     // 2.8 x 1.1, closes the chooser
};

ThemeArt BuildThemeArt(std::vector<ThemeStyle> styles);
