#pragma once

#include <filesystem>

#include "engine/gfx/sprite.h"

// The character chooser's pictures, painted by code like the rest of the game's art (sizes in
// character_card_painter.h).
struct ChooserArt {
    SpriteRef panel;                    // 8.6 x 15.1, the chooser's body
    SpriteRef card, cardBonus;          // a character's button, plain and the bonus one's gold
    SpriteRef stage;                    // the night-blue floor a preview stands on
    SpriteRef selectFrame;              // the gold frame around the chosen card (ImgSelect)
    SpriteRef selectMark;               // the green tick on the chosen card
    SpriteRef lock;                     // the padlock on a locked card
    SpriteRef statusUsing, statusUsed;  // the pills: the character in use, and any other open one
    SpriteRef buttonOk;                 // the green OK button that closes the chooser
};

inline constexpr float kChooserPanelWidth = 8.6f;
inline constexpr float kChooserPanelHeight = 15.1f;

// The words use DejaVuSans-Bold.ttf from `fontFolder`.
ChooserArt BuildChooserArt(const std::filesystem::path& fontFolder);
