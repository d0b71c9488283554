#pragma once

#include "art/word_art.h"
#include "engine/gfx/color.h"
#include "engine/gfx/pixmap.h"

namespace character_cards {
// The character chooser's pictures, each filling whatever pixmap it is given (at the world sizes
// below): a character's card and the stage inside it, the frame around the chosen card, the green
// tick on it, the padlock on a locked one, the status pills and the panel's OK button.

// A card's face: lavender for the characters a score opens, gold for the bonus one.
struct CardStyle {
    Color top, bottom, rim;
};
inline constexpr CardStyle kCardPlain = {Color::Hex(0xf7f8ff), Color::Hex(0xd9def5),
                                         Color::Hex(0xaab3de)};
inline constexpr CardStyle kCardBonus = {Color::Hex(0xfff6d8), Color::Hex(0xffd98a),
                                         Color::Hex(0xe0a93a)};

void PaintCard(Pixmap& p, const CardStyle& style);
void PaintStage(Pixmap& p);
void PaintSelectFrame(Pixmap& p);
void PaintSelectMark(Pixmap& p);
void PaintLock(Pixmap& p);
// A pill-shaped label shaded from `top` to `bottom`, with `word` on it.
void PaintPill(Pixmap& p, Color top, Color bottom, WordArt& word);

inline constexpr float kCardWidth = 2.45f;
inline constexpr float kCardHeight = 2.8f;
inline constexpr float kStageWidth = 2.15f;
inline constexpr float kStageHeight = 1.78f;
inline constexpr float kSelectFrameWidth = 2.75f;
inline constexpr float kSelectFrameHeight = 3.1f;
inline constexpr float kSelectMarkSize = 0.62f;
inline constexpr float kLockWidth = 0.78f;
inline constexpr float kLockHeight = 0.92f;
inline constexpr float kPillWidth = 1.7f;
inline constexpr float kPillHeight = 0.48f;
inline constexpr float kOkWidth = 2.8f;
inline constexpr float kOkHeight = 0.95f;
}  // namespace character_cards
