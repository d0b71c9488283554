#pragma once

#include <string>
#include <string_view>
#include <vector>

// The debug log. Every line goes to standard error and is kept in memory, so a test or a state
// dump can read exactly what the game said.
class Log {
public:
    void Write(std::string_view line);
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view line) const;

    // Tests keep the lines but silence the echo.
    void SetEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::string> lines_;
    bool echo_ = true;
};

// Writes to `log`, or to standard error for whatever runs without one (a world made without a log).
void WriteLogLine(Log* log, std::string_view line);
