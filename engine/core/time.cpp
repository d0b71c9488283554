/*
 * Answers time queries from the clock of the current world, looked up afresh on each call, and
 * gives 0 when there is no world. Advance moves a clock on by one frame.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace {
const Time::State* Clock() {
    World* w = World::current();
    return w != nullptr ? &w->clock() : nullptr;
}
}  // namespace

double Time::time() {
    return Clock() != nullptr ? Clock()->time : 0;
}
float Time::deltaTime() {
    return Clock() != nullptr ? Clock()->delta : 0;
}
double Time::realtimeSinceStartup() {
    return Clock() != nullptr ? Clock()->realtime : 0;
}
float Time::unscaledDeltaTime() {
    return Clock() != nullptr ? Clock()->unscaledDelta : 0;
}
uint64_t Time::frameCount() {
    return Clock() != nullptr ? Clock()->frame : 0;
}

void Time::State::Advance(double dt) {
    delta = static_cast<float>(dt);
    unscaledDelta = static_cast<float>(dt);
    // Adds the double itself, not the rounded float delta.
    time += dt;
    realtime += dt;
    ++frame;
}
