#include "screens/count_up.h"

#include <cmath>

float CountUpStep(float shown, int target) {
    const float gap = static_cast<float>(target) - shown;
    return shown + gap * 0.125f;
}

// The floating-point environment rounds to nearest with ties to even, and the game never
// changes it.
int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}
