#pragma once

#include <string>
#include <vector>

#include "tools/icon/icon_shapes.h"

// The shapes as an SVG document `side` units square, each shape one element: a box a rounded
// rect, its outline a stroke along the same edge moved half the thickness inwards, an ellipse an
// ellipse, and a shade a vertical gradient over the shape's box, as the Pixmap paints them.
std::string IconSvg(const std::vector<IconShape>& shapes, int side);
