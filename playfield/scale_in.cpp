/*
 * Advances a node's scale once a frame until t reaches 1; a 0.05 s frame adds 0.25.
 */
#include "playfield/scale_in.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/time.h"

Routine ScaleIn(Node& node, Vec3 end) {
    constexpr float kRate = 5;
    float t = 0;
    while (t < 1) {
        t += Time::deltaTime() * kRate;
        node.setLocalScale(Vec3::Lerp({}, end, std::clamp(t, 0.f, 1.f)));
        co_await NextFrame{};
    }
    node.setLocalScale(end);
}
