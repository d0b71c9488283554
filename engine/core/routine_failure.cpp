#include "engine/core/routine_failure.h"

#include <utility>

#include "engine/core/log.h"

namespace {
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}
}  // namespace

RoutineFailure::RoutineFailure(std::exception_ptr error, std::string owner, Log* log)
    : error_(std::move(error)), owner_(std::move(owner)), log_(log) {}

RoutineFailure::~RoutineFailure() {
    if (taken_) return;
    WriteLogLine(log_, "routine of " + owner_ + " failed: " + Describe(error_));
}

void RoutineFailure::Rethrow() {
    taken_ = true;
    std::rethrow_exception(error_);
}
