#pragma once

#include <string_view>

class Animator;
class Random;
class SkeletonView;

// A character that performs for authored animations: their events call its three operations by
// name. It needs a skeleton with "foster", "happy" and "press2".
class SpineChar2 {
public:
    SpineChar2(SkeletonView& view, Random& random);

    // "foster" on track 0, looping.
    void Char2Move();
    // "happy" or "press2" on track 0, looping, at even odds.
    void Char2Action();
    // Hides the character's own view.
    void HideChar2();
    // Runs the operation of that name; false for a name that is none of the three.
    bool Call(std::string_view operation);

    // Makes the events of `animator` call these operations; an event of another name goes to the
    // handler the animator had before, if any. The hook holds the view and the random source,
    // which must outlive the animator (the animator is the view's child, and the random source
    // the run's).
    void HookUp(Animator& animator) const;

private:
    SkeletonView& skeletonAnimation_;
    Random& random_;
};
