#include "engine/gfx/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/world.h"
#include "engine/gfx/sprite_view.h"
#include "engine/gfx/text_label.h"

namespace {
constexpr const char* kSpeed = "Speed";

float Sample(const std::vector<AnimationClip::Key>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const AnimationClip::Key& k) { return v < k.time; });
    auto lo = hi - 1;
    const float u = (t - lo->time) / (hi->time - lo->time);
    return lo->value + (hi->value - lo->value) * u;
}

void SetAlpha(Node& target, float alpha) {
    if (auto* sprite = dynamic_cast<SpriteView*>(&target)) sprite->color.a = alpha;
    if (auto* label = dynamic_cast<TextLabel*>(&target)) label->color.a = alpha;
}
}  // namespace

Animator::Animator() : Node("Animator") {}

Animator* Animator::Of(Node& node) {
    for (const auto& child : node.children()) {
        if (auto* animator = dynamic_cast<Animator*>(child.get())) return animator;
    }
    return nullptr;
}

void Animator::AddState(AnimationClip clip) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    for (AnimationClip::Curve& c : clip.curves) {
        // Sample's binary search depends on this order; being stable, the sort keeps keys of equal
        // time as given, and the later one wins at that time.
        std::stable_sort(c.keys.begin(), c.keys.end(), byTime);
    }
    std::stable_sort(clip.events.begin(), clip.events.end(), byTime);
    states_.push_back(std::move(clip));
}

void Animator::Play(const std::string& state, float normalizedTime) {
    size_t index = current_;
    if (!state.empty()) {
        auto it = std::find_if(states_.begin(), states_.end(),
                               [&state](const AnimationClip& c) { return c.name == state; });
        if (it == states_.end()) return;
        index = static_cast<size_t>(it - states_.begin());
    }
    PlayIndex(index, normalizedTime);
}

void Animator::PlayIndex(size_t index, float normalizedTime) {
    if (index >= states_.size()) return;
    current_ = index;
    // Halfway into a clip of length 2 is time 1. A negative length counts as 0.
    time_ = std::clamp(normalizedTime, 0.f, 1.f) * std::max(0.f, states_[index].length);
    freshPlay_ = true;
    // Tells the next Update not to replace this play with the default state.
    playedSinceUpdate_ = true;
    everPlayed_ = true;
    ++playCount_;
    if (enabled) ApplyPose();
}

const std::string& Animator::currentState() const {
    static const std::string kNone;
    return states_.empty() ? kNone : states_[current_].name;
}

float Animator::normalizedTime() const {
    if (states_.empty()) return 0;
    const float length = states_[current_].length;
    return length > 0 ? time_ / length : 1;
}

void Animator::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    if (it != floats_.end()) return it->second;
    return name == kSpeed ? 1.f : 0.f;
}

void Animator::SetInteger(const std::string& name, int value) {
    integers_[name] = value;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = integers_.find(name);
    return it != integers_.end() ? it->second : 0;
}

void Animator::Update() {
    const Time::State& clock = world()->clock();
    // Update runs only on shown nodes, so a gap in frame numbers means the target was hidden: last
    // at 10 and now at 15 is a reshow. The frame is recorded even when disabled, so switching off
    // does not look like hiding.
    const bool reshown = updatedBefore_ && clock.frame != lastUpdateFrame_ + 1;
    updatedBefore_ = true;
    lastUpdateFrame_ = clock.frame;
    const bool requested = std::exchange(playedSinceUpdate_, false);
    if (!enabled) return;
    if (!requested && (!everPlayed_ || reshown)) PlayIndex(0, 0);
    // A negative speed would run time backwards through events; it holds the pose instead.
    Advance(clock.delta * std::max(0.f, GetFloat(kSpeed)));
}

void Animator::Advance(float seconds) {
    if (states_.empty()) return;
    const bool fromIncluded = std::exchange(freshPlay_, false);
    const float length = states_[current_].length;
    const float start = time_;
    if (!states_[current_].loop || length <= 0) {
        // Once the time rests at the end, start and end are equal and excluded, so events there do
        // not fire again.
        time_ = std::min(std::max(0.f, length), time_ + seconds);
        ApplyPose();
        FireEvents(start, time_, fromIncluded);
        return;
    }
    float end = start + seconds;
    time_ = std::fmod(end, length);
    // Posed before the events fire, so a handler that plays another state does not have its pose
    // overwritten.
    ApplyPose();
    float from = start;
    bool included = fromIncluded;
    // One round for each pass completed. With length 1, start 0.8 and 1.5 seconds to go, end is
    // 2.3: events fire over 0.8 to 1, then 0 to 1, then 0 to 0.3 after the loop.
    while (end >= length) {
        if (!FireEvents(from, length, included)) return;
        end -= length;
        from = 0;
        included = true;
    }
    FireEvents(from, end, included);
}

bool Animator::FireEvents(float from, float to, bool fromIncluded) {
    if (!onEvent) return true;
    const uint64_t play = playCount_;
    const size_t state = current_;
    for (size_t i = 0; i < states_[state].events.size(); ++i) {
        const AnimationClip::Event& e = states_[state].events[i];
        const bool after = fromIncluded ? e.time >= from : e.time > from;
        if (!after || e.time > to) continue;
        // The handler may add states, which moves the one being read.
        const std::string name = e.name;
        onEvent(name);
        // Compares plays rather than states, so a handler restarting the same state also ends this
        // pass.
        if (playCount_ != play) return false;
    }
    return true;
}

void Animator::ApplyPose() {
    Node* target = parent();
    if (target == nullptr || states_.empty()) return;
    if (!restCaptured_) {
        // Captured once, so offsets do not pile up: with rest x at 10, an offset of 2 gives 12 on
        // every frame.
        rest_ = target->localPosition();
        restCaptured_ = true;
    }
    Vec3 scale = target->localScale();
    Vec3 position = target->localPosition();
    // Curves apply in the order given, so a ScaleX after a Scale overrides its x. Axes without a
    // curve keep the target's present values.
    for (const AnimationClip::Curve& c : states_[current_].curves) {
        if (c.keys.empty()) continue;
        const float v = Sample(c.keys, time_);
        switch (c.property) {
            case AnimationClip::Property::Scale:
                scale.x = scale.y = v;
                break;
            case AnimationClip::Property::ScaleX:
                scale.x = v;
                break;
            case AnimationClip::Property::ScaleY:
                scale.y = v;
                break;
            case AnimationClip::Property::OffsetX:
                position.x = rest_.x + v;
                break;
            case AnimationClip::Property::OffsetY:
                position.y = rest_.y + v;
                break;
            case AnimationClip::Property::Alpha:
                SetAlpha(*target, v);
                break;
        }
    }
    target->setLocalScale(scale);
    target->setLocalPosition(position);
}
