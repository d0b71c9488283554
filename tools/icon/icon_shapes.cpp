#include "tools/icon/icon_shapes.h"

#include <algorithm>
#include <cmath>

#include "art/palette.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

IconShape Box(float x, float y, float w, float h, float radius, Color top, Color bottom) {
    return {IconShape::Kind::Box, x, y, w, h, radius, 0, top, bottom};
}

// The game's block tile (art/jewel_painter.cpp) restated in shapes an SVG also has: a
// bevel lit from above, the face, a gloss over its upper half, a glint and a fine dark edge.
void AddBlock(std::vector<IconShape>& out, float x, float y, float u, const palette::Jewel& j) {
    const float radius = 0.16f * u;
    out.push_back(Box(x, y, u, u, radius, Color::Lerp(j.light, kWhite, 0.25f), j.shadow));
    const float side = 0.075f * u, top = 0.06f * u, bottom = 0.12f * u;
    out.push_back(Box(x + side / 2, y + top / 2, u - side, u - top / 2 - bottom * 0.6f,
                      radius * 0.9f, j.light, Color::Lerp(j.base, j.shadow, 0.35f)));
    const float fx = x + side, fy = y + top, fw = u - 2 * side, fh = u - top - bottom;
    out.push_back(Box(fx, fy, fw, fh, radius * 0.7f, Color::Lerp(j.base, j.light, 0.45f), j.base));
    out.push_back(Box(fx + 0.03f * u, fy + 0.02f * u, fw - 0.06f * u, fh * 0.46f, radius * 0.6f,
                      kWhite.WithAlpha(0.5f), kWhite.WithAlpha(0.06f)));
    // Under ten pixels a glint is a smudge.
    if (u >= 10) {
        const float gw = 0.2f * u, gh = 0.11f * u;
        out.push_back({IconShape::Kind::Ellipse, fx + fw * 0.24f - gw / 2, fy + fh * 0.17f - gh / 2,
                       gw, gh, 0, 0, kWhite.WithAlpha(0.9f), kWhite.WithAlpha(0.9f)});
    }
    const Color edge = j.shadow.WithAlpha(0.7f);
    out.push_back(
        {IconShape::Kind::Outline, x, y, u, u, radius, std::max(1.f, 0.018f * u), edge, edge});
}
}  // namespace

std::vector<IconShape> IconShapes(int side) {
    const float s = static_cast<float>(side);
    std::vector<IconShape> out;
    // The tile, with a shadow a little below it.
    const float inset = std::round(0.055f * s), tile = s - 2 * inset, tileRadius = 0.2f * s;
    const float drop = std::max(1.f, std::round(0.02f * s));
    out.push_back(Box(inset, inset + drop, tile, tile, tileRadius, kBlack.WithAlpha(0.35f),
                      kBlack.WithAlpha(0.35f)));
    out.push_back(Box(inset, inset, tile, tile, tileRadius, palette::kBackgroundTop,
                      palette::kBackgroundBottom));
    const Color rim = palette::kSubtitle.WithAlpha(0.35f);
    out.push_back({IconShape::Kind::Outline, inset, inset, tile, tile, tileRadius,
                   std::max(1.f, 0.012f * s), rim, rim});

    // Four cells of a board, two by two, on whole pixels: an L of three blocks and the cell the
    // next piece would fill.
    const float margin = std::round(0.15f * s), gap = std::max(1.f, std::round(0.05f * s));
    const float cell = std::floor((s - 2 * margin - gap) / 2);
    const float near = margin, far = margin + cell + gap;
    out.push_back(Box(far, near, cell, cell, 0.16f * cell, palette::kBarTrack.WithAlpha(0.55f),
                      palette::kBarTrack));
    AddBlock(out, near, near, cell, palette::kJewels[3]);
    AddBlock(out, near, far, cell, palette::kJewels[0]);
    AddBlock(out, far, far, cell, palette::kJewels[1]);
    return out;
}

Pixmap PaintIcon(const std::vector<IconShape>& shapes, int side) {
    Pixmap p(side, side);
    for (const IconShape& s : shapes) {
        switch (s.kind) {
            case IconShape::Kind::Box:
                p.RoundedRect(s.x, s.y, s.w, s.h, s.radius, s.top, s.bottom);
                break;
            case IconShape::Kind::Outline:
                p.RoundedRectOutline(s.x, s.y, s.w, s.h, s.radius, s.thickness, s.top);
                break;
            case IconShape::Kind::Ellipse:
                p.Ellipse(s.x + s.w / 2, s.y + s.h / 2, s.w / 2, s.h / 2, s.top, s.bottom);
                break;
        }
    }
    return p;
}
