#include "playfield/art/hand_painter.h"

#include <algorithm>
#include <vector>

#include "playfield/art/shape_paths.h"

namespace {
constexpr Color kInk = Color::Hex(0x1b1f3b);
constexpr Color kGloveLit = Color::Hex(0xffffff);
constexpr Color kGloveShade = Color::Hex(0xd3d9ea);
constexpr Color kCuffLit = Color::Hex(0xe6ecfa);
constexpr Color kCuffShade = Color::Hex(0xa9b3d3);
constexpr float kLean = -9;  // degrees; the finger leans left, the wrist right
constexpr float kPressedScale = 0.9f;

// The fingertip in the picture's own units (from its top-left corner, y down).
constexpr float kTipX = kHandWidth / 2 + kHandTip.x;
constexpr float kTipY = kHandHeight / 2 - kHandTip.y;

struct Part {
    std::vector<float> path;  // design units
    Color lit, shade;
};

// Back to front: palm, curled fingers, the pointing finger, the thumb across them, the cuff.
std::vector<Part> GloveParts() {
    using namespace shape_paths;
    std::vector<Part> parts;
    parts.push_back({RoundedRect(0.14f, 0.68f, 0.9f, 0.66f, 0.25f), kGloveLit, kGloveShade});
    for (int i = 2; i >= 0; --i) {
        const float y = 0.66f + 0.19f * static_cast<float>(i);
        parts.push_back({RoundedRect(0.42f, y, 0.66f - 0.04f * static_cast<float>(i), 0.22f, 0.11f),
                         kGloveLit, kGloveShade});
    }
    parts.push_back({RoundedRect(kTipX - 0.115f, kTipY, 0.23f, 0.78f, 0.115f), kGloveLit, kGloveShade});
    std::vector<float> thumb = RoundedRect(0.05f, 0.99f, 0.55f, 0.23f, 0.115f);
    TurnAndScale(thumb, 0.1f, 1.1f, -28, 1);
    parts.push_back({std::move(thumb), kGloveLit, kGloveShade});
    parts.push_back({RoundedRect(0.2f, 1.3f, 0.84f, 0.24f, 0.08f), kCuffLit, kCuffShade});
    return parts;
}
}  // namespace

void PaintHand(Pixmap& p, bool pressed) {
    const float u = static_cast<float>(p.width()) / kHandWidth;
    const float scale = pressed ? kPressedScale : 1;
    const float outline = std::max(1.f, 0.045f * u);

    if (pressed) {
        const float r = 0.19f * u, cx = kTipX * u, cy = (kTipY + 0.03f) * u;
        const int blur = std::max(1, static_cast<int>(0.03f * u));
        const int room = static_cast<int>(r) + 2 * blur + 2;
        Pixmap glow(2 * room, 2 * room);
        glow.RoundedRectOutline(static_cast<float>(room) - r, static_cast<float>(room) - r, 2 * r, 2 * r, r,
                                0.07f * u, Color::Hex(0xffe27a, 0.8f));
        glow.BlurAlpha(blur);
        p.Blend(glow, static_cast<int>(cx) - room, static_cast<int>(cy) - room);
        p.RoundedRectOutline(cx - r, cy - r, 2 * r, 2 * r, r, std::max(1.f, 0.035f * u),
                             Color::Hex(0xffffff, 0.95f));
    }

    for (Part& part : GloveParts()) {
        shape_paths::TurnAndScale(part.path, kTipX, kTipY, kLean, scale);
        shape_paths::Scale(part.path, u);
        Pixmap shape(p.width(), p.height());
        shape.Polygon(part.path, {1, 1, 1, 1});
        Pixmap edge = shape;
        edge.DilateAlpha(outline);
        edge.Colorize(kInk, kInk);
        p.Blend(edge, 0, 0);
        // Lit from above across the whole hand, so the parts read as one glove.
        shape.Colorize(part.lit, part.shade, kTipY * u, static_cast<float>(p.height()));
        p.Blend(shape, 0, 0);
    }
}
