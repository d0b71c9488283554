#pragma once

#include "engine/gfx/animator.h"

// A view whose authored animation plays from its start each time the view is shown, as an effect
// that pops up again and again (the praise words, the score pop-up, a popup panel).
template <class View>
class Replaying : public View {
public:
    using View::View;
    Animator* ani = nullptr;

protected:
    void OnEnable() override {
        if (ani == nullptr) return;
        ani->SetFloat("Speed", 1);
        ani->Play({}, 0);
    }
};
