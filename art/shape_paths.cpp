#include "art/shape_paths.h"

#include <algorithm>
#include <cmath>

namespace shape_paths {
namespace {
constexpr float kDegrees = 3.14159265f / 180.f;
constexpr int kCornerSteps = 8;
constexpr int kCircleSteps = 48;

void AddArc(std::vector<float>& xy, float cx, float cy, float r, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * kDegrees;
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
}
}  // namespace

std::vector<float> RoundedRect(float x, float y, float w, float h, float radius) {
    const float r = std::clamp(radius, 0.f, std::min(w, h) / 2);
    std::vector<float> xy;
    AddArc(xy, x + w - r, y + r, r, -90, 0, kCornerSteps);
    AddArc(xy, x + w - r, y + h - r, r, 0, 90, kCornerSteps);
    AddArc(xy, x + r, y + h - r, r, 90, 180, kCornerSteps);
    AddArc(xy, x + r, y + r, r, 180, 270, kCornerSteps);
    return xy;
}

std::vector<float> ArcBand(float cx, float cy, float inner, float outer, float from, float to) {
    const int steps = std::max(2, static_cast<int>(std::fabs(to - from) / 360.f * kCircleSteps));
    std::vector<float> xy;
    AddArc(xy, cx, cy, outer, from, to, steps);
    AddArc(xy, cx, cy, inner, to, from, steps);
    return xy;
}

std::vector<float> Star(float cx, float cy, float outer, float inner) {
    std::vector<float> xy;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = (-90.f + 36.f * static_cast<float>(i)) * kDegrees;
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
    return xy;
}

void TurnAndScale(std::vector<float>& xy, float px, float py, float degrees, float scale) {
    const float c = std::cos(degrees * kDegrees) * scale, s = std::sin(degrees * kDegrees) * scale;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        const float dx = xy[i] - px, dy = xy[i + 1] - py;
        xy[i] = px + dx * c - dy * s;
        xy[i + 1] = py + dx * s + dy * c;
    }
}

void Scale(std::vector<float>& xy, float factor) {
    for (float& v : xy) v *= factor;
}
}  // namespace shape_paths
