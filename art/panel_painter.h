#pragma once

#include "art/word_art.h"
#include "engine/gfx/color.h"
#include "engine/gfx/pixmap.h"

// The pause and quit panels' pictures, each filling whatever pixmap it is given: pill-shaped
// buttons with a glyph and a word, and the switches' tracks and knob.

// A pill button's colours: the rim lit from above, the body, and the dark ink of its glyph's
// shadow and its word's outline.
struct PillStyle {
    Color rimTop, rimBottom;
    Color bodyTop, bodyBottom;
    Color ink;
};

// The pills' three colours: green for going on, blue for another way, coral for leaving.
inline constexpr PillStyle kGreenPill = {Color::Hex(0x9df27a), Color::Hex(0x1f7a2a),
                                         Color::Hex(0x6fdc52), Color::Hex(0x2a9d36),
                                         Color::Hex(0x14602a)};
inline constexpr PillStyle kBluePill = {Color::Hex(0x8fd8ff), Color::Hex(0x174f96),
                                        Color::Hex(0x4fb0ff), Color::Hex(0x2469d6),
                                        Color::Hex(0x0f3f73)};
inline constexpr PillStyle kCoralPill = {Color::Hex(0xffb0a0), Color::Hex(0x9c1f33),
                                         Color::Hex(0xff7a6e), Color::Hex(0xe0344a),
                                         Color::Hex(0x7a1020)};

enum class PillGlyph { Play, Restart, Power, Check, Cross, Star, Clock };

void PaintPillButton(Pixmap& p, const PillStyle& style, PillGlyph glyph, WordArt& word);
// What a switch's track shows at the end the knob leaves free: a speaker, sounding when on and
// muted when off, or two of the colour-blind look's block marks.
enum class SwitchGlyph { Speaker, Marks };
// The switch's track: grey with its glyph on its right when off, green with it on its left when
// on; the knob covers the other end.
void PaintSwitchTrack(Pixmap& p, bool on, SwitchGlyph glyph);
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
