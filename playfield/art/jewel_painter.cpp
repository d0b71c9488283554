#include "playfield/art/jewel_painter.h"

#include <algorithm>

namespace {
constexpr Color kWhite{1, 1, 1, 1};

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
}  // namespace

void PaintJewelBlock(Pixmap& p, const palette::Jewel& j) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float u = std::min(w, h);  // the tile is square; rounding may have made one side longer
    const float gap = 0.035f * u;
    const float radius = 0.16f * u;
    const float x = gap, y = gap, tw = w - 2 * gap, th = h - 2 * gap;

    // The bevel: lit along the top, in shade along the bottom, the sides in between.
    p.RoundedRect(x, y, tw, th, radius, Mix(j.light, kWhite, 0.25f), j.shadow);
    const float side = 0.075f * u, top = 0.06f * u, bottom = 0.12f * u;
    p.RoundedRect(x + side * 0.5f, y + top * 0.5f, tw - side, th - top * 0.5f - bottom * 0.6f,
                  radius * 0.9f, j.light, Mix(j.base, j.shadow, 0.35f));

    // The face, a little lighter at the top.
    const float fx = x + side, fy = y + top, fw = tw - 2 * side, fh = th - top - bottom;
    p.RoundedRect(fx, fy, fw, fh, radius * 0.7f, Mix(j.base, j.light, 0.45f), j.base);

    // A glassy gloss over the upper half, and a soft glint in the upper left.
    p.RoundedRect(fx + 0.03f * u, fy + 0.02f * u, fw - 0.06f * u, fh * 0.46f, radius * 0.6f,
                  kWhite.WithAlpha(0.5f), kWhite.WithAlpha(0.06f));
    const float gw = 0.2f * u, gh = 0.11f * u;
    p.SoftRoundedRect(fx + fw * 0.24f - gw / 2, fy + fh * 0.17f - gh / 2, gw, gh, gh / 2, 0.07f * u,
                      kWhite.WithAlpha(0.95f));

    // A fine dark edge keeps the tile crisp on light backgrounds.
    p.RoundedRectOutline(x, y, tw, th, radius, std::max(1.f, 0.018f * u), j.shadow.WithAlpha(0.7f));
}

void PaintShard(Pixmap& p, const palette::Jewel& j) {
    const float u = static_cast<float>(std::min(p.width(), p.height()));
    const float c = u / 2;

    const float glow = u * 0.36f;
    p.SoftRoundedRect(c - glow, c - glow, 2 * glow, 2 * glow, glow, u * 0.25f,
                      j.light.WithAlpha(0.7f));

    // A cut stone seen from above: four facets about a point a little up and left of centre.
    const float r = u * 0.34f, mx = c - u * 0.05f, my = c - u * 0.06f;
    const float top[] = {c, c - r}, right[] = {c + r * 0.8f, c}, bottom[] = {c, c + r},
                left[] = {c - r * 0.8f, c};
    p.Polygon({top[0], top[1], right[0], right[1], bottom[0], bottom[1], left[0], left[1]},
              j.shadow);
    p.Polygon({top[0], top[1], mx, my, left[0], left[1]}, Mix(j.light, kWhite, 0.5f));
    p.Polygon({top[0], top[1], right[0], right[1], mx, my}, j.light);
    p.Polygon({left[0], left[1], mx, my, bottom[0], bottom[1]}, j.base);
    p.Polygon({right[0], right[1], bottom[0], bottom[1], mx, my}, Mix(j.base, j.shadow, 0.4f));
    p.Ellipse(mx - u * 0.05f, my - u * 0.08f, u * 0.05f, u * 0.03f, kWhite.WithAlpha(0.9f));
}
