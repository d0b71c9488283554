/*
 * Builds a sprite from a description of shapes and paints it into pixmaps of two sizes, then reads
 * single pixels back. The shape coordinates start at the sprite's centre with y pointing up, while
 * pixmap rows count down from the top, so both the scaling and the flip are checked.
 */
#include "engine/gfx/shape_sprite.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/gfx/pixmap.h"

namespace {
// The colour of pixel (x, y) as 0-255 bytes.
std::array<int, 4> At(const Pixmap& p, int x, int y) {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(p.width()) + static_cast<size_t>(x)) * 4;
    return {p.bytes()[i], p.bytes()[i + 1], p.bytes()[i + 2], p.bytes()[i + 3]};
}
}  // namespace

TEST(ShapeSpriteTest, PlacesShapesInWorldUnitsWithYUpAtAnyPixelSize) {
    ShapeSprite art;
    art.width = 2;
    art.height = 1;
    ShapeSprite::Shape dot;
    dot.kind = ShapeSprite::Shape::Kind::Ellipse;
    dot.x = 0.5f;
    dot.y = 0.25f;  // the right half's upper part
    dot.width = dot.height = 0.4f;
    dot.color = Color::Hex(0xff0000);
    dot.outline = Color::Hex(0x0000ff);
    dot.outlineWidth = 0.05f;
    art.shapes.push_back(dot);
    const SpriteRef sprite = art.Make("dot");
    EXPECT_EQ(sprite->name(), "dot");
    EXPECT_FLOAT_EQ(sprite->width(), 2);

    for (int scale : {1, 3}) {
        Pixmap p(200 * scale, 100 * scale);
        sprite->Paint(p);
        // Centre (0.5, 0.25) is pixel (150, 25) at 100 pixels a unit.
        EXPECT_EQ(At(p, 150 * scale, 25 * scale), (std::array<int, 4>{255, 0, 0, 255}));
        // The ellipse has a radius of 0.2, so its left edge is at pixel 130 at scale 1. The 0.05
        // outline covers pixels 130 to 134, and 131 lies in it.
        EXPECT_EQ(At(p, 131 * scale, 25 * scale)[2], 255) << "outline inside the edge";
        EXPECT_EQ(At(p, 150 * scale, 75 * scale)[3], 0) << "the lower half is empty";
        EXPECT_EQ(At(p, 50 * scale, 25 * scale)[3], 0) << "the left half is empty";
    }
}
