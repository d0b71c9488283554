#include "art/panel_plate_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/palette.h"
#include "art/scatter.h"
#include "art/shape_paths.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShadow = Color::Hex(0x05071a, 0.42f);

// The plate's body in pixels, and the pixels of one world unit.
struct Body {
    float x, y, w, h, r, u;
    float right() const { return x + w; }
    float bottom() const { return y + h; }
};

void Slab(Pixmap& p, const Body& b, const ThemeStyle::Plate& s) {
    p.SoftRoundedRect(b.x, b.y + 0.07f * b.u, b.w, b.h, b.r, 0.16f * b.u, kShadow);
    p.RoundedRect(b.x, b.y, b.w, b.h, b.r, s.top, s.bottom);
    p.RoundedRectOutline(b.x, b.y, b.w, b.h, b.r, std::max(1.f, 0.035f * b.u), s.rim);
}

void Gloss(Pixmap& p, const Body& b) {
    const float in = 0.06f * b.u;
    p.RoundedRect(b.x + in, b.y + in, b.w - 2 * in, std::min(0.45f * b.u, b.h / 3),
                  std::max(0.f, b.r - in), kWhite.WithAlpha(0.13f), kWhite.WithAlpha(0));
}

void GlassBubbles(Pixmap& p, const Body& b, Color c, int count) {
    for (int i = 0; i < count; ++i) {
        const float r = (0.05f + 0.09f * Scatter(i, 51)) * b.u;
        // Near the two ends, clear of the labels in the middle.
        const float along = Scatter(i, 52) * 0.16f;
        const float x =
            i % 2 == 0 ? b.x + (0.04f + along) * b.w : b.right() - (0.04f + along) * b.w;
        const float y = b.y + (0.25f + 0.55f * Scatter(i, 53)) * b.h;
        p.RoundedRectOutline(x - r, y - r, 2 * r, 2 * r, r, std::max(1.f, 0.2f * r), c);
        p.Ellipse(x - 0.35f * r, y - 0.35f * r, 0.25f * r, 0.18f * r, kWhite.WithAlpha(0.7f));
    }
}

// A sandy bed: dunes along its top, pebbles and shells in the sand, weed at both ends.
void SeaBed(Pixmap& p, const Body& b, const ThemeStyle::Plate& s) {
    const float u = b.u;
    for (int k = 0; k < 9; ++k) {
        const float cx = b.x + (static_cast<float>(k) + 0.2f * Scatter(k, 61)) / 8 * b.w;
        p.Ellipse(cx, b.y + 0.1f * u, (0.7f + 0.4f * Scatter(k, 62)) * u,
                  (0.18f + 0.12f * Scatter(k, 63)) * u, s.top, s.top);
    }
    // Pebbles in the sand's own darker shade.
    const Color pebble = Color::Lerp(s.bottom, Color{0, 0, 0, 1}, 0.3f);
    for (int i = 0; i < 26; ++i) {
        const float x = b.x + (0.03f + 0.94f * Scatter(i, 64)) * b.w;
        const float y = b.y + (0.15f + 0.78f * Scatter(i, 65)) * b.h;
        const float r = (0.04f + 0.06f * Scatter(i, 66)) * u;
        p.Ellipse(x, y, r * 1.3f, r, pebble.WithAlpha(0.3f + 0.35f * Scatter(i, 67)));
    }
    // Shells: a fan with its ribs.
    for (int i = 0; i < 3; ++i) {
        const float x = b.x + (0.12f + 0.38f * static_cast<float>(i)) * b.w + 0.4f * u;
        const float y = b.bottom() - 0.55f * u;
        const float r = 0.2f * u;
        p.Polygon(shape_paths::ArcBand(x, y, 0, r, 200, 340), s.accent);
        for (int rib = 0; rib < 5; ++rib) {
            std::vector<float> line = {x - 0.012f * u, y, x + 0.012f * u, y, x, y - r * 0.95f};
            shape_paths::TurnAndScale(line, x, y, -56 + 28 * static_cast<float>(rib), 1);
            p.Polygon(line, kWhite.WithAlpha(0.55f));
        }
    }
    // Weed swaying up out of the sand at both ends.
    for (int side = 0; side < 2; ++side) {
        for (int blade = 0; blade < 3; ++blade) {
            float x = side == 0 ? b.x + (0.35f + 0.22f * static_cast<float>(blade)) * u
                                : b.right() - (0.35f + 0.22f * static_cast<float>(blade)) * u;
            const float height = (0.9f + 0.5f * Scatter(blade + side * 3, 68)) * u;
            for (float t = 0; t < 1; t += 0.12f) {
                const float y = b.y + 0.3f * u - t * height;
                p.Ellipse(x, y, (0.08f - 0.05f * t) * u, 0.12f * u,
                          Color::Lerp(s.rim, kWhite, 0.3f * t));
                x += std::sin(t * 7 + static_cast<float>(blade)) * 0.04f * u;
            }
        }
    }
}

void Sprinkle(Pixmap& p, float x, float y, float u, int k) {
    const float len = 0.16f * u, thick = 0.055f * u;
    std::vector<float> bar =
        shape_paths::RoundedRect(x - len / 2, y - thick / 2, len, thick, thick / 2);
    shape_paths::TurnAndScale(bar, x, y, 360 * Scatter(k, 76), 1);
    p.Polygon(bar, palette::kSprinkles[static_cast<size_t>(k) % (palette::kSprinkles.size() - 1)]);
}

// Icing poured over the tray's top, running down in drips, with sprinkles on it.
void Icing(Pixmap& p, const Body& b, Color icing) {
    const float u = b.u, depth = 0.75f * u;
    p.RoundedRect(b.x, b.y, b.w, depth, b.r, icing, Color::Lerp(icing, kWhite, 0.3f));
    int i = 0;
    for (float x = b.x + b.r; x < b.right() - b.r; x += (0.45f + 0.4f * Scatter(i, 71)) * u, ++i) {
        const float r = (0.09f + 0.07f * Scatter(i, 72)) * u;
        const float drop = (0.3f + 1.1f * Scatter(i, 73)) * depth;
        p.RoundedRect(x - r, b.y + depth * 0.5f, 2 * r, depth * 0.5f + drop, r, icing);
    }
    p.RoundedRect(b.x + 0.1f * u, b.y + 0.05f * u, b.w - 0.2f * u, 0.12f * u, 0.06f * u,
                  kWhite.WithAlpha(0.55f), kWhite.WithAlpha(0));
    const int count = static_cast<int>(b.w / u * 2.2f);
    for (int k = 0; k < count; ++k) {
        Sprinkle(p, b.x + (0.04f + 0.92f * Scatter(k, 74)) * b.w,
                 b.y + (0.2f + 0.5f * Scatter(k, 75)) * depth, u, k);
    }
}

// A rim of icing round the panel with short drips from its top and sprinkles at its left end,
// where the labels leave room.
void IcedRim(Pixmap& p, const Body& b, Color icing) {
    const float u = b.u, t = 0.1f * u;
    p.RoundedRectOutline(b.x, b.y, b.w, b.h, b.r, t, icing);
    int i = 0;
    for (float x = b.x + b.r; x < b.right() - b.r; x += (0.3f + 0.3f * Scatter(i, 77)) * u, ++i) {
        const float r = (0.05f + 0.04f * Scatter(i, 78)) * u;
        const float drop = (0.04f + 0.2f * Scatter(i, 79)) * u;
        p.RoundedRect(x - r, b.y + t * 0.5f, 2 * r, t * 0.5f + drop + r, r, icing);
    }
    for (int k = 0; k < 6; ++k) {
        Sprinkle(p, b.x + b.r * 0.6f + (0.02f + 0.07f * Scatter(k, 80)) * b.w,
                 b.y + (0.35f + 0.45f * Scatter(k, 81)) * b.h, u, k);
    }
}

// A dark plate edged with a tube of light: the glow round it, the tube and its hot core.
void NeonTube(Pixmap& p, const Body& b, Color top, Color bottom, Color tube, Color core) {
    const float u = b.u, t = std::max(1.5f, 0.06f * u);
    p.SoftRoundedRect(b.x - 0.08f * u, b.y - 0.08f * u, b.w + 0.16f * u, b.h + 0.16f * u,
                      b.r + 0.08f * u, 0.3f * u, tube.WithAlpha(0.35f));
    p.RoundedRect(b.x, b.y, b.w, b.h, b.r, top, bottom);
    p.RoundedRectOutline(b.x + t, b.y + t, b.w - 2 * t, b.h - 2 * t, b.r - t, t, tube);
    p.RoundedRectOutline(b.x + t * 1.3f, b.y + t * 1.3f, b.w - 2.6f * t, b.h - 2.6f * t,
                         b.r - t * 1.3f, t * 0.4f, core);
}

// Boards laid along the plate: seams, grain, and a nail at each end of each board.
void Boards(Pixmap& p, const Body& b, const ThemeStyle::Plate& s, int boards) {
    const float u = b.u, seam = std::max(1.f, 0.04f * u);
    const float boardH = b.h / static_cast<float>(boards);
    for (int k = 0; k < boards; ++k) {
        const float y = b.y + boardH * static_cast<float>(k);
        for (int g = 0; g < 5; ++g) {
            float gy = y + (0.15f + 0.7f * Scatter(k * 5 + g, 81)) * boardH;
            const float thin = (0.01f + 0.015f * Scatter(k * 5 + g, 82)) * u;
            int step = 0;
            for (float x = b.x + 0.2f * u; x < b.right() - 0.5f * u; x += 0.9f * u, ++step) {
                p.Ellipse(x + 0.45f * u, gy, 0.6f * u, thin, s.accent);
                gy += (Scatter(step * 5 + g, k + 83) - 0.5f) * 0.05f * u;
            }
        }
        if (k > 0) p.RoundedRect(b.x + seam, y - seam / 2, b.w - 2 * seam, seam, 0, s.rim);
        for (float x : {b.x + 0.28f * u, b.right() - 0.28f * u}) {
            const float ny = y + boardH / 2, r = std::min(0.07f * u, boardH * 0.2f);
            p.Ellipse(x, ny + 0.015f * u, r, r, Color::Hex(0x000000, 0.35f));
            p.Ellipse(x, ny, r, r, Color::Hex(0xf2e6d0), Color::Hex(0x8a7a66));
        }
    }
}

void PaintPlate(Pixmap& p, const ThemeStyle::Plate& s, ThemeStyle::Motif motif, const Body& b,
                bool tray) {
    using Motif = ThemeStyle::Motif;
    switch (motif) {
        case Motif::Plain:
            Slab(p, b, s);
            Gloss(p, b);
            break;
        case Motif::Bubbles:
            Slab(p, b, s);
            if (tray) {
                SeaBed(p, b, s);
            } else {
                GlassBubbles(p, b, s.accent, 8);
                Gloss(p, b);
            }
            break;
        case Motif::Sprinkles:
            Slab(p, b, s);
            if (tray) {
                Icing(p, b, s.accent);
            } else {
                IcedRim(p, b, s.accent);
            }
            break;
        case Motif::Neon:
            NeonTube(p, b, s.top, s.bottom, s.rim, s.accent);
            break;
        case Motif::Grain:
            Slab(p, b, s);
            Boards(p, b, s, tray ? 3 : 1);
            p.RoundedRectOutline(b.x, b.y, b.w, b.h, b.r, std::max(1.f, 0.05f * b.u), s.rim);
            Gloss(p, b);
            break;
    }
}
}  // namespace

void PaintTopPanel(Pixmap& p, const ThemeStyle::Plate& style, ThemeStyle::Motif motif) {
    const float u = static_cast<float>(p.width()) / kTopPanelWidth;
    const float m = 0.12f * u;
    PaintPlate(p, style, motif,
               {m, m, static_cast<float>(p.width()) - 2 * m,
                static_cast<float>(p.height()) - 2 * m - 0.06f * u, 0.42f * u, u},
               false);
}

void PaintLowerPanel(Pixmap& p, const ThemeStyle::Plate& style, ThemeStyle::Motif motif) {
    const float u = static_cast<float>(p.width()) / kLowerPanelWidth;
    // Room above the body for what grows out of it.
    const float top = 0.6f * u, m = 0.1f * u;
    PaintPlate(p, style, motif,
               {m, top, static_cast<float>(p.width()) - 2 * m,
                static_cast<float>(p.height()) - top - m - 0.06f * u, 0.55f * u, u},
               true);
}
