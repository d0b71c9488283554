#pragma once

#include "engine/core/routine.h"
#include "engine/core/vec3.h"
#include "engine/gfx/sprite_view.h"

// The pointing hand of the tutorial: presses on a start slot, drags to the target, holds, lifts
// and goes back, over and over while it is shown.
class TutorialHand : public Node {
public:
    TutorialHand();

    SpriteRef sprClick;
    SpriteRef sprRelease;
    SpriteView* render = nullptr;

    void Move(Vec3 startPos, Vec3 endPos);

private:
    Routine Movement(Vec3 startPos, Vec3 endPos);
};
