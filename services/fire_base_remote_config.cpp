#include "services/fire_base_remote_config.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"

FireBaseRemoteConfig::FireBaseRemoteConfig(Log& log, RemoteConfigClient* client)
    : Node("FireBaseRemoteConfig"), log_(log), client_(client) {}

void FireBaseRemoteConfig::Start() {
    FetchDataAsync();
}

void FireBaseRemoteConfig::InitializeFirebase() {
    if (client_ != nullptr) client_->SetDefaultsAsync({{kCrossAdsFullAds, 0}});
    DebugLog("RemoteConfig configured and ready!");
}

void FireBaseRemoteConfig::FetchDataAsync() {
    DebugLog("Fetching data...");
    // FetchComplete uses client_ without a null check, relying on this return: without a client no
    // fetch starts, so no callback comes.
    if (client_ == nullptr) return;
    // A cache expiry of zero: every launch asks the server, which may still refuse (throttling).
    client_->FetchAsync(
        0, alive_.Wrap([this](RemoteConfigClient::TaskStatus task) { FetchComplete(task); }));
}

// The task's status chooses the first log line and nothing else. Whether values are activated
// depends on lastFetchStatus in the client's info.
void FireBaseRemoteConfig::FetchComplete(RemoteConfigClient::TaskStatus fetchTask) {
    using Task = RemoteConfigClient::TaskStatus;
    if (fetchTask == Task::Canceled) {
        DebugLog("Fetch canceled.");
    } else if (fetchTask == Task::Faulted) {
        DebugLog("Fetch encountered an error.");
    } else {
        DebugLog("Fetch completed successfully!");
    }
    const RemoteConfigClient::ConfigInfo info = client_->Info();
    switch (info.lastFetchStatus) {
        case RemoteConfigClient::LastFetchStatus::Success:
            // Activation is asynchronous and not waited for, so a GetLong straight after may still
            // give the earlier value.
            client_->ActivateAsync();
            DebugLog("Remote data loaded and ready (last fetch time " +
                     LocalTimeText(info.fetchTime) + ").");
            break;
        case RemoteConfigClient::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == RemoteConfigClient::FetchFailureReason::Throttled) {
                DebugLog("Fetch throttled until " + LocalTimeText(info.throttledEndTime));
            } else if (info.lastFetchFailureReason ==
                       RemoteConfigClient::FetchFailureReason::Error) {
                DebugLog("Fetch failed for unknown reason");
            }
            break;
        case RemoteConfigClient::LastFetchStatus::Pending:
            DebugLog("Latest Fetch call still pending.");
            break;
    }
}

void FireBaseRemoteConfig::DebugLog(const std::string& s) {
    log_.Write(s);
}

int64_t FireBaseRemoteConfig::GetLong(std::string_view key) const {
    return client_ != nullptr ? client_->GetLong(key) : 0;
}

nlohmann::ordered_json FireBaseRemoteConfig::State() const {
    if (client_ == nullptr) return nullptr;
    auto statusName = [](RemoteConfigClient::LastFetchStatus s) {
        switch (s) {
            case RemoteConfigClient::LastFetchStatus::Success:
                return "success";
            case RemoteConfigClient::LastFetchStatus::Failure:
                return "failure";
            case RemoteConfigClient::LastFetchStatus::Pending:
                break;
        }
        return "pending";
    };
    return {{"defaults", client_->defaults()},
            {"active", client_->active()},
            {"inForce", {{kCrossAdsFullAds, GetLong(kCrossAdsFullAds)}}},
            {"lastFetchStatus", statusName(client_->Info().lastFetchStatus)}};
}
