#include "engine/gfx/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/gfx/canvas.h"

namespace {
// World units: the gap between the area's edge and the ring, and the ring's band and edges.
constexpr float kGap = 0.03f;
constexpr float kBand = 0.12f;
constexpr float kEdge = 0.04f;
constexpr float kCorner = 0.45f;
constexpr double kBreathSeconds = 1.4;
constexpr Color kWhite{1, 1, 1, 1};
}  // namespace

FocusRing::FocusRing(Color band, Color edge) : Node("FocusRing"), band_(band), edge_(edge) {}

void FocusRing::Around(const HitArea* area) {
    area_ = area;
    box_.reset();
}

void FocusRing::Around(Vec3 center, float halfWidth, float halfHeight) {
    area_ = nullptr;
    box_ = Box{center, halfWidth, halfHeight};
}

void FocusRing::Draw(Canvas& canvas) {
    Box box{};
    if (area_ != nullptr && area_->activeInHierarchy()) {
        const Vec3 s = area_->lossyScale();
        box = {area_->position(), area_->halfWidth * std::fabs(s.x),
               area_->halfHeight * std::fabs(s.y)};
    } else if (box_) {
        box = *box_;
    } else {
        return;
    }
    if (box.halfWidth <= 0 || box.halfHeight <= 0) return;
    const float hw = box.halfWidth + kGap, hh = box.halfHeight + kGap;
    // A small round button gets a round ring; anything else a rounded rectangle.
    const bool round = std::fabs(hw - hh) < 0.1f * hw && hw < 1.f;
    const float r = round ? hw : std::min({hw, hh, kCorner});
    // The band brightens and dims again, never fading: it stays as clear on a light panel.
    const double phase = std::fmod(Time::realtimeSinceStartup(), kBreathSeconds) / kBreathSeconds;
    const float glow = 0.2f + 0.2f * static_cast<float>(std::cos(phase * 2 * 3.14159265));
    const float outer = kBand + 2 * kEdge;
    canvas.RoundedFrame(box.center, 2 * (hw + outer), 2 * (hh + outer), r + outer, outer, edge_);
    canvas.RoundedFrame(box.center, 2 * (hw + kBand + kEdge), 2 * (hh + kBand + kEdge),
                        r + kBand + kEdge, kBand, Color::Lerp(band_, kWhite, glow));
}
