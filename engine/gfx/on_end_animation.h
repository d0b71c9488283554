#pragma once

#include <string_view>

class Animator;

// The operations authored animations call at their events, on the node the animator animates:
// "StopAni" holds the pose by setting "Speed" to 0, "DisableAni" switches the animator off,
// "Disable" hides the node and "Destroy" destroys it. Making one hooks the animator's events up;
// the hook holds only the animator, so this handle may be dropped. An event of another name goes
// to the handler the animator had before, if any.
class OnEndAnimation {
public:
    explicit OnEndAnimation(Animator& animator);

    void StopAni();
    void DisableAni();
    void Disable();
    void Destroy();
    // Runs the operation of that name; false for a name that is none of the four.
    bool Call(std::string_view operation);

    Animator& ani;

private:
    struct Unhooked {};
    OnEndAnimation(Animator& animator, Unhooked) : ani(animator) {}
};
