/*
 * Wraps an SDL surface and the software renderer that draws into it, so tests can draw without a
 * window and read pixels back.
 */
#include "tests/engine/soft_screen.h"

SoftScreen::SoftScreen(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer_(surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SoftScreen::~SoftScreen() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

Color SoftScreen::Pixel(int x, int y) const {
    Uint8 rgba[4] = {0, 0, 0, 0};
    const SDL_Rect at{x, y, 1, 1};
    // On a little-endian machine this packed format lies in memory as red, green, blue, alpha, the
    // order the array is read in below.
    SDL_RenderReadPixels(renderer_, &at, SDL_PIXELFORMAT_ABGR8888, rgba, 4);
    return {rgba[0] / 255.f, rgba[1] / 255.f, rgba[2] / 255.f, rgba[3] / 255.f};
}

Camera SoftScreen::CameraOver(float halfHeight) const {
    Camera camera;
    camera.pixelWidth = surface_ != nullptr ? surface_->w : 0;
    camera.pixelHeight = surface_ != nullptr ? surface_->h : 0;
    camera.orthographicSize = halfHeight;
    return camera;
}
