#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/node.h"
#include "services/fire_base_remote_config.h"

// The service hub: the one way the game reaches its outside services. It outlives every screen.
class Log;

class API : public Node {
public:
    explicit API(Log& log);
    ~API() override;

    static API* Instance;
    // True while the game itself has sent the player out of the app, so the return from there
    // shows no advertisement.
    static bool IsPauseSystem;

    // Shows an interstitial and calls `closedCallback` when it is over. No advertisement is ever
    // loaded in this build, so the callback runs at once.
    void ShowFull(const std::function<void()>& closedCallback);

    // An analytics event with its one parameter. This build has no analytics client: events are
    // kept, in order, for the state dump, and each is written to the log as "analytics: NAME
    // PARAMETER=VALUE".
    using EventValue = std::variant<int64_t, double, std::string>;
    struct AnalyticsEvent {
        std::string name;
        std::string parameter;
        EventValue value;
    };
    void LogEvent(std::string name, std::string parameter, EventValue value);
    const std::vector<AnalyticsEvent>& events() const { return events_; }

    FireBaseRemoteConfig& remoteConfig() { return remoteConfig_; }
    // How many interstitials the game has asked for, shown or not.
    int fullRequests() const { return fullRequests_; }

protected:
    void Start() override;

private:
    Log& log_;
    FireBaseRemoteConfig remoteConfig_;
    int fullRequests_ = 0;
    std::vector<AnalyticsEvent> events_;
};
