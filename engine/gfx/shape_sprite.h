#pragma once

#include <string>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/gfx/sprite.h"

// A sprite drawn from simple shapes in order, each placed in world units around the sprite's
// centre (y up), so it paints crisply at any size.
struct ShapeSprite {
    struct Shape {
        enum class Kind { Ellipse, Rect, Polygon };
        Kind kind = Kind::Ellipse;
        float x = 0, y = 0;  // centre (ellipse, rect)
        float width = 0, height = 0;
        float radius = 0;           // rect corners
        std::vector<float> points;  // polygon: x, y pairs
        Color color;
        Color colorBottom;  // rect: shaded from `color` at the top to this at the bottom
        Color outline;
        float outlineWidth = 0;  // inside the edge; none when 0 (not for polygons)
    };

    float width = 1, height = 1;
    float blur = 0;  // softens the whole sprite's edges by this many world units
    std::vector<Shape> shapes;

    SpriteRef Make(std::string name) const;
};
