#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/platform.h"
#include "services/api.h"
#include "tests/support/scripted_ad_sdk.h"

// A service hub in a world of its own, on an ad SDK the test answers by hand. The hub starts at
// the first frame, as it does on the loading screen.
class HubTest : public ::testing::Test {
protected:
    HubTest() {
        API::IsPauseSystem = false;
        log.SetEcho(false);
    }
    ~HubTest() override { API::IsPauseSystem = false; }

    // Builds the hub with `services` (the scripted SDK and the platform unless given others) and
    // runs its first frame.
    API& StartHub(ApiServices services = {}) {
        if (services.ads == nullptr) services.ads = &sdk;
        if (services.app == nullptr) services.app = &app;
        API& hub = world.screenRoot().AddChild<API>(log, std::move(services));
        Frames(1);
        return hub;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
    }
    // The app goes to the background and comes back, between two frames.
    void LeaveAndReturn() {
        app.NotifyPause(true);
        app.NotifyPause(false);
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.Lines().begin(), log.Lines().end(), line));
    }
    // The log from line `from` on.
    std::vector<std::string> LogSince(size_t from) const {
        return {log.Lines().begin() + static_cast<std::ptrdiff_t>(from), log.Lines().end()};
    }

    Log log;
    World world{log};
    ScriptedAdSdk sdk;
    RecordingPlatform app{{}};
};
