#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "services/alive_guard.h"
#include "services/remote_config_client.h"

class Log;

// The remote configuration beside the service hub: it declares the game's one remote value and its
// default, fetches the server's values when it starts and activates them when the fetch succeeds.
// Readers take the value the client holds at that moment: the default (or what an earlier launch
// activated) until this launch's fetch has been activated.
class FireBaseRemoteConfig : public Node {
public:
    // Without a client the game has no remote configuration: every value reads 0.
    FireBaseRemoteConfig(Log& log, RemoteConfigClient* client);

    static constexpr const char* kCrossAdsFullAds = "config_CrossAds_FullAds_int";

    // Declares the defaults; the hub calls it once the services check has succeeded.
    void InitializeFirebase();
    void FetchDataAsync();
    void FetchComplete(RemoteConfigClient::TaskStatus fetchTask);
    void DebugLog(const std::string& s);

    // The value in force, as a 64-bit integer.
    int64_t GetLong(std::string_view key) const;
    RemoteConfigClient* client() const { return client_; }
    // For the state dump: the defaults, the active values, the value in force and the last
    // fetch's status; null without a client.
    nlohmann::ordered_json State() const;

protected:
    void Start() override;

private:
    Log& log_;
    RemoteConfigClient* client_;
    AliveGuard alive_;
};
