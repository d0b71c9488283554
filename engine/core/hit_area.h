#pragma once

#include <functional>

#include "engine/core/node.h"

// The pressable area of a display object: a rectangle of half extents around its node, in the
// node's own units (so it scales with it). A press lands on the topmost shown area under the
// pointer, the one drawn last.
class HitArea : public Node {
public:
    HitArea(std::string name, float halfW, float halfH, std::function<void()> action)
        : Node(std::move(name)), halfWidth(halfW), halfHeight(halfH), onPress(std::move(action)) {}

    bool Contains(Vec3 world) const;

    float halfWidth;
    float halfHeight;
    std::function<void()> onPress;
};
