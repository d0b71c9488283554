#include "art/chooser_painter.h"

#include <algorithm>
#include <vector>

#include "art/popup_painter.h"
#include "art/shape_paths.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShadow = Color::Hex(0x05071a, 0.35f);
constexpr Color kGreenLight = Color::Hex(0x7fe66a), kGreen = Color::Hex(0x2a9d36),
                kGreenDark = Color::Hex(0x1f7a2a);

float Unit(const Pixmap& p, float worldWidth) {
    return static_cast<float>(p.width()) / worldWidth;
}

// A tick through (x, y), `size` pixels wide.
void Tick(Pixmap& p, float x, float y, float size, Color c) {
    std::vector<float> tick = {-0.44f, 0.04f,  -0.28f, -0.12f, -0.1f, 0.06f,
                               0.3f,   -0.34f, 0.46f,  -0.18f, -0.1f, 0.38f};
    shape_paths::Scale(tick, size);
    for (size_t i = 0; i < tick.size(); i += 2) {
        tick[i] += x;
        tick[i + 1] += y;
    }
    p.Polygon(tick, c);
}
}  // namespace

void PaintChooserCard(Pixmap& p) {
    PaintLiftedCard(p, Unit(p, kCardWidth),
                    {0.08f, 0.26f, 0.06f, 0.12f, kShadow, 0.03f, Color::Hex(0xc7cce9), 0.06f, 0.03f,
                     Color::Hex(0xf3f4fd), Color::Hex(0xe2e5f7)});
}

void PaintSelectFrame(Pixmap& p) {
    const float u = Unit(p, kSelectWidth);
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float m = 0.1f * u, r = 0.36f * u;
    p.SoftRoundedRect(m, m, w - 2 * m, h - 2 * m, r, 0.2f * u, Color::Hex(0xffc93c, 0.55f));
    const float t = std::max(2.f, 0.09f * u);
    p.RoundedRectOutline(m + 0.04f * u, m + 0.04f * u, w - 2 * m - 0.08f * u, h - 2 * m - 0.08f * u,
                         r, t, Color::Hex(0xffd86b));
    p.RoundedRectOutline(m + 0.04f * u + t * 0.3f, m + 0.04f * u + t * 0.3f,
                         w - 2 * m - 0.08f * u - t * 0.6f, h - 2 * m - 0.08f * u - t * 0.6f, r,
                         t * 0.35f, Color::Hex(0xfff6cf));
}

void PaintStatusUsing(Pixmap& p) {
    const float u = Unit(p, kStatusSize);
    const float c = static_cast<float>(p.width()) / 2, cy = static_cast<float>(p.height()) / 2;
    const float r = 0.29f * u;
    p.SoftRoundedRect(c - r, cy - r + 0.03f * u, 2 * r, 2 * r, r, 0.05f * u, kShadow);
    p.Ellipse(c, cy, r, r, kWhite, Color::Hex(0xd8f5d0));
    p.Ellipse(c, cy, r - 0.04f * u, r - 0.04f * u, kGreenLight, kGreen);
    Tick(p, c, cy + 0.02f * u, 0.36f * u, kGreenDark.WithAlpha(0.6f));
    Tick(p, c, cy, 0.36f * u, kWhite);
}

void PaintStatusUsed(Pixmap& p) {
    const float u = Unit(p, kStatusSize);
    const float c = static_cast<float>(p.width()) / 2, cy = static_cast<float>(p.height()) / 2;
    const float r = 0.29f * u;
    p.SoftRoundedRect(c - r, cy - r + 0.03f * u, 2 * r, 2 * r, r, 0.05f * u, kShadow);
    p.Ellipse(c, cy, r, r, kWhite, Color::Hex(0xe6e8f5));
    p.RoundedRectOutline(c - r + 0.06f * u, cy - r + 0.06f * u, 2 * r - 0.12f * u,
                         2 * r - 0.12f * u, r, std::max(1.5f, 0.05f * u), Color::Hex(0xa4abd6));
}

void PaintLockVeil(Pixmap& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float u = std::min(w, h) / 1.8f;  // laid out on a picture 1.8 units wide
    p.RoundedRect(0, 0, w, h, 0.12f * u, Color::Hex(0x141a3d, 0.45f), Color::Hex(0x141a3d, 0.7f));
    // The padlock a little above the middle, leaving the score below it.
    const float cx = w / 2, cy = h * 0.42f;
    const float bodyW = 0.78f * u, bodyH = 0.62f * u;
    const float shackle = 0.27f * u, thick = 0.1f * u;
    p.Polygon(shape_paths::ArcBand(cx, cy - bodyH * 0.12f, shackle - thick, shackle, 180, 360),
              Color::Hex(0xd7dcef));
    p.RoundedRect(cx - shackle, cy - bodyH * 0.12f - 0.01f * u, thick, 0.22f * u, 0,
                  Color::Hex(0xd7dcef));
    p.RoundedRect(cx + shackle - thick, cy - bodyH * 0.12f - 0.01f * u, thick, 0.22f * u, 0,
                  Color::Hex(0xd7dcef));
    p.SoftRoundedRect(cx - bodyW / 2, cy + 0.04f * u, bodyW, bodyH, 0.12f * u, 0.08f * u, kShadow);
    p.RoundedRect(cx - bodyW / 2, cy, bodyW, bodyH, 0.12f * u, Color::Hex(0xffe07a),
                  Color::Hex(0xe8a21c));
    p.RoundedRect(cx - bodyW / 2 + 0.05f * u, cy + 0.04f * u, bodyW - 0.1f * u, 0.14f * u,
                  0.06f * u, kWhite.WithAlpha(0.5f), kWhite.WithAlpha(0));
    p.Ellipse(cx, cy + bodyH * 0.42f, 0.07f * u, 0.07f * u, Color::Hex(0x7a4a0a));
    p.RoundedRect(cx - 0.025f * u, cy + bodyH * 0.45f, 0.05f * u, 0.16f * u, 0.02f * u,
                  Color::Hex(0x7a4a0a));
}

void PaintOkButton(Pixmap& p) {
    const float u = Unit(p, kOkWidth);
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float m = 0.06f * u, r = (h - 2 * m) / 2;
    p.SoftRoundedRect(m, m + 0.06f * u, w - 2 * m, h - 2 * m, r, 0.08f * u, kShadow);
    p.RoundedRect(m, m, w - 2 * m, h - 2 * m - 0.04f * u, r, Color::Hex(0x9df27a), kGreenDark);
    const float b = 0.06f * u;
    p.RoundedRect(m + b, m + b, w - 2 * (m + b), h - 2 * (m + b) - 0.05f * u, r - b,
                  Color::Hex(0x6fdc52), kGreen);
    p.RoundedRect(m + 2 * b, m + 1.5f * b, w - 2 * (m + 2 * b), (h - 2 * m) * 0.4f, r - 2 * b,
                  kWhite.WithAlpha(0.45f), kWhite.WithAlpha(0.03f));
    Tick(p, w / 2, h / 2 + 0.03f * u, 0.62f * u, Color::Hex(0x14602a, 0.55f));
    Tick(p, w / 2, h / 2, 0.62f * u, kWhite);
}
