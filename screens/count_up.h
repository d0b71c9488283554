#pragma once

// The game-over popup's score count-up, kept apart so its frame-by-frame values can be checked
// without a popup.

// The next shown value: one eighth of the remaining gap to `target` closed, in 32-bit float.
float CountUpStep(float shown, int target);

// The shown value as the label writes it: to the nearest integer, halves to the even one.
int RoundHalfEven(float value);
