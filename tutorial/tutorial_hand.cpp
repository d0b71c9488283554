/*
 * Animates the hand in a routine that Move starts: a drag with the pressed sprite, a hold, then
 * the way back with the released one. Whether the hand is active is tested at the start of each
 * round.
 */
#include "tutorial/tutorial_hand.h"

#include <algorithm>

#include "engine/core/time.h"

namespace {
constexpr float kHoldSeconds = 0.5f;
// The way back takes half as long as the drag.
constexpr float kBackRate = 2;
}  // namespace

TutorialHand::TutorialHand() : Node("TutorialHand") {
    render = &AddChild<SpriteView>("render");
}

void TutorialHand::Move(Vec3 startPos, Vec3 endPos) {
    StartRoutine(Movement(startPos, endPos));
}

Routine TutorialHand::Movement(Vec3 startPos, Vec3 endPos) {
    while (activeInHierarchy()) {
        float t = 0;
        render->sprite = sprClick;
        // Growing by the frame time, `t` makes the drag last about one second at any frame rate.
        while (t < 1) {
            setPosition(Vec3::Lerp(startPos, endPos, std::clamp(t, 0.f, 1.f)));
            t += Time::deltaTime();
            co_await NextFrame{};
        }
        co_await WaitSeconds{kHoldSeconds};
        render->sprite = sprRelease;
        t = 0;
        while (t < 1) {
            setPosition(Vec3::Lerp(endPos, startPos, std::clamp(t, 0.f, 1.f)));
            // At this rate the return takes about half a second, so a round lasts about two.
            t += Time::deltaTime() * kBackRate;
            co_await NextFrame{};
        }
    }
}
