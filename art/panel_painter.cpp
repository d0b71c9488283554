#include "art/panel_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/block_mark.h"
#include "art/shape_paths.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShadow = Color::Hex(0x05071a, 0.45f);

// A straight stroke with round ends, `w` pixels wide.
void Stroke(Pixmap& p, float x0, float y0, float x1, float y1, float w, Color c) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
    const float nx = -dy / length * w / 2, ny = dx / length * w / 2;
    p.Polygon({x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny}, c);
    p.Ellipse(x0, y0, w / 2, w / 2, c);
    p.Ellipse(x1, y1, w / 2, w / 2, c);
}

// Glyphs are drawn around (cx, cy) within a radius r.
void Glyph(Pixmap& p, PillGlyph glyph, float cx, float cy, float r, Color c) {
    switch (glyph) {
        case PillGlyph::Play: {
            // Nudged right: a triangle's weight sits left of its box's centre.
            const float x = cx + 0.1f * r;
            p.Polygon(
                {x - 0.45f * r, cy - 0.6f * r, x + 0.6f * r, cy, x - 0.45f * r, cy + 0.6f * r}, c);
            break;
        }
        case PillGlyph::Restart: {
            const float outer = 0.74f * r, inner = 0.46f * r, mid = (outer + inner) / 2;
            const float from = 10, to = 290;
            p.Polygon(shape_paths::ArcBand(cx, cy, inner, outer, from, to), c);
            std::vector<float> head = {cx + mid + 0.32f * r, cy, cx + mid, cy + 0.46f * r,
                                       cx + mid - 0.32f * r, cy};
            shape_paths::TurnAndScale(head, cx, cy, to, 1);
            p.Polygon(head, c);
            break;
        }
        case PillGlyph::Power: {
            // A ring open at the top, and the bar through the gap.
            p.Polygon(shape_paths::ArcBand(cx, cy + 0.08f * r, 0.48f * r, 0.74f * r, -50, 230), c);
            Stroke(p, cx, cy - 0.8f * r, cx, cy - 0.1f * r, 0.26f * r, c);
            break;
        }
        case PillGlyph::Check:
            Stroke(p, cx - 0.5f * r, cy + 0.02f * r, cx - 0.14f * r, cy + 0.4f * r, 0.26f * r, c);
            Stroke(p, cx - 0.14f * r, cy + 0.4f * r, cx + 0.55f * r, cy - 0.42f * r, 0.26f * r, c);
            break;
        case PillGlyph::Cross:
            Stroke(p, cx - 0.42f * r, cy - 0.42f * r, cx + 0.42f * r, cy + 0.42f * r, 0.26f * r, c);
            Stroke(p, cx + 0.42f * r, cy - 0.42f * r, cx - 0.42f * r, cy + 0.42f * r, 0.26f * r, c);
            break;
        case PillGlyph::Star:
            p.Polygon(shape_paths::Star(cx, cy + 0.06f * r, 0.78f * r, 0.34f * r), c);
            break;
        case PillGlyph::Clock:
            // A clock face: its ring and two hands.
            p.Polygon(shape_paths::ArcBand(cx, cy, 0.56f * r, 0.78f * r, 0, 360), c);
            Stroke(p, cx, cy, cx, cy - 0.4f * r, 0.16f * r, c);
            Stroke(p, cx, cy, cx + 0.3f * r, cy + 0.1f * r, 0.16f * r, c);
            break;
    }
}

// A loudspeaker facing right, with sound waves or a small cross before it.
void Speaker(Pixmap& p, float cx, float cy, float r, bool sounding, Color c) {
    const float back = cx - 0.55f * r;
    p.RoundedRect(back, cy - 0.2f * r, 0.3f * r, 0.4f * r, 0.06f * r, c);
    p.Polygon({back + 0.22f * r, cy - 0.2f * r, back + 0.62f * r, cy - 0.5f * r, back + 0.62f * r,
               cy + 0.5f * r, back + 0.22f * r, cy + 0.2f * r},
              c);
    const float front = back + 0.7f * r;
    if (sounding) {
        p.Polygon(shape_paths::ArcBand(front - 0.12f * r, cy, 0.22f * r, 0.34f * r, -45, 45), c);
        p.Polygon(shape_paths::ArcBand(front - 0.12f * r, cy, 0.46f * r, 0.58f * r, -45, 45), c);
    } else {
        const float x = front + 0.22f * r, s = 0.17f * r, w = 0.12f * r;
        Stroke(p, x - s, cy - s, x + s, cy + s, w, c);
        Stroke(p, x + s, cy - s, x - s, cy + s, w, c);
    }
}
}  // namespace

void PaintPillButton(Pixmap& p, const PillStyle& style, PillGlyph glyph, WordArt& word) {
    const float u = static_cast<float>(p.height()) / kPillHeight;
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float m = 0.07f * u, r = (h - 2 * m) / 2;
    p.SoftRoundedRect(m, m + 0.07f * u, w - 2 * m, h - 2 * m, r, 0.08f * u, kShadow);
    p.RoundedRect(m, m, w - 2 * m, h - 2 * m - 0.05f * u, r, style.rimTop, style.rimBottom);
    const float b = 0.06f * u;
    p.RoundedRect(m + b, m + b, w - 2 * (m + b), h - 2 * (m + b) - 0.07f * u, r - b, style.bodyTop,
                  style.bodyBottom);
    p.RoundedRect(m + 2.5f * b, m + 1.6f * b, w - 2 * (m + 2.5f * b), 0.36f * u, 0.18f * u,
                  kWhite.WithAlpha(0.5f), kWhite.WithAlpha(0.06f));

    // The glyph on a darker disc at the left end, then the word centred in the rest.
    const float disc = 0.36f * u, gx = m + b + 0.12f * u + disc, gy = h / 2 - 0.03f * u;
    p.Ellipse(gx, gy, disc, disc, style.ink.WithAlpha(0.28f), style.ink.WithAlpha(0.16f));
    Glyph(p, glyph, gx, gy + 0.04f * u, 0.8f * disc, style.ink.WithAlpha(0.5f));
    Glyph(p, glyph, gx, gy, 0.8f * disc, kWhite);
    const float textLeft = gx + disc + 0.12f * u, textRight = w - m - 0.3f * u;
    // One letter height for every button, short word or long.
    const float letters = 0.55f * u;
    word.Paint(p, textLeft, gy - letters / 2, textRight - textLeft, letters);
}

void PaintSwitchTrack(Pixmap& p, bool on, SwitchGlyph glyph) {
    const float u = static_cast<float>(p.height()) / kSwitchHeight;
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float m = 0.04f * u, r = (h - 2 * m) / 2;
    const Color rimTop = on ? Color::Hex(0x1f7a2a) : Color::Hex(0x4a5280);
    const Color rimBottom = on ? Color::Hex(0x9df27a) : Color::Hex(0xc9cde6);
    const Color top = on ? Color::Hex(0x2a9d36) : Color::Hex(0x7e87b5);
    const Color bottom = on ? Color::Hex(0x6fdc52) : Color::Hex(0xa9b0d6);
    // Sunk into the panel: dark rim above, light below, and the body's shade reversed.
    p.RoundedRect(m, m, w - 2 * m, h - 2 * m, r, rimTop, rimBottom);
    const float b = 0.06f * u;
    p.RoundedRect(m + b, m + b, w - 2 * (m + b), h - 2 * (m + b), r - b, top, bottom);
    p.RoundedRect(m + b, m + b, w - 2 * (m + b), h - 2 * (m + b), r - b, Color::Hex(0x05071a, 0.3f),
                  Color::Hex(0x05071a, 0));
    const float cx = on ? m + b + r : w - m - b - r + 0.06f * u;
    const Color ink = kWhite.WithAlpha(on ? 1.f : 0.85f);
    if (glyph == SwitchGlyph::Speaker) {
        Speaker(p, cx, h / 2, 0.36f * u, on, ink);
    } else {
        FillMark(p, BlockMark::Triangle, cx - 0.15f * u, h / 2, 0.15f * u, ink);
        FillMark(p, BlockMark::Ring, cx + 0.17f * u, h / 2, 0.15f * u, ink);
    }
}

void PaintSwitchKnob(Pixmap& p) {
    const float u = static_cast<float>(std::min(p.width(), p.height())) / kSwitchKnobSize;
    const float cx = static_cast<float>(p.width()) / 2, cy = static_cast<float>(p.height()) / 2;
    const float r = 0.36f * u;
    p.SoftRoundedRect(cx - r, cy - r + 0.04f * u, 2 * r, 2 * r, r, 0.05f * u, kShadow);
    p.Ellipse(cx, cy, r, r, kWhite, Color::Hex(0xb9c0e3));
    p.Ellipse(cx, cy - 0.01f * u, r - 0.035f * u, r - 0.045f * u, Color::Hex(0xffffff),
              Color::Hex(0xe4e7f7));
    p.Ellipse(cx, cy - r * 0.42f, r * 0.62f, r * 0.38f, kWhite.WithAlpha(0.9f),
              kWhite.WithAlpha(0.1f));
}
