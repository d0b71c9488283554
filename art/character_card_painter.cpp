#include "art/character_card_painter.h"

#include <algorithm>

#include "art/shape_paths.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShadow = Color::Hex(0x05071a, 0.4f);

float Width(const Pixmap& p) {
    return static_cast<float>(p.width());
}
float Height(const Pixmap& p) {
    return static_cast<float>(p.height());
}
}  // namespace

namespace character_cards {
void PaintCard(Pixmap& p, const CardStyle& style) {
    const float u = Width(p) / kCardWidth;
    const float w = Width(p), h = Height(p);
    const float m = 0.06f * u, radius = 0.3f * u;
    p.SoftRoundedRect(m, m + 0.05f * u, w - 2 * m, h - 2 * m, radius, 0.06f * u, kShadow);
    p.RoundedRect(m, m, w - 2 * m, h - 2 * m - 0.03f * u, radius, kWhite, style.rim);
    const float b = 0.05f * u;
    p.RoundedRect(m + b, m + b, w - 2 * (m + b), h - 2 * (m + b) - 0.04f * u, radius - b, style.top,
                  style.bottom);
    // A gloss along the top edge.
    p.RoundedRect(m + 2 * b, m + 1.4f * b, w - 2 * (m + 2 * b), 0.28f * u, radius - 2 * b,
                  kWhite.WithAlpha(0.85f), kWhite.WithAlpha(0));
}

void PaintStage(Pixmap& p) {
    const float u = Width(p) / kStageWidth;
    const float w = Width(p), h = Height(p);
    const float radius = 0.22f * u;
    // The night blue of the play screen, so each character looks as it does beside the board,
    // with a soft spotlight on the floor it stands on.
    p.RoundedRect(0, 0, w, h, radius, Color::Hex(0x1b2254), Color::Hex(0x1b2254));
    p.RoundedRect(0.03f * u, 0.03f * u, w - 0.06f * u, h - 0.06f * u, radius - 0.03f * u,
                  Color::Hex(0x2d3778), Color::Hex(0x3d4a9a));
    p.Ellipse(w / 2, h - 0.36f * u, 0.86f * u, 0.22f * u, Color::Hex(0x6f7fd8, 0.5f),
              Color::Hex(0x8d9cf0, 0.35f));
    p.RoundedRect(0.08f * u, 0.06f * u, w - 0.16f * u, 0.3f * u, radius - 0.06f * u,
                  kWhite.WithAlpha(0.16f), kWhite.WithAlpha(0));
}

void PaintSelectFrame(Pixmap& p) {
    const float u = Width(p) / kSelectFrameWidth;
    const float w = Width(p), h = Height(p);
    const float radius = 0.42f * u;
    // A warm glow fading outwards from a gold ring; inside the ring the card shows untouched.
    constexpr int kGlowSteps = 6;
    const float ring = 0.16f * u, step = ring / kGlowSteps;
    for (int i = 0; i < kGlowSteps; ++i) {
        const float at = static_cast<float>(i) * step;
        const float alpha = 0.08f + 0.07f * static_cast<float>(i);
        p.RoundedRectOutline(at, at, w - 2 * at, h - 2 * at, radius - at, step + 0.5f,
                             Color::Hex(0xffd86b, alpha));
    }
    p.RoundedRectOutline(ring, ring, w - 2 * ring, h - 2 * ring, radius - ring, 0.09f * u,
                         Color::Hex(0xffc232));
    const float inner = ring + 0.02f * u;
    p.RoundedRectOutline(inner, inner, w - 2 * inner, h - 2 * inner, radius - inner, 0.03f * u,
                         Color::Hex(0xfff6c8));
}

void PaintSelectMark(Pixmap& p) {
    const float u = std::min(Width(p), Height(p)) / kSelectMarkSize;
    const float cx = Width(p) / 2, cy = Height(p) / 2;
    const float r = 0.27f * u;
    p.SoftRoundedRect(cx - r, cy - r + 0.04f * u, 2 * r, 2 * r, r, 0.04f * u, kShadow);
    p.Ellipse(cx, cy, r, r, kWhite, Color::Hex(0xd3f5c8));
    const float body = r - 0.04f * u;
    p.Ellipse(cx, cy, body, body, Color::Hex(0x6fdc52), Color::Hex(0x2a9d36));
    p.Ellipse(cx, cy - body * 0.45f, body * 0.7f, body * 0.42f, kWhite.WithAlpha(0.4f),
              kWhite.WithAlpha(0.02f));
    // The tick: a short arm down to the right and a long one up.
    const float t = 0.055f * u;
    const float ax = cx - 0.12f * u, ay = cy;
    const float bx = cx - 0.03f * u, by = cy + 0.1f * u;
    const float ex = cx + 0.14f * u, ey = cy - 0.11f * u;
    p.Polygon({ax - t * 0.7f, ay + t * 0.7f, ax + t * 0.7f, ay - t * 0.7f, bx, by - t * 1.4f,
               ex - t * 0.7f, ey - t * 0.7f, ex + t * 0.7f, ey + t * 0.7f, bx, by + t * 1.2f},
              kWhite);
}

void PaintLock(Pixmap& p) {
    const float u = Width(p) / kLockWidth;
    const float w = Width(p), h = Height(p);
    const float cx = w / 2;
    // The shackle: a thick arch standing on the body.
    const float bodyTop = h * 0.45f;
    const float outer = 0.25f * u, inner = 0.16f * u, archY = 0.3f * u;
    const Color steel = Color::Hex(0xc9cfe6), steelDark = Color::Hex(0x8890b5);
    p.Polygon(shape_paths::ArcBand(cx, archY, inner, outer, 180, 360), steel);
    p.RoundedRect(cx - outer, archY, outer - inner, bodyTop - archY + 0.05f * u, 0, steel,
                  steelDark);
    p.RoundedRect(cx + inner, archY, outer - inner, bodyTop - archY + 0.05f * u, 0, steel,
                  steelDark);
    p.SoftRoundedRect(0.06f * u, bodyTop + 0.03f * u, w - 0.12f * u, h - bodyTop - 0.06f * u,
                      0.12f * u, 0.05f * u, kShadow);
    p.RoundedRect(0.06f * u, bodyTop, w - 0.12f * u, h - bodyTop - 0.06f * u, 0.12f * u,
                  Color::Hex(0xffe07a), Color::Hex(0xe09a1e));
    p.RoundedRect(0.1f * u, bodyTop + 0.04f * u, w - 0.2f * u, 0.12f * u, 0.06f * u,
                  kWhite.WithAlpha(0.6f), kWhite.WithAlpha(0.05f));
    // The keyhole.
    const float ky = bodyTop + (h - bodyTop) * 0.42f;
    p.Ellipse(cx, ky, 0.07f * u, 0.07f * u, Color::Hex(0x6b3f0a));
    p.Polygon({cx - 0.04f * u, ky, cx + 0.04f * u, ky, cx + 0.06f * u, ky + 0.17f * u,
               cx - 0.06f * u, ky + 0.17f * u},
              Color::Hex(0x6b3f0a));
}

void PaintPill(Pixmap& p, Color top, Color bottom, WordArt& word) {
    const float w = Width(p), h = Height(p);
    const float u = w / kPillWidth;
    const float r = h / 2 - 0.03f * u;
    p.SoftRoundedRect(0.03f * u, 0.06f * u, w - 0.06f * u, h - 0.08f * u, r, 0.04f * u, kShadow);
    p.RoundedRect(0.03f * u, 0.02f * u, w - 0.06f * u, h - 0.08f * u, r, top, bottom);
    p.RoundedRect(0.1f * u, 0.05f * u, w - 0.2f * u, (h - 0.08f * u) * 0.4f, r * 0.7f,
                  kWhite.WithAlpha(0.45f), kWhite.WithAlpha(0.05f));
    word.Paint(p, 0.18f * u, 0.06f * u, w - 0.36f * u, h - 0.16f * u);
}
}  // namespace character_cards
