/*
 * Turns named animation events into changes of one skeleton view: HookUp installs a handler that
 * passes each name to Call, which picks the operation.
 */
#include "screens/spine_char2.h"

#include <string>
#include <utility>

#include "engine/core/random.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/skeleton_view.h"

SpineChar2::SpineChar2(SkeletonView& view, Random& random)
    : skeletonAnimation_(view), random_(random) {}

void SpineChar2::Char2Move() {
    skeletonAnimation_.SetAnimation(0, "foster", true);
}

void SpineChar2::Char2Action() {
    const int r = random_.Range(0, 100);
    // Rolls of 0 to 49 choose "happy", higher ones "press2".
    skeletonAnimation_.SetAnimation(0, r <= 49 ? "happy" : "press2", true);
}

void SpineChar2::HideChar2() {
    skeletonAnimation_.SetActive(false);
}

bool SpineChar2::Call(std::string_view operation) {
    if (operation == "Char2Move") {
        Char2Move();
    } else if (operation == "Char2Action") {
        Char2Action();
    } else if (operation == "HideChar2") {
        HideChar2();
    } else {
        return false;
    }
    return true;
}

void SpineChar2::HookUp(Animator& animator) const {
    // The handler keeps its own copy of this object, so only the view and random source it refers
    // to must live on. Call is tried first, so the earlier handler never sees the three names
    // handled here.
    animator.onEvent = [self = *this,
                        previous = std::move(animator.onEvent)](const std::string& name) mutable {
        if (!self.Call(name) && previous) previous(name);
    };
}
