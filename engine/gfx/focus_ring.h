#pragma once

#include <optional>

#include "engine/core/hit_area.h"
#include "engine/core/node.h"
#include "engine/gfx/color.h"

// The ring round what keys or a gamepad would act on: a bright band with a dark edge either side,
// so it reads on a light panel and on the dimmed game alike, glowing a little brighter and back so
// the eye finds it. Round a pressable area it follows the area as it moves and grows (a panel
// popping in) and draws nothing while the area is hidden.
class FocusRing : public Node {
public:
    FocusRing(Color band, Color edge);

    // Rings `area`; none hides the ring.
    void Around(const HitArea* area);
    // Rings the rectangle of half extents `halfWidth` x `halfHeight` round `center` (world units).
    void Around(Vec3 center, float halfWidth, float halfHeight);
    // The area ringed; none when the ring is hidden or rings a rectangle.
    const HitArea* area() const { return area_; }

protected:
    void Draw(Canvas& canvas) override;

private:
    struct Box {
        Vec3 center;
        float halfWidth, halfHeight;
    };

    Color band_;
    Color edge_;
    const HitArea* area_ = nullptr;
    std::optional<Box> box_;
};
