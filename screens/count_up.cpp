#include "screens/count_up.h"

#include <climits>
#include <cmath>

float CountUpStep(float shown, int target) {
    const float gap = static_cast<float>(target) - shown;
    return shown + gap * 0.125f;
}

// The floating-point environment rounds to nearest with ties to even, and the game never
// changes it.
int RoundHalfEven(float value) {
    const float rounded = std::nearbyint(value);
    // 2^31 is the first float past INT_MAX; converting it or beyond would be undefined.
    if (!(rounded < 2147483648.0f)) return INT_MAX;
    if (rounded < -2147483648.0f) return INT_MIN;
    return static_cast<int>(rounded);
}

CountUpFrame NextCountUpFrame(float shown, int target) {
    const float next = CountUpStep(shown, target);
    // Above a few million a float cannot come within a half of every integer, and the eighth of
    // a small gap no longer moves it: the count-up would never end. There the score itself is
    // written and the count-up is over.
    if (next == shown) return {next, target, true};
    const int label = RoundHalfEven(next);
    return {next, label, label >= target};
}
