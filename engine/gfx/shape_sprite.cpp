/*
 * Turns a list of shapes in world units into a sprite with a callback that paints its picture.
 * Make gives the callback its own copy of the description, so later changes to the original do not
 * reach the sprite. When called, it derives a Mapping from the pixmap's size, paints the shapes in
 * order, so later ones cover earlier ones, and blurs the result last.
 */
#include "engine/gfx/shape_sprite.h"

#include <cmath>
#include <memory>

#include "engine/gfx/pixmap.h"

namespace {
// World units around the sprite's centre, y up, to the pixels of the picture being painted.
struct Mapping {
    float sx, sy, halfW, halfH;
    float X(float x) const { return (x + halfW) * sx; }
    // Flips the axis: in a sprite 2 high painted at 100 pixels, y = 1 lands on row 0 and y = -1 on
    // row 100.
    float Y(float y) const { return (halfH - y) * sy; }
    // Lengths without a direction use the mean of both scales.
    float Length(float l) const { return l * (sx + sy) / 2; }
};

void PaintShape(const ShapeSprite::Shape& s, const Mapping& m, Pixmap& p) {
    using Kind = ShapeSprite::Shape::Kind;
    const float w = s.width * m.sx, h = s.height * m.sy;
    const float line = m.Length(s.outlineWidth);
    switch (s.kind) {
        case Kind::Ellipse:
            if (line > 0) {
                p.Ellipse(m.X(s.x), m.Y(s.y), w / 2, h / 2, s.outline);
                // Painted over the full outline ellipse, so a translucent fill shows the outline
                // colour through it. If `line` reaches either radius, this call draws nothing.
                p.Ellipse(m.X(s.x), m.Y(s.y), w / 2 - line, h / 2 - line, s.color);
            } else {
                p.Ellipse(m.X(s.x), m.Y(s.y), w / 2, h / 2, s.color);
            }
            break;
        case Kind::Rect: {
            const float left = m.X(s.x) - w / 2, top = m.Y(s.y) - h / 2;
            const float r = m.Length(s.radius);
            p.RoundedRect(left, top, w, h, r, s.color, s.colorBottom);
            if (line > 0) p.RoundedRectOutline(left, top, w, h, r, line, s.outline);
            break;
        }
        case Kind::Polygon: {
            std::vector<float> xy(s.points.size());
            for (size_t i = 0; i + 1 < xy.size(); i += 2) {
                xy[i] = m.X(s.points[i]);
                xy[i + 1] = m.Y(s.points[i + 1]);
            }
            p.Polygon(xy, s.color);
            break;
        }
    }
}
}  // namespace

SpriteRef ShapeSprite::Make(std::string name) const {
    return std::make_shared<const Sprite>(
        std::move(name), width, height, [shape = *this](Pixmap& p) {
            const Mapping m{static_cast<float>(p.width()) / shape.width,
                            static_cast<float>(p.height()) / shape.height, shape.width / 2,
                            shape.height / 2};
            for (const Shape& s : shape.shapes) PaintShape(s, m, p);
            const int soften = static_cast<int>(std::lround(m.Length(shape.blur)));
            if (soften > 0) p.BlurAlpha(soften);
        });
}
