/*
 * Builds one JSON line per event on the caller's thread and passes it through a mutex-guarded
 * queue to a worker that appends it to the file. The enabled flag, user id and properties are read
 * without the lock, so the public calls belong on one thread. The destructor stops and joins the
 * worker before it touches the worker's own fields.
 */
#include "services/json_lines_analytics.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "services/main_loop_queue.h"

namespace {
// "2026-12-23T15:04:05.250", local time.
std::string EventTime(int64_t ticks) {
    const CivilTime t = ToCivilTime(ticks);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.millisecond);
    return text;
}
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Log& log, const Clock& clock,
                                       MainLoopQueue& mainLoop)
    : file_(std::move(file)), log_(log), clock_(clock), mainLoop_(mainLoop) {
    // With no path there is no thread, and Append takes a worker that is not joinable as the sign
    // to drop events.
    if (!file_.empty()) worker_ = std::thread([this] { Work(); });
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
    if (out_ != nullptr) std::fclose(out_);
    // Trouble met by the last writes has no frame left to be told in.
    if (!trouble_.empty() && !*troubleTold_) log_.Write(trouble_);
}

void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    userProperties_[name] = value;
}

void JsonLinesAnalytics::LogEvent(const std::string& name) {
    Append(name, nullptr, nullptr);
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                                  const Value& value) {
    Append(name, &parameter, &value);
}

void JsonLinesAnalytics::Append(const std::string& name, const std::string* parameter,
                                const Value* value) {
    if (!enabled_ || !worker_.joinable()) return;
    nlohmann::ordered_json line;
    line["time"] = EventTime(clock_.NowTicks());
    line["name"] = name;
    line["parameters"] = nlohmann::ordered_json::object();
    if (parameter != nullptr) {
        // Visiting the variant keeps the value's own type, so a number is written as a JSON number
        // and not as text.
        std::visit([&](const auto& v) { line["parameters"][*parameter] = v; }, *value);
    }
    line["userId"] = userId_;
    line["userProperties"] = userProperties_;
    // An indent of -1 keeps the event on one line, and line breaks inside strings are escaped.
    // Invalid UTF-8 is replaced, where the default handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back(std::move(text));
    }
    wake_.notify_one();
}

void JsonLinesAnalytics::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        std::deque<std::string> lines;
        // Takes the whole batch so that the file is written with the lock released and Append does
        // not wait on the disk.
        lines.swap(queued_);
        // Read together with the swap: if stopping begins during the write, this is still false
        // and another round collects what came in.
        const bool last = stopping_;
        lock.unlock();
        // After a failure batches are still taken and dropped, so the queue does not grow.
        if (!broken_ && !lines.empty() && !Write(lines)) broken_ = true;
        lock.lock();
        if (last && queued_.empty()) return;
    }
}

bool JsonLinesAnalytics::Write(const std::deque<std::string>& lines) {
    if (out_ == nullptr) {
        // Opened with the first batch, so a run without events creates no file.
        out_ = std::fopen(file_.c_str(), "ab");
        if (out_ == nullptr) {
            Trouble("cannot open");
            return false;
        }
    }
    for (const std::string& line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), out_) != line.size()) {
            Trouble("cannot write");
            return false;
        }
    }
    // Each batch reaches the system at once, so a crash loses none of it; the disk takes it in
    // its own time, as a crash of the whole machine may cost a few events and nothing more.
    if (std::fflush(out_) != 0) {
        Trouble("cannot write");
        return false;
    }
    return true;
}

void JsonLinesAnalytics::Trouble(const std::string& what) {
    // Saved first, as building the text may change errno.
    const int error = errno;
    trouble_ = "analytics: " + what + " " + file_.string() + " (" + std::strerror(error) +
               "); the events of this run are not kept";
    // Captures no `this`: the task may run after this object is gone, so it takes copies and the
    // shared flag.
    mainLoop_.Hand([&log = log_, line = trouble_, told = troubleTold_] {
        log.Write(line);
        *told = true;
    });
}
