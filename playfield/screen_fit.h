#pragma once

#include <algorithm>

// The camera fit every screen of the game shares: a view at least 9.12 units wide and 16.22 tall,
// so the layout fits a tall phone and a wide desktop window alike. The orthographic half-height
// for a screen of `aspect` (width over height).
inline float FittedOrthographicSize(float aspect) {
    return std::max(4.561875f / aspect, 8.11f);
}

// The fit of a screen whose bottom `roomPixels` are kept for a banner: the layout is fitted to the
// screen above the room, as if the screen ended there, and the view reaches on below it, over the
// room. A room of more than half the screen leaves the game too little: it gets half.
struct FitAboveRoom {
    float orthographicSize;
    float positionY;  // the camera's centre, below the layout's
    float aspect;     // of the part above the room, which the layout fills
};
inline FitAboveRoom FittedAboveRoom(float pixelWidth, float pixelHeight, float roomPixels) {
    const float room = std::min(std::max(roomPixels, 0.f), pixelHeight / 2);
    const float fitted = pixelHeight - room;
    const float aspect = pixelWidth / fitted;
    const float half = FittedOrthographicSize(aspect);
    return {half * pixelHeight / fitted, -half * room / fitted, aspect};
}
