#pragma once

#include <cstdint>
#include <string>
#include <variant>

// What the game asks of an analytics service: events with at most one parameter, the player's
// user id and user properties, and whether anything is collected at all.
class AnalyticsClient {
public:
    using Value = std::variant<int64_t, double, std::string>;

    // The client's own names for the standard login event and sign-up-method user property.
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

    virtual ~AnalyticsClient() = default;

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter,
                          const Value& value) = 0;
};
