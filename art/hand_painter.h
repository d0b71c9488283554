#pragma once

#include "engine/core/vec3.h"
#include "engine/gfx/pixmap.h"

// The tutorial's pointing hand: a cartoon glove with its index finger up, leaning a little, drawn
// with a dark outline. Pressed, it is a little smaller about the fingertip and a tap ring shows
// around the tip. Both fill whatever pixmap they are given.
void PaintHand(Pixmap& p, bool pressed);

// The hand's world size, and where its fingertip is from the picture's centre (world units, y up).
inline constexpr float kHandWidth = 1.3f;
inline constexpr float kHandHeight = 1.6f;
inline constexpr Vec3 kHandTip{-0.35f, 0.6f, 0};
