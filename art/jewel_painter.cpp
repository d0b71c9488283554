#include "art/jewel_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// A tile's parts in pixels: its side `u`, the gap round it, the bevel's depth at the sides, top
// and bottom (deeper below than above), and the face inside the bevel.
struct Tile {
    explicit Tile(const Pixmap& p)
        : w(static_cast<float>(p.width())),
          h(static_cast<float>(p.height())),
          // The tile is square; rounding may have made one side longer.
          u(std::min(w, h)),
          gap(0.035f * u),
          side(0.075f * u),
          top(0.06f * u),
          bottom(0.12f * u),
          faceX(gap + side),
          faceY(gap + top),
          faceW(w - 2 * (gap + side)),
          faceH(h - 2 * gap - top - bottom) {}
    float w, h, u, gap, side, top, bottom;
    float faceX, faceY, faceW, faceH;
};

// Relative luminance of an sRGB colour (as WCAG defines it), for picking the ink that stands out.
float Luminance(Color c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The soft light a shard flies in, round the middle of a square pixmap of side `u`.
void PaintShardGlow(Pixmap& p, const palette::Jewel& j, float u) {
    const float c = u / 2, glow = u * 0.36f;
    p.SoftRoundedRect(c - glow, c - glow, 2 * glow, 2 * glow, glow, u * 0.25f,
                      j.light.WithAlpha(0.7f));
}

// `mark` about (cx, cy) in `ink`, over a copy grown by `edge` pixels in `rim`.
void PaintMark(Pixmap& p, BlockMark mark, float cx, float cy, float r, float edge, Color ink,
               Color rim) {
    FillMark(p, mark, cx, cy, r + edge, rim);
    FillMark(p, mark, cx, cy, r, ink);
}
}  // namespace

void PaintJewelBlock(Pixmap& p, const palette::Jewel& j) {
    const Tile t(p);
    const float u = t.u, side = t.side, top = t.top, bottom = t.bottom;
    const float radius = 0.16f * u;
    const float x = t.gap, y = t.gap, tw = t.w - 2 * t.gap, th = t.h - 2 * t.gap;

    // The bevel: lit along the top, in shade along the bottom, the sides in between.
    p.RoundedRect(x, y, tw, th, radius, Mix(j.light, kWhite, 0.25f), j.shadow);
    p.RoundedRect(x + side * 0.5f, y + top * 0.5f, tw - side, th - top * 0.5f - bottom * 0.6f,
                  radius * 0.9f, j.light, Mix(j.base, j.shadow, 0.35f));

    // The face, a little lighter at the top.
    const float fx = t.faceX, fy = t.faceY, fw = t.faceW, fh = t.faceH;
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
    PaintShardGlow(p, j, u);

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

void PaintBlockMark(Pixmap& p, const palette::Jewel& j, BlockMark mark, float cx, float cy,
                    float r) {
    const Color deep = Mix(j.shadow, kBlack, 0.35f);
    const bool light = Contrast(kWhite, j.base) >= Contrast(deep, j.base);
    const Color ink = light ? kWhite : deep;
    const Color rim = light ? j.shadow.WithAlpha(0.75f) : kWhite.WithAlpha(0.55f);
    PaintMark(p, mark, cx, cy, r, std::max(1.f, 0.19f * r), ink, rim);
}

void PaintMarkedBlock(Pixmap& p, const palette::Jewel& j, BlockMark mark) {
    PaintJewelBlock(p, j);
    const Tile t(p);
    // A waiting piece's tiles are a few dozen pixels: there the mark takes more of the face, so
    // its points and corners still show.
    const float small = std::clamp((48 - t.u) / 32, 0.f, 1.f);
    PaintBlockMark(p, j, mark, t.faceX + t.faceW / 2, t.faceY + t.faceH / 2,
                   t.u * (0.27f + 0.08f * small));
}

void PaintMarkedShard(Pixmap& p, const palette::Jewel& j, BlockMark mark) {
    const float u = static_cast<float>(std::min(p.width(), p.height()));
    const float c = u / 2;
    PaintShardGlow(p, j, u);
    PaintMark(p, mark, c, c, u * 0.3f, std::max(1.f, 0.05f * u), j.base, j.shadow);
    // A lit facet towards the upper left.
    FillMark(p, mark, c - u * 0.04f, c - u * 0.04f, u * 0.14f, Mix(j.light, kWhite, 0.4f));
}
