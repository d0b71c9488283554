#pragma once

#include "art/round_button_painter.h"
#include "engine/gfx/color.h"
#include "engine/gfx/pixmap.h"

// The pictures of the leaderboard and the rating prompt, each filling whatever pixmap it is given:
// the game-over popup's round leaderboard button (a podium) and rate button (a star), the
// prompt's row of five stars, and the leaderboard's trophy,
// player card and score plates. A score's place sits on a medal, a glossy disc in one of the shades
// below.
void PaintLeaderboardButton(Pixmap& p);
void PaintRateButton(Pixmap& p);
void PaintStarRow(Pixmap& p);
// A gold cup with a star on it, and the card it sits on with the player's name and place.
void PaintTrophy(Pixmap& p);
void PaintPlayerCard(Pixmap& p);
// A score's plate: gold for the best, white for the others, a sunk outline for a free place.
enum class PlateLook { Best, Other, Empty };
void PaintScorePlate(Pixmap& p, PlateLook look);

// The medals of the first three places, and of every other.
inline constexpr DiscShades kGoldMedal = {Color::Hex(0xfff1a8), Color::Hex(0xb8740c),
                                          Color::Hex(0xffd24a), Color::Hex(0xe59a12)};
inline constexpr DiscShades kSilverMedal = {Color::Hex(0xffffff), Color::Hex(0x7d86a6),
                                            Color::Hex(0xe3e7f2), Color::Hex(0xa9b1c9)};
inline constexpr DiscShades kBronzeMedal = {Color::Hex(0xffd0a6), Color::Hex(0x8a4a1c),
                                            Color::Hex(0xe89a5e), Color::Hex(0xb8652c)};
inline constexpr DiscShades kPlainMedal = {Color::Hex(0xc6ccf0), Color::Hex(0x4a5296),
                                           Color::Hex(0x8e98dc), Color::Hex(0x6670bc)};

// World sizes the painters are laid out for.
inline constexpr float kStarRowWidth = 4.6f;
inline constexpr float kStarRowHeight = 0.95f;
inline constexpr float kTrophySize = 1.f;
inline constexpr float kPlayerCardWidth = 6.f;
inline constexpr float kPlayerCardHeight = 1.4f;
inline constexpr float kScorePlateWidth = 6.f;
inline constexpr float kScorePlateHeight = 0.68f;
inline constexpr float kMedalSize = 0.6f;
