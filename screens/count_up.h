#pragma once

// The game-over popup's score count-up, kept apart so its frame-by-frame values can be checked
// without a popup.

// The next shown value: one eighth of the remaining gap to `target` closed, in 32-bit float.
float CountUpStep(float shown, int target);

// The shown value as the label writes it: to the nearest integer, halves to the even one; a value
// beyond the range of int is its nearest end.
int RoundHalfEven(float value);

// One frame of the count-up from `shown`: the value it moves to, the label it writes, and whether
// that was the last frame.
struct CountUpFrame {
    float shown;
    int label;
    bool last;
};
CountUpFrame NextCountUpFrame(float shown, int target);
