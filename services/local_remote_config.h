#pragma once

#include <filesystem>
#include <optional>

#include "services/remote_config_client.h"

class Clock;
class Log;
class MainLoopQueue;
class SettingsStore;

// The remote configuration of this build. The "server" is a small JSON file of whole numbers,
// {"config_CrossAds_FullAds_int": 1}, in the data folder (docs/scripting.md): a fetch reads it a
// short while after it was asked for, on the main loop. No file is a server that sets nothing, so
// the defaults hold; a file that is not such an object is a failed fetch, said in one log line.
//
// Activated values are kept in the settings store under kActiveKey, so the next launch starts
// with them until its own fetch is activated. They are written with the store's next save.
class LocalRemoteConfig final : public RemoteConfigClient {
public:
    // `file` empty: a session with no data folder, whose server has nothing to say.
    LocalRemoteConfig(std::filesystem::path file, SettingsStore& settings, Log& log,
                      const Clock& clock, MainLoopQueue& mainLoop);

    void SetDefaultsAsync(Values defaults) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) override;
    ConfigInfo Info() const override { return info_; }
    void ActivateAsync() override;
    int64_t GetLong(std::string_view key) const override;

    const Values& defaults() const override { return defaults_; }
    const Values& active() const override { return active_; }
    // The cache expiry the last fetch was asked with.
    std::optional<double> lastCacheExpiration() const { return lastCacheExpiration_; }

    // The whole numbers of a JSON object (the server's file, the values kept in the store), or
    // none with the problem.
    static std::optional<Values> ParseValues(std::string_view text, std::string& problem);

    static constexpr const char* kFileName = "remote_config.json";
    static constexpr const char* kActiveKey = "remoteConfigActive";
    // How long the "server" takes to answer, in seconds of real time.
    static constexpr double kFetchSeconds = 0.5;

private:
    // The file's values, or none with the problem said in the log.
    std::optional<Values> ReadServer();
    void LoadActivated();

    std::filesystem::path file_;
    SettingsStore& settings_;
    Log& log_;
    const Clock& clock_;
    MainLoopQueue& mainLoop_;
    Values defaults_;
    Values fetched_;
    Values active_;
    bool fetchedUnactivated_ = false;
    ConfigInfo info_;
    std::optional<double> lastCacheExpiration_;
};
