#pragma once

#include "engine/gfx/color.h"
#include "engine/gfx/pixmap.h"

// The shades of a glossy round button: the outer ring, lit from above, and the disc inside it.
struct DiscShades {
    Color rimTop, rimBottom;
    Color bodyTop, bodyBottom;
};
// A glossy disc as large as the picture allows, with its drop shadow and a gloss over its upper
// half; returns the body's radius in pixels, for the glyph drawn over it.
float PaintGlossyDisc(Pixmap& p, const DiscShades& shades);

// The small round buttons around the board (the top bar's pause, theme and character buttons),
// a glossy disc with a white glyph, in a theme's colours.
struct RoundButtonStyle {
    DiscShades disc;
    Color glyph;
};

enum class ButtonGlyph { Pause, Palette, Character };

void PaintRoundButton(Pixmap& p, const RoundButtonStyle& style, ButtonGlyph glyph);
// The red dot with a white "!" that tells of something new behind a button.
void PaintBadge(Pixmap& p);

// World sizes the painters are laid out for.
inline constexpr float kRoundButtonSize = 0.95f;
inline constexpr float kBadgeSize = 0.42f;
