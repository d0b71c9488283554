#pragma once

#include <algorithm>

// The camera fit every screen of the game shares: a view at least 9.12 units wide and 16.22 tall,
// so the layout fits a tall phone and a wide desktop window alike. The orthographic half-height
// for a screen of `aspect` (width over height).
inline float FittedOrthographicSize(float aspect) {
    return std::max(4.561875f / aspect, 8.11f);
}
