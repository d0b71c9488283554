/*
 * Keeps a copy of each line before optionally echoing it, and finds only whole, exact lines by
 * linear search.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

void Log::Write(std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

bool Log::Contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}
