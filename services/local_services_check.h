#pragma once

#include "services/services_check.h"

class MainLoopQueue;

// The services check of this build: the local analytics and remote configuration need nothing
// from the platform, so the check finds them available, one frame after it was asked. Tests give
// it another result to play a device whose services are missing.
class LocalServicesCheck final : public ServicesCheck {
public:
    explicit LocalServicesCheck(MainLoopQueue& mainLoop,
                                DependencyStatus result = DependencyStatus::Available)
        : mainLoop_(mainLoop), result_(result) {}

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;

private:
    MainLoopQueue& mainLoop_;
    DependencyStatus result_;
};
