#include "art/social_painter.h"

#include <algorithm>
#include <cmath>

#include "art/popup_painter.h"
#include "art/shape_paths.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};

// A glyph painted twice: its shadow a little lower in `shadow`, then itself in white.
template <class Glyph>
void WithShadow(float drop, Color shadow, Glyph glyph) {
    glyph(drop, shadow);
    glyph(0.f, kWhite);
}
}  // namespace

void PaintLeaderboardButton(Pixmap& p) {
    const DiscShades gold{Color::Hex(0xffe79a), Color::Hex(0xa35f08), Color::Hex(0xffc23d),
                          Color::Hex(0xe58a0c)};
    const float r = PaintGlossyDisc(p, gold);
    const float cx = static_cast<float>(p.width()) / 2, cy = static_cast<float>(p.height()) / 2;
    // A podium of three steps, the winner's in the middle, and a star over it.
    const float w = 0.36f * r, gap = 0.04f * r, base = cy + 0.5f * r;
    const float heights[] = {0.52f * r, 0.8f * r, 0.38f * r};
    WithShadow(0.07f * r, Color::Hex(0x7a4306, 0.55f), [&](float dy, Color c) {
        for (int i = 0; i < 3; ++i) {
            const float x = cx + static_cast<float>(i - 1) * (w + gap) - w / 2;
            p.RoundedRect(x, base - heights[i] + dy, w, heights[i], 0.07f * r, c);
        }
        p.Polygon(shape_paths::Star(cx, cy - 0.54f * r + dy, 0.2f * r, 0.085f * r), c);
    });
}

void PaintTrophy(Pixmap& p) {
    const float u = static_cast<float>(std::min(p.width(), p.height())) / kTrophySize;
    const float cx = static_cast<float>(p.width()) / 2;
    const Color rim = Color::Hex(0xb8740c), light = Color::Hex(0xffe27a),
                gold = Color::Hex(0xf2a516), shadow = Color::Hex(0x05071a, 0.22f);
    auto cup = [&](float dy, Color handles, Color top, Color bottom) {
        // The handles first, so the bowl covers their inner ends.
        p.Polygon(shape_paths::ArcBand(cx - 0.3f * u, 0.36f * u + dy, 0.1f * u, 0.17f * u, 90, 270),
                  handles);
        p.Polygon(shape_paths::ArcBand(cx + 0.3f * u, 0.36f * u + dy, 0.1f * u, 0.17f * u, -90, 90),
                  handles);
        p.RoundedRect(cx - 0.34f * u, 0.12f * u + dy, 0.68f * u, 0.2f * u, 0.04f * u, top, top);
        p.Ellipse(cx, 0.3f * u + dy, 0.34f * u, 0.34f * u, top, bottom);
        p.RoundedRect(cx - 0.07f * u, 0.6f * u + dy, 0.14f * u, 0.16f * u, 0.02f * u, bottom);
        p.RoundedRect(cx - 0.26f * u, 0.74f * u + dy, 0.52f * u, 0.14f * u, 0.05f * u, top, bottom);
    };
    cup(0.04f * u, shadow, shadow, shadow);
    cup(0, rim, light, gold);
    p.Polygon(shape_paths::Star(cx, 0.34f * u, 0.15f * u, 0.065f * u), Color::Hex(0xffffff, 0.9f));
    // A gloss down the bowl's left side.
    p.Ellipse(cx - 0.17f * u, 0.3f * u, 0.06f * u, 0.16f * u, Color::Hex(0xffffff, 0.45f),
              Color::Hex(0xffffff, 0.05f));
}

void PaintPlayerCard(Pixmap& p) {
    const float u = static_cast<float>(p.height()) / kPlayerCardHeight;
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float m = 0.04f * u, r = 0.3f * u;
    p.RoundedRect(m, m + 0.04f * u, w - 2 * m, h - 2 * m, r, Color::Hex(0x5a6096, 0.16f));
    p.RoundedRect(m, m, w - 2 * m, h - 2 * m - 0.04f * u, r, Color::Hex(0x8e98dc),
                  Color::Hex(0x5866c8));
    const float b = 0.04f * u;
    p.RoundedRect(m + b, m + b, w - 2 * (m + b), h - 2 * (m + b) - 0.04f * u, r - b,
                  Color::Hex(0x6f7be0), Color::Hex(0x3f4aa8));
    p.RoundedRect(m + 3 * b, m + 2 * b, w - 2 * (m + 3 * b), 0.4f * u, 0.2f * u,
                  kWhite.WithAlpha(0.28f), kWhite.WithAlpha(0.02f));
}

void PaintRateButton(Pixmap& p) {
    const DiscShades berry{Color::Hex(0xffa6d8), Color::Hex(0x8c1a5c), Color::Hex(0xff5fae),
                           Color::Hex(0xd0267c)};
    const float r = PaintGlossyDisc(p, berry);
    const float cx = static_cast<float>(p.width()) / 2, cy = static_cast<float>(p.height()) / 2;
    WithShadow(0.07f * r, Color::Hex(0x6e0f45, 0.55f), [&](float dy, Color c) {
        p.Polygon(shape_paths::Star(cx, cy + 0.05f * r + dy, 0.62f * r, 0.27f * r), c);
    });
}

void PaintStarRow(Pixmap& p) {
    const float u = static_cast<float>(p.height()) / kStarRowHeight;
    const float step = static_cast<float>(p.width()) / 5, cy = static_cast<float>(p.height()) / 2;
    const float outer = 0.42f * u, inner = 0.18f * u;
    for (int i = 0; i < 5; ++i) {
        const float cx = step * (static_cast<float>(i) + 0.5f);
        p.Polygon(shape_paths::Star(cx, cy + 0.05f * u, outer, inner), Color::Hex(0x05071a, 0.25f));
        p.Polygon(shape_paths::Star(cx, cy, outer, inner), Color::Hex(0xc9780a));
        p.Polygon(shape_paths::Star(cx, cy + 0.01f * u, outer * 0.84f, inner * 0.84f),
                  Color::Hex(0xffc531));
        // The lit upper part of the star.
        p.Polygon(shape_paths::Star(cx, cy - 0.06f * u, outer * 0.5f, inner * 0.5f),
                  Color::Hex(0xfff0a6, 0.85f));
    }
}

void PaintScorePlate(Pixmap& p, PlateLook look) {
    const float u = static_cast<float>(p.height()) / kScorePlateHeight;
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float m = 0.04f * u, r = (h - 2 * m) / 2;
    if (look == PlateLook::Empty) {
        // A place still free: only its outline, sunk into the panel.
        p.RoundedRect(m, m, w - 2 * m, h - 2 * m, r, Color::Hex(0x5a6096, 0.16f),
                      Color::Hex(0x5a6096, 0.06f));
        p.RoundedRectOutline(m, m, w - 2 * m, h - 2 * m, r, 0.025f * u,
                             Color::Hex(0x5a6096, 0.22f));
        return;
    }
    const bool best = look == PlateLook::Best;
    const Color rim = best ? Color::Hex(0xf2b73a) : Color::Hex(0xc3c9ea);
    const Color top = best ? Color::Hex(0xfff6d8) : Color::Hex(0xffffff);
    const Color bottom = best ? Color::Hex(0xffe7a6) : Color::Hex(0xeceffb);
    p.RoundedRect(m, m + 0.03f * u, w - 2 * m, h - 2 * m, r, Color::Hex(0x5a6096, 0.18f));
    p.RoundedRect(m, m, w - 2 * m, h - 2 * m - 0.03f * u, r, rim);
    const float b = 0.035f * u;
    p.RoundedRect(m + b, m + b, w - 2 * (m + b), h - 2 * (m + b) - 0.03f * u, r - b, top, bottom);
}
