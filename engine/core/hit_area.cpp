/*
 * Tests a point against the node's rectangle, edges included; absolute scales let mirrored nodes
 * match too.
 */
#include "engine/core/hit_area.h"

#include <cmath>

bool HitArea::Contains(Vec3 world) const {
    const Vec3 c = position();
    const Vec3 s = lossyScale();
    return std::fabs(world.x - c.x) <= halfWidth * std::fabs(s.x) &&
           std::fabs(world.y - c.y) <= halfHeight * std::fabs(s.y);
}
