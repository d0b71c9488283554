#include "art/board_painter.h"

#include <algorithm>

namespace {
constexpr Color kWhite{1, 1, 1, 1};

Color Grey(float v) {
    return {v, v, v, 1};
}
}  // namespace

void PaintCellBackground(Pixmap& p) {
    const float u = static_cast<float>(std::min(p.width(), p.height()));
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float gap = 0.04f * u, radius = 0.14f * u;
    // Sunken: the top edge in shade, the floor lighter towards the bottom, a faint lit lip below.
    p.RoundedRect(gap, gap, w - 2 * gap, h - 2 * gap, radius, Grey(0.62f), Grey(0.9f));
    const float lip = std::max(1.f, 0.045f * u);
    p.RoundedRect(gap + lip * 0.6f, gap + lip, w - 2 * gap - lip * 1.2f, h - 2 * gap - lip * 1.5f,
                  radius * 0.85f, Grey(0.84f), Grey(0.96f));
    p.RoundedRect(gap + lip * 1.2f, h * 0.5f, w - 2 * gap - lip * 2.4f, h * 0.5f - gap - lip * 1.3f,
                  radius * 0.6f, kWhite.WithAlpha(0), kWhite.WithAlpha(0.35f));
}

void PaintBoardBase(Pixmap& p, const ThemeStyle::Board& style, ThemeStyle::Motif motif) {
    const float u = static_cast<float>(p.width()) / kBoardBaseSize;
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float margin = 0.1f * u;
    p.SoftRoundedRect(margin, margin + 0.07f * u, w - 2 * margin, h - 2 * margin, 0.42f * u,
                      0.16f * u, style.shadow);

    // The frame: a lit top rim over a dark body.
    const float fx = margin, fy = margin, fw = w - 2 * margin, fh = h - 2 * margin - 0.05f * u;
    p.RoundedRect(fx, fy, fw, fh, 0.4f * u, style.rimTop, style.rimBottom);
    p.RoundedRect(fx + 0.035f * u, fy + 0.04f * u, fw - 0.07f * u, fh - 0.09f * u, 0.37f * u,
                  style.frameTop, style.frameBottom);
    if (motif == ThemeStyle::Motif::Neon) {
        p.RoundedRectOutline(fx + 0.02f * u, fy + 0.02f * u, fw - 0.04f * u, fh - 0.04f * u,
                             0.38f * u, std::max(1.5f, 0.04f * u), style.accent);
    }

    // The well the cells sit in, sunk into the frame: its top edge in shade.
    const float inset = (kBoardBaseSize - 8.12f) / 2 * u;
    const float wx = inset, wy = inset - 0.03f * u, ww = w - 2 * inset, wh = h - 2 * inset;
    p.RoundedRect(wx - 0.02f * u, wy - 0.02f * u, ww + 0.04f * u, wh + 0.06f * u, 0.26f * u,
                  style.wellEdgeTop, style.wellEdgeBottom);
    p.RoundedRect(wx, wy + 0.03f * u, ww, wh - 0.02f * u, 0.24f * u, style.wellTop,
                  style.wellBottom);
}

void PaintHintMarker(Pixmap& p) {
    const float u = static_cast<float>(std::min(p.width(), p.height()));
    const float c = u / 2;
    const Color gold = Color::Hex(0xffc93c);

    const float glow = u * 0.34f;
    p.SoftRoundedRect(c - glow, c - glow, 2 * glow, 2 * glow, glow, u * 0.28f,
                      gold.WithAlpha(0.85f));

    const float ring = u * 0.3f, thickness = std::max(1.5f, u * 0.08f);
    p.RoundedRectOutline(c - ring, c - ring, 2 * ring, 2 * ring, ring, thickness,
                         Color::Hex(0xfff4c2));
    p.Ellipse(c, c, u * 0.13f, u * 0.13f, kWhite, Color::Hex(0xffe27a));
}

void PaintSlotBackground(Pixmap& p, const ThemeStyle::Slots& style) {
    const float u = static_cast<float>(p.width()) / kSlotStripWidth;
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float m = 0.05f * u;
    p.RoundedRect(m, m, w - 2 * m, h - 2 * m, 0.5f * u, style.top, style.bottom);
    p.RoundedRectOutline(m, m, w - 2 * m, h - 2 * m, 0.5f * u, std::max(1.f, 0.03f * u),
                         style.outline);
    // Slot wells, 3.05 units apart around the strip's middle.
    const float wellW = 2.75f * u, wellH = h - 0.36f * u;
    for (int k = -1; k <= 1; ++k) {
        const float cx = w / 2 + static_cast<float>(k) * 3.05f * u;
        p.RoundedRect(cx - wellW / 2, 0.18f * u, wellW, wellH, 0.38f * u, style.wellTop,
                      style.wellBottom);
    }
}
