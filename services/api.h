#pragma once

#include <functional>

#include "engine/core/node.h"
#include "services/fire_base_remote_config.h"

// The service hub: the one way the game reaches its outside services. It outlives every screen.
class API : public Node {
public:
    API();
    ~API() override;

    static API* Instance;
    // True while the game itself has sent the player out of the app, so the return from there
    // shows no advertisement.
    static bool IsPauseSystem;

    // Shows an interstitial and calls `closedCallback` when it is over. No advertisement is ever
    // loaded in this build, so the callback runs at once.
    void ShowFull(const std::function<void()>& closedCallback);

    FireBaseRemoteConfig& remoteConfig() { return remoteConfig_; }
    // How many interstitials the game has asked for, shown or not.
    int fullRequests() const { return fullRequests_; }

protected:
    void Start() override;

private:
    FireBaseRemoteConfig remoteConfig_;
    int fullRequests_ = 0;
};
