#include "replay/recorder.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/core/time.h"

std::unique_ptr<Recorder> Recorder::Create(const std::filesystem::path& file, std::string& error) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    // "e": the programs the game starts (a link's handler) do not inherit it.
    std::FILE* out = std::fopen(file.c_str(), "wbe");
    if (out == nullptr) {
        error = "cannot write the recording to " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // Unbuffered: each frame's part is one write of its own, whole in the file once it returns.
    std::setvbuf(out, nullptr, _IONBF, 0);
    return std::unique_ptr<Recorder>(new Recorder(out, file));
}

Recorder::~Recorder() {
    if (out_ != nullptr) std::fclose(out_);
}

int64_t Recorder::NotingClock::NowTicks() const {
    const int64_t now = wall_.NowTicks();
    const uint64_t frame = Time::frameCount();
    if (readings_.empty() || readings_.back().frame != frame) readings_.push_back({frame, {}});
    readings_.back().ticks.push_back(now);
    return now;
}

std::vector<ClockReadings> Recorder::NotingClock::Take() {
    return std::exchange(readings_, {});
}

void Recorder::Begin(const RecordedStart& start) {
    size_ = {start.width, start.height};
    Put(StartLines(start));
}

void Recorder::BeforeFrame(uint64_t frame, std::optional<double> dt, std::array<int, 2> size,
                           bool soundSettled) {
    frame_.frame = frame;
    frame_.dt = dt;
    if (size != size_) frame_.size = size_ = size;
    frame_.soundSettled = soundSettled;
    const bool happened =
        dt || !frame_.input.empty() || !frame_.pauses.empty() || frame_.size || soundSettled;
    Put(TakeReadings() + (happened ? FrameLine(frame_) : std::string()));
    frame_ = {};
}

void Recorder::End(const RecordingEnd& end) {
    Put(TakeReadings() + EndLine(end));
    // The file system may take the last of it only as the file closes.
    const bool closed = std::fclose(std::exchange(out_, nullptr)) == 0;
    if (!closed && failure_.empty()) Fail();
}

std::string Recorder::TakeReadings() {
    std::string lines;
    for (const ClockReadings& r : clock_.Take()) lines += ClockLine(r);
    return lines;
}

void Recorder::Put(const std::string& text) {
    if (text.empty() || !failure_.empty() || out_ == nullptr) return;
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) Fail();
}

void Recorder::Fail() {
    failure_ = "cannot write the recording to " + file_.string() + ": " + std::strerror(errno);
}
