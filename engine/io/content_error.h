#pragma once

#include <cstddef>
#include <filesystem>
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

// No file the game reads comes near this; the largest shipped one is a few dozen KiB. The bound
// keeps a wrong name (/dev/zero, a disk image) from eating the memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{1} << 20;

// The whole of a file the game reads at start-up. Throws ContentError naming `name` when the file
// is missing, is a folder, cannot be read or holds more than `maxBytes`; never anything else.
std::string ReadWholeFile(const std::filesystem::path& path, const std::string& name,
                          std::size_t maxBytes = kMaxReadBytes);
