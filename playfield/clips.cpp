/*
 * Describes four short animations as plain data. Each function hands a name, a length in seconds,
 * curves of {time, value} keys and any timed events to Clip, which moves them into a new
 * AnimationClip, so nothing is shared between calls.
 */
#include "playfield/clips.h"

#include <utility>
#include <vector>

namespace Clips {
namespace {
using Property = AnimationClip::Property;

AnimationClip Clip(std::string name, float length, std::vector<AnimationClip::Curve> curves,
                   std::vector<AnimationClip::Event> events) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.curves = std::move(curves);
    clip.events = std::move(events);
    return clip;
}
}  // namespace

AnimationClip PopAndFade() {
    // The last fade key, the clip's length and the event share 1.2 s, so "Disable" comes just as
    // the alpha reaches 0; change all three together.
    return Clip("PopAndFade", 1.2f,
                {{Property::Scale, {{0, 0}, {0.15f, 1.15f}, {0.25f, 1}}},
                 {Property::Alpha, {{0, 1}, {0.75f, 1}, {1.2f, 0}}}},
                {{1.2f, "Disable"}});
}

AnimationClip RiseAndFade() {
    // Keys on an ease-out curve, so the number leaps up and drifts to a stop.
    return Clip(
        "RiseAndFade", 0.9f,
        {{Property::OffsetY,
          {{0, 0}, {0.15f, 0.37f}, {0.3f, 0.67f}, {0.45f, 0.9f}, {0.6f, 1.07f}, {0.9f, 1.2f}}},
         {Property::Alpha, {{0, 1}, {0.4f, 1}, {0.9f, 0}}}},
        {{0.9f, "Disable"}});
}

AnimationClip PopIn() {
    return Clip("PopIn", 0.3f, {{Property::Scale, {{0, 0.6f}, {0.2f, 1.05f}, {0.3f, 1}}}},
                {{0.3f, "StopAni"}});
}

AnimationClip CellPop() {
    return Clip("CellPop", 0.15f, {{Property::Scale, {{0, 1.2f}, {0.15f, 1}}}}, {});
}

}  // namespace Clips
