#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "replay/replay_format.h"

class Input;
class Platform;

// Plays a recording back (`--replay FILE`): before each frame it makes the recorded input calls,
// sends the app to or back from the background, and gives the frame's step and screen size; the
// game's clock hands out the recorded wall-clock readings. What the game does with them is the
// game's own, so a replay that goes another way than the recorded run (other code) shows as the
// clock read at another frame: the replay says so.
class Replayer {
public:
    // What came before one frame, beyond the input it fed.
    struct Step {
        std::optional<double> dt;  // none: the fixed 1/60 s
        bool soundSettles = false;
    };

    explicit Replayer(Recording recording);
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    const RecordedStart& start() const { return recording_.start; }
    const std::optional<RecordingEnd>& end() const { return recording_.end; }
    // The last frame the recording names.
    uint64_t lastFrame() const;

    const Clock& clock() const { return clock_; }
    Step Feed(uint64_t frame, Input& input, Platform& platform);
    std::array<int, 2> size() const { return size_; }
    // Once `frames` frames have run: whether the recorded run ended there.
    bool AtEnd(uint64_t frames) const { return recording_.end && frames >= recording_.end->frames; }
    // The replay is over: when it ran to the recording's end, checks that the game read the clock
    // as often as the recorded run did. Readings after this (as the game is taken down) are the
    // wall clock's, as they went unrecorded.
    void Finish(bool reachedEnd);
    // After a frame: the game's state as the replay has it (given after every frame with a drop
    // and at least as often as the recording notes one). The first move or frame where it parts
    // from the recorded run's is the divergence, and the replay is over.
    void CheckState(const RecordedState& found);
    bool diverged() const { return !stateDivergence_.empty(); }
    // How the replay went another way than the recorded run; empty while it follows it.
    const std::string& divergence() const {
        return stateDivergence_.empty() ? clock_.divergence : stateDivergence_;
    }

private:
    class RecordedClock final : public Clock {
    public:
        explicit RecordedClock(const std::vector<ClockReadings>& readings) : readings_(readings) {}
        int64_t NowTicks() const override;
        // Readings left over: what the recorded run read and the replay did not.
        size_t left() const;
        uint64_t nextFrame() const { return readings_[group_].frame; }

        mutable std::string divergence;
        bool over = false;

    private:
        const std::vector<ClockReadings>& readings_;
        SystemClock wall_;
        mutable size_t group_ = 0;
        mutable size_t tick_ = 0;
        mutable int64_t last_ = 0;
    };

    Recording recording_;
    RecordedClock clock_;
    size_t next_ = 0;  // the next recorded frame
    size_t nextState_ = 0;
    std::string stateDivergence_;
    std::array<int, 2> size_;
};
