#include "art/round_button_painter.h"

#include <algorithm>
#include <vector>

#include "art/shape_paths.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShadow = Color::Hex(0x05071a, 0.45f);

// Glyphs are drawn in a unit square around the disc's centre: (cx, cy) and a radius r.
void PauseGlyph(Pixmap& p, float cx, float cy, float r, Color c) {
    const float w = 0.22f * r, h = 0.84f * r, gap = 0.2f * r;
    p.RoundedRect(cx - gap - w, cy - h / 2, w, h, w * 0.45f, c);
    p.RoundedRect(cx + gap, cy - h / 2, w, h, w * 0.45f, c);
}

// A painter's palette: a round board with a thumb hole and four dabs of paint.
void PaletteGlyph(Pixmap& p, float cx, float cy, float r, Color c) {
    p.Ellipse(cx, cy + 0.02f * r, 0.6f * r, 0.5f * r, c);
    constexpr Color kDabs[] = {Color::Hex(0xff5a6e), Color::Hex(0xffc93c), Color::Hex(0x44c767),
                               Color::Hex(0x3d8bff)};
    const float dots[][2] = {{-0.3f, -0.16f}, {0.02f, -0.3f}, {0.32f, -0.14f}, {0.28f, 0.2f}};
    for (int i = 0; i < 4; ++i) {
        p.Ellipse(cx + dots[i][0] * r, cy + dots[i][1] * r, 0.12f * r, 0.12f * r, kDabs[i]);
    }
    // The thumb hole shows the disc beneath: cut it by painting the disc's colour back.
    p.Ellipse(cx - 0.22f * r, cy + 0.24f * r, 0.12f * r, 0.1f * r, Color::Hex(0x000000, 0.35f));
}

// A round face with two eyes and a smile.
void CharacterGlyph(Pixmap& p, float cx, float cy, float r, Color c, Color ink) {
    p.Ellipse(cx, cy, 0.56f * r, 0.56f * r, c);
    p.Ellipse(cx - 0.2f * r, cy - 0.1f * r, 0.08f * r, 0.11f * r, ink);
    p.Ellipse(cx + 0.2f * r, cy - 0.1f * r, 0.08f * r, 0.11f * r, ink);
    p.Polygon(shape_paths::ArcBand(cx, cy - 0.02f * r, 0.22f * r, 0.31f * r, 25, 155), ink);
}
}  // namespace

float PaintGlossyDisc(Pixmap& p, const DiscShades& shades) {
    const float size = static_cast<float>(std::min(p.width(), p.height()));
    const float cx = static_cast<float>(p.width()) / 2, cy = static_cast<float>(p.height()) / 2;
    const float r = 0.45f * size, rim = r / 12;
    p.SoftRoundedRect(cx - r, cy - r + 0.6f * rim, 2 * r, 2 * r, r, 0.8f * rim, kShadow);
    p.Ellipse(cx, cy, r, r, shades.rimTop, shades.rimBottom);
    const float body = r - rim;
    p.Ellipse(cx, cy - 0.3f * rim, body, body - 0.25f * rim, shades.bodyTop, shades.bodyBottom);
    p.Ellipse(cx, cy - body * 0.45f, body * 0.78f, body * 0.5f, kWhite.WithAlpha(0.42f),
              kWhite.WithAlpha(0.03f));
    return body;
}

namespace {
// The face the glyph sits on, by shape; returns the radius the glyph is laid out for.
float PaintFace(Pixmap& p, const RoundButtonStyle& style, float cx, float cy, float u) {
    const float r = 0.42f * u;
    switch (style.shape) {
        case ButtonShape::Disc:
            return PaintGlossyDisc(
                p, {style.rimTop, style.rimBottom, style.bodyTop, style.bodyBottom});
        case ButtonShape::Tile: {
            // A chunky tile: its darker side shows below, its face is lit from the top.
            const float corner = 0.16f * u, side = 0.06f * u;
            p.SoftRoundedRect(cx - r, cy - r + 0.07f * u, 2 * r, 2 * r, corner, 0.06f * u, kShadow);
            p.RoundedRect(cx - r, cy - r + side, 2 * r, 2 * r - side, corner, style.rimBottom);
            p.RoundedRect(cx - r, cy - r, 2 * r, 2 * r - side, corner, style.rimTop,
                          style.rimBottom);
            const float in = 0.045f * u, body = r - in;
            p.RoundedRect(cx - body, cy - body, 2 * body, 2 * body - side, corner - in,
                          style.bodyTop, style.bodyBottom);
            p.RoundedRect(cx - body * 0.8f, cy - body * 0.92f, body * 1.6f, body * 0.55f,
                          corner * 0.7f, kWhite.WithAlpha(0.28f), kWhite.WithAlpha(0.02f));
            return body;
        }
        case ButtonShape::Ring: {
            // A dark disc in a tube of light: the glow, the tube, its hot core.
            p.SoftRoundedRect(cx - r, cy - r, 2 * r, 2 * r, r, 0.07f * u,
                              style.rimTop.WithAlpha(0.75f));
            p.Ellipse(cx, cy, r - 0.02f * u, r - 0.02f * u, style.bodyTop, style.bodyBottom);
            const float tube = std::max(1.5f, 0.05f * u);
            const float ring = r - 0.05f * u;
            p.RoundedRectOutline(cx - ring, cy - ring, 2 * ring, 2 * ring, ring, tube,
                                 style.rimTop);
            p.RoundedRectOutline(cx - ring + tube * 0.3f, cy - ring + tube * 0.3f,
                                 2 * ring - tube * 0.6f, 2 * ring - tube * 0.6f, ring, tube * 0.4f,
                                 style.rimBottom);
            return ring - tube;
        }
    }
    return r;
}
}  // namespace

void PaintRoundButton(Pixmap& p, const RoundButtonStyle& style, ButtonGlyph glyph) {
    const float u = static_cast<float>(std::min(p.width(), p.height())) / kRoundButtonSize;
    const float cx = static_cast<float>(p.width()) / 2, cy = static_cast<float>(p.height()) / 2;
    const float body = PaintFace(p, style, cx, cy, u);
    switch (glyph) {
        case ButtonGlyph::Pause:
            PauseGlyph(p, cx, cy, body, style.glyph);
            break;
        case ButtonGlyph::Palette:
            PaletteGlyph(p, cx, cy, body, style.glyph);
            break;
        case ButtonGlyph::Character:
            CharacterGlyph(p, cx, cy, body, style.glyph, style.bodyBottom);
            break;
    }
}

void PaintBadge(Pixmap& p) {
    const float u = static_cast<float>(std::min(p.width(), p.height())) / kBadgeSize;
    const float cx = static_cast<float>(p.width()) / 2, cy = static_cast<float>(p.height()) / 2;
    const float r = 0.19f * u;
    p.Ellipse(cx, cy, r, r, kWhite, Color::Hex(0xffd7dc));
    p.Ellipse(cx, cy, r - 0.03f * u, r - 0.03f * u, Color::Hex(0xff5468), Color::Hex(0xd81b3c));
    p.RoundedRect(cx - 0.03f * u, cy - 0.12f * u, 0.06f * u, 0.15f * u, 0.03f * u, kWhite);
    p.Ellipse(cx, cy + 0.09f * u, 0.035f * u, 0.035f * u, kWhite);
}

void PaintCloseButton(Pixmap& p) {
    const DiscShades coral{Color::Hex(0xffb0a0), Color::Hex(0x9c1f33), Color::Hex(0xff7a6e),
                           Color::Hex(0xe0344a)};
    const float body = PaintGlossyDisc(p, coral);
    const float cx = static_cast<float>(p.width()) / 2, cy = static_cast<float>(p.height()) / 2;
    // A cross of two rounded bars, its shadow a little below it.
    auto bar = [&](float degrees, float dy, Color c) {
        const float length = 1.05f * body, thick = 0.26f * body;
        std::vector<float> xy = shape_paths::RoundedRect(cx - length / 2, cy + dy - thick / 2,
                                                         length, thick, thick / 2);
        shape_paths::TurnAndScale(xy, cx, cy + dy, degrees, 1);
        p.Polygon(xy, c);
    };
    for (float degrees : {45.f, -45.f}) bar(degrees, 0.08f * body, Color::Hex(0x7a1020, 0.5f));
    for (float degrees : {45.f, -45.f}) bar(degrees, 0, kWhite);
}
