#pragma once

#include <vector>

#include "engine/core/hit_area.h"
#include "engine/core/vec3.h"

// Moving a focus among the pressable areas of a part of the screen, as keys and a gamepad do.
// Areas are placed by their world points; y grows upwards.
namespace focus {
// The shown areas under `scope` that act when pressed, in tree order. An area that only takes
// presses (a panel's shade, which keeps them from the board) has no action and is left out.
std::vector<HitArea*> Pressables(Node& scope);
// The area in direction (dx, dy) from `from`: of those ahead (within about 60 degrees of the
// direction), the nearest, a distance off the line counting twice. `from` itself when none lies
// that way.
HitArea* Toward(const std::vector<HitArea*>& areas, HitArea* from, int dx, int dy);
// The area `by` places on from `from` in reading order (rows from the top, each from the left),
// going round at either end; the first when `from` is none of them.
HitArea* Along(const std::vector<HitArea*>& areas, HitArea* from, int by);
// The area nearest `at`; null when there are none.
HitArea* Nearest(const std::vector<HitArea*>& areas, Vec3 at);
}  // namespace focus
