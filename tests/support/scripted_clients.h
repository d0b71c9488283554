/*
 * Test doubles for the analytics, remote config and dependency check clients, which do no work of
 * their own. Calls from the game are noted in plain fields, and completion callbacks are stored
 * instead of run, so nothing finishes until the test invokes `fetchDone` or `done` itself. Remote
 * config reads come from `values`, which the test fills.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/analytics_client.h"
#include "services/remote_config_client.h"
#include "services/services_check.h"

// Outside services a test answers by hand, recording what the game asked of them.
struct RecordingAnalytics final : AnalyticsClient {
    std::vector<std::string> calls;

    void SetAnalyticsCollectionEnabled(bool enabled) override {
        calls.push_back(std::string("collection ") + (enabled ? "on" : "off"));
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        calls.push_back("property " + name + "=" + value);
    }
    void SetUserId(const std::string& id) override { calls.push_back("user " + id); }
    void LogEvent(const std::string& name) override { calls.push_back("event " + name); }
    // The value is dropped: an event "end" with parameter "score" is recorded as "event end score"
    // whatever the score was.
    void LogEvent(const std::string& name, const std::string& parameter, const Value&) override {
        calls.push_back("event " + name + " " + parameter);
    }
};

struct ScriptedRemoteConfig final : RemoteConfigClient {
    std::vector<Values> defaultsSet;
    std::vector<double> fetches;  // the cache expiry of each
    std::function<void(TaskStatus)> fetchDone;
    ConfigInfo info;
    int activations = 0;
    Values values;

    void SetDefaultsAsync(Values d) override { defaultsSet.push_back(std::move(d)); }
    // A second fetch replaces the callback of the first, so a test that needs both must answer one
    // before the next starts.
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) override {
        fetches.push_back(cacheExpirationSeconds);
        fetchDone = std::move(done);
    }
    ConfigInfo Info() const override { return info; }
    void ActivateAsync() override { ++activations; }
    int64_t GetLong(std::string_view key) const override {
        auto it = values.find(key);
        return it != values.end() ? it->second : 0;
    }
    // Both views share one map, and what SetDefaultsAsync receives goes to `defaultsSet`, not
    // here.
    const Values& defaults() const override { return values; }
    const Values& active() const override { return values; }
};

struct ScriptedServicesCheck final : ServicesCheck {
    std::function<void(DependencyStatus)> done;
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> d) override {
        done = std::move(d);
    }
};
