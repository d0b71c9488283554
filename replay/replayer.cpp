#include "replay/replayer.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/input_feeds.h"
#include "engine/core/time.h"
#include "engine/io/platform.h"

Replayer::Replayer(Recording recording)
    : recording_(std::move(recording)),
      clock_(recording_.clock),
      size_{recording_.start.width, recording_.start.height} {}

uint64_t Replayer::lastFrame() const {
    uint64_t last = recording_.end ? recording_.end->frames : 0;
    if (!recording_.frames.empty()) last = std::max(last, recording_.frames.back().frame);
    if (!recording_.clock.empty()) last = std::max(last, recording_.clock.back().frame);
    if (!recording_.states.empty()) last = std::max(last, recording_.states.back().frame);
    return last;
}

Replayer::Step Replayer::Feed(uint64_t frame, Input& input, Platform& platform) {
    Step step;
    if (next_ >= recording_.frames.size() || recording_.frames[next_].frame != frame) return step;
    const RecordedFrame& recorded = recording_.frames[next_++];
    for (const nlohmann::json& call : recorded.input) {
        std::string ignored;  // the reader has checked every call
        if (const auto make = DecodeInputFeed(call, ignored)) make(input);
    }
    for (bool away : recorded.pauses) platform.NotifyPause(away);
    if (recorded.size) size_ = *recorded.size;
    step.dt = recorded.dt;
    step.soundSettles = recorded.soundSettled;
    return step;
}

namespace {
std::string MoveAndFrame(uint64_t move, uint64_t frame) {
    return "move " + std::to_string(move) + " (frame " + std::to_string(frame) + ")";
}
}  // namespace

void Replayer::CheckState(const RecordedState& found) {
    if (diverged()) return;
    // Past what a stopped recording holds (its last frame may not have got to its state), the
    // replay runs on unchecked.
    if (!recording_.end && found.frame >= lastFrame()) return;
    const std::vector<RecordedState>& states = recording_.states;
    const RecordedState* expected = nullptr;
    if (nextState_ < states.size() && states[nextState_].frame <= found.frame) {
        expected = &states[nextState_++];
    }
    if (expected != nullptr && expected->frame < found.frame) {
        // The recorded run played a drop in a frame where this replay played none.
        stateDivergence_ = "at " + MoveAndFrame(expected->move, expected->frame) +
                           " the recorded run had " + expected->shows +
                           "; this replay had played no drop then";
    } else if (expected == nullptr) {
        // A recording of the oldest format notes no state: there is nothing to hold it to.
        if (states.empty()) return;
        stateDivergence_ = "at " + MoveAndFrame(found.move, found.frame) + " this replay had " +
                           found.shows + ", where the recorded run played no drop";
    } else if (expected->digest != found.digest || expected->move != found.move) {
        stateDivergence_ =
            "at " + MoveAndFrame(expected->move, found.frame) + " the recorded run had " +
            expected->shows + "; this replay had " +
            (found.move != expected->move ? MoveAndFrame(found.move, found.frame) + " with "
                                          : std::string()) +
            found.shows;
    }
}

void Replayer::Finish(bool reachedEnd) {
    clock_.over = true;
    if (!reachedEnd || !clock_.divergence.empty() || clock_.left() == 0) return;
    clock_.divergence = "the recorded run read the wall clock " + std::to_string(clock_.left()) +
                        " more times, the first at frame " + std::to_string(clock_.nextFrame());
}

int64_t Replayer::RecordedClock::NowTicks() const {
    if (over) return wall_.NowTicks();
    const uint64_t frame = Time::frameCount();
    if (group_ >= readings_.size()) {
        if (divergence.empty()) {
            divergence = "the wall clock was read at frame " + std::to_string(frame) +
                         ", after every reading of the recorded run";
        }
        return last_;
    }
    const ClockReadings& group = readings_[group_];
    if (group.frame != frame && divergence.empty()) {
        divergence = "the wall clock was read at frame " + std::to_string(frame) +
                     ", where the recorded run read it at frame " + std::to_string(group.frame);
    }
    last_ = group.ticks[tick_];
    if (++tick_ == group.ticks.size()) {
        tick_ = 0;
        ++group_;
    }
    return last_;
}

size_t Replayer::RecordedClock::left() const {
    size_t n = 0;
    for (size_t g = group_; g < readings_.size(); ++g) n += readings_[g].ticks.size();
    return n - tick_;
}
