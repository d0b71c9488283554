#include "art/hand_painter.h"

#include <algorithm>
#include <vector>

#include "art/shape_paths.h"

namespace {
constexpr Color kInk = Color::Hex(0x1b1f3b);
constexpr Color kGloveLit = Color::Hex(0xffffff);
constexpr Color kGloveShade = Color::Hex(0xd3d9ea);
constexpr Color kCuffLit = Color::Hex(0xe6ecfa);
constexpr Color kCuffShade = Color::Hex(0xa9b3d3);
constexpr Color kShadow = Color::Hex(0x05071a, 0.35f);
constexpr float kLean = -8;  // degrees; the finger leans left, the wrist right
constexpr float kPressedScale = 0.9f;

// The fingertip in the picture's own units (from its top-left corner, y down).
constexpr float kTipX = kHandWidth / 2 + kHandTip.x;
constexpr float kTipY = kHandHeight / 2 - kHandTip.y;

struct Part {
    std::vector<float> path;  // design units
    Color lit, shade;
};

// Back to front: the cuff, the palm, the curled fingers top to bottom, the pointing finger, and the
// thumb folded across the curled fingers.
std::vector<Part> GloveParts() {
    using namespace shape_paths;
    std::vector<Part> parts;
    parts.push_back({RoundedRect(0.3f, 1.27f, 0.66f, 0.26f, 0.09f), kCuffLit, kCuffShade});
    parts.push_back({RoundedRect(0.15f, 0.74f, 0.8f, 0.62f, 0.28f), kGloveLit, kGloveShade});
    for (int i = 0; i < 3; ++i) {
        const float y = 0.69f + 0.18f * static_cast<float>(i);
        parts.push_back({RoundedRect(0.42f, y, 0.6f - 0.04f * static_cast<float>(i), 0.2f, 0.1f),
                         kGloveLit, kGloveShade});
    }
    parts.push_back(
        {RoundedRect(kTipX - 0.12f, kTipY, 0.24f, 0.82f, 0.12f), kGloveLit, kGloveShade});
    std::vector<float> thumb = RoundedRect(0.08f, 1.02f, 0.52f, 0.2f, 0.1f);
    TurnAndScale(thumb, 0.18f, 1.12f, -14, 1);
    parts.push_back({std::move(thumb), kGloveLit, kGloveShade});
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
        glow.RoundedRectOutline(static_cast<float>(room) - r, static_cast<float>(room) - r, 2 * r,
                                2 * r, r, 0.07f * u, Color::Hex(0xffe27a, 0.8f));
        glow.BlurAlpha(blur);
        p.Blend(glow, static_cast<int>(cx) - room, static_cast<int>(cy) - room);
        p.RoundedRectOutline(cx - r, cy - r, 2 * r, 2 * r, r, std::max(1.f, 0.035f * u),
                             Color::Hex(0xffffff, 0.95f));
    }

    std::vector<Part> parts = GloveParts();
    for (Part& part : parts) {
        shape_paths::TurnAndScale(part.path, kTipX, kTipY, kLean, scale);
        shape_paths::Scale(part.path, u);
    }
    // A soft shadow of the whole glove, as if it hovered over the board.
    Pixmap shadow(p.width(), p.height());
    for (const Part& part : parts) shadow.Polygon(part.path, {0, 0, 0, 1});
    shadow.BlurAlpha(std::max(1, static_cast<int>(0.035f * u)));
    shadow.Colorize(kShadow, kShadow);
    p.Blend(shadow, static_cast<int>(0.05f * u), static_cast<int>(0.07f * u));

    for (Part& part : parts) {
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
