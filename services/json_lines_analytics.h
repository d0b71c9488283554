#pragma once

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "services/analytics_client.h"

class Clock;
class Log;
class MainLoopQueue;

// The analytics service of this build: every event becomes one JSON line appended to a file
// (docs/scripting.md has the format). A worker thread does the writing, so no frame waits on the
// disk; at the end of the run it writes what is left and stops.
//
// Collection is off until the game turns it on. A file that cannot be opened or written (no room
// on the disk, a folder in its place) costs the events of the rest of the run and one line in
// the game's log, handed to the main loop. Without a file (a session kept in memory) events go
// nowhere, quietly.
class JsonLinesAnalytics final : public AnalyticsClient {
public:
    JsonLinesAnalytics(std::filesystem::path file, Log& log, const Clock& clock,
                       MainLoopQueue& mainLoop);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void SetAnalyticsCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override { userId_ = id; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameter,
                  const Value& value) override;

    static constexpr const char* kFileName = "analytics.jsonl";

private:
    void Append(const std::string& name, const std::string* parameter, const Value* value);
    void Work();
    // On the worker: writes `lines`, false (with `trouble_` said) when the file would not take
    // them.
    bool Write(const std::deque<std::string>& lines);
    void Trouble(const std::string& what);

    std::filesystem::path file_;
    Log& log_;
    const Clock& clock_;
    MainLoopQueue& mainLoop_;
    bool enabled_ = false;
    std::string userId_;
    std::map<std::string, std::string> userProperties_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queued_;
    bool stopping_ = false;
    // The worker's own: the file once opened, and whether it has given up on it.
    std::FILE* out_ = nullptr;
    bool broken_ = false;
    // The trouble line, once the worker met trouble; whether the main loop has written it yet.
    std::string trouble_;
    std::shared_ptr<bool> troubleTold_ = std::make_shared<bool>(false);
    std::thread worker_;
};
