#pragma once

#include "engine/core/vec3.h"

// Where the play screen's parts sit, in world units around the screen's centre (y up) before the
// camera fit moves the layout: what the play screen is built from and what a theme's miniature
// shows.
namespace play_layout {
inline constexpr float kTopY = 6.9f;
inline constexpr float kBoardTopY = 4.95f;
inline constexpr float kBoardBottomY = -3.05f;
inline constexpr float kBoardY = (kBoardTopY + kBoardBottomY) / 2;
inline constexpr float kSlotsY = -5.75f;
inline constexpr float kSlotSpacing = 3.05f;
// In the top bar: the theme, character and pause buttons, and the panel behind the labels.
inline constexpr Vec3 kThemeButton{1.95f, 0.7f, 0};
inline constexpr Vec3 kCharacterButton{2.95f, 0.7f, 0};
inline constexpr Vec3 kPauseButton{3.95f, 0.7f, 0};
inline constexpr Vec3 kTopPanel{1.3f, -0.3f, 0};
}  // namespace play_layout
