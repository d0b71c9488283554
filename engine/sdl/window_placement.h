#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/vec3.h"

// Where a window goes and how the player left it: its place and size in window coordinates (what
// the system's window manager counts in, not the drawable's pixels) and whether it was full screen.
// A full-screen window keeps the place and size it had before, to return to.
struct WindowPlacement {
    std::optional<SDL_Point> position;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

// A window of `width` x `height` at `position` (centred on the first display without one), moved
// and shrunk as little as needed to lie wholly on a display that exists now: the one it overlaps
// most, or the first when it overlaps none (a display unplugged since, a changed arrangement).
// `displays` are the displays' usable bounds; with none, the window is left as asked.
SDL_Rect PlaceOnDisplays(std::optional<SDL_Point> position, int width, int height,
                         const std::vector<SDL_Rect>& displays);

// A point in window coordinates (where the pointer's events come) as a point in the drawable's
// pixels (what is drawn in), for a window of `window` size drawn at `pixels` size; on a HiDPI
// display these differ.
Vec3 WindowToPixels(SDL_Point at, SDL_Point window, SDL_Point pixels);

// The usable bounds of every display SDL knows of.
std::vector<SDL_Rect> UsableDisplayBounds();
