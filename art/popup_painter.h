#pragma once

#include "art/word_art.h"
#include "engine/gfx/pixmap.h"

// The game-over popup's pictures, each filling whatever pixmap it is given: the light panel, the
// round green replay button with its white circular arrow, the round blue share button with its
// three joined nodes, and the ribbon that carries a word.
void PaintPanel(Pixmap& p);

// A light card lifted off what lies beneath: its soft shadow, a white rim lit from the top, and a
// body inside the rim. Lengths are world units of `u` pixels; each lift raises a part's foot.
struct LiftedCard {
    float margin, radius;
    float shadowDrop, shadowSoftness;
    Color shadow;
    float rimLift;
    Color rimBottom;
    float border, bodyLift;
    Color bodyTop, bodyBottom;
};
void PaintLiftedCard(Pixmap& p, float u, const LiftedCard& card);
void PaintReplayButton(Pixmap& p);
void PaintShareButton(Pixmap& p);
void PaintRibbon(Pixmap& p, WordArt& word);

// World sizes the painters are laid out for.
inline constexpr float kPanelWidth = 7.f;
inline constexpr float kPanelHeight = 8.f;
inline constexpr float kButtonSize = 1.6f;
inline constexpr float kRibbonWidth = 5.f;
inline constexpr float kRibbonHeight = 1.4f;
