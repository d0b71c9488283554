#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "replay/replay_format.h"

// Writes a recording of the run as it goes (`--record FILE`, docs/replay-format.md): what it
// started from, then, before each frame, whatever came in from outside for it, and the wall
// clock's readings. Each frame's part goes out in one write as the frame starts, so a run that is
// killed or crashes leaves a recording of every frame it began.
class Recorder {
public:
    // Opens FILE (making its folder); nullptr, with a message, when it cannot be written.
    static std::unique_ptr<Recorder> Create(const std::filesystem::path& file, std::string& error);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The clock the game reads: the wall clock, each reading noted.
    const Clock& clock() const { return clock_; }

    void Begin(const RecordedStart& start);
    void NoteInput(const nlohmann::json& call) { frame_.input.push_back(call); }
    void NotePause(bool away) { frame_.pauses.push_back(away); }
    // Before frame `frame` runs: its step when not the fixed one, the screen's size, and whether
    // the sound device settled just now.
    void BeforeFrame(uint64_t frame, std::optional<double> dt, std::array<int, 2> size,
                     bool soundSettled);
    // After a frame: the game's state, when the run notes it (RecordedState).
    void NoteState(const RecordedState& state) { Put(StateLine(state)); }
    // Writes the end and closes the file; nothing is written after it.
    void End(const RecordingEnd& end);

    // Why the recording could not be written in full; empty while it is.
    const std::string& failure() const { return failure_; }

private:
    class NotingClock final : public Clock {
    public:
        int64_t NowTicks() const override;
        // Taken since the last call, grouped by frame.
        std::vector<ClockReadings> Take();

    private:
        SystemClock wall_;
        mutable std::vector<ClockReadings> readings_;
    };

    Recorder(std::FILE* out, std::filesystem::path file) : out_(out), file_(std::move(file)) {}
    // The clock's readings since the last call, as lines.
    std::string TakeReadings();
    // One write.
    void Put(const std::string& text);
    // Notes the last call's error as the recording's failure.
    void Fail();

    std::FILE* out_;  // null once End has closed it
    std::filesystem::path file_;
    NotingClock clock_;
    RecordedFrame frame_;
    std::array<int, 2> size_{};
    std::string failure_;
};
