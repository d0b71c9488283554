#pragma once

#include <vector>

#include "engine/gfx/color.h"
#include "engine/gfx/pixmap.h"

// The game's icon as a list of plain shapes: each one both a Pixmap call and an SVG element, so
// the pictures at every size and the scalable one are one drawing.
struct IconShape {
    enum class Kind {
        Box,      // a rounded rectangle, filled
        Outline,  // the same shape's edge, `thickness` wide, inside the box
        Ellipse,  // the ellipse the box holds
    };
    Kind kind = Kind::Box;
    float x = 0, y = 0, w = 0, h = 0;  // the box, in pixels of the icon
    float radius = 0;
    float thickness = 0;
    Color top, bottom;  // shaded from the top of the box to its bottom
};

// The icon `side` pixels square: three of the game's glossy blocks and an empty board cell on a
// night-blue tile. Cells sit on whole pixels, and the details that would be mush at small sizes
// are left out there.
std::vector<IconShape> IconShapes(int side);

Pixmap PaintIcon(const std::vector<IconShape>& shapes, int side);
