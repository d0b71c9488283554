#pragma once

#include <exception>
#include <string>

class Log;

// An exception a routine let out, on its way to the routines it is handed to: its caller, or every
// routine awaiting its RoutineRef. The first to rethrow it has taken it. Should every one of them
// go without rethrowing it (each was stopped first), or none be there, it is logged as
// "routine of NAME failed: WHAT" when the last lets it go, so a failure is never lost.
class RoutineFailure {
public:
    // `owner` names the node of the routine that failed; without a log the line goes to standard
    // error.
    RoutineFailure(std::exception_ptr error, std::string owner, Log* log);
    ~RoutineFailure();
    RoutineFailure(const RoutineFailure&) = delete;
    RoutineFailure& operator=(const RoutineFailure&) = delete;

    [[noreturn]] void Rethrow();

private:
    std::exception_ptr error_;
    std::string owner_;
    Log* log_;
    bool taken_ = false;
};
