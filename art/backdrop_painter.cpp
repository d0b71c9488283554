#include "art/backdrop_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/palette.h"
#include "art/scatter.h"
#include "art/shape_paths.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};

struct Frame {
    float w, h, u;  // pixels, and pixels per world unit
};

// Light falling from the surface in slanted shafts, fading as they go down. Painted a band of
// rows at a time: a shaft is a trapezium, so each band is one anti-aliased run.
void LightShafts(Pixmap& p, const Frame& f, Color light) {
    const float band = std::max(1.f, std::floor(f.u * 0.04f));
    for (int i = 0; i < 5; ++i) {
        const float x = (0.1f + 0.2f * static_cast<float>(i) + 0.08f * Scatter(i, 1)) * f.w;
        const float top = (0.35f + 0.3f * Scatter(i, 2)) * f.u;
        const float bottom = (0.9f + 0.9f * Scatter(i, 3)) * f.u;
        const float drift = -2.2f * f.u;
        const float length = (0.45f + 0.2f * Scatter(i, 4)) * f.h;
        const float strength = 0.5f + 0.5f * Scatter(i, 5);
        for (float y = 0; y < length; y += band) {
            const float t = y / length, fade = (1 - t) * (1 - t);
            const float half = top + (bottom - top) * t, cx = x + drift * t;
            p.RoundedRect(cx - half, y, 2 * half, band, 0,
                          light.WithAlpha(light.a * strength * fade));
        }
    }
}

void Bubbles(Pixmap& p, const Frame& f, Color rim) {
    for (int i = 0; i < 34; ++i) {
        const float r = (0.05f + 0.2f * Scatter(i, 11) * Scatter(i, 12)) * f.u;
        const float x = Scatter(i, 13) * f.w, y = (0.08f + 0.9f * Scatter(i, 14)) * f.h;
        const float alpha = 0.18f + 0.3f * Scatter(i, 15);
        p.Ellipse(x, y, r, r, rim.WithAlpha(alpha * 0.25f), rim.WithAlpha(alpha * 0.05f));
        p.RoundedRectOutline(x - r, y - r, 2 * r, 2 * r, r, std::max(1.f, 0.16f * r),
                             rim.WithAlpha(alpha));
        p.Ellipse(x - 0.35f * r, y - 0.4f * r, 0.28f * r, 0.2f * r, kWhite.WithAlpha(alpha * 1.6f));
    }
}

void PolkaDots(Pixmap& p, const Frame& f, Color dot) {
    const float step = 1.2f * f.u, r = 0.17f * f.u;
    int row = 0;
    for (float y = 0.4f * f.u; y < f.h + r; y += step * 0.5f, ++row) {
        const float shift = row % 2 == 0 ? 0 : step / 2;
        for (float x = shift; x < f.w + r; x += step) p.Ellipse(x, y, r, r, dot);
    }
}

void Sprinkles(Pixmap& p, const Frame& f) {
    const int count = static_cast<int>(f.w * f.h / (f.u * f.u) * 0.42f);
    for (int i = 0; i < count; ++i) {
        const float x = Scatter(i, 21) * f.w, y = Scatter(i, 22) * f.h;
        const float len = (0.2f + 0.1f * Scatter(i, 23)) * f.u, thick = 0.075f * f.u;
        std::vector<float> bar =
            shape_paths::RoundedRect(x - len / 2, y - thick / 2, len, thick, thick / 2);
        shape_paths::TurnAndScale(bar, x, y, 360 * Scatter(i, 24), 1);
        const Color c = palette::kSprinkles[static_cast<size_t>(i) % palette::kSprinkles.size()];
        p.Polygon(bar, c.WithAlpha(0.7f));
    }
}

// A horizon low on the screen, a grid running to it, and far stars in the dark above.
void NeonGrid(Pixmap& p, const Frame& f, Color glow, Color grid) {
    for (int i = 0; i < 40; ++i) {
        const float x = Scatter(i, 31) * f.w, y = Scatter(i, 32) * f.h * 0.62f;
        const float r = std::max(0.8f, (0.015f + 0.03f * Scatter(i, 33)) * f.u);
        p.Ellipse(x, y, r, r, kWhite.WithAlpha(0.25f + 0.45f * Scatter(i, 34)));
    }
    const float horizon = 0.7f * f.h, floor = f.h - horizon;
    p.SoftRoundedRect(-0.5f * f.w, horizon - 1.4f * f.u, 2 * f.w, 2.8f * f.u, 1.4f * f.u,
                      2.4f * f.u, glow.WithAlpha(0.45f));
    p.RoundedRect(0, horizon, f.w, floor, 0, grid.WithAlpha(0.1f), grid.WithAlpha(0.22f));
    // Lines across, closer together towards the horizon.
    for (int k = 1; k <= 9; ++k) {
        const float t = static_cast<float>(k) / 9;
        const float y = horizon + floor * t * t;
        const float thick = std::max(1.f, (0.02f + 0.04f * t) * f.u);
        p.RoundedRect(0, y - thick / 2, f.w, thick, 0, grid.WithAlpha(0.35f + 0.4f * t));
    }
    // Lines running into the distance, from the middle of the horizon, a row at a time: each row
    // of a slanted line is one short anti-aliased run, as wide as the line is across that row.
    const float cx = f.w / 2, half = std::max(0.6f, 0.03f * f.u);
    for (int k = -7; k <= 7; ++k) {
        const float spread = static_cast<float>(k) * 1.5f * f.u;
        const float across = half * std::sqrt(1 + (spread / floor) * (spread / floor));
        for (float y = horizon; y < f.h; ++y) {
            const float t = (y + 0.5f - horizon) / floor;
            p.RoundedRect(cx + spread * t - across * t, y, 2 * across * t, 1, 0,
                          grid.WithAlpha(0.6f));
        }
    }
    p.RoundedRect(0, horizon - std::max(1.f, 0.03f * f.u), f.w, std::max(2.f, 0.06f * f.u), 0,
                  glow.WithAlpha(0.9f));
}

// Upright boards with a seam between each, their ends staggered, grain running along them.
void Planks(Pixmap& p, const Frame& f, Color top, Color bottom, Color seam, Color grain) {
    const float width = 1.52f * f.u, gap = std::max(1.f, 0.045f * f.u);
    const int count = static_cast<int>(std::ceil(f.w / width)) + 1;
    const float left = (f.w - static_cast<float>(count) * width) / 2;
    for (int i = 0; i < count; ++i) {
        const float x = left + static_cast<float>(i) * width;
        // Each board a shade of its own, painted opaque over the background's gradient.
        const float shade = 0.12f * (Scatter(i, 41) - 0.5f);
        const Color tone = shade < 0 ? Color{0, 0, 0, 1} : kWhite;
        p.RoundedRect(x, 0, width, f.h, 0, Color::Lerp(top, tone, std::fabs(shade)),
                      Color::Lerp(bottom, tone, std::fabs(shade)));
        for (int g = 0; g < 6; ++g) {
            float gx = x + (0.12f + 0.76f * Scatter(i * 7 + g, 42)) * width;
            const float thin = (0.012f + 0.02f * Scatter(i * 7 + g, 43)) * f.u;
            const Color c = grain.WithAlpha(grain.a * (0.5f + 0.5f * Scatter(i * 7 + g, 44)));
            int step = 0;
            for (float y = -0.5f * f.u; y < f.h; y += 1.5f * f.u, ++step) {
                p.Ellipse(gx, y + 0.75f * f.u, thin, 0.95f * f.u, c);
                gx += (Scatter(step * 7 + g, i + 45) - 0.5f) * 0.06f * f.u;
            }
        }
        const float knotY = Scatter(i, 46) * f.h;
        const float kx = x + (0.3f + 0.4f * Scatter(i, 47)) * width;
        p.Ellipse(kx, knotY, 0.09f * f.u, 0.2f * f.u, grain);
        p.Ellipse(kx, knotY, 0.05f * f.u, 0.11f * f.u, grain);
        // The seam on its left, and one butt joint where two boards meet end to end.
        p.RoundedRect(x - gap / 2, 0, gap, f.h, 0, seam);
        const float joint = (0.15f + 0.7f * Scatter(i, 48)) * f.h;
        p.RoundedRect(x, joint, width, gap, 0, seam);
        p.RoundedRect(x, joint + gap, width, gap, 0, kWhite.WithAlpha(0.08f));
    }
}
}  // namespace

void PaintThemeBackground(Pixmap& p, const ThemeStyle::Plate& style, ThemeStyle::Motif motif) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const Frame f{w, h, std::min(w / kBackgroundWidth, h / kBackgroundHeight)};
    p.RoundedRect(0, 0, w, h, 0, style.top, style.bottom);
    switch (motif) {
        case ThemeStyle::Motif::Plain:
            break;
        case ThemeStyle::Motif::Bubbles:
            LightShafts(p, f, style.accent);
            Bubbles(p, f, style.rim);
            break;
        case ThemeStyle::Motif::Sprinkles:
            PolkaDots(p, f, style.accent);
            Sprinkles(p, f);
            break;
        case ThemeStyle::Motif::Neon:
            NeonGrid(p, f, style.accent, style.rim);
            break;
        case ThemeStyle::Motif::Grain:
            Planks(p, f, style.top, style.bottom, style.rim, style.accent);
            break;
    }
}
