#pragma once

#include "engine/core/vec3.h"

// The orthographic main camera: it looks at `position` and shows `orthographicSize` world units
// above and below it; the width follows the screen's shape.
struct Camera {
    // Ten units in front of the board's plane, looking at it: a screen point becomes a world
    // point in the camera's plane (z = -10), and the game adds 10 to put things on the board.
    Vec3 position{0, 0, -10};
    float orthographicSize = 8.11f;
    int pixelWidth = 720;
    int pixelHeight = 1280;
    // The width of the screen's safe area (the part no notch or rounded corner cuts into), in
    // pixels; 0 when the platform reports none.
    float safeAreaWidth = 0;

    float aspect() const {
        return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
    }
    float pixelsPerUnit() const { return static_cast<float>(pixelHeight) / (2 * orthographicSize); }
    float halfWidth() const { return orthographicSize * aspect(); }

    // Screen pixels have y growing downwards; the world has y growing upwards.
    Vec3 WorldToScreen(Vec3 w) const {
        const float ppu = pixelsPerUnit();
        return {(w.x - position.x) * ppu + static_cast<float>(pixelWidth) / 2,
                static_cast<float>(pixelHeight) / 2 - (w.y - position.y) * ppu, 0};
    }
    Vec3 ScreenToWorld(Vec3 s) const {
        const float ppu = pixelsPerUnit();
        return {(s.x - static_cast<float>(pixelWidth) / 2) / ppu + position.x,
                (static_cast<float>(pixelHeight) / 2 - s.y) / ppu + position.y, position.z};
    }
};
