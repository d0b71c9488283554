#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace {
void ToStandardError(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
}  // namespace

void Log::Write(std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) ToStandardError(line);
}

void WriteLogLine(Log* log, std::string_view line) {
    if (log != nullptr) {
        log->Write(line);
    } else {
        ToStandardError(line);
    }
}

bool Log::Contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}
