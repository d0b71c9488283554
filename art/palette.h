#pragma once

#include <array>

#include "engine/gfx/color.h"

// The game's colours, shared by every screen so they read as one game.
namespace palette {
inline constexpr Color kBackgroundTop = Color::Hex(0x27306b);
inline constexpr Color kBackgroundBottom = Color::Hex(0x141a3d);
inline constexpr Color kTitle = Color::Hex(0xfff4d6);
inline constexpr Color kSubtitle = Color::Hex(0xaab4e8);
inline constexpr Color kBarTrackEdge = Color::Hex(0x0c1030, 0.6f);
inline constexpr Color kBarTrack = Color::Hex(0x3a4482);
inline constexpr Color kBarFillTop = Color::Hex(0xffd86b);
inline constexpr Color kBarFillBottom = Color::Hex(0xf59a23);
inline constexpr Color kHighlight = Color::Hex(0xffffff, 0.28f);
inline constexpr Color kPanelTitle = Color::Hex(0x2b2f5e);
inline constexpr Color kPanelText = Color::Hex(0x5a6096);

// The sprinkles of a candy theme, the same in every one: a sprinkle is a sprinkle. The last, white,
// is left out where the sprinkles lie on white icing.
inline constexpr std::array<Color, 5> kSprinkles = {Color::Hex(0xff5f9e), Color::Hex(0xffd23f),
                                                    Color::Hex(0x5fe0b0), Color::Hex(0x62b6ff),
                                                    Color::Hex(0xffffff)};

// A glossy tile: its lit top, its body, and the shadow beneath it.
struct Jewel {
    Color light, base, shadow;
};
inline constexpr std::array<Jewel, 6> kJewels = {{
    {Color::Hex(0xff8a8a), Color::Hex(0xe0344a), Color::Hex(0x7a1020)},
    {Color::Hex(0xffe08a), Color::Hex(0xf2a516), Color::Hex(0x87520a)},
    {Color::Hex(0x9cf29a), Color::Hex(0x2fb84a), Color::Hex(0x14601f)},
    {Color::Hex(0x8fd8ff), Color::Hex(0x2486e0), Color::Hex(0x0f3f73)},
    {Color::Hex(0xd6a4ff), Color::Hex(0x8a3fe0), Color::Hex(0x431a75)},
    {Color::Hex(0x8ff5ea), Color::Hex(0x19b5a6), Color::Hex(0x0b5c55)},
}};

// A tile of one body colour, lit towards white and shaded towards black as the jewels are.
constexpr Jewel JewelOf(Color base) {
    return {Color::Lerp(base, {1, 1, 1, 1}, 0.45f), base, Color::Lerp(base, {0, 0, 0, 1}, 0.55f)};
}
// The colour-blind look's six colours: red, yellow, green, pale blue, deep blue and violet. They
// step through lightness as much as through hue, since lightness is what every common deficiency
// keeps, and each pair stays far apart under simulated protanopia, deuteranopia and tritanopia,
// as does each from every theme's cells (tests/art/colour_vision_test.cpp measures both).
inline constexpr std::array<Jewel, 6> kColourBlindJewels = {
    JewelOf(Color::Hex(0xff242d)), JewelOf(Color::Hex(0xfeec12)), JewelOf(Color::Hex(0x18b085)),
    JewelOf(Color::Hex(0xb7cdff)), JewelOf(Color::Hex(0x1306d3)), JewelOf(Color::Hex(0xa96fff)),
};
}  // namespace palette
