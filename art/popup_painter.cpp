#include "art/popup_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/round_button_painter.h"
#include "art/shape_paths.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShadow = Color::Hex(0x05071a, 0.5f);
}  // namespace

void PaintLiftedCard(Pixmap& p, float u, const LiftedCard& c) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float m = c.margin * u, r = c.radius * u, b = c.border * u;
    p.SoftRoundedRect(m, m + c.shadowDrop * u, w - 2 * m, h - 2 * m, r, c.shadowSoftness * u,
                      c.shadow);
    p.RoundedRect(m, m, w - 2 * m, h - 2 * m - c.rimLift * u, r, kWhite, c.rimBottom);
    p.RoundedRect(m + b, m + b, w - 2 * (m + b), h - 2 * (m + b) - c.bodyLift * u, r - b, c.bodyTop,
                  c.bodyBottom);
}

void PaintPanel(Pixmap& p) {
    const float u = static_cast<float>(p.width()) / kPanelWidth;
    const float w = static_cast<float>(p.width());
    const float m = 0.14f * u, radius = 0.55f * u, b = 0.09f * u;
    // A white rim around a faintly lavender body, lit from the top.
    PaintLiftedCard(p, u,
                    {0.14f, 0.55f, 0.08f, 0.2f, kShadow, 0.04f, Color::Hex(0xb9c0e3), 0.09f, 0.05f,
                     Color::Hex(0xf7f8ff), Color::Hex(0xdfe3f6)});
    // The top band behind the title, and a gloss along the very top.
    p.RoundedRect(m + b, m + b, w - 2 * (m + b), 1.45f * u, radius - b, Color::Hex(0xe9ecfb, 0),
                  Color::Hex(0xd6dbf4, 0.9f));
    p.RoundedRect(m + 2 * b, m + 1.5f * b, w - 2 * (m + 2 * b), 0.5f * u, radius - 2 * b,
                  kWhite.WithAlpha(0.9f), kWhite.WithAlpha(0));
}

namespace {
// A round popup button: its disc, and the shadow under its white glyph.
struct ButtonShades {
    DiscShades disc;
    Color glyphShadow;
};

// Paints the disc; returns the pixels of one world unit, for the glyph drawn over it.
float PaintRoundButton(Pixmap& p, const ButtonShades& shades) {
    PaintGlossyDisc(p, shades.disc);
    return static_cast<float>(std::min(p.width(), p.height())) / kButtonSize;
}

// A straight band `width` pixels wide from (x0, y0) to (x1, y1).
std::vector<float> Band(float x0, float y0, float x1, float y1, float width) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::max(std::hypot(dx, dy), 1e-3f);
    const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
    return {x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny};
}
}  // namespace

void PaintReplayButton(Pixmap& p) {
    const ButtonShades green{
        {Color::Hex(0x9df27a), Color::Hex(0x1f7a2a), Color::Hex(0x6fdc52), Color::Hex(0x2a9d36)},
        Color::Hex(0x14602a, 0.55f)};
    const float u = PaintRoundButton(p, green);
    const float c = static_cast<float>(p.width()) / 2, cy = static_cast<float>(p.height()) / 2;

    // The replay arrow: most of a ring, open at the upper right, its head at the top end
    // pointing on round, clockwise.
    const float outer = 0.4f * u, inner = 0.27f * u, mid = (outer + inner) / 2;
    const float from = 10, to = 290;
    auto arrow = [&](float dy, Color colour) {
        p.Polygon(shape_paths::ArcBand(c, cy + dy, inner, outer, from, to), colour);
        // Drawn for the ring's end at angle 0, then turned to where it ends.
        std::vector<float> head = {c + mid + 0.16f * u, cy + dy, c + mid, cy + dy + 0.26f * u,
                                   c + mid - 0.16f * u, cy + dy};
        shape_paths::TurnAndScale(head, c, cy + dy, to, 1);
        p.Polygon(head, colour);
    };
    arrow(0.04f * u, green.glyphShadow);
    arrow(0, kWhite);
}

void PaintShareButton(Pixmap& p) {
    const ButtonShades blue{
        {Color::Hex(0x8fdcff), Color::Hex(0x1a5fa8), Color::Hex(0x52bdf5), Color::Hex(0x2474c9)},
        Color::Hex(0x0f3f7a, 0.55f)};
    const float u = PaintRoundButton(p, blue);
    const float c = static_cast<float>(p.width()) / 2, cy = static_cast<float>(p.height()) / 2;

    // The share mark: a node on the left joined to two on the right, as a picture handed on.
    const float dot = 0.105f * u, line = 0.075f * u;
    const float lx = c - 0.2f * u, rx = c + 0.19f * u, ty = cy - 0.23f * u, by = cy + 0.23f * u;
    auto mark = [&](float dy, Color colour) {
        p.Polygon(Band(lx, cy + dy, rx, ty + dy, line), colour);
        p.Polygon(Band(lx, cy + dy, rx, by + dy, line), colour);
        p.Ellipse(lx, cy + dy, dot, dot, colour);
        p.Ellipse(rx, ty + dy, dot, dot, colour);
        p.Ellipse(rx, by + dy, dot, dot, colour);
    };
    mark(0.04f * u, blue.glyphShadow);
    mark(0, kWhite);
}

void PaintRibbon(Pixmap& p, WordArt& word) {
    const float u = static_cast<float>(p.width()) / kRibbonWidth;
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const Color red = Color::Hex(0xff5a72), deep = Color::Hex(0xc81d45),
                fold = Color::Hex(0x7d0f2c);
    // Tails behind the band, notched at their ends, with the dark fold where they tuck under.
    const float bandTop = 0.12f * u, bandBottom = h - 0.3f * u, tailTop = 0.34f * u,
                tailBottom = h - 0.1f * u;
    const float notch = 0.28f * u, tail = 0.75f * u;
    for (int side = 0; side < 2; ++side) {
        auto x = [&](float fromEdge) { return side == 0 ? fromEdge : w - fromEdge; };
        p.Polygon({x(0.02f * u), tailTop, x(tail + 0.3f * u), tailTop, x(tail + 0.3f * u),
                   tailBottom, x(0.02f * u), tailBottom, x(notch), (tailTop + tailBottom) / 2},
                  deep);
        p.Polygon(
            {x(tail), bandBottom, x(tail + 0.3f * u), bandBottom, x(tail + 0.3f * u), tailBottom},
            fold);
    }
    p.RoundedRect(tail, bandTop, w - 2 * tail, bandBottom - bandTop, 0.08f * u, red, deep);
    p.RoundedRect(tail, bandTop, w - 2 * tail, 0.07f * u, 0.03f * u, kWhite.WithAlpha(0.5f),
                  kWhite.WithAlpha(0.1f));
    const float inset = 0.13f * u;
    word.Paint(p, tail + inset, bandTop + inset * 0.5f, w - 2 * (tail + inset),
               bandBottom - bandTop - inset * 0.6f);
}
