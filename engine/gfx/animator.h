#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/vec3.h"

// An authored animation: curves over time for a target node's scale, its offset from its rest
// position and its drawn alpha, plus events at given times.
struct AnimationClip {
    struct Key {
        float time;
        float value;
    };
    enum class Property { Scale, ScaleX, ScaleY, OffsetX, OffsetY, Alpha };
    struct Curve {
        Property property;
        std::vector<Key> keys;  // sorted by time; linear between keys, held past the ends
    };
    struct Event {
        float time;
        std::string name;  // "StopAni", "DisableAni", "Disable", "Destroy" or a game's own
    };
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<Event> events;
};

// An animation controller with named states, float and integer parameters, and events. It
// animates its parent node (the target); the parameter "Speed" is its playback speed. Each event
// whose time is passed calls `onEvent(name)` once per pass through the clip.
//
// Scale curves set the target's local scale outright; offsets are added to the target's local
// position as it was when the animator first played; alpha tints a SpriteView or TextLabel target.
// Like an object that comes back on screen, a target shown again after being hidden starts the
// default state (the first added) afresh, unless a state was played while it was hidden.
class Animator : public Node {
public:
    Animator();

    // The animator that animates `node`: the first among its children; none when it has none.
    static Animator* Of(Node& node);

    void AddState(AnimationClip clip);
    // Plays `state` (the current one when empty) from `normalizedTime` (0 start, 1 end), and
    // shows that pose at once. An unknown state changes nothing.
    void Play(const std::string& state = {}, float normalizedTime = 0);
    const std::string& currentState() const;
    // Where the current pass through the state is: 0 at its start, 1 at its end.
    float normalizedTime() const;

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;  // 0 when never set, "Speed" 1
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Switched off, it holds the current pose and stops advancing.
    bool enabled = true;
    std::function<void(const std::string&)> onEvent;

protected:
    void Update() override;

private:
    void PlayIndex(size_t index, float normalizedTime);
    void Advance(float seconds);
    // Fires the events of the current state from `from` to `to` (one pass, from <= to), the
    // event at `from` included when `fromIncluded`. False when a handler played another state.
    bool FireEvents(float from, float to, bool fromIncluded);
    void ApplyPose();

    std::vector<AnimationClip> states_;
    size_t current_ = 0;
    float time_ = 0;
    // The first advance after a play also fires the events at the time it started from.
    bool freshPlay_ = false;
    bool playedSinceUpdate_ = false;
    bool everPlayed_ = false;
    uint64_t playCount_ = 0;
    uint64_t lastUpdateFrame_ = 0;
    bool updatedBefore_ = false;
    bool restCaptured_ = false;
    Vec3 rest_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> integers_;
};
