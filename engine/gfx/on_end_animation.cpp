/*
 * Lets an animator's named events stop or disable it, or deactivate or destroy its parent node.
 * The constructor wraps the animator's event handler: Call acts on four names, and other names
 * pass to the earlier handler, if any.
 */
#include "engine/gfx/on_end_animation.h"

#include <string>
#include <utility>

#include "engine/gfx/animator.h"

OnEndAnimation::OnEndAnimation(Animator& animator) : ani(animator) {
    // The old handler is moved into the capture before onEvent is overwritten, so it isn't lost.
    ani.onEvent = [&target = ani, previous = std::move(ani.onEvent)](const std::string& name) {
        if (!OnEndAnimation(target, Unhooked{}).Call(name) && previous) previous(name);
    };
}

void OnEndAnimation::StopAni() {
    ani.SetFloat("Speed", 0);
}

void OnEndAnimation::DisableAni() {
    ani.enabled = false;
}

void OnEndAnimation::Disable() {
    if (Node* target = ani.parent()) target->SetActive(false);
}

void OnEndAnimation::Destroy() {
    if (Node* target = ani.parent()) target->Destroy();
}

bool OnEndAnimation::Call(std::string_view operation) {
    if (operation == "StopAni") {
        StopAni();
    } else if (operation == "DisableAni") {
        DisableAni();
    } else if (operation == "Disable") {
        Disable();
    } else if (operation == "Destroy") {
        Destroy();
    } else {
        return false;
    }
    return true;
}
