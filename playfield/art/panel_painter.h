#pragma once

#include "engine/gfx/color.h"
#include "engine/gfx/pixmap.h"
#include "playfield/art/word_art.h"

// The pause and quit panels' pictures, each filling whatever pixmap it is given: pill-shaped
// buttons with a glyph and a word, and the sound switch's track and knob.

// A pill button's colours: the rim lit from above, the body, and the dark ink of its glyph's
// shadow and its word's outline.
struct PillStyle {
    Color rimTop, rimBottom;
    Color bodyTop, bodyBottom;
    Color ink;
};

enum class PillGlyph { Play, Restart, Power, Check, Cross, Star, Clock };

void PaintPillButton(Pixmap& p, const PillStyle& style, PillGlyph glyph, WordArt& word);
// The switch's track: grey with a muted speaker on its right when off, green with a sounding
// speaker on its left when on; the knob covers the other end.
void PaintSwitchTrack(Pixmap& p, bool on);
void PaintSwitchKnob(Pixmap& p);

// World sizes the painters are laid out for.
inline constexpr float kPillHeight = 1.15f;
inline constexpr float kWidePillWidth = 4.8f;
inline constexpr float kShortPillWidth = 2.7f;
inline constexpr float kSwitchWidth = 2.1f;
inline constexpr float kSwitchHeight = 0.96f;
inline constexpr float kSwitchKnobSize = 0.82f;
// How far the knob's centre sits from the track's centre, either way.
inline constexpr float kSwitchTravel = 0.55f;
