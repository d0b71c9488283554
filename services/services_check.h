#pragma once

#include <functional>
#include <string_view>

// The platform's check (and repair, where it can) of the services that analytics and remote
// configuration stand on.
class ServicesCheck {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdateRequired,
        UnavailableUpdating,
        UnavailableOther,
    };
    static std::string_view Name(DependencyStatus status);

    virtual ~ServicesCheck() = default;
    // Checks, and calls `done` with the result on the main loop.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
};
