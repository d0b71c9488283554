#pragma once

#include "art/word_art.h"
#include "engine/gfx/pixmap.h"

// The cross-promotion panel's pictures, each filling whatever pixmap it is given: the light card
// of one game's tile with its green "PLAY" pill at the right end (the icon and the words are drawn
// over it).
void PaintPromoCard(Pixmap& p, WordArt& play);

// World sizes the painters are laid out for.
inline constexpr float kPromoCardWidth = 6.2f;
inline constexpr float kPromoCardHeight = 1.6f;
// Where the pill's centre sits from the card's right edge.
inline constexpr float kPromoPillInset = 0.85f;
