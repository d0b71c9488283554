#include "engine/io/content_error.h"

#include <utility>

namespace {
std::string Describe(const std::string& file, int line, const std::string& problem) {
    if (line == 0) return file + ": " + problem;
    return file + ":" + std::to_string(line) + ": " + problem;
}
}  // namespace

ContentError::ContentError(std::string file, int line, std::string problem)
    : std::runtime_error(Describe(file, line, problem)),
      file_(std::move(file)),
      line_(line),
      problem_(std::move(problem)) {}
