/*
 * Posts the result chosen at construction to the main loop queue, ignoring an empty callback.
 */
#include "services/local_services_check.h"

#include "services/main_loop_queue.h"

void LocalServicesCheck::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    mainLoop_.Post([done = std::move(done), result = result_] {
        if (done) done(result);
    });
}
