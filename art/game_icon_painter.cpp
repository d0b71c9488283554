#include "art/game_icon_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/palette.h"
#include "art/shape_paths.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShadow = Color::Hex(0x05071a, 0.4f);
constexpr float kPi = 3.14159265f;

// Pictures are drawn on a 100 x 100 design square mapped onto the middle of the pixmap.
struct Design {
    float x0, y0, k;

    float X(float x) const { return x0 + x * k; }
    float Y(float y) const { return y0 + y * k; }
    float L(float length) const { return length * k; }
    // Design points to pixels.
    std::vector<float> Points(std::vector<float> xy) const {
        for (size_t i = 0; i + 1 < xy.size(); i += 2) {
            xy[i] = X(xy[i]);
            xy[i + 1] = Y(xy[i + 1]);
        }
        return xy;
    }
};

Design DesignOf(const Pixmap& p) {
    const float side = static_cast<float>(std::min(p.width(), p.height()));
    return {(static_cast<float>(p.width()) - side) / 2, (static_cast<float>(p.height()) - side) / 2,
            side / 100};
}

// The icon's body inside a margin left for its shadow: from (8, 6) to (92, 90).
constexpr float kLeft = 8, kTop = 6, kSide = 84, kRadius = 21;

// A polygon shaded from `top` to `bottom` over its own height, drawn over `p`.
void ShadedPolygon(Pixmap& p, const std::vector<float>& xy, Color top, Color bottom) {
    float minY = xy[1], maxY = xy[1];
    for (size_t i = 1; i < xy.size(); i += 2) {
        minY = std::min(minY, xy[i]);
        maxY = std::max(maxY, xy[i]);
    }
    Pixmap shape(p.width(), p.height());
    shape.Polygon(xy, kWhite);
    shape.Colorize(top, bottom, minY, maxY);
    p.Blend(shape, 0, 0);
}

// The glossy rounded square every icon stands on; what the picture draws is clipped to it.
void Base(Pixmap& p, const Design& d, Color top, Color bottom) {
    p.SoftRoundedRect(d.X(kLeft), d.Y(kTop + 3), d.L(kSide), d.L(kSide), d.L(kRadius), d.L(4),
                      kShadow);
    p.RoundedRect(d.X(kLeft), d.Y(kTop), d.L(kSide), d.L(kSide), d.L(kRadius), top, bottom);
}

void Finish(Pixmap& p, const Design& d) {
    // A gloss over the upper part and a thin light rim, as on a phone's home screen.
    p.RoundedRect(d.X(kLeft + 4), d.Y(kTop + 2.5f), d.L(kSide - 8), d.L(34), d.L(kRadius - 4),
                  kWhite.WithAlpha(0.34f), kWhite.WithAlpha(0));
    p.RoundedRectOutline(d.X(kLeft), d.Y(kTop), d.L(kSide), d.L(kSide), d.L(kRadius), d.L(1.6f),
                         kWhite.WithAlpha(0.45f));
}

// The picture's backdrop is painted on a layer of its own and cut to the icon's rounded square.
void ClipToBody(Pixmap& layer, const Design& d) {
    Pixmap body(layer.width(), layer.height());
    body.RoundedRect(d.X(kLeft), d.Y(kTop), d.L(kSide), d.L(kSide), d.L(kRadius), kWhite);
    layer.Mask(body);
}

// A four-pointed sparkle.
void Sparkle(Pixmap& p, const Design& d, float cx, float cy, float r, Color c) {
    const float w = r * 0.22f;
    p.Polygon(d.Points({cx, cy - r, cx + w, cy - w, cx + r, cy, cx + w, cy + w, cx, cy + r, cx - w,
                        cy + w, cx - r, cy, cx - w, cy - w}),
              c);
}

// A cut gem seen from the front: a crown of three facets over a pointed pavilion.
void Gem(Pixmap& p, const Design& d, float cx, float cy, float g, const palette::Jewel& j) {
    const float top = cy - 0.34f * g, girdle = cy - 0.08f * g, tip = cy + 0.5f * g;
    const float tableHalf = 0.26f * g, half = 0.5f * g;
    p.Polygon(d.Points({cx - half, girdle + 0.04f * g, cx, tip + 0.05f * g, cx + half,
                        girdle + 0.04f * g}),
              j.shadow.WithAlpha(0.5f));
    // Pavilion: lit on the left, in shadow on the right.
    p.Polygon(d.Points({cx - half, girdle, cx, tip, cx, girdle}), j.base);
    p.Polygon(d.Points({cx, girdle, cx, tip, cx + half, girdle}), j.shadow);
    p.Polygon(d.Points({cx - 0.18f * g, girdle, cx, tip, cx + 0.18f * g, girdle}),
              Color::Lerp(j.base, j.light, 0.35f));
    // Crown: the table in the middle, its two sides.
    p.Polygon(d.Points({cx - half, girdle, cx - tableHalf, top, cx - 0.1f * g, girdle}), j.light);
    p.Polygon(d.Points({cx - tableHalf, top, cx + tableHalf, top, cx + 0.1f * g, girdle,
                        cx - 0.1f * g, girdle}),
              Color::Lerp(j.light, kWhite, 0.35f));
    p.Polygon(d.Points({cx + 0.1f * g, girdle, cx + tableHalf, top, cx + half, girdle}), j.base);
}

void PaintQuarrio(Pixmap& p, const Design& d) {
    Base(p, d, Color::Hex(0x7fd4ff), Color::Hex(0xffc56b));
    Pixmap layer(p.width(), p.height());
    // The sun low over the quarry.
    layer.Ellipse(d.X(72), d.Y(30), d.L(11), d.L(11), Color::Hex(0xfff6c2), Color::Hex(0xffd45a));
    // The terraces cut into the hill, nearest lowest and darkest.
    ShadedPolygon(layer, d.Points({0, 52, 22, 44, 40, 50, 62, 40, 100, 48, 100, 100, 0, 100}),
                  Color::Hex(0xd99a5b), Color::Hex(0xb06a32));
    ShadedPolygon(layer,
                  d.Points({0, 66, 30, 62, 30, 70, 70, 66, 70, 72, 100, 70, 100, 100, 0, 100}),
                  Color::Hex(0xb9743a), Color::Hex(0x8f4f22));
    layer.Polygon(d.Points({0, 66, 30, 62, 30, 64, 0, 68}), Color::Hex(0xf2c08a));
    layer.Polygon(d.Points({30, 70, 70, 66, 70, 68, 30, 72}), Color::Hex(0xf2c08a));
    ShadedPolygon(layer, d.Points({0, 82, 100, 80, 100, 100, 0, 100}), Color::Hex(0x8a4a20),
                  Color::Hex(0x5e2f12));
    ClipToBody(layer, d);
    p.Blend(layer, 0, 0);
    // The finds: a large ruby, a sapphire and an emerald resting on the ledges.
    Gem(p, d, 50, 58, 34, palette::kJewels[0]);
    Gem(p, d, 25, 74, 18, palette::kJewels[3]);
    Gem(p, d, 76, 75, 16, palette::kJewels[2]);
    Sparkle(p, d, 60, 44, 7, kWhite);
    Sparkle(p, d, 33, 66, 4, kWhite.WithAlpha(0.9f));
    Finish(p, d);
}

// A glossy ball with a light rim and a bright spot at its upper left.
void Bubble(Pixmap& p, const Design& d, float cx, float cy, float r, const palette::Jewel& j) {
    p.Ellipse(d.X(cx), d.Y(cy + 0.08f * r), d.L(r), d.L(r), j.shadow.WithAlpha(0.35f));
    p.Ellipse(d.X(cx), d.Y(cy), d.L(r), d.L(r), j.light, j.base);
    p.Ellipse(d.X(cx), d.Y(cy + 0.05f * r), d.L(0.86f * r), d.L(0.82f * r), j.base.WithAlpha(0),
              j.shadow.WithAlpha(0.45f));
    p.Ellipse(d.X(cx - 0.32f * r), d.Y(cy - 0.38f * r), d.L(0.3f * r), d.L(0.2f * r),
              kWhite.WithAlpha(0.95f), kWhite.WithAlpha(0.5f));
    p.Ellipse(d.X(cx + 0.4f * r), d.Y(cy + 0.36f * r), d.L(0.1f * r), d.L(0.08f * r),
              kWhite.WithAlpha(0.5f));
}

void PaintPopsy(Pixmap& p, const Design& d) {
    Base(p, d, Color::Hex(0xff9ad5), Color::Hex(0x8a3fe0));
    Pixmap layer(p.width(), p.height());
    // Faint rings of bubbles far off.
    const float far[][3] = {{20, 22, 5}, {80, 18, 4}, {86, 52, 6}, {14, 58, 4}, {30, 86, 5}};
    for (const auto& b : far) {
        layer.Ellipse(d.X(b[0]), d.Y(b[1]), d.L(b[2]), d.L(b[2]), kWhite.WithAlpha(0.35f));
        layer.Ellipse(d.X(b[0]), d.Y(b[1]), d.L(b[2] - 1.4f), d.L(b[2] - 1.4f),
                      Color::Hex(0xd46bd9, 0.6f));
    }
    ClipToBody(layer, d);
    p.Blend(layer, 0, 0);
    Bubble(p, d, 60, 60, 22, palette::kJewels[5]);
    Bubble(p, d, 33, 42, 15, palette::kJewels[1]);
    Bubble(p, d, 66, 28, 10, palette::kJewels[0]);
    Bubble(p, d, 30, 72, 9, palette::kJewels[2]);
    Finish(p, d);
}

// A rounded square of side `s` about (cx, cy), turned by `degrees`, lit from the top.
void TiltedSquare(Pixmap& p, const Design& d, float cx, float cy, float s, float degrees,
                  const palette::Jewel& j) {
    auto square = [&](float dy, float side) {
        std::vector<float> xy =
            shape_paths::RoundedRect(cx - side / 2, cy + dy - side / 2, side, side, side * 0.2f);
        shape_paths::TurnAndScale(xy, cx, cy + dy, degrees, 1);
        return d.Points(std::move(xy));
    };
    p.Polygon(square(2.2f, s), j.shadow.WithAlpha(0.55f));
    ShadedPolygon(p, square(0, s), j.light, j.base);
    ShadedPolygon(p, square(0.6f, s * 0.72f), j.base.WithAlpha(0), j.shadow.WithAlpha(0.35f));
    std::vector<float> gloss =
        shape_paths::RoundedRect(cx - s * 0.32f, cy - s * 0.38f, s * 0.64f, s * 0.2f, s * 0.1f);
    shape_paths::TurnAndScale(gloss, cx, cy, degrees, 1);
    p.Polygon(d.Points(std::move(gloss)), kWhite.WithAlpha(0.55f));
}

void PaintQuadrel(Pixmap& p, const Design& d) {
    Base(p, d, Color::Hex(0x5fe0d2), Color::Hex(0x1b5fb8));
    Pixmap layer(p.width(), p.height());
    // A faint grid behind, the board the squares slide on.
    for (int i = 1; i < 6; ++i) {
        const float at = kLeft + kSide * static_cast<float>(i) / 6;
        layer.RoundedRect(d.X(at - 0.5f), d.Y(kTop), d.L(1), d.L(kSide), 0,
                          kWhite.WithAlpha(0.12f));
        layer.RoundedRect(d.X(kLeft), d.Y(at - 0.5f), d.L(kSide), d.L(1), 0,
                          kWhite.WithAlpha(0.12f));
    }
    ClipToBody(layer, d);
    p.Blend(layer, 0, 0);
    TiltedSquare(p, d, 35, 36, 25, -10, palette::kJewels[1]);
    TiltedSquare(p, d, 65, 34, 25, 8, palette::kJewels[0]);
    TiltedSquare(p, d, 34, 66, 25, 6, palette::kJewels[2]);
    TiltedSquare(p, d, 66, 65, 25, -12, palette::kJewels[4]);
    Finish(p, d);
}

// A gear of `teeth` teeth about (cx, cy), turned by `turn` degrees; the hub is cut out.
std::vector<float> GearOutline(float cx, float cy, float outer, float inner, int teeth,
                               float turn) {
    std::vector<float> xy;
    const float step = 2 * kPi / static_cast<float>(teeth);
    for (int t = 0; t < teeth; ++t) {
        const float a = static_cast<float>(t) * step + turn * kPi / 180;
        // Root, flank up, tooth top, flank down: a tooth is a little narrower at its top.
        const float angles[] = {a, a + step * 0.18f, a + step * 0.32f, a + step * 0.68f,
                                a + step * 0.82f};
        const float radii[] = {inner, inner, outer, outer, inner};
        for (int k = 0; k < 5; ++k) {
            xy.push_back(cx + radii[k] * std::cos(angles[k]));
            xy.push_back(cy + radii[k] * std::sin(angles[k]));
        }
    }
    return xy;
}

void Gear(Pixmap& p, const Design& d, float cx, float cy, float r, int teeth, float turn,
          Color light, Color dark, Color hole) {
    p.Polygon(d.Points(GearOutline(cx, cy + 2, r, r * 0.8f, teeth, turn)),
              Color::Hex(0x0b0630, 0.4f));
    ShadedPolygon(p, d.Points(GearOutline(cx, cy, r, r * 0.8f, teeth, turn)), light, dark);
    p.Ellipse(d.X(cx), d.Y(cy), d.L(r * 0.56f), d.L(r * 0.56f), dark.WithAlpha(0.5f),
              light.WithAlpha(0.2f));
    p.Ellipse(d.X(cx), d.Y(cy), d.L(r * 0.46f), d.L(r * 0.46f), light, dark);
    p.Ellipse(d.X(cx), d.Y(cy), d.L(r * 0.2f), d.L(r * 0.2f), hole);
}

void PaintMindleworks(Pixmap& p, const Design& d) {
    Base(p, d, Color::Hex(0x8b7bff), Color::Hex(0x2b1f78));
    Pixmap layer(p.width(), p.height());
    // A soft glow behind the gears, the spark of an idea.
    layer.SoftRoundedRect(d.X(14), d.Y(30), d.L(56), d.L(56), d.L(28), d.L(16),
                          Color::Hex(0xffe27a, 0.35f));
    ClipToBody(layer, d);
    p.Blend(layer, 0, 0);
    const Color hole = Color::Hex(0x2b1f78);
    Gear(p, d, 66, 34, 17, 8, 10, Color::Hex(0x8ff5ea), Color::Hex(0x19a597), hole);
    Gear(p, d, 41, 61, 27, 11, 0, Color::Hex(0xffe38a), Color::Hex(0xe8911a), hole);
    Sparkle(p, d, 78, 66, 6, kWhite.WithAlpha(0.95f));
    Sparkle(p, d, 22, 26, 4, kWhite.WithAlpha(0.8f));
    Finish(p, d);
}
}  // namespace

void PaintGameIcon(Pixmap& p, GameIcon icon) {
    const Design d = DesignOf(p);
    switch (icon) {
        case GameIcon::Quarrio:
            PaintQuarrio(p, d);
            break;
        case GameIcon::Popsy:
            PaintPopsy(p, d);
            break;
        case GameIcon::Quadrel:
            PaintQuadrel(p, d);
            break;
        case GameIcon::Mindleworks:
            PaintMindleworks(p, d);
            break;
    }
}
