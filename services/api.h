#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/node.h"
#include "services/admob_manager.h"
#include "services/alive_guard.h"
#include "services/analytics_client.h"
#include "services/api_data.h"
#include "services/banner_space.h"
#include "services/fire_base_remote_config.h"
#include "services/services_check.h"

class AdSdk;
class Log;
class Platform;
class RemoteConfigClient;

// The outside services this run has. Any may be missing: without an ad SDK there is no
// advertising manager and every ad request calls back at once; without the others their part
// stays quiet.
struct ApiServices {
    AnalyticsClient* analytics = nullptr;
    RemoteConfigClient* remoteConfig = nullptr;
    ServicesCheck* servicesCheck = nullptr;
    AdSdk* ads = nullptr;
    ApiData data;
    RunningPlatform platform = RunningPlatform::Other;
    // Where going to and coming back from the background is heard.
    Platform* app = nullptr;
};

// The service hub: the one way the game reaches its outside services. It outlives every screen.
// When it starts it sets up analytics, starts the platform services check that leads to the remote
// configuration, and starts the advertising manager with the configuration of the running
// platform. It owns the return-from-background rule: coming back to the app shows an interstitial,
// unless the game itself sent the player away.
class API : public Node {
public:
    explicit API(Log& log, ApiServices services = {});
    ~API() override;

    static API* Instance;
    // True while the game itself has sent the player out of the app, so the return from there
    // shows no advertisement. The first return clears it.
    static bool IsPauseSystem;

    // Null without an ad SDK.
    AdmobManager* Admob = nullptr;
    ApiData Data;

    void ShowBanner();
    void HideBanner();
    // Shows an interstitial and calls `closedCallback` (may be empty) when it is over: one frame
    // after the ad closes, or at once when none is loaded.
    void ShowFull(const std::function<void()>& closedCallback);
    // Shows a rewarded video and calls `rewardedCallback` when the reward is granted, at once when
    // no video is loaded. No screen of the game asks for one.
    void ShowVideo(const std::function<void()>& rewardedCallback);
    // The banner's height in screen pixels, 0 without one.
    float GetBannerHeight() const;
    // The screen that makes room for the banner, told when it is shown.
    BannerSpace* bannerSpace = nullptr;

    // An analytics event with at most one parameter. Each goes to the analytics client, is kept in
    // order for the state dump, and is written to the log as "analytics: NAME PARAMETER=VALUE".
    using EventValue = std::variant<std::monostate, int64_t, double, std::string>;
    struct AnalyticsEvent {
        std::string name;
        std::string parameter;  // empty for an event without one
        EventValue value;
    };
    void LogEvent(std::string name);
    void LogEvent(std::string name, std::string parameter, AnalyticsClient::Value value);
    const std::vector<AnalyticsEvent>& events() const { return events_; }

    FireBaseRemoteConfig& remoteConfig() { return *remoteConfig_; }
    const FireBaseRemoteConfig& remoteConfig() const { return *remoteConfig_; }
    // How many interstitials the game has asked for, shown or not.
    int fullRequests() const { return fullRequests_; }
    ServicesCheck::DependencyStatus dependencyStatus() const { return dependencyStatus_; }

    // For the state dump: the flag, the interstitials asked for, the check's answer, the remote
    // values and the ads (null without an SDK); and every analytics event, in order.
    nlohmann::ordered_json State() const;
    nlohmann::ordered_json AnalyticsState() const;

protected:
    void Start() override;

private:
    void SetAnalyticsIdentity();
    void OnDependencies(ServicesCheck::DependencyStatus status);
    void OnApplicationPause(bool paused);
    void RecordEvent(AnalyticsEvent event);

    Log& log_;
    ApiServices services_;
    ServicesCheck::DependencyStatus dependencyStatus_ =
        ServicesCheck::DependencyStatus::UnavailableOther;
    FireBaseRemoteConfig* remoteConfig_;
    int fullRequests_ = 0;
    std::vector<AnalyticsEvent> events_;
    AliveGuard alive_;
};
