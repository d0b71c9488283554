#pragma once

#include <stdexcept>
#include <string>

// A malformed authored content file. The game stops at start-up with what() as its message, so it
// names the file, the line as an editor numbers it, and the problem:
//   content/weights.csv:14: cell 3 is "1O", not a number
// Line 0 means the file as a whole (missing, unreadable, empty) and is left out of the message.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, int line, std::string problem);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    int line_;
    std::string problem_;
};
