/*
 * Fits a window onto the displays present and maps its points to drawn pixels. PlaceOnDisplays
 * picks a display, shrinks the window to it, then moves it inside, each step relying on the one
 * before. The displays come in as a list, which UsableDisplayBounds reads from SDL.
 */
#include "engine/sdl/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace {
int64_t OverlapArea(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    if (SDL_IntersectRect(&a, &b, &both) == SDL_FALSE) return 0;
    // Widened before multiplying, so two large sides cannot overflow an int.
    return static_cast<int64_t>(both.w) * both.h;
}

// The start of a span of `length` moved into [start, start + room), as little as possible.
int ClampSpan(int at, int length, int start, int room) {
    // std::clamp needs its low bound no higher than its high one, so `length` must not exceed
    // `room`. A span of 400 at 1800 in a room of 1920 from 0 moves to 1520.
    return std::clamp(at, start, start + room - length);
}
}  // namespace

SDL_Rect PlaceOnDisplays(std::optional<SDL_Point> position, int width, int height,
                         const std::vector<SDL_Rect>& displays) {
    if (displays.empty()) {
        const SDL_Point at = position.value_or(SDL_Point{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                                                         static_cast<int>(SDL_WINDOWPOS_CENTERED)});
        return {at.x, at.y, width, height};
    }
    const SDL_Rect* display = &displays.front();
    SDL_Rect window{0, 0, width, height};
    if (position) {
        window.x = position->x;
        window.y = position->y;
        int64_t best = 0;
        for (const SDL_Rect& d : displays) {
            // Strictly greater, so of two displays with equal overlap the earlier one wins.
            if (const int64_t area = OverlapArea(window, d); area > best) {
                best = area;
                display = &d;
            }
        }
    }
    window.w = std::min(width, display->w);
    window.h = std::min(height, display->h);
    if (!position) {
        window.x = display->x + (display->w - window.w) / 2;
        window.y = display->y + (display->h - window.h) / 2;
    }
    window.x = ClampSpan(window.x, window.w, display->x, display->w);
    window.y = ClampSpan(window.y, window.h, display->y, display->h);
    return window;
}

Vec3 WindowToPixels(SDL_Point at, SDL_Point window, SDL_Point pixels) {
    // A window side of 0, as when there is no window, gives scale 1 instead of a division by zero.
    auto scale = [](int drawn, int side) {
        return side > 0 ? static_cast<float>(drawn) / static_cast<float>(side) : 1.f;
    };
    return {static_cast<float>(at.x) * scale(pixels.x, window.x),
            static_cast<float>(at.y) * scale(pixels.y, window.y), 0};
}

std::vector<SDL_Rect> UsableDisplayBounds() {
    std::vector<SDL_Rect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
            displays.push_back(bounds);
    }
    return displays;
}
