#pragma once

#include <memory>

#include "art/theme_style.h"
#include "engine/gfx/color.h"
#include "engine/gfx/skeleton_data.h"
#include "engine/gfx/sprite.h"

// One theme as the chooser applies it to the play screen: its sprites, its animated top
// background and the board's two checker tints. World sizes at scale 1 are given with each.
struct Theme {
    SpriteRef Base_arena;             // 8.5 x 8.5, the plate under the cells
    SpriteRef Down_popup_Show_block;  // 9 x 3, the strip behind the three start slots
    SpriteRef PopupLower;             // 9.6 x 3.8, the tray the strip rests on
    SpriteRef Popup_game_play_03;     // 6.3 x 1.85, the panel behind the score and best
    SpriteRef Bg;                     // the least view, 9.12 x 16.22, stretched over the view
    SpriteRef ButtonSetting;          // 0.95 x 0.95 each: the top bar's pause, theme and
    SpriteRef ButtonChooseThem;       // character buttons
    SpriteRef ButtonChooseChar;
    std::shared_ptr<const SkeletonData> SkeletonDataAssetTop;
    Color ColorSprGrid1;
    Color ColorSprGrid2;
};

// The theme of `style`. Nothing is painted here: each sprite is painted when first drawn.
Theme MakeTheme(const ThemeStyle& style);
