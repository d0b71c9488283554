#pragma once

#include "engine/core/input.h"

// What the keys and a gamepad ask of the screen in one frame, whichever of them the player used.
// Keyboard: the arrows (a held one steps again at the system's key repeat), Tab, Enter or Space,
// and Escape. Gamepad: the D-pad or the left stick (held, they step again after a pause and then
// steadily), the shoulder buttons, A, B and Start.
struct NavCommands {
    int dx = 0;             // 1 right, -1 left
    int dy = 0;             // 1 up, -1 down, as world points grow
    bool next = false;      // Tab, the right shoulder
    bool previous = false;  // the left shoulder
    bool confirm = false;   // Enter, Space, A
    bool back = false;      // Escape, B
    bool menu = false;      // Escape, Start
    bool any() const { return dx != 0 || dy != 0 || next || previous || confirm || back || menu; }
};

class NavInput {
public:
    // The stick must lean this far (of its whole travel) to count: a worn stick at rest does not
    // wander, and a lean meant as up is not taken as a diagonal.
    static constexpr float kStickDeadZone = 0.5f;
    // A held direction steps at once, again after this pause, and then at every interval.
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;

    // This frame's commands; `dt`, the frame's time, paces the repeat. Read once a frame.
    NavCommands Read(const Input& input, float dt);
    // Keys or a pad were used since the pointer was last pressed: a focus is worth showing.
    bool keysInUse() const { return keysInUse_; }

private:
    void PadStep(const Input& input, float dt, int& dx, int& dy);

    int heldX_ = 0;
    int heldY_ = 0;
    float heldFor_ = 0;
    float nextStepAt_ = 0;
    bool keysInUse_ = false;
};
