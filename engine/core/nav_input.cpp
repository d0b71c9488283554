/*
 * Turns one frame of keyboard, gamepad and mouse input into a NavCommands value. Read takes the
 * arrow keys first and falls back to the pad direction from PadStep, which keeps the held
 * direction and its repeat timer between calls. Calling Read twice in a frame would therefore
 * count dt twice and repeat too fast.
 */
#include "engine/core/nav_input.h"

#include <cmath>

namespace {
int Toward(bool negative, bool positive) {
    // Opposite directions held together cancel to 0.
    return (positive ? 1 : 0) - (negative ? 1 : 0);
}

bool PadPressed(const Input& input, const char* name) {
    return input.GetPadButton(name) || input.GetPadButtonDown(name);
}
}  // namespace

void NavInput::PadStep(const Input& input, float dt, int& dx, int& dy) {
    int x = Toward(PadPressed(input, "dpleft"), PadPressed(input, "dpright"));
    int y = Toward(PadPressed(input, "dpdown"), PadPressed(input, "dpup"));
    if (x == 0 && y == 0) {
        // The stick's y grows downwards, as SDL gives it. Only its main lean counts.
        const float sx = input.padAxis("leftx"), sy = -input.padAxis("lefty");
        if (std::fmax(std::fabs(sx), std::fabs(sy)) >= kStickDeadZone) {
            // One axis wins, so the stick never gives a diagonal; an exact tie such as 0.6 and 0.6
            // goes to x.
            if (std::fabs(sx) >= std::fabs(sy)) {
                x = sx > 0 ? 1 : -1;
            } else {
                y = sy > 0 ? 1 : -1;
            }
        }
    }
    // A fresh press steps even when the same direction was held a frame ago (two quick taps).
    const bool fresh = input.GetPadButtonDown("dpleft") || input.GetPadButtonDown("dpright") ||
                       input.GetPadButtonDown("dpup") || input.GetPadButtonDown("dpdown");
    bool step = false;
    if (fresh || x != heldX_ || y != heldY_) {
        heldX_ = x;
        heldY_ = y;
        heldFor_ = 0;
        nextStepAt_ = kRepeatDelay;
        // Letting go also lands here: it resets the hold but takes no step.
        step = x != 0 || y != 0;
    } else if (x != 0 || y != 0) {
        heldFor_ += dt;
        if (heldFor_ >= nextStepAt_) {
            step = true;
            // Moving the threshold on, rather than restarting the timer, keeps the pace even:
            // steps fall due at 0.4, 0.52 and 0.64 s. A long frame still gives one step, and later
            // frames catch up.
            nextStepAt_ += kRepeatInterval;
        }
    }
    if (step) {
        dx = x;
        dy = y;
    }
}

NavCommands NavInput::Read(const Input& input, float dt) {
    NavCommands c;
    c.dx = Toward(input.GetKeyDown("Left"), input.GetKeyDown("Right"));
    c.dy = Toward(input.GetKeyDown("Down"), input.GetKeyDown("Up"));
    int padX = 0, padY = 0;
    // Runs even when an arrow key wins, so the pad's hold state stays current.
    PadStep(input, dt, padX, padY);
    if (c.dx == 0 && c.dy == 0) {
        c.dx = padX;
        c.dy = padY;
    }
    c.next = input.GetKeyDown("Tab") || input.GetPadButtonDown("rightshoulder");
    c.previous = input.GetPadButtonDown("leftshoulder");
    c.confirm = input.GetKeyDown("Return") || input.GetKeyDown("Keypad Enter") ||
                input.GetKeyDown("Space") || input.GetPadButtonDown("a");
    c.back = input.GetKeyDown("Escape") || input.GetPadButtonDown("b");
    c.menu = input.GetKeyDown("Escape") || input.GetPadButtonDown("start");
    if (input.GetMouseButtonDown()) keysInUse_ = false;
    // Comes after the mouse check, so a command in the same frame as a click leaves the flag true.
    if (c.any()) keysInUse_ = true;
    return c;
}
