#pragma once

#include "engine/core/routine.h"
#include "engine/core/vec3.h"

class Node;

// The pop-in of new cells and pieces: `node` grows from nothing to `end` in 0.2 s of game time.
// Start it on `node` itself, so stopping or hiding the node ends it.
Routine ScaleIn(Node& node, Vec3 end);
