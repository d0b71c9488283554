#include "services/local_remote_config.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/content_error.h"
#include "engine/io/settings_store.h"
#include "services/main_loop_queue.h"

namespace {
// A handful of values; anything much larger is not this file.
constexpr size_t kMaxFileBytes = 64 * 1024;
}  // namespace

std::optional<RemoteConfigClient::Values> LocalRemoteConfig::ParseValues(std::string_view text,
                                                                         std::string& problem) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // What the reader found, without its exception's name: "number overflow parsing '1e400'".
        const std::string what = e.what();
        const size_t name = what.find("] ");
        problem = "not JSON (" + (name == std::string::npos ? what : what.substr(name + 2)) + ")";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    RemoteConfigClient::Values values;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_number_integer() ||
            (value.is_number_unsigned() &&
             value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))) {
            problem = "\"" + key + "\" is not a whole number of at most 64 bits";
            return std::nullopt;
        }
        values[key] = value.get<int64_t>();
    }
    return values;
}

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path file, SettingsStore& settings, Log& log,
                                     const Clock& clock, MainLoopQueue& mainLoop)
    : file_(std::move(file)), settings_(settings), log_(log), clock_(clock), mainLoop_(mainLoop) {
    LoadActivated();
}

void LocalRemoteConfig::LoadActivated() {
    if (!settings_.HasKey(kActiveKey)) return;
    std::string problem;
    auto kept = ParseValues(settings_.GetString(kActiveKey), problem);
    if (!kept) {
        log_.Write(std::string("remote config: the values kept under \"") + kActiveKey +
                   "\" are damaged (" + problem + "); the defaults hold until a fetch");
        return;
    }
    active_ = std::move(*kept);
}

void LocalRemoteConfig::SetDefaultsAsync(Values defaults) {
    mainLoop_.Post([this, defaults = std::move(defaults)] { defaults_ = defaults; });
}

void LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds,
                                   std::function<void(TaskStatus)> done) {
    // There is no cache to be fresh: every fetch reads the file.
    lastCacheExpiration_ = cacheExpirationSeconds;
    // Set before posting, so Info() reports Pending during the wait. A failure leaves fetchTime
    // and any earlier fetched values alone.
    info_.lastFetchStatus = LastFetchStatus::Pending;
    mainLoop_.Post(
        [this, done = std::move(done)] {
            std::optional<Values> values = ReadServer();
            if (values) {
                fetched_ = std::move(*values);
                fetchedUnactivated_ = true;
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.fetchTime = clock_.NowTicks();
            } else {
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
            }
            // Runs last, so the callback already sees the new status and may call ActivateAsync.
            // Moving the map out left the optional engaged, so it still tells success from
            // failure.
            if (done) done(values ? TaskStatus::RanToCompletion : TaskStatus::Faulted);
        },
        kFetchSeconds);
}

std::optional<RemoteConfigClient::Values> LocalRemoteConfig::ReadServer() {
    if (file_.empty()) return Values{};
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file_, ec);
    if (status.type() == std::filesystem::file_type::not_found) return Values{};
    std::string problem;
    if (ec) {
        // Something is there that cannot be looked at (a loop of links): not the same as no file.
        log_.Write("remote config: " + file_.string() + " cannot be read (" + ec.message() +
                   "); the fetch fails");
        return std::nullopt;
    }
    try {
        auto values = ParseValues(ReadWholeFile(file_, file_.string(), kMaxFileBytes), problem);
        if (values) return values;
        problem = file_.string() + ": " + problem;
    } catch (const ContentError& e) {
        problem = e.what();
    }
    log_.Write("remote config: " + problem + "; the fetch fails");
    return std::nullopt;
}

void LocalRemoteConfig::ActivateAsync() {
    mainLoop_.Post([this] {
        // Only values fetched since the last activation are new.
        if (!fetchedUnactivated_) return;
        fetchedUnactivated_ = false;
        // Replaces the whole map, not key by key: with {a:1, b:2} active, activating {a:3} sends b
        // back to its default.
        active_ = fetched_;
        settings_.SetString(kActiveKey, nlohmann::json(active_).dump());
    });
}

int64_t LocalRemoteConfig::GetLong(std::string_view key) const {
    // Presence decides, not value: an activated 0 beats a default of 5.
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return 0;
}
