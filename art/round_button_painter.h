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

// The small buttons around the board (the top bar's pause, theme and character buttons) in a
// theme's shape and colours: a glossy disc, a rounded tile, or a dark disc in a glowing ring.
enum class ButtonShape { Disc, Tile, Ring };

struct RoundButtonStyle {
    Color rimTop, rimBottom;    // the outer ring, lit from above (the ring's glow for Ring)
    Color bodyTop, bodyBottom;  // the face inside it
    Color glyph;
    ButtonShape shape;
};

enum class ButtonGlyph { Pause, Palette, Character };

void PaintRoundButton(Pixmap& p, const RoundButtonStyle& style, ButtonGlyph glyph);
// The red dot with a white "!" that tells of something new behind a button.
void PaintBadge(Pixmap& p);
// The round coral close button with its white cross, in the corner of every panel that has one.
void PaintCloseButton(Pixmap& p);

// World sizes the painters are laid out for.
inline constexpr float kRoundButtonSize = 0.95f;
inline constexpr float kBadgeSize = 0.42f;
inline constexpr float kCloseButtonSize = 0.95f;
