#pragma once

#include "engine/gfx/color.h"
#include "engine/gfx/pixmap.h"

// The small round buttons around the board (the top bar's pause, theme and character buttons),
// a glossy disc with a white glyph, in a theme's colours.
struct RoundButtonStyle {
    Color rimTop, rimBottom;    // the outer ring, lit from above
    Color bodyTop, bodyBottom;  // the disc inside it
    Color glyph;
};

enum class ButtonGlyph { Pause, Palette, Character };

void PaintRoundButton(Pixmap& p, const RoundButtonStyle& style, ButtonGlyph glyph);
// The red dot with a white "!" that tells of something new behind a button.
void PaintBadge(Pixmap& p);

// World sizes the painters are laid out for.
inline constexpr float kRoundButtonSize = 0.95f;
inline constexpr float kBadgeSize = 0.42f;
