#pragma once

#include <SDL.h>

#include "engine/core/camera.h"
#include "engine/gfx/color.h"

// A small screen in memory drawn by SDL's software renderer, as a headless run draws.
class SoftScreen {
public:
    SoftScreen(int width, int height);
    ~SoftScreen();
    SoftScreen(const SoftScreen&) = delete;
    SoftScreen& operator=(const SoftScreen&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // A camera on the origin whose pixels are this screen's, showing `halfHeight` world units
    // above and below.
    Camera CameraOver(float halfHeight) const;
    // What has been drawn at (x, y) so far.
    Color Pixel(int x, int y) const;

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};
