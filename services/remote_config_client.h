#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

// What the game asks of a remote-configuration service: defaults, a fetch of the server's values,
// what became of the last fetch, activating the fetched values, and reading a value in force.
class RemoteConfigClient {
public:
    using Values = std::map<std::string, int64_t, std::less<>>;

    // How a fetch's task ended.
    enum class TaskStatus { Canceled, Faulted, RanToCompletion };
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Invalid, Throttled, Error };

    // The client's record of the last fetch. Times are local clock ticks (engine/core/clock.h).
    struct ConfigInfo {
        LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
        int64_t fetchTime = 0;  // of the last successful fetch
        int64_t throttledEndTime = 0;
    };

    virtual ~RemoteConfigClient() = default;

    // Takes `defaults` in the background; readers see them once that is done.
    virtual void SetDefaultsAsync(Values defaults) = 0;
    // Asks the server for its values; a cache younger than `cacheExpirationSeconds` would do
    // instead. `done` runs on the main loop when the fetch has ended.
    virtual void FetchAsync(double cacheExpirationSeconds,
                            std::function<void(TaskStatus)> done) = 0;
    virtual ConfigInfo Info() const = 0;
    // Puts the fetched values in force, in the background.
    virtual void ActivateAsync() = 0;
    // The value in force: the activated one, else the default, else 0.
    virtual int64_t GetLong(std::string_view key) const = 0;
    // What the client holds, for the state dump.
    virtual const Values& defaults() const = 0;
    virtual const Values& active() const = 0;
};
